# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_history GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/history_test.cpp
  LIBS morvane_shell)
