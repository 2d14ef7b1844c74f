# The source rules (cmake/check_sources.cmake) run over a small tree of their
# own, one case per spelling of an include: each include of a folder the
# including library does not link fails the rule, however it is written, and
# the includes every library may make pass it.
#   cmake -DCHECK=<check_sources.cmake> -DWORK=<scratch folder> -P check_sources_cases.cmake
cmake_minimum_required(VERSION 3.25)

# core links platform; sales links core and platform; core/ui its services.
set(layers "platform:platform|core:core,platform|core/ui:core/ui,core,platform|sales:sales,core,platform")

# Each case: a name, the line written into src/core/rules.cpp, and whether
# the rule must refuse it.
set(cases
    "own folder|#include \"core/other.h\"|pass"
    "a linked folder|#include \"platform/base.h\"|pass"
    "beside the file|#include \"other.h\"|pass"
    "a system header|#include <sys/stat.h>|pass"
    "a library's header|#include <nlohmann/json.hpp>|pass"
    "quoted, not linked|#include \"sales/sale.h\"|refuse"
    "angle brackets|#include <sales/sale.h>|refuse"
    "blanks after #|#  include \"sales/sale.h\"|refuse"
    "blanks before and after #|  #\tinclude <sales/sale.h>|refuse"
    "up one folder|#include \"../sales/sale.h\"|refuse"
    "up and down again|#include \"../../src/sales/sale.h\"|refuse"
    "a screen header of its own folder|#include \"ui/screen.h\"|refuse"
    "a screen header up and down|#include \"../core/ui/screen.h\"|refuse"
    "Qt widgets in angle brackets, blanks after #|# include <QtWidgets/QWidget>|refuse")

set(failed)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  set(root ${WORK}/case${n})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/platform/base.h "#pragma once\n")
  file(WRITE ${root}/src/core/other.h "#pragma once\n")
  file(WRITE ${root}/src/core/ui/screen.h "#pragma once\n")
  file(WRITE ${root}/src/sales/sale.h "#pragma once\n")
  file(WRITE ${root}/src/core/rules.cpp "// a case\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DLAYERS=${layers}" -P ${CHECK} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(refused FALSE)
  if(NOT result EQUAL 0)
    set(refused TRUE)
  endif()
  if(expected STREQUAL "refuse" AND NOT refused)
    list(APPEND failed "${name} (${line}): passed the rule")
  elseif(expected STREQUAL "refuse" AND NOT err MATCHES "src/core/rules.cpp")
    list(APPEND failed "${name} (${line}): refused without naming the file: ${err}")
  elseif(expected STREQUAL "pass" AND refused)
    list(APPEND failed "${name} (${line}): refused: ${err}")
  endif()
  file(REMOVE_RECURSE ${root})
endforeach()

if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "${text}")
endif()
