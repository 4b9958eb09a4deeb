# SPDX-License-Identifier: GPL-3.0-or-later
# Building the executable, by any command, lays out the whole runnable folder: every shipped
# style and language file is among the inputs of the morvane target.
if(CMAKE_GENERATOR MATCHES "Ninja")
  add_test(NAME RunnableFolder.ExecutableBringsItsStylesAndLanguages
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/runnable_inputs.sh ${CMAKE_MAKE_PROGRAM} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
endif()
