# The sanitizer test projects of tests/ (tests/*/sanitizers): each builds a
# reader and its tests with AddressSanitizer and UndefinedBehaviorSanitizer,
# beside the other test binaries as one more CTest entry, or alone as a
# project of its own (scripts/sanitizer-tests.sh).

# What a project built alone sets up first (after its project()).
macro(bx_sanitizer_project)
  if(PROJECT_IS_TOP_LEVEL)
    set(CMAKE_CXX_STANDARD 20)
    set(CMAKE_CXX_STANDARD_REQUIRED ON)
    set(CMAKE_CXX_EXTENSIONS OFF)
    find_program(CCACHE_PROGRAM ccache)
    if(CCACHE_PROGRAM)
      set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
    endif()
    find_package(Qt6 REQUIRED COMPONENTS Core)
    find_package(GTest REQUIRED)
  endif()
endmacro()

# bx_sanitized_test(<target> <expected ms>): the target built under the
# sanitizers; inside the test build also its CTest entry, its limits from
# bx_test_limits like every other entry's.
function(bx_sanitized_test target expected_ms)
  target_compile_options(${target} PRIVATE -g1 -O1 -fno-omit-frame-pointer
                         -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -UNDEBUG
                         -Wall -Wextra -Wno-unused-parameter)
  target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  if(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # AddressSanitizer's runtime must come first among the libraries, so the
    # entry runs without the preloaded library scripts/test.sh runs CTest under.
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1"
      ENVIRONMENT_MODIFICATION "LD_PRELOAD=unset:" LABELS "sqlite")
    bx_test_limits(${target} ${expected_ms})
  endif()
endfunction()
