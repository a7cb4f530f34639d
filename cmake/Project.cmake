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

# wg_fuzz(NAME SOURCES files... [DEPS targets...] [SEEDS folders...]): a libFuzzer
# target, built only with -DFUZZ=ON and clang. SEEDS are folders of inputs beside
# the sources; inputs that crashed a run are kept in testdata/fuzz_crashes/NAME.
# Every build with tests also gets NAME_replay, a test that feeds the seeds and the
# kept crash inputs through the same entry, so a crash once found stays mended.
function(wg_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  set(crashes "${CMAKE_CURRENT_SOURCE_DIR}/testdata/fuzz_crashes/${name}")
  set(seeds "")
  foreach(folder IN LISTS ARG_SEEDS)
    list(APPEND seeds "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  endforeach()
  if(FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE wg_options ${ARG_DEPS})
    string(REPLACE ";" "," seed_list "${seeds}")
    set_property(GLOBAL APPEND PROPERTY WG_FUZZ_TARGETS "${name}\t$<TARGET_FILE:${name}>\t${crashes}\t${seed_list}")
  endif()
  if(WG_TESTS)
    add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/engine/testing/FuzzReplayMain.cpp)
    target_link_libraries(${name}_replay PRIVATE wg_options ${ARG_DEPS})
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${seeds} ${crashes})
    set_tests_properties(${name}_replay PROPERTIES
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1")
  endif()
endfunction()

# Writes build/fuzz_targets.txt for ./check --fuzz: a line per target with its
# name, binary, crash folder and seed folders (comma-separated), tab-separated.
function(wg_fuzz_manifest)
  get_property(lines GLOBAL PROPERTY WG_FUZZ_TARGETS)
  string(REPLACE ";" "\n" content "${lines}")
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/fuzz_targets.txt" CONTENT "${content}\n")
endfunction()
