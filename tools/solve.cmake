# SPDX-License-Identifier: GPL-3.0-or-later
# morvane-solve: the best result of deals by number, and the share that can be cleared. A
# tool beside the game, kept out of the runnable folder.
add_executable(morvane-solve ${CMAKE_CURRENT_LIST_DIR}/solve/main.cpp)
target_link_libraries(morvane-solve PRIVATE morvane_solver)
morvane_warnings(morvane-solve)
set_target_properties(morvane-solve PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
