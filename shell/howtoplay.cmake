# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_howtoplay SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/howtoplaydialog.h
  ${CMAKE_CURRENT_LIST_DIR}/howtoplaydialog.cpp
  DEPS morvane_messagebox morvane_cards
  PUBLIC_DEPS morvane_dialogs)
