# SPDX-License-Identifier: GPL-3.0-or-later
morvane_logic_module(morvane_gamestatistics
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gamestatistics.h
    ${CMAKE_CURRENT_LIST_DIR}/gamestatistics.cpp
  DEPS morvane_base
  PUBLIC_DEPS morvane_settings)
