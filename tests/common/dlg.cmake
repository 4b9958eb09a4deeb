# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_dlg GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlg_test.cpp ${CMAKE_CURRENT_LIST_DIR}/dlg_radiogroup_test.cpp
  LIBS morvane_dialogs morvane_common morvane_settings morvane_styles)
