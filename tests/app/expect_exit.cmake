# Runs PROGRAM with ARGS (a ;-list) and fails unless it exits with EXPECTED.
separate_arguments(arg_list UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${arg_list} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "${EXPECTED}")
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECTED}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED EXPECT_IN_STDERR AND NOT err MATCHES "${EXPECT_IN_STDERR}")
  message(FATAL_ERROR "stderr lacks '${EXPECT_IN_STDERR}': ${err}")
endif()
