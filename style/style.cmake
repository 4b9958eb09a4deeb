# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_styles SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/styleengine.h
  ${CMAKE_CURRENT_LIST_DIR}/styleengine.cpp
  DEPS morvane_base)

# The shipped styles, beside the executable.
morvane_ship_beside_executable(morvane_style_files Styles "*.vsf")
