# SPDX-License-Identifier: GPL-3.0-or-later
# What assistive technology learns of the table: the cards' names, states and press action,
# and the main window's role.
morvane_gui_module(morvane_access SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/accessibility.h
  ${CMAKE_CURRENT_LIST_DIR}/accessibility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accessiblecard.h
  ${CMAKE_CURRENT_LIST_DIR}/accessiblecard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cardregister.h
  ${CMAKE_CURRENT_LIST_DIR}/cardregister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cardtexts.h
  ${CMAKE_CURRENT_LIST_DIR}/cardtexts.cpp
  DEPS morvane_base morvane_cards morvane_dialogs
  PUBLIC_DEPS morvane_core)
