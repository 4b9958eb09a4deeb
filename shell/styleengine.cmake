morvane_gui_module(morvane_styles SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/styleengine.h
  ${CMAKE_CURRENT_LIST_DIR}/styleengine.cpp
  DEPS morvane_activestyle)

# The shipped styles go beside the executable, where the program looks for them.
file(GLOB morvane_style_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Styles/*.vsf)
set(morvane_style_copies "")
foreach(morvane_style IN LISTS morvane_style_sources)
  get_filename_component(morvane_style_name ${morvane_style} NAME)
  set(morvane_style_copy ${CMAKE_BINARY_DIR}/bin/Styles/${morvane_style_name})
  add_custom_command(OUTPUT ${morvane_style_copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/Styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${morvane_style} ${morvane_style_copy}
    DEPENDS ${morvane_style}
    COMMENT "Copying style ${morvane_style_name}")
  list(APPEND morvane_style_copies ${morvane_style_copy})
endforeach()
add_custom_target(morvane_style_files ALL DEPENDS ${morvane_style_copies})
