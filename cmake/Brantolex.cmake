# Shared helpers for the subsystem libraries and their tests.

set(BX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wno-unused-parameter)

# bx_library(<name> [WIDGETS] SOURCES ... LINK ...)
# A services library links QtCore and QtSql only; WIDGETS marks a screens library.
function(bx_library name)
  cmake_parse_arguments(BX "WIDGETS" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${BX_SOURCES})
  target_compile_options(${name} PRIVATE ${BX_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(BX_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Sql ${BX_LINK})
    bx_precompile(${name} lib_widgets pch_widgets.h)
  else()
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${BX_LINK})
    bx_precompile(${name} lib_core pch_core.h)
  endif()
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

# bx_test(<name> [WIDGETS] SOURCES ... LINK ...)
# Each test case becomes its own CTest entry so `ctest -j` spreads them over the cores.
# (Discovery at test time keeps only one value per property: no lists there.)
function(bx_test name)
  cmake_parse_arguments(BX "WIDGETS" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${BX_SOURCES})
  target_compile_options(${name} PRIVATE ${BX_WARNINGS})
  if(BX_WIDGETS)
    target_link_libraries(${name} PRIVATE bx_testsupport_ui ${BX_LINK})
    bx_unset_testcase_dir(${name})
    bx_precompile(${name} test_widgets pch_widgets.h)
  else()
    target_link_libraries(${name} PRIVATE bx_testsupport ${BX_LINK})
    bx_precompile(${name} test_core pch_core.h)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Golden files and other test data are read from the source tree.
  target_compile_definitions(${name} PRIVATE BX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "BX_TEST_ENGINE=sqlite" LABELS "sqlite")
  # Services tests run a second time on PostgreSQL when the build asks for it;
  # the test run then names the database in BX_TEST_PG (scripts/test.sh does).
  if(BX_TEST_POSTGRES AND NOT BX_WIDGETS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      TEST_SUFFIX ".pg"
      PROPERTIES ENVIRONMENT "BX_TEST_ENGINE=postgres" LABELS "postgres")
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

# bx_test_folder(<name> LINK <deps> UI_LINK <deps>)
# <name>_test from the folder's *_test.cpp (services), <name>_ui_test from
# *_screen_test.cpp (screens, offscreen Qt).
function(bx_test_folder name)
  cmake_parse_arguments(BX "" "" "LINK;UI_LINK" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB screens CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_screen_test.cpp)
  set(services ${all})
  if(screens)
    list(REMOVE_ITEM services ${screens})
  endif()
  if(services)
    bx_test(${name}_test SOURCES ${services} LINK ${BX_LINK})
  endif()
  if(screens)
    bx_test(${name}_ui_test WIDGETS SOURCES ${screens} LINK ${BX_UI_LINK})
  endif()
endfunction()
