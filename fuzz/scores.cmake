# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer target for the stored score rows; how to build and run it: fuzz/fuzzing.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/fuzzing.cmake)
if(MORVANE_FUZZING)
  morvane_fuzz_target(scores_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/scores_fuzz.cpp LIBS morvane_scoretable morvane_settings)
endif()
