# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_optionsdialog GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/optionsdialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/optionsdialog_languages_test.cpp
  LIBS morvane_options morvane_dialogs morvane_messagebox morvane_common morvane_settings morvane_styles)
