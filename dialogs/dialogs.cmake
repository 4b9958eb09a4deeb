# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_guard SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/guard.h
  ${CMAKE_CURRENT_LIST_DIR}/guard.cpp)
morvane_gui_module(morvane_messagebox SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/messagebox.h
  ${CMAKE_CURRENT_LIST_DIR}/messagebox.cpp)
morvane_gui_module(morvane_dialogs SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dlg.h
  ${CMAKE_CURRENT_LIST_DIR}/dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.h
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.cpp
  DEPS morvane_base morvane_styles morvane_guard morvane_common morvane_settings)

# The shipped languages, beside the executable.
morvane_ship_beside_executable(morvane_languages Languages "*.lng")
