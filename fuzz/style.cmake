# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer target for ".vsf" style files; how to build and run it: fuzz/fuzzing.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/fuzzing.cmake)
if(MORVANE_FUZZING)
  morvane_fuzz_target(style_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/style_fuzz.cpp
    LIBS morvane_styles morvane_options morvane_scoredialog)
endif()
