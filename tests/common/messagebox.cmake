# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_messagebox GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/messagebox_test.cpp
  LIBS morvane_messagebox)
