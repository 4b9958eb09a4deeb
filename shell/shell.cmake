# SPDX-License-Identifier: GPL-3.0-or-later
morvane_gui_module(morvane_shell SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mainform.h
  ${CMAKE_CURRENT_LIST_DIR}/mainform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainform_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainform_deals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainform_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tableview.h
  ${CMAKE_CURRENT_LIST_DIR}/tableview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowhost.h
  ${CMAKE_CURRENT_LIST_DIR}/windowhost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.h
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  DEPS morvane_base morvane_access morvane_cards morvane_messagebox morvane_options morvane_scoredialog morvane_scoretable
       morvane_about morvane_styles morvane_imagelist morvane_resources morvane_common morvane_settings
       morvane_guard morvane_gamestatistics morvane_statisticsdialog morvane_howtoplay morvane_solver
  PUBLIC_DEPS morvane_core morvane_dialogs)

morvane_logic_module(morvane_commandline SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/commandline.h
  ${CMAKE_CURRENT_LIST_DIR}/commandline.cpp
  DEPS morvane_common)

add_executable(morvane ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(morvane PRIVATE morvane_shell morvane_commandline morvane_access)
target_compile_definitions(morvane PRIVATE
  MORVANE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} MORVANE_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  MORVANE_VERSION_PATCH=${PROJECT_VERSION_PATCH} MORVANE_VERSION_TWEAK=${PROJECT_VERSION_TWEAK}
  MORVANE_VERSION_TEXT="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
morvane_warnings(morvane)

# The executable is only runnable with its styles and languages beside it: no build of it may
# leave them out.
add_dependencies(morvane morvane_style_files morvane_languages)
