# SPDX-License-Identifier: GPL-3.0-or-later
# What the libFuzzer targets of this folder share. They build only with clang and
# -DMORVANE_FUZZ=ON, never in the test build, and are run by hand (docs/robustness.md):
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF
#   cmake --build build-fuzz --target <name>_fuzz
#   mkdir -p build-fuzz/corpus/<name>
#   build-fuzz/bin/<name>_fuzz -max_total_time=600 -rss_limit_mb=4096 build-fuzz/corpus/<name> fuzz/corpus/<name>
# New inputs go to build-fuzz/corpus/<name>; fuzz/corpus/<name> holds the committed seeds.
include_guard(GLOBAL)

if(MORVANE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES Clang)
  set(MORVANE_FUZZING ON)
  # The instrumented modules need the sanitizers' runtime, which only the fuzz targets link.
  if(MORVANE_TESTS)
    message(FATAL_ERROR "A fuzz build (-DMORVANE_FUZZ=ON) needs -DMORVANE_TESTS=OFF")
  endif()
else()
  set(MORVANE_FUZZING OFF)
endif()

set(morvane_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1 -g)

# Every module of the project gets the fuzzer's coverage counters and the sanitizers, so that
# a target finds its way through, and faults in, the code it calls and not only its own file.
function(morvane_fuzz_instrument_modules)
  get_property(instrumented GLOBAL PROPERTY MORVANE_FUZZ_INSTRUMENTED)
  if(instrumented)
    return()
  endif()
  set_property(GLOBAL PROPERTY MORVANE_FUZZ_INSTRUMENTED ON)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" AND target MATCHES "^morvane_")
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${morvane_fuzz_sanitizers})
    elseif(type STREQUAL "EXECUTABLE")
      # The program and the tools link instrumented modules too.
      target_link_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${morvane_fuzz_sanitizers})
    endif()
  endforeach()
endfunction()

# morvane_fuzz_target(NAME SOURCES ... LIBS modules...)
function(morvane_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  morvane_fuzz_instrument_modules()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_definitions(${name} PRIVATE MORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${morvane_fuzz_sanitizers})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${morvane_fuzz_sanitizers})
  morvane_warnings(${name})
endfunction()
