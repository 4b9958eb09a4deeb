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
foreach(main morvane_test_main_core morvane_test_main_gui)
  target_include_directories(${main} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${main} PRIVATE MORVANE_LSAN_SUPP="${MORVANE_LSAN_SUPP}")
endforeach()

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
  # The sanitizers' options are compiled into the test mains: a list given here would reach
  # the discovered tests as its first entry only.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
