# SPDX-License-Identifier: GPL-3.0-or-later
morvane_logic_module(morvane_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/card.h
  ${CMAKE_CURRENT_LIST_DIR}/cardcode.h
  ${CMAKE_CURRENT_LIST_DIR}/cardcode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.h
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deck.h
  ${CMAKE_CURRENT_LIST_DIR}/deck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game.h
  ${CMAKE_CURRENT_LIST_DIR}/game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.h
  ${CMAKE_CURRENT_LIST_DIR}/placement.h
  ${CMAKE_CURRENT_LIST_DIR}/placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules.h
  ${CMAKE_CURRENT_LIST_DIR}/statistics.h
  ${CMAKE_CURRENT_LIST_DIR}/statistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tabledisplay.h
  ${CMAKE_CURRENT_LIST_DIR}/gamehost.h
  DEPS morvane_base)
