# SPDX-License-Identifier: GPL-3.0-or-later
# The headers every layer may use: the program's exception and the blank-character test.
morvane_header_module(morvane_base SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/error.h
  ${CMAKE_CURRENT_LIST_DIR}/blanks.h)
