# The sources' own rules, run as a CTest entry (tests/CMakeLists.txt):
#   cmake -DROOT=<checkout> -DLAYERS=<folder:linked,linked|...> -P check_sources.cmake
# - no source file of src/, tests/, bench/ or tools/ is longer than 900 lines
#   (a longer one is split along its seams into files named for what they hold);
# - a folder of src/ includes only its own headers and those of the folders its
#   library links (LAYERS, worked out from the libraries' link lists when the
#   build is configured), and a services file includes no screen header
#   (ui/) and no header of Qt's widgets, GUI, printing, charts or network by
#   its module's folder (its plain name does not compile there): the
#   dependencies point one way.
cmake_minimum_required(VERSION 3.25)

set(limit 900)
set(faults)

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
     ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h)
foreach(source IN LISTS sources)
  file(STRINGS ${ROOT}/${source} lines)
  list(LENGTH lines count)
  if(count GREATER limit)
    list(APPEND faults "${source}: ${count} lines (at most ${limit})")
  endif()
endforeach()

# LAYERS: "core:platform|ledger:core,platform|..." (services) and
# "core/ui:..." (screens).
string(REPLACE "|" ";" layers "${LAYERS}")
foreach(layer IN LISTS layers)
  string(REPLACE ":" ";" parts "${layer}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(linked)
  if(n GREATER 1)
    list(GET parts 1 linked)
    string(REPLACE "," ";" linked "${linked}")
  endif()
  string(REPLACE "/" "_" key "${folder}")
  set(allowed_${key} ${linked})
  list(APPEND known ${folder})
endforeach()

file(GLOB_RECURSE program RELATIVE ${ROOT}/src ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
foreach(source IN LISTS program)
  # A file's layer: its folder, or its folder's ui/; the modules (a folder of
  # their own under a subsystem) and app link what they name themselves.
  string(REGEX MATCH "^([a-z]+)/(ui/)?[^/]+$" layered "${source}")
  if(NOT layered)
    continue()
  endif()
  set(folder ${CMAKE_MATCH_1})
  set(layer ${folder})
  if(CMAKE_MATCH_2)
    set(layer ${folder}/ui)
  endif()
  if(NOT layer IN_LIST known)
    continue()
  endif()
  string(REPLACE "/" "_" key "${layer}")
  if(NOT layer MATCHES "/ui$")
    file(STRINGS ${ROOT}/src/${source} qt REGEX "^#include <Qt(Widgets|Gui|PrintSupport|Charts|Network)/")
    foreach(line IN LISTS qt)
      string(REGEX REPLACE "^#include " "" named "${line}")
      list(APPEND faults "src/${source}: a services file includes ${named}")
    endforeach()
  endif()
  file(STRINGS ${ROOT}/src/${source} includes REGEX "^#include \"[a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "^#include \"(([a-z_]+)/(ui/)?)" found "${line}")
    set(to ${CMAKE_MATCH_2})
    set(toScreens ${CMAKE_MATCH_3})
    if(to STREQUAL folder AND (toScreens STREQUAL "" OR layer MATCHES "/ui$"))
      continue()
    endif()
    set(target ${to})
    if(toScreens)
      set(target ${to}/ui)
    endif()
    if(NOT target IN_LIST allowed_${key})
      string(REGEX REPLACE "^#include " "" named "${line}")
      list(APPEND faults "src/${source}: includes ${named}, which ${layer} does not link")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
