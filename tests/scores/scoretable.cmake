# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_scoretable SOURCES ${CMAKE_CURRENT_LIST_DIR}/scoretable_test.cpp
  LIBS morvane_scoretable)
