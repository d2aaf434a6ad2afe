# One CTest test per group of GoogleTest test suites.
#
#   pr_discover_test_suites(<target> [SUITES_PER_TEST <n>] [PROPERTIES <name> <value>...])
#     When CTest runs (so building stays fast), lists the tests of the program <target> and adds one
#     CTest test per run of up to eight (or <n>) consecutive test suites, "<target>:<suite>,<suite>,..." (two
#     programs may have suites of one name; `ctest -R <suite>` still finds a suite), that runs those
#     suites' tests in one process (--gtest_filter=<suite>.*:<suite>.*...), in the calling
#     directory's build folder.  A sanitized program spends a fifth to half a CPU-second starting
#     and ending (the sanitizers' set-up and the page faults of a large program, the leak check at
#     exit, the font configuration), more than most suites take: one process per eight suites pays
#     it far less often, while a program's groups still run in parallel.  Every test still runs and
#     GoogleTest's output, which CTest shows for a failing group, names each test that failed.
#     A group passes when each of its tests passed or skipped itself (a skip would otherwise hide a
#     failure beside it: CTest's skip pattern outranks the exit status).  A program whose suites
#     each take minutes under the sanitizers on a loaded machine groups fewer of them, so that no
#     group comes near CTest's time limit for one test.

set(PR_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
set(PR_SUITES_PER_TEST 8)

function(pr_discover_test_suites target)
  cmake_parse_arguments(ARG "" "SUITES_PER_TEST" "PROPERTIES" ${ARGN})
  if(NOT ARG_SUITES_PER_TEST)
    set(ARG_SUITES_PER_TEST ${PR_SUITES_PER_TEST})
  endif()
  set(properties "WORKING_DIRECTORY [=[${CMAKE_CURRENT_BINARY_DIR}]=]")
  while(ARG_PROPERTIES)
    list(POP_FRONT ARG_PROPERTIES name value)
    string(APPEND properties " ${name} [=[${value}]=]")
  endwhile()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  # Written at generate time (the program's path is known only then) and run by CTest, which
  # lists the program's tests again whenever the program, this file or TestSuites.cmake is newer
  # than the list.
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS [==[$<TARGET_FILE:${target}>]==])
  if(NOT EXISTS [==[${base}_tests.cmake]==] OR
     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR
     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN [==[${PR_TEST_SUITES_SCRIPT}]==])
    include([==[${PR_TEST_SUITES_SCRIPT}]==])
    pr_write_test_suites([==[${target}]==] [==[$<TARGET_FILE:${target}>]==] [==[${CMAKE_CURRENT_BINARY_DIR}]==]
                         [==[${base}_tests.cmake]==] [==[${properties}]==] [==[${PR_TEST_LAUNCHER}]==]
                         ${ARG_SUITES_PER_TEST})
  endif()
  include([==[${base}_tests.cmake]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# Script mode (run by CTest): lists the tests of <program> (the target <target>), run in <folder>,
# and writes <tests_file>: one add_test per group of <per_test> suites, with the test properties <properties>
# (CMake text: names and values), each run through the command list <launcher> when it is not
# empty (PR_TEST_LAUNCHER: measure-build.sh times every test process with it).
function(pr_write_test_suites target program folder tests_file properties launcher per_test)
  set(run "")
  foreach(word IN LISTS launcher)
    string(APPEND run "[==[${word}]==] ")
  endforeach()
  execute_process(COMMAND "${program}" --gtest_list_tests WORKING_DIRECTORY "${folder}" TIMEOUT 60
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${program} failed (${status}):\n${listing}")
  endif()
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    # A suite's line starts in column one and ends with "." (a typed suite's adds "  # TypeParam =
    # ..."); its tests' lines are indented.  gtest_main's greeting has a blank before any ".".
    if(line MATCHES "^([^ ]+)\\.( +#.*)?$")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(script "")
  list(LENGTH suites count)
  foreach(first RANGE 0 ${count} ${per_test})
    if(first EQUAL count)
      break()
    endif()
    list(SUBLIST suites ${first} ${per_test} group)
    string(JOIN "," name ${group})
    set(name "${target}:${name}")
    list(TRANSFORM group APPEND ".*")
    string(JOIN ":" filter ${group})
    string(APPEND script "add_test([==[${name}]==] ${run}[==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
                         "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
  endforeach()
  file(WRITE "${tests_file}" "${script}")
endfunction()
