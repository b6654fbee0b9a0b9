# Runs PROGRAM, a benchmark program some of whose benchmarks fail, and
# passes when it ended by itself with exit status 1 and named in its FAILED
# lines each benchmark of FAILING (names apart by spaces) and no other: a
# crash, a run that passed or a failure not named fails the check.
#   cmake -DPROGRAM=path "-DFAILING=BM_A BM_B" -P fails_cleanly.cmake
execute_process(COMMAND "${PROGRAM}" --benchmark_min_time=0 RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "${PROGRAM} ended with '${status}', not exit status 1:\n${output}\n${errors}")
endif()
string(REGEX MATCHALL "FAILED [^\n]*" named "${errors}")
separate_arguments(failing UNIX_COMMAND "${FAILING}")
foreach(benchmark IN LISTS failing)
  if(NOT errors MATCHES "FAILED ${benchmark}[/:]")
    message(FATAL_ERROR "${benchmark} failed, but was not named:\n${errors}")
  endif()
endforeach()
list(LENGTH named named_count)
list(LENGTH failing failing_count)
if(NOT named_count EQUAL failing_count)
  message(FATAL_ERROR "${failing_count} benchmarks failed, but ${named_count} failures were named:\n${errors}")
endif()
