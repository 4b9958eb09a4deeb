# SPDX-License-Identifier: GPL-3.0-or-later
# A GUI include in the logic library must not build: this probe is compiled with exactly the
# logic library's usage requirements, and the test passes only when that build fails.
add_library(logic_gui_probe STATIC EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/logic_gui_probe.cpp)
target_link_libraries(logic_gui_probe PRIVATE morvane_logic)
add_test(NAME LogicLibrary.RejectsGuiIncludes
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target logic_gui_probe)
set_tests_properties(LogicLibrary.RejectsGuiIncludes PROPERTIES WILL_FAIL TRUE)
