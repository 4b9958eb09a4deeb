# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_gamestatistics SOURCES ${CMAKE_CURRENT_LIST_DIR}/gamestatistics_test.cpp
  LIBS morvane_gamestatistics)
