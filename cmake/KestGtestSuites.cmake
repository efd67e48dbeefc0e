# Registers a GoogleTest program with CTest one suite at a time; run by CTest (a test include
# file) before it runs any test, so the list always matches the program that was built.
#
# A suite runs in one process: starting a sanitized program and checking it for leaks at exit costs
# about a tenth of a second, as much as most unit tests take, and thousands of tests run. A suite
# named in PER_TEST_SUITES keeps one process per test: its tests leave state in the process (a
# plugin's session stays, as it does in kestrun, which starts one), or they are long enough that
# CTest spreads them better one by one.
#
# Each test is named "<program>.<suite>" (or "<program>.<suite>.<test>"): programs share suite
# names.
#
# Variables: PROGRAM, TEST_EXECUTABLE, TEST_FILE (the CTest file written here), STAGE_DIR,
# PER_TEST_SUITES (a list), COST_PER_TEST (CTest starts the costliest first: without it, a long
# suite defined late would run alone at the end), SECONDS_PER_TEST (a suite's time limit, at least
# ten minutes).

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  # The program that cannot list its tests is itself one failing test, with its output.
  file(WRITE "${TEST_FILE}"
       "add_test([==[${PROGRAM}.cannot_list_its_tests]==] \"${TEST_EXECUTABLE}\" --gtest_list_tests)\n")
  return()
endif()

# The listing: "Suite." lines, each followed by "  Test" lines; a "  # ..." after either names a
# parameter and is not part of the name.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "  #.*" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(tests_${suite} "")
  elseif(line MATCHES "^  ([^ ].*)$" AND NOT suite STREQUAL "")
    list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(content "")
foreach(suite IN LISTS suites)
  list(LENGTH tests_${suite} count)
  if(count EQUAL 0)
    continue()
  endif()
  # A parameterised suite ("Rows/Suite") is named in PER_TEST_SUITES by either name.
  string(REGEX REPLACE "^.*/" "" bare "${suite}")
  if(suite IN_LIST PER_TEST_SUITES OR bare IN_LIST PER_TEST_SUITES)
    set(cost "${COST_PER_TEST}")
    set(runs "")
    foreach(test IN LISTS tests_${suite})
      list(APPEND runs "${suite}.${test}")
    endforeach()
    set(count 1)
  else()
    math(EXPR cost "${COST_PER_TEST} * ${count}")
    set(runs "${suite}.*")
  endif()
  math(EXPR timeout "${SECONDS_PER_TEST} * ${count}")
  if(timeout LESS 600)
    set(timeout 600)
  endif()
  foreach(run IN LISTS runs)
    string(REGEX REPLACE "\\.\\*$" "" name "${PROGRAM}.${run}")
    string(APPEND content
           "add_test([==[${name}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${run}]==])\n"
           "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[KEST_STAGE_DIR=${STAGE_DIR}]==]"
           " COST ${cost} TIMEOUT ${timeout})\n")
  endforeach()
endforeach()
file(WRITE "${TEST_FILE}" "${content}")
