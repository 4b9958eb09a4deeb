# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_solve_tool
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reference.h
    ${CMAKE_CURRENT_LIST_DIR}/solve_tool_test.cpp
  LIBS morvane_solver)
target_compile_definitions(tests_solve_tool PRIVATE MORVANE_SOLVE_TOOL="$<TARGET_FILE:morvane-solve>")
add_dependencies(tests_solve_tool morvane-solve)
