# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_artwork SOURCES ${CMAKE_CURRENT_LIST_DIR}/artwork_test.cpp
  LIBS morvane_resources morvane_artgen GUI)
morvane_add_test(tests_bitmap SOURCES ${CMAKE_CURRENT_LIST_DIR}/bitmap_test.cpp LIBS morvane_resources GUI)
