# Plays SCENARIO with REPLAY in WORK, where its screenshot lands under the name of EXPECTED, and
# compares that picture with EXPECTED pixel for pixel.
# Usage: cmake -DREPLAY=PATH -DPICTUREDIFF=PATH -DSCENARIO=FILE -DEXPECTED=FILE -DWORK=DIR
#              [-DEMULATOR=COMMAND] -P picture.cmake
# EMULATOR (comma-separated), when given, runs the programs of a build for another system
# (wine, for Windows).
string(REPLACE "," ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${emulator} ${REPLAY} ${SCENARIO} WORKING_DIRECTORY ${WORK}
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${REPLAY} ${SCENARIO} exited with ${status}: ${errors}")
endif()
get_filename_component(picture ${EXPECTED} NAME)
set(actual ${WORK}/${picture})
if(NOT EXISTS ${actual})
  message(FATAL_ERROR "${SCENARIO} wrote no ${picture} (its screenshot line names another file?)")
endif()
execute_process(COMMAND ${emulator} ${PICTUREDIFF} ${EXPECTED} ${actual}
                OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE differs)
if(differs)
  string(STRIP "${report}" report)
  message(FATAL_ERROR "${report}\nthe new picture: ${actual}\n"
                      "after an intended change, docs/makepicture.sh makes it the README's")
endif()
