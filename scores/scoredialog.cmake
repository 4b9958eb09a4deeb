# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_scoredialog SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/qvstringgrid.h
  ${CMAKE_CURRENT_LIST_DIR}/qvstringgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/yournamedialog.h
  ${CMAKE_CURRENT_LIST_DIR}/yournamedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scoredialog.h
  ${CMAKE_CURRENT_LIST_DIR}/scoredialog.cpp
  DEPS morvane_base morvane_styles morvane_dialogs morvane_messagebox morvane_guard morvane_common
  PUBLIC_DEPS morvane_scoretable)
