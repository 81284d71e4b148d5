# Installs the game part of the build folder BUILD into a fresh DESTDIR, ROOT.
# Usage: cmake -DBUILD=DIR -DROOT=DIR -P installgame.cmake
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component game
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing the game into ${ROOT}: status ${status}\n${output}")
endif()
