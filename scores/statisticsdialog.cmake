morvane_gui_module(morvane_statisticsdialog SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/resultschart.h
  ${CMAKE_CURRENT_LIST_DIR}/resultschart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statisticsdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/statisticsdialog.cpp
  DEPS morvane_gamestatistics morvane_dialogs morvane_messagebox morvane_guard morvane_common)
