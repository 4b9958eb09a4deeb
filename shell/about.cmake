morvane_gui_module(morvane_about SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aboutdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/aboutdialog.cpp
  DEPS morvane_dialogs morvane_messagebox morvane_guard morvane_common morvane_resources)
