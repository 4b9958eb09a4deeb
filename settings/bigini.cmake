# SPDX-License-Identifier: GPL-3.0-or-later
morvane_logic_module(morvane_settings SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bigini.h
  ${CMAKE_CURRENT_LIST_DIR}/bigini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.h
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  DEPS morvane_base)
