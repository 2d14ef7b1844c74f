# The sources' own rules, run as a CTest entry (tests/CMakeLists.txt):
#   cmake -DROOT=<checkout> -DLAYERS=<folder:linked,linked|...> -P check_sources.cmake
# - no source file of src/, tests/, bench/ or tools/ is longer than 900 lines
#   (a longer one is split along its seams into files named for what they hold);
# - a folder of src/ includes only its own headers and those of the folders its
#   library links (LAYERS, worked out from the libraries' link lists when the
#   build is configured), and a services file includes no screen header
#   (ui/) and no header of Qt's widgets, GUI, printing, charts or network by
#   its module's folder (its plain name does not compile there): the
#   dependencies point one way. An include is read however it is spelled
#   (quotes or angle brackets, blanks around "#", "../" in its path) and
#   followed to the file it reaches; check_sources_cases.cmake holds each
#   spelling.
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

set(srcRoot ${ROOT}/src)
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
  get_filename_component(here ${ROOT}/src/${source} DIRECTORY)
  # Every spelling the compiler takes: blanks around "#" and before the
  # name, quotes or angle brackets, a path through "../".
  file(STRINGS ${ROOT}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted ${CMAKE_MATCH_1})
    set(named ${CMAKE_MATCH_2})
    if(NOT layer MATCHES "/ui$" AND named MATCHES "^Qt(Widgets|Gui|PrintSupport|Charts|Network)/")
      list(APPEND faults "src/${source}: a services file includes <${named}>")
      continue()
    endif()
    # The file the name reaches, as the compiler finds it: a quoted name
    # beside the including file first, then under src/ (the include path).
    set(reached)
    if(quoted STREQUAL "\"")
      cmake_path(ABSOLUTE_PATH named BASE_DIRECTORY ${here} NORMALIZE OUTPUT_VARIABLE beside)
      if(EXISTS ${beside})
        set(reached ${beside})
      endif()
    endif()
    if(NOT reached)
      cmake_path(ABSOLUTE_PATH named BASE_DIRECTORY ${ROOT}/src NORMALIZE OUTPUT_VARIABLE reached)
    endif()
    cmake_path(IS_PREFIX srcRoot ${reached} NORMALIZE inside)
    if(NOT inside)
      if(named MATCHES "\\.\\./")
        list(APPEND faults "src/${source}: includes ${named}, outside src/")
      endif()
      continue()
    endif()
    cmake_path(RELATIVE_PATH reached BASE_DIRECTORY ${srcRoot} OUTPUT_VARIABLE inSrc)
    if(NOT inSrc MATCHES "^([a-z_]+)/((ui)/)?")
      continue()
    endif()
    set(to ${CMAKE_MATCH_1})
    set(toScreens ${CMAKE_MATCH_3})
    # A name in angle brackets that is no folder of src/ is a system's or a
    # library's header (<sys/stat.h>, <nlohmann/json.hpp>).
    if(quoted STREQUAL "<" AND NOT to IN_LIST known)
      continue()
    endif()
    if(to STREQUAL folder AND (toScreens STREQUAL "" OR layer MATCHES "/ui$"))
      continue()
    endif()
    set(target ${to})
    if(toScreens)
      set(target ${to}/ui)
    endif()
    if(NOT target IN_LIST allowed_${key})
      string(STRIP "${line}" shown)
      list(APPEND faults "src/${source}: ${shown} reaches src/${inSrc}, which ${layer} does not link")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
