# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_mainform GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mainform_test.cpp
  LIBS morvane_shell)
