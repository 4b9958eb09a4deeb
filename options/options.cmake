# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_options SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog.cpp
  DEPS morvane_base morvane_guard morvane_messagebox morvane_settings morvane_common
  PUBLIC_DEPS morvane_dialogs)
