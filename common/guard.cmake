morvane_gui_module(morvane_guard SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/error.h
  ${CMAKE_CURRENT_LIST_DIR}/guard.h
  ${CMAKE_CURRENT_LIST_DIR}/guard.cpp)
