# SPDX-License-Identifier: GPL-3.0-or-later
# The pictures in docs/: `cmake --build <dir> --target screenshots` renders them anew.
add_executable(morvane-shots EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/shots/main.cpp)
target_link_libraries(morvane-shots PRIVATE morvane_shell)
set_target_properties(morvane-shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_compile_definitions(morvane-shots PRIVATE
  MORVANE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} MORVANE_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  MORVANE_VERSION_PATCH=${PROJECT_VERSION_PATCH} MORVANE_VERSION_TWEAK=${PROJECT_VERSION_TWEAK})
morvane_warnings(morvane-shots)

add_custom_target(screenshots
  COMMAND $<TARGET_FILE:morvane-shots> ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/docs
  COMMAND ${CMAKE_COMMAND} -E env QT_SCALE_FACTOR=2
          $<TARGET_FILE:morvane-shots> ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/docs
  COMMENT "Rendering the pictures in docs/"
  VERBATIM)
