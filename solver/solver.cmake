# SPDX-License-Identifier: GPL-3.0-or-later
# The exact solver: the best result a position allows, and the moves that reach it.
morvane_logic_module(morvane_solver SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/position.h
  ${CMAKE_CURRENT_LIST_DIR}/position.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search.h
  ${CMAKE_CURRENT_LIST_DIR}/search.cpp
  DEPS morvane_base
  PUBLIC_DEPS morvane_core
)
