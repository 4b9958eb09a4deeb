# SPDX-License-Identifier: GPL-3.0-or-later
# The generator of the program's pictures. It is built with the rest but is not part of the
# game; `cmake --build <dir> --target artwork` redraws the committed files in resources/.
add_library(morvane_artgen STATIC
  ${CMAKE_CURRENT_LIST_DIR}/artgen/artwork.h
  ${CMAKE_CURRENT_LIST_DIR}/artgen/artwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/artgen/faces.h
  ${CMAKE_CURRENT_LIST_DIR}/artgen/faces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/artgen/icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/artgen/palette.h
  ${CMAKE_CURRENT_LIST_DIR}/artgen/palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/artgen/suits.h
  ${CMAKE_CURRENT_LIST_DIR}/artgen/suits.cpp)
target_include_directories(morvane_artgen PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(morvane_artgen PUBLIC Qt6::Gui)
morvane_warnings(morvane_artgen)

add_executable(morvane-artgen ${CMAKE_CURRENT_LIST_DIR}/artgen/main.cpp)
target_link_libraries(morvane-artgen PRIVATE morvane_artgen)
set_target_properties(morvane-artgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
morvane_warnings(morvane-artgen)

# The generator expression also makes the target wait for the generator to be built.
add_custom_target(artwork
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:morvane-artgen> ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/docs/cards.png
  COMMENT "Drawing the card faces, back, mask, menu pictures and icon into resources/"
  VERBATIM)
