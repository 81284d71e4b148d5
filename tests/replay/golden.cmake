# Runs pondfall-replay on SCENARIO, with OPTIONS (comma-separated) when given, and compares what
# it prints with GOLDEN, byte for byte.
# EMULATOR (comma-separated), when given, runs the programs of a build for another system
# (wine, for Windows).
string(REPLACE "," ";" emulator "${EMULATOR}")
if(NOT EXISTS ${GOLDEN})
  message(FATAL_ERROR "${GOLDEN} is missing")
endif()
string(REPLACE "," ";" options "${OPTIONS}")
execute_process(COMMAND ${emulator} ${REPLAY} ${options} ${SCENARIO}
                OUTPUT_FILE ${OUTPUT} ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pondfall-replay ${OPTIONS} ${SCENARIO} exited with ${status}: ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${GOLDEN}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "output differs from the golden file: diff ${OUTPUT} ${GOLDEN}")
endif()
