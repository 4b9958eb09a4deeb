# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_solver
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reference.h
    ${CMAKE_CURRENT_LIST_DIR}/solver_test.cpp
  LIBS morvane_solver)
