# Shared build rules: one library per folder, one test binary per folder.

find_program(WG_CCACHE ccache)
if(WG_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${WG_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${WG_CCACHE})
endif()

add_library(wg_options INTERFACE)
target_include_directories(wg_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(wg_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# GCC 12's flow warnings misfire on inlined std::vector copies at -O2 and up
# (bounds "[0, 8]" for an 8-byte buffer; "may be used uninitialized" for a
# moved-from std::optional<std::vector>); they stay on in Debug builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(wg_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict -Wno-maybe-uninitialized>)
endif()
if(WG_WERROR)
  target_compile_options(wg_options INTERFACE -Werror)
endif()
# Sanitizer reports need only file and line: line tables keep a build folder a
# fraction of the size of full debug information.
if(WG_SANITIZE OR WG_TSAN)
  target_compile_options(wg_options INTERFACE $<$<CONFIG:Debug>:-g1>)
endif()
if(WG_SANITIZE)
  target_compile_options(wg_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(wg_options INTERFACE -fsanitize=address,undefined)
endif()
# ThreadSanitizer build (./check --tsan): runs the tests labelled "threads".
if(WG_TSAN)
  target_compile_options(wg_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(wg_options INTERFACE -fsanitize=thread)
endif()
if(FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(wg_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(wg_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(wg_options INTERFACE WG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# wg_library(NAME SOURCES files... [DEPS targets...])
function(wg_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC wg_options ${ARG_DEPS})
endfunction()

# wg_test(NAME SOURCES files... [DEPS targets...]): one CTest entry per binary.
function(wg_test name)
  if(NOT WG_TESTS)
    return()
  endif()
  # SHARDS n: the binary runs as n ctest entries of its own share of the cases, in
  # parallel (for binaries of a few long cases).
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE wg_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  set(env "WG_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
  set(tests ${name})
  if(ARG_SHARDS)
    set(tests "")
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}_${i} COMMAND ${name})
      set_tests_properties(${name}_${i} PROPERTIES ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
      list(APPEND tests ${name}_${i})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
  if(ARG_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# wg_fuzz(NAME SOURCES files... [DEPS targets...]): built only with -DFUZZ=ON and clang.
function(wg_fuzz name)
  if(NOT FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE wg_options ${ARG_DEPS})
endfunction()
