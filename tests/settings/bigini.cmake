# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_bigini
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bigini_testfiles.h
    ${CMAKE_CURRENT_LIST_DIR}/bigini_read_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bigini_write_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bigini_robustness_test.cpp
  LIBS morvane_settings)
