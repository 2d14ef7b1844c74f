# Shared helpers for the subsystem libraries and their tests.

set(BX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wno-unused-parameter)

# Unity builds: each target compiles its files in batches, one translation unit
# per batch, so the standard library and Qt headers are parsed once per batch
# instead of once per file. No two .cpp files of one target may therefore define
# the same file-local name (anonymous namespace, static, macro).
#
# Files left out of the batches because a file-local name of theirs still
# clashes with another file of the same library (the name in brackets). Rename
# the clash (a name specific to the file, or a shared helper) and drop the file
# from this list; the list is meant to become empty.
set(BX_UNITY_EXCLUDED)
option(BX_UNITY_BUILD "Compile each target in batches (unity build)" ON)
# 64: a cold Debug build of everything on two cores took 610 s against 712 s
# at 32 (each batch parses the headers once).
set(BX_UNITY_BATCH_SIZE 64 CACHE STRING "Files per unity batch")

# The meta-object compiler runs only for targets with a file that declares a
# QObject class (most have none, and an empty moc unit still costs a compile).
function(bx_automoc target)
  set(needed OFF)
  foreach(source IN LISTS ARGN)
    get_filename_component(dir ${source} DIRECTORY)
    get_filename_component(stem ${source} NAME_WE)
    foreach(file ${source} ${dir}/${stem}.h)
      if(EXISTS ${file})
        file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(found)
          set(needed ON)
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${needed})
endfunction()

# Unity batches and the exclusion list for one target.
function(bx_unity target)
  if(NOT BX_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BX_UNITY_BATCH_SIZE})
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST BX_UNITY_EXCLUDED)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# bx_library(<name> [WIDGETS] SOURCES ... LINK ...)
# A services library links QtCore and QtSql only; WIDGETS marks a screens
# library (QtWidgets; Qt's print support and Qt Charts are the modules',
# bx_module).
function(bx_library name)
  cmake_parse_arguments(BX "WIDGETS" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${BX_SOURCES})
  bx_automoc(${name} ${BX_SOURCES})
  bx_unity(${name} ${BX_SOURCES})
  target_compile_options(${name} PRIVATE ${BX_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(BX_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Sql ${BX_LINK})
    bx_precompile(${name} lib_widgets pch_widgets.h)
  else()
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${BX_LINK})
    bx_precompile(${name} lib_core pch_core.h)
  endif()
endfunction()

# bx_soname(<var> <library file>): the name the loader knows a shared library
# by (libpq.so.5 for .../libpq.so), for a library the program loads when it
# first calls it (platform/lazy_library.h) instead of linking it.
function(bx_soname var file)
  file(REAL_PATH ${file} real)
  set(soname)
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${real} OUTPUT_VARIABLE dump ERROR_QUIET)
    string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
    set(soname ${CMAKE_MATCH_1})
  endif()
  if(NOT soname)
    get_filename_component(name ${real} NAME)
    string(REGEX MATCH "^lib[^.]+\\.so\\.[0-9]+" soname ${name})
  endif()
  if(NOT soname)
    message(FATAL_ERROR "The name the loader knows ${file} by could not be told")
  endif()
  set(${var} ${soname} PARENT_SCOPE)
endfunction()

# bx_module(<name> SOURCES ... LINK ...)
# A module of the program: a shared library lib<name>.so, built into the
# program's folder (bin/) and loaded when first needed (platform/modules.h),
# for a part that needs a large library a shop may never use. It links Qt's
# libraries only, never the program's own (static) ones: it is called through
# an interface of virtual functions the program declares, and calls back only
# through what it is handed. `<name>` is built whenever `<needed_by>` is.
function(bx_module name)
  cmake_parse_arguments(BX "" "NEEDED_BY" "SOURCES;LINK" ${ARGN})
  add_library(${name} MODULE ${BX_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name} PRIVATE ${BX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${BX_LINK})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  add_dependencies(${BX_NEEDED_BY} ${name})
endfunction()

# Qt's test library names each test folder (build and source) in macros, which
# would make the shared header of the screens tests unusable in all but one
# folder; the tests find their files through BX_SOURCE_DIR instead.
function(bx_unset_testcase_dir target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

# bx_precompile(<target> <kind> <header>)
# One precompiled header per kind of target (services and screens libraries,
# services and screens tests), built by the first target of that kind and
# reused by the others, which compile with the same flags: a header like
# this takes as long to build as ten ordinary files.
function(bx_precompile target kind header)
  get_property(host GLOBAL PROPERTY BX_PCH_HOST_${kind})
  if(host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
    set_property(GLOBAL PROPERTY BX_PCH_HOST_${kind} ${target})
  endif()
endfunction()

# How long a test entry may run, set here for every entry and nowhere else.
# An entry's expected time on two quiet cores is its binary's start (Qt, the
# template database) plus a time per case, by the kind of binary and the
# engine, measured on a Debug build (scripts/test.sh, two cores, three
# entries at once). Its CTest TIMEOUT is three times that (at least
# BX_TEST_MIN_TIMEOUT), so a machine as busy again and more still finishes;
# its COST, which `ctest -j` starts the longest entries first by, is that
# time. A binary expected to run longer than BX_TEST_ENTRY_SECONDS runs as
# GoogleTest's shards of its cases (name.1, name.2, ...), each its own entry,
# so that no entry holds a core alone for minutes at the end of a run.
set(BX_TEST_ENTRY_SECONDS 100)
# A short entry's limit: a binary of a few heavy cases (the opening's files,
# the exports' crash series) is not held to its share of an average case,
# nor one whose parameterised tests count once in the sources (app_test's
# rights cases) however many cases they make.
set(BX_TEST_MIN_TIMEOUT 240)
# Start and time per case in milliseconds, by kind and engine: services
# tests, screens tests, and the program's screens as the main window opens
# them (tests/app: a case there is some fifteen times one elsewhere).
set(BX_TEST_MS_services_sqlite 2000 200)
set(BX_TEST_MS_services_postgres 4000 550)
set(BX_TEST_MS_screens_sqlite 3000 400)
set(BX_TEST_MS_screens_postgres 5000 1200)
set(BX_TEST_MS_program_sqlite 5000 2500)
set(BX_TEST_MS_program_postgres 8000 8000)

# bx_test_limits(<test> <expected ms>): the TIMEOUT and COST of one entry.
function(bx_test_limits test expected_ms)
  math(EXPR timeout "(3 * ${expected_ms} + 999) / 1000")
  if(timeout LESS BX_TEST_MIN_TIMEOUT)
    set(timeout ${BX_TEST_MIN_TIMEOUT})
  endif()
  math(EXPR cost "(${expected_ms} + 999) / 1000")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout} COST ${cost})
endfunction()

# bx_test_entries(<name> KIND <kind> ENGINE <sqlite|postgres> CASES <n>
#                 [SHARDS <n>] [COMMAND ...])
# The entry or entries of one test binary on one engine: `name`, or `name.1`
# ... `name.<shards>` when its expected time asks for shards (or SHARDS
# names their number). COMMAND: the binary and its arguments (the binary
# `name` when not given).
function(bx_test_entries name)
  cmake_parse_arguments(BX "" "KIND;ENGINE;CASES;SHARDS" "COMMAND" ${ARGN})
  if(NOT BX_COMMAND)
    set(BX_COMMAND ${name})
  endif()
  list(GET BX_TEST_MS_${BX_KIND}_${BX_ENGINE} 0 start)
  list(GET BX_TEST_MS_${BX_KIND}_${BX_ENGINE} 1 per_case)
  set(shards ${BX_SHARDS})
  if(NOT shards)
    math(EXPR shards "(${start} + ${BX_CASES} * ${per_case} + ${BX_TEST_ENTRY_SECONDS} * 1000 - 1) / (${BX_TEST_ENTRY_SECONDS} * 1000)")
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  # A shard runs its share of the cases (by their measured times where
  # tests/case_times holds them, else every shards-th one); its start is the
  # binary's whole start.
  math(EXPR expected "${start} + (${BX_CASES} * ${per_case} + ${shards} - 1) / ${shards}")
  if(shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${BX_COMMAND})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "BX_TEST_ENGINE=${BX_ENGINE}" LABELS "${BX_ENGINE}")
    bx_test_limits(${name} ${expected})
    return()
  endif()
  # The shards split the cases by their measured times where the binary's
  # file of them is there (tests/case_times, read by the binary itself:
  # support/shard_by_time.h), else by count.
  list(GET BX_COMMAND 0 binary)
  set(times ${PROJECT_SOURCE_DIR}/tests/case_times/${binary}.${BX_ENGINE}.txt)
  set(by_time "")
  if(EXISTS ${times})
    set(by_time ";BX_TEST_CASE_TIMES=${times}")
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    add_test(NAME ${name}.${n} COMMAND ${BX_COMMAND})
    set_tests_properties(${name}.${n} PROPERTIES
      ENVIRONMENT "BX_TEST_ENGINE=${BX_ENGINE};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}${by_time}"
      LABELS "${BX_ENGINE}")
    bx_test_limits(${name}.${n} ${expected})
  endforeach()
endfunction()

# bx_count_cases(<var> [SUITES <suite> ...] SOURCES ...): the number of
# TEST, TEST_F and TEST_P cases in the sources (of the named suites only).
function(bx_count_cases var)
  cmake_parse_arguments(BX "" "" "SUITES;SOURCES" ${ARGN})
  set(pattern "^(TEST|TEST_F|TEST_P)\\(")
  if(BX_SUITES)
    list(JOIN BX_SUITES "|" suites)
    set(pattern "^(TEST|TEST_F|TEST_P)\\((${suites}),")
  endif()
  set(cases 0)
  foreach(source IN LISTS BX_SOURCES)
    file(STRINGS ${source} found REGEX "${pattern}")
    list(LENGTH found n)
    math(EXPR cases "${cases} + ${n}")
  endforeach()
  set(${var} ${cases} PARENT_SCOPE)
endfunction()

# bx_test(<name> [WIDGETS] [KIND <kind>] [SHARDS <n>] [PG_SHARDS <n>] SOURCES ... LINK ...)
# One test binary, run as one CTest entry per engine (or its shards, above),
# so a binary starts and migrates its template database once; `ctest -j`
# spreads the entries over the cores, the longest first, and on a failure
# GoogleTest's output names the failing cases. One case or a few:
# GTEST_FILTER=<pattern> ctest -R <name>, or run tests/<name> with --gtest_filter.
# KIND: services (the default) or screens (WIDGETS), or program. SHARDS and
# PG_SHARDS: the SQLite and the PostgreSQL entry's shards where its cases are
# heavier than their count says (tables of cases over the sample count once).
function(bx_test name)
  cmake_parse_arguments(BX "WIDGETS" "KIND;SHARDS;PG_SHARDS" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${BX_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  bx_unity(${name} ${BX_SOURCES})
  target_compile_options(${name} PRIVATE ${BX_WARNINGS})
  if(BX_UNITY_BUILD)
    # A batch includes its .cpp files, so GCC takes a test fixture in an
    # anonymous namespace, the base of its cases, for one defined in a header.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(BX_WIDGETS)
    target_link_libraries(${name} PRIVATE bx_testsupport_ui ${BX_LINK})
    bx_unset_testcase_dir(${name})
    bx_precompile(${name} test_widgets pch_test_widgets.h)
  else()
    target_link_libraries(${name} PRIVATE bx_testsupport ${BX_LINK})
    bx_precompile(${name} test_core pch_test_core.h)
  endif()
  # A test program with the tax library starts as the program does: the
  # reader of a settled VAT month's figures registered.
  if(BX_LINK MATCHES "(^|;)bx_(tax|reportdefs)(_ui)?(;|$)")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/tax_hooks.cpp)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Golden files and other test data are read from the source tree.
  target_compile_definitions(${name} PRIVATE BX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(NOT BX_KIND)
    set(BX_KIND services)
    if(BX_WIDGETS)
      set(BX_KIND screens)
    endif()
  endif()
  bx_count_cases(cases SOURCES ${BX_SOURCES})
  if(BX_SHARDS)
    bx_test_entries(${name} KIND ${BX_KIND} ENGINE sqlite CASES ${cases} SHARDS ${BX_SHARDS})
  else()
    bx_test_entries(${name} KIND ${BX_KIND} ENGINE sqlite CASES ${cases})
  endif()
  # Services tests run a second time on PostgreSQL when the build asks for it;
  # the test run then names the database in BX_TEST_PG (scripts/test.sh does).
  if(BX_TEST_POSTGRES AND NOT BX_WIDGETS)
    if(BX_PG_SHARDS)
      bx_test_entries(${name}.pg COMMAND ${name} KIND ${BX_KIND} ENGINE postgres CASES ${cases} SHARDS ${BX_PG_SHARDS})
    else()
      bx_test_entries(${name}.pg COMMAND ${name} KIND ${BX_KIND} ENGINE postgres CASES ${cases})
    endif()
  endif()
endfunction()

# bx_subsystem(<name> LINK <services deps> UI_LINK <screens deps>)
# Builds bx_<name> from the folder's *.cpp and, when ui/ has sources,
# bx_<name>_ui from ui/*.cpp. A new source file needs no edit here.
function(bx_subsystem name)
  cmake_parse_arguments(BX "" "" "LINK;UI_LINK" ${ARGN})
  file(GLOB services CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB screens CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  if(services)
    bx_library(bx_${name} SOURCES ${services} LINK ${BX_LINK})
  else()
    # A subsystem whose services are still to come.
    add_library(bx_${name} INTERFACE)
    target_include_directories(bx_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(bx_${name} INTERFACE ${BX_LINK})
  endif()
  if(screens)
    bx_library(bx_${name}_ui WIDGETS SOURCES ${screens} LINK bx_${name} ${BX_UI_LINK})
  endif()
endfunction()

# bx_test_folder(<name> [UI_KIND <kind>] [SHARDS <n>] [PG_SHARDS <n>] [UI_SHARDS <n>]
#                LINK <deps> UI_LINK <deps>)
# <name>_test from the folder's *_test.cpp (services), <name>_ui_test from
# *_screen_test.cpp (screens, offscreen Qt). UI_KIND program: the screens'
# cases open the program's main window (bx_test_entries' times). SHARDS,
# PG_SHARDS: the services' entries' shards on SQLite and on PostgreSQL;
# UI_SHARDS: the screens' entry's.
function(bx_test_folder name)
  cmake_parse_arguments(BX "" "UI_KIND;SHARDS;PG_SHARDS;UI_SHARDS" "LINK;UI_LINK" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB screens CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_screen_test.cpp)
  set(services ${all})
  if(screens)
    list(REMOVE_ITEM services ${screens})
  endif()
  set(shards "")
  foreach(option SHARDS PG_SHARDS)
    if(BX_${option})
      list(APPEND shards ${option} ${BX_${option}})
    endif()
  endforeach()
  if(services)
    bx_test(${name}_test ${shards} SOURCES ${services} LINK ${BX_LINK})
  endif()
  if(screens)
    set(ui "")
    if(BX_UI_KIND)
      list(APPEND ui KIND ${BX_UI_KIND})
    endif()
    if(BX_UI_SHARDS)
      list(APPEND ui SHARDS ${BX_UI_SHARDS})
    endif()
    bx_test(${name}_ui_test WIDGETS ${ui} SOURCES ${screens} LINK ${BX_UI_LINK})
  endif()
endfunction()
