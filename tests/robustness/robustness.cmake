# SPDX-License-Identifier: GPL-3.0-or-later
# The program's saves when the settings file cannot be written (see also full_disk_readonly.sh).
morvane_add_test(tests_robustness_savepaths GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/savepaths_test.cpp
  LIBS morvane_shell)

# The writer that kill_during_save.sh kills; the short run belongs to every test run, the
# full one (200 kills) is run by hand: docs/robustness.md.
add_executable(settings_writer ${CMAKE_CURRENT_LIST_DIR}/settings_writer.cpp)
target_link_libraries(settings_writer PRIVATE morvane_settings)
set_target_properties(settings_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
morvane_warnings(settings_writer)
add_test(NAME robustness_kill_during_save_short
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/kill_during_save.sh --kills 20 --writer $<TARGET_FILE:settings_writer>)
set_tests_properties(robustness_kill_during_save_short PROPERTIES TIMEOUT 120)

# Outside files that did harm once, replayed.
morvane_add_test(tests_robustness_inputs GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/inputs_test.cpp
  LIBS morvane_shell)
