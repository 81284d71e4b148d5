# Runs pondfall-replay on SCENARIO with OPTIONS (comma-separated), once with the default step
# method and once with --quadratic: both must print the very same states, and the first line of
# what they print must contain EXPECT. The two outputs are kept as OUTPUT.fast and
# OUTPUT.quadratic.
# EMULATOR (comma-separated), when given, runs the programs of a build for another system
# (wine, for Windows).
string(REPLACE "," ";" emulator "${EMULATOR}")
string(REPLACE "," ";" options "${OPTIONS}")
foreach(method fast quadratic)
  set(extra "")
  if(method STREQUAL "quadratic")
    set(extra --quadratic)
  endif()
  execute_process(COMMAND ${emulator} ${REPLAY} ${options} ${extra} ${SCENARIO}
                  OUTPUT_FILE ${OUTPUT}.${method} ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pondfall-replay ${OPTIONS} ${extra} ${SCENARIO} exited with ${status}: "
                        "${errors}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}.fast ${OUTPUT}.quadratic
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the step methods differ: diff ${OUTPUT}.fast ${OUTPUT}.quadratic")
endif()
file(STRINGS ${OUTPUT}.fast first LIMIT_COUNT 1)
string(FIND "${first}" "${EXPECT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the state printed begins '${first}', not with '${EXPECT}'")
endif()
