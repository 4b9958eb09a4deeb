# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_about GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/about_test.cpp
  LIBS morvane_about morvane_dialogs morvane_messagebox morvane_common morvane_styles morvane_resources)
