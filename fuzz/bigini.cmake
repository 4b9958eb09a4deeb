# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer target for the INI reader; how to build and run it: fuzz/fuzzing.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/fuzzing.cmake)
if(MORVANE_FUZZING)
  morvane_fuzz_target(bigini_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/bigini_fuzz.cpp LIBS morvane_settings)
endif()
