# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_common_utilities
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/utilities_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fileversion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browser_test.cpp
  LIBS morvane_common)
