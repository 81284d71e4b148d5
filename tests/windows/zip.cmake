# Makes the zip with CPACK in BUILD and unpacks it into a fresh folder of WORK whose path has a
# space and a non-ASCII letter: it must hold exactly its one folder of six files. There, run
# through EMULATOR (comma-separated), pondfall-replay replays a scenario from a folder with a
# non-ASCII name to its golden dump, and draws the dropped duck of DROP (read by SHOTPIXELS).
# The unpacked folder stays for the game's tests in a real window.
# Usage: cmake -DCPACK=PATH -DBUILD=DIR -DWORK=DIR -DVERSION=V -DSOURCE=DIR -DEMULATOR=A,B
#              -DSHOTPIXELS=PATH -P zip.cmake
string(REPLACE "," ";" emulator "${EMULATOR}")
set(name pondfall-${VERSION}-windows-x64)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/package)
execute_process(COMMAND ${CPACK} -G ZIP --config ${BUILD}/CPackConfig.cmake -B ${WORK}/package
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/package/${name}.zip)
  message(FATAL_ERROR "cpack -G ZIP made no ${name}.zip (status ${status}): ${output}")
endif()

set(unpacked "${WORK}/unpacked hère")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/package/${name}.zip
                WORKING_DIRECTORY "${unpacked}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${name}.zip (status ${status})")
endif()
file(GLOB_RECURSE files RELATIVE "${unpacked}" "${unpacked}/*")
list(SORT files)
set(expected LICENSE README.md SDL2.dll duck.png pondfall-replay.exe pondfall.exe)
list(TRANSFORM expected PREPEND ${name}/)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "${name}.zip holds ${files}, not ${expected}")
endif()
set(folder "${unpacked}/${name}")
foreach(pair duck.png|assets/duck.png LICENSE|LICENSE README.md|README.md)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 file)
  list(GET pair 1 original)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/${file}" ${SOURCE}/${original}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${file} in the zip differs from ${original}")
  endif()
endforeach()

# A scenario in a folder with a non-ASCII name, replayed from there by the unpacked program.
set(scenes "${WORK}/scènes")
file(MAKE_DIRECTORY "${scenes}")
file(COPY ${SOURCE}/tests/replay/scenarios/onefalling.txt ${SOURCE}/tests/install/drop.txt
     DESTINATION "${scenes}")
execute_process(COMMAND ${emulator} "${folder}/pondfall-replay.exe" "${scenes}/onefalling.txt"
                OUTPUT_FILE "${scenes}/onefalling.out" ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pondfall-replay.exe ${scenes}/onefalling.txt: status ${status}: ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${scenes}/onefalling.out"
                        ${SOURCE}/tests/replay/golden/onefalling.out RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the unpacked replay's dump differs: diff '${scenes}/onefalling.out' "
                      "${SOURCE}/tests/replay/golden/onefalling.out")
endif()

# The duck of drop.txt drawn: it falls from (400, 300) to about (400, 324) in 30 frames; a whole
# sprite has about 1300 duck-coloured pixels.
execute_process(COMMAND ${emulator} "${folder}/pondfall-replay.exe" drop.txt
                WORKING_DIRECTORY "${scenes}" OUTPUT_QUIET ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pondfall-replay.exe drop.txt in ${scenes}: status ${status}: ${errors}")
endif()
execute_process(COMMAND ${SHOTPIXELS} "${scenes}/shot.png" 300 224 200 200
                OUTPUT_VARIABLE counts RESULT_VARIABLE status)
string(REGEX MATCH "^yellow ([0-9]+)" yellow "${counts}")
if(NOT status EQUAL 0 OR CMAKE_MATCH_1 LESS 1000)
  message(FATAL_ERROR "${scenes}/shot.png shows no duck (status ${status}): ${counts}")
endif()
