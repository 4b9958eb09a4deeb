# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_game
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fakes.h
    ${CMAKE_CURRENT_LIST_DIR}/table.h
    ${CMAKE_CURRENT_LIST_DIR}/rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/deals_test.cpp
  LIBS morvane_core)
