# SPDX-License-Identifier: GPL-3.0-or-later
# morvane-deal: prints the deal of a seed. A tool beside the game, kept out of the runnable
# folder.
add_executable(morvane-deal ${CMAKE_CURRENT_LIST_DIR}/deal/main.cpp)
target_link_libraries(morvane-deal PRIVATE morvane_core)
morvane_warnings(morvane-deal)
set_target_properties(morvane-deal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
