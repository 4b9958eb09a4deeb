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
  DEPS morvane_flightpath morvane_core morvane_guard morvane_resources)
