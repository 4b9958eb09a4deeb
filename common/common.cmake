# SPDX-License-Identifier: GPL-3.0-or-later
morvane_logic_module(morvane_language SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/language.h
  ${CMAKE_CURRENT_LIST_DIR}/language.cpp
  DEPS morvane_base)
morvane_logic_module(morvane_common SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/common.h
  ${CMAKE_CURRENT_LIST_DIR}/common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/osversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regional.h
  ${CMAKE_CURRENT_LIST_DIR}/regional.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fileversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/versionnote.h
  ${CMAKE_CURRENT_LIST_DIR}/browser.cpp
  DEPS morvane_base morvane_language morvane_settings)
# Where an installed program finds its styles and languages (see DataFolder).
include(GNUInstallDirs)
target_compile_definitions(morvane_common PRIVATE MORVANE_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}/morvane")
