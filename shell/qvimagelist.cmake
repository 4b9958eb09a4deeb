# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_imagelist SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/qvimagelist.h
  ${CMAKE_CURRENT_LIST_DIR}/qvimagelist.cpp
  DEPS morvane_base)
