# Helpers that give every directory the same shape.
#
#   pr_library(<target> [FOLDERS <sub-folders...>] [LAYERS <sub-folders...>] DEPS <targets...>
#              [PUBLIC_LIBS <libs...>] [SOURCES <extra...>] [NO_BATCHES])
#     A static library from every *.cpp of the calling directory and of the FOLDERS and LAYERS named
#     (a large library keeps its files in sub-folders by feature), plus SOURCES, named after its path
#     (platform/core -> platform_core), with the repository root on its include path.  LAYERS are
#     feature folders ranked lowest first: a file of one includes nothing of a later one
#     (tests/project/check_layering.py reads them from here); FOLDERS share one rank.
#     Its files compile in batches of PR_BATCH_SIZE (the test programs' too, below), so the file-local
#     names (anonymous namespace, static) of a library's files must differ from file to file:
#     ProjectChecks.FileLocalNames fails on a repeat, before a batch silently picks another file's
#     overload.  NO_BATCHES compiles every file on its own, for a library whose files name their
#     file-local helpers alike by design.
#
#   pr_test(<target> [FOLDERS <sub-folders...>] DEPS <targets...> [SOURCES <extra...>]
#           [PROCESSORS <n>] [SUITES_PER_TEST <n>] [PROPERTY_TESTS])
#     A GoogleTest program from every *_test.cpp of the calling directory and of the FOLDERS named;
#     its test suites, eight at a time (or SUITES_PER_TEST), become CTest tests
#     "<target>:<suite>,<suite>,..." that run their cases in one process (pr_discover_test_suites()
#     in TestSuites.cmake); PROCESSORS is each such test's CTest property.
#     The files compile in batches of PR_BATCH_SIZE, one translation unit per batch (a unity build; off
#     with -DPR_UNITY_BUILD=OFF), so GoogleTest's headers and inline code are compiled once per
#     batch.  Every file of a batch shares one anonymous namespace with the others, so the
#     file-local names of a program's files differ from file to file (ProjectChecks.FileLocalNames).
#     PROPERTY_TESTS: the program holds RapidCheck properties (RC_GTEST_PROP, in suites named
#     "...Properties"); it links RapidCheck and each of its CTest tests runs with
#     RC_PARAMS="max_success=PR_PROPERTY_CASES seed=PR_PROPERTY_SEED".
#
#   pr_batch(<target> <batch> <files...>)
#     For a library made with NO_BATCHES: the files named (relative to the calling directory)
#     compile as one batch, named <batch>; the library's other files still compile alone.  For a
#     library whose files repeat file-local names by design (platform/window_classes): batches of
#     files whose names differ, which ProjectChecks.FileLocalNames checks batch by batch.
#
#   pr_compile_alone(<files...>)
#     Test files of the calling directory compiled on their own, outside the batches: their
#     file-local names (constants, helper types) clash with another file's, or the headers they
#     include clash with another file's.  A "redefinition" error in a Unity/unity_N_cxx.cxx means
#     a file to rename things in or to list here.

find_package(GTest QUIET)

# The files matching <pattern> in the calling directory and in each of the sub-folders named:
#   pr_gather(<out> <pattern> [LAYERS] <sub-folders...>)
# LAYERS says that the sub-folders are the library's feature folders ranked lowest first, as
# pr_library's LAYERS does, for a directory that builds its libraries itself (suite/isam);
# tests/project/check_layering.py reads them from there.
function(pr_gather out pattern)
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  list(REMOVE_ITEM ARGN LAYERS)
  foreach(folder IN LISTS ARGN)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${pattern})
  endforeach()
  file(GLOB files CONFIGURE_DEPENDS ${globs})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(pr_library target)
  cmake_parse_arguments(ARG "NO_BATCHES" "" "FOLDERS;LAYERS;DEPS;PUBLIC_LIBS;SOURCES" ${ARGN})
  pr_gather(sources *.cpp ${ARG_LAYERS} ${ARG_FOLDERS})
  add_library(${target} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
  if(NOT ARG_NO_BATCHES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${PR_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${PR_BATCH_SIZE})
  endif()
endfunction()

# Libraries opened on first use (platform/os/system/shared_library.h) are compiled against but not
# linked; each is opened by the shared-object name of the library found ("libzip.so.4"), given to
# `target` as macro `define` (PR_LIBZIP_SONAME).
function(pr_soname_definition target define library_file)
  file(REAL_PATH "${library_file}" real)
  get_filename_component(real "${real}" NAME)
  string(REGEX MATCH "^lib.+\\.so\\.[0-9]+" soname "${real}")
  if(NOT soname)
    message(FATAL_ERROR "cannot tell the shared-object name of ${library_file} (${real})")
  endif()
  target_compile_definitions(${target} PRIVATE ${define}="${soname}")
endfunction()

# A test program of the files *_test.cpp of its folder (and FOLDERS), one CTest test per group of
# its suites.  PROCESSORS: how many processes a group keeps busy at once (a test that runs stations
# or servers side by side), so that CTest counts them against its parallel level instead of running
# as many other tests beside them.
function(pr_test target)
  cmake_parse_arguments(ARG "PROPERTY_TESTS" "PROCESSORS;SUITES_PER_TEST" "FOLDERS;DEPS;SOURCES" ${ARGN})
  pr_gather(sources *_test.cpp ${ARG_FOLDERS})
  add_executable(${target} ${sources} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${PR_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${PR_BATCH_SIZE})
  if(PR_SANITIZE AND PR_TEST_UB_TRAP)
    # The test files' own undefined behaviour traps (see tests/support/sanitizer_defaults.cpp);
    # the libraries they test keep the sanitizer's full reports.
    target_compile_options(${target} PRIVATE -fsanitize-undefined-trap-on-error)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_defaults.cpp)
  endif()
  if(PR_SANITIZE AND PR_TEST_LIGHT)
    # The test files' own code unoptimised and without the checks of stack variables used after
    # their scope: a third of a test batch's compile (docs/building.md); the libraries keep both.
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize-address-use-after-scope)
  endif()
  set(properties ENVIRONMENT "PR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_PROPERTY_TESTS)
    target_link_libraries(${target} PRIVATE rapidcheck rapidcheck_gtest)
    list(APPEND properties ENVIRONMENT_MODIFICATION
         "RC_PARAMS=set:max_success=${PR_PROPERTY_CASES} seed=${PR_PROPERTY_SEED}")
  endif()
  if(ARG_PROCESSORS)
    list(APPEND properties PROCESSORS ${ARG_PROCESSORS})
  endif()
  if(ARG_SUITES_PER_TEST)
    pr_discover_test_suites(${target} SUITES_PER_TEST ${ARG_SUITES_PER_TEST} PROPERTIES ${properties})
  else()
    pr_discover_test_suites(${target} PROPERTIES ${properties})
  endif()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WordTable.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)

function(pr_batch target batch)
  if(NOT PR_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set_source_files_properties(${ARGN} PROPERTIES UNITY_GROUP ${batch})
endfunction()

function(pr_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# A fuzz target, built only on request (-DPR_BUILD_FUZZ=ON; scripts/fuzz-readers.sh builds and runs
# them): with clang a libFuzzer program, with gcc the standalone mutation driver
# (tests/platform/classes/fuzz/fuzz_driver.cpp).  Under the sanitizers when PR_SANITIZE is on.
#   pr_fuzz(<target> SOURCES <files>... DEPS <libraries>...)
function(pr_fuzz target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${target} ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/platform/classes/fuzz/fuzz_driver.cpp)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()
