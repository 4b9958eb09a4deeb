# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_about SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aboutdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/aboutdialog.cpp
  DEPS morvane_base morvane_messagebox morvane_guard morvane_common morvane_resources
  PUBLIC_DEPS morvane_dialogs)
