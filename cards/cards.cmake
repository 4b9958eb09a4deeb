# SPDX-License-Identifier: GPL-3.0-or-later
# The flight path is plain arithmetic, so the core's tests and benchmarks may use it alone.
morvane_logic_module(morvane_flightpath SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/flightpath.h
  ${CMAKE_CURRENT_LIST_DIR}/flightpath.cpp)

morvane_gui_module(morvane_cards SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rasterop.h
  ${CMAKE_CURRENT_LIST_DIR}/rasterop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card.h
  ${CMAKE_CURRENT_LIST_DIR}/card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cardflight.h
  ${CMAKE_CURRENT_LIST_DIR}/cardflight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cardgeometry.h
  ${CMAKE_CURRENT_LIST_DIR}/timing.h
  DEPS morvane_base morvane_flightpath morvane_guard morvane_resources
  PUBLIC_DEPS morvane_core)
