# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_statisticsdialog SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/resultschart.h
  ${CMAKE_CURRENT_LIST_DIR}/resultschart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statisticsdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/statisticsdialog.cpp
  DEPS morvane_base morvane_messagebox morvane_guard morvane_common
  PUBLIC_DEPS morvane_dialogs morvane_gamestatistics)
