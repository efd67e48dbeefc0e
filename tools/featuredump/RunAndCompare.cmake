# Runs PROGRAM with ARGS (arguments separated by "|") and checks its exit status against EXPECTED_STATUS, its standard
# output against the file EXPECTED (when given) and its standard error against the text
# EXPECTED_STDERR (when given).
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\nstderr:\n${err}")
endif()
if(DEFINED EXPECTED)
  file(READ "${EXPECTED}" expected)
  if(NOT out STREQUAL expected)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/actual_output.txt" "${out}")
    message(FATAL_ERROR "output differs from ${EXPECTED}; written to ${CMAKE_CURRENT_BINARY_DIR}/actual_output.txt")
  endif()
endif()
if(DEFINED EXPECTED_STDERR)
  string(FIND "${err}" "${EXPECTED_STDERR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks \"${EXPECTED_STDERR}\":\n${err}")
  endif()
endif()
