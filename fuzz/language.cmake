# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer target for language files, applied to the three translated windows; how to build
# and run it: fuzz/fuzzing.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/fuzzing.cmake)
if(MORVANE_FUZZING)
  morvane_fuzz_target(language_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/language_fuzz.cpp LIBS morvane_shell)
endif()
