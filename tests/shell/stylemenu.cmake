# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_stylemenu GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stylemenu_test.cpp
  LIBS morvane_shell)
