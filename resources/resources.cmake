# SPDX-License-Identifier: GPL-3.0-or-later
# The pictures compiled into the program. tools/artgen draws them; `--target artwork` redraws
# these committed files.
morvane_gui_module(morvane_resources SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/resources.h
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp)

function(morvane_add_pictures target)
  set(files "")
  foreach(picture IN LISTS ARGN)
    # Looked up by folder and file name, as :/cards/CARDSET.bmp.
    set(file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${picture})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${picture})
    list(APPEND files ${file})
  endforeach()
  # Stored as they are: the PNG files are compressed already, and the bitmaps are then read in
  # place from the executable, with no decompressor touched and no copy made at start-up.
  qt_add_resources(${target} morvane_pictures PREFIX "/" FILES ${files} OPTIONS --no-compress)
endfunction()

morvane_add_pictures(morvane_resources
  cards/CARDSET.bmp cards/CARDBACK.bmp cards/CARDMASK.bmp
  cards/CARDSET@1.5x.png cards/CARDBACK@1.5x.png cards/CARDMASK@1.5x.png
  cards/CARDSET@2x.png cards/CARDBACK@2x.png cards/CARDMASK@2x.png
  menu/MENU_EXIT.png menu/MENU_ABOUT.png
  menu/MENU_EXIT@1.5x.png menu/MENU_ABOUT@1.5x.png
  menu/MENU_EXIT@2x.png menu/MENU_ABOUT@2x.png
  icon/morvane-16.png icon/morvane-24.png icon/morvane-32.png icon/morvane-36.png
  icon/morvane-48.png icon/morvane-64.png icon/morvane-72.png icon/morvane-96.png
  icon/morvane-128.png icon/morvane-256.png icon/morvane-512.png)
