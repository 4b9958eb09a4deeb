morvane_logic_module(morvane_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/card.h
  ${CMAKE_CURRENT_LIST_DIR}/deck.h
  ${CMAKE_CURRENT_LIST_DIR}/deck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.h
  ${CMAKE_CURRENT_LIST_DIR}/timing.h
  ${CMAKE_CURRENT_LIST_DIR}/tabledisplay.h
  ${CMAKE_CURRENT_LIST_DIR}/gamehost.h
)
