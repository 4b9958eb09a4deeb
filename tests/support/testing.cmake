# SPDX-License-Identifier: GPL-3.0-or-later
# morvane_add_test(NAME SOURCES ... LIBS modules... [GUI])
# One GoogleTest executable registered with CTest, linking only the modules it names in LIBS
# (so that one module's tests build while another module is being changed). GUI tests get a
# QApplication on the offscreen platform; logic tests get a QCoreApplication.
add_library(morvane_test_main_core STATIC ${CMAKE_CURRENT_LIST_DIR}/core_main.cpp)
target_link_libraries(morvane_test_main_core PUBLIC Qt6::Core GTest::gtest GTest::gmock)
morvane_warnings(morvane_test_main_core)

add_library(morvane_test_main_gui STATIC ${CMAKE_CURRENT_LIST_DIR}/gui_main.cpp)
target_link_libraries(morvane_test_main_gui PUBLIC Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
morvane_warnings(morvane_test_main_gui)

set(MORVANE_LSAN_SUPP ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)

function(morvane_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} morvane_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} morvane_test_main_core)
  endif()
  target_compile_definitions(${name} PRIVATE MORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  morvane_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${MORVANE_LSAN_SUPP}:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
