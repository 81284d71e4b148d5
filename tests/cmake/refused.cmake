# Runs PROGRAM with bad ARGUMENTS (comma-separated): it must exit with status 2, print nothing on
# standard output and exactly one line on standard error that contains EXPECT.
# EMULATOR (comma-separated), when given, runs the programs of a build for another system
# (wine, for Windows).
string(REPLACE "," ";" emulator "${EMULATOR}")
string(REPLACE "," ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${emulator} ${PROGRAM} ${arguments}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
string(REGEX MATCHALL "\n" newlines "${errors}")
list(LENGTH newlines lines)
string(FIND "${errors}" "${EXPECT}" found)
if(NOT status EQUAL 2 OR NOT output STREQUAL "" OR NOT lines EQUAL 1 OR found EQUAL -1)
  message(FATAL_ERROR "status ${status}, stdout '${output}', stderr '${errors}'; "
                      "wanted status 2, no output and one line with '${EXPECT}'")
endif()
