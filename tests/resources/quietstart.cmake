# SPDX-License-Identifier: GPL-3.0-or-later
# Exports its own definitions of two library entry points, so that Qt's calls reach them.
morvane_add_test(tests_quietstart SOURCES ${CMAKE_CURRENT_LIST_DIR}/quietstart_test.cpp
  LIBS morvane_resources morvane_styles morvane_shell morvane_options ${CMAKE_DL_LIBS} GUI)
set_target_properties(tests_quietstart PROPERTIES ENABLE_EXPORTS ON)
