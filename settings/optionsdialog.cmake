morvane_gui_module(morvane_options SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog.cpp
  DEPS morvane_dialogs morvane_messagebox morvane_settings morvane_common)
