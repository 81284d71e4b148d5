# Runs pondfall-replay on SCENARIO and compares what it prints with GOLDEN, byte for byte.
if(NOT EXISTS ${GOLDEN})
  message(FATAL_ERROR "${GOLDEN} is missing")
endif()
execute_process(COMMAND ${REPLAY} ${SCENARIO}
                OUTPUT_FILE ${OUTPUT} ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pondfall-replay ${SCENARIO} exited with ${status}: ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${GOLDEN}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "output differs from the golden file: diff ${OUTPUT} ${GOLDEN}")
endif()
