# SPDX-License-Identifier: GPL-3.0-or-later
# Two copies of the program saving the settings file at once.
add_executable(settings_copy ${CMAKE_CURRENT_LIST_DIR}/settings_copy.cpp)
target_link_libraries(settings_copy PRIVATE morvane_settings morvane_scoretable)
set_target_properties(settings_copy PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
morvane_warnings(settings_copy)

morvane_add_test(tests_settings_twocopies
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/twocopies_test.cpp
  LIBS morvane_settings morvane_scoretable)
target_compile_definitions(tests_settings_twocopies PRIVATE MORVANE_SETTINGS_COPY="$<TARGET_FILE:settings_copy>")
add_dependencies(tests_settings_twocopies settings_copy)
