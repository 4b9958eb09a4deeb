# SPDX-License-Identifier: GPL-3.0-or-later
morvane_logic_module(morvane_scoretable
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scoretable.h
    ${CMAKE_CURRENT_LIST_DIR}/scoretable.cpp
  DEPS morvane_base morvane_settings
  PUBLIC_DEPS morvane_common)
