# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DMANIFEST=<modules.cmake> -DSOURCE_DIR=<tree> -P check_includes.cmake
# Fails when a module's source includes a project header of a module it does not declare
# (DEPS or PUBLIC_DEPS), when a module's header includes one of a module it declares only
# privately, or when an included project header belongs to no module.
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

foreach(module IN LISTS MORVANE_MODULES)
  foreach(source IN LISTS ${module}_SOURCES)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${source})
    set(owner_of_${relative} ${module})
  endforeach()
endforeach()

set(faults "")
foreach(module IN LISTS MORVANE_MODULES)
  foreach(source IN LISTS ${module}_SOURCES)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${source})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT EXISTS ${SOURCE_DIR}/${header})
        continue()
      endif()
      set(owner ${owner_of_${header}})
      if(owner STREQUAL module)
        continue()
      elseif(NOT owner)
        string(APPEND faults "${relative} (${module}) includes ${header}, which belongs to no module\n")
      elseif(owner IN_LIST ${module}_PUBLIC_DEPS)
        continue()
      elseif(NOT owner IN_LIST ${module}_DEPS)
        string(APPEND faults "${relative} (${module}) includes ${header} of ${owner}, which ${module} does not declare\n")
      elseif(relative MATCHES "\\.h$")
        string(APPEND faults "${relative} (${module}) is a header including ${header}: ${owner} must be among the PUBLIC_DEPS of ${module}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  # One fault a line, unwrapped, before the failure itself.
  message("${faults}")
  message(FATAL_ERROR "Includes against the declared module dependencies (listed above)")
endif()
list(LENGTH MORVANE_MODULES count)
message(STATUS "The includes of ${count} modules keep to their declared dependencies")
