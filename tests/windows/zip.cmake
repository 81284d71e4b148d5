# Makes the zip with CPACK in BUILD and unpacks it into a fresh folder of WORK whose path has a
# space and a non-ASCII letter: it must hold exactly its one folder of six files, as a Windows
# program's: SDL2.dll without debug sections (read by OBJDUMP), the README for Windows players
# with CRLF line ends, and both programs with the project's version, a description, the duck's
# icon in four sizes and the manifest of that version (read back by WINDRES). There, run
# through EMULATOR (comma-separated), pondfall-replay replays a scenario from a folder with a
# non-ASCII name to its golden dump, and draws the dropped duck of DROP (read by SHOTPIXELS).
# The unpacked folder stays for the game's tests in a real window.
# Usage: cmake -DCPACK=PATH -DBUILD=DIR -DWORK=DIR -DVERSION=V -DSOURCE=DIR -DEMULATOR=A,B
#              -DSHOTPIXELS=PATH -DOBJDUMP=PATH -DWINDRES=PATH -P zip.cmake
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
set(expected LICENSE README.txt SDL2.dll duck.png pondfall-replay.exe pondfall.exe)
list(TRANSFORM expected PREPEND ${name}/)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "${name}.zip holds ${files}, not ${expected}")
endif()
set(folder "${unpacked}/${name}")
foreach(pair duck.png|assets/duck.png LICENSE|LICENSE)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 file)
  list(GET pair 1 original)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/${file}" ${SOURCE}/${original}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${file} in the zip differs from ${original}")
  endif()
endforeach()

# The README of a Windows program: Windows' line ends on every line, the version named. Its
# bytes are read as hex, " 0a" a byte each, since a text read drops the carriage returns.
file(READ "${folder}/README.txt" readme HEX)
string(REGEX REPLACE "(..)" " \\1" bytes "${readme}")
string(REPLACE " 0d 0a" "" bare "${bytes}")
string(FIND "${bare}" " 0a" lf)
string(HEX "Pondfall ${VERSION} for Windows" title)
string(FIND "${readme}" "${title}0d0a" at)
if(NOT lf EQUAL -1 OR NOT at EQUAL 0)
  message(FATAL_ERROR "README.txt does not open with its title or has a line without CRLF")
endif()

execute_process(COMMAND ${OBJDUMP} -h "${folder}/SDL2.dll" OUTPUT_VARIABLE sections
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR sections MATCHES "\\.debug_")
  message(FATAL_ERROR "SDL2.dll in the zip keeps its debug sections (status ${status})")
endif()

# Each program's resources as windres writes them back: the version in the version information
# and the manifest, a description, and the icon's group of 16, 32, 48 and 256 (written as 0).
string(REPLACE "." ", " commas "${VERSION}")
foreach(program pondfall pondfall-replay)
  execute_process(COMMAND ${WINDRES} -i "${folder}/${program}.exe" -O rc
                  OUTPUT_VARIABLE resources RESULT_VARIABLE status)
  set(wanted " FILEVERSION ${commas}, 0\n" " PRODUCTVERSION ${commas}, 0\n"
             "VALUE \"ProductName\", \"Pondfall\"" "VALUE \"ProductVersion\", \"${VERSION}\""
             "VALUE \"FileVersion\", \"${VERSION}\"" "VALUE \"FileDescription\", \"Pondfall"
             "VALUE \"OriginalFilename\", \"${program}.exe\""
             "name=\"\"Pondfall\"\" version=\"\"${VERSION}.0\"\""
             "0, 1, 4,\t /* Has 4 elements.  */")
  foreach(size 020 040 060 000)
    list(APPEND wanted "\"\\${size}\\${size}\\000\\000\", 1, 32,")
  endforeach()
  foreach(text IN LISTS wanted)
    string(FIND "${resources}" "${text}" at)
    if(NOT status EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "${program}.exe: its resources (status ${status}) lack ${text}")
    endif()
  endforeach()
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
