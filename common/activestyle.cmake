morvane_logic_module(morvane_activestyle SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/activestyle.h
  ${CMAKE_CURRENT_LIST_DIR}/activestyle.cpp)
