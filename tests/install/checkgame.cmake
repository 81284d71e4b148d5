# Checks an installed game tree (PREFIX, with BINDIR and DATADIR as installed): the programs are
# relative links in bin to the real programs, with the duck picture beside them; the desktop
# entry starts a program in bin and names an installed icon; the licence is there. Then runs
# the installed pondfall-replay on SCENARIO from WORK, a fresh folder of no relation to it, and
# checks that its dump and its screenshot (read by SHOTPIXELS) show the dropped duck.
# Usage: cmake -DPREFIX=DIR -DBINDIR=bin -DDATADIR=share -DSOURCE=DIR -DSCENARIO=FILE
#              -DSHOTPIXELS=PATH -DWORK=DIR -P checkgame.cmake

function(samefile installed original)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${installed} ${original}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${installed} is missing or differs from ${original}")
  endif()
endfunction()

foreach(program pondfall pondfall-replay)
  set(link ${PREFIX}/${BINDIR}/${program})
  if(NOT IS_SYMLINK ${link})
    message(FATAL_ERROR "${link} is not a link")
  endif()
  file(READ_SYMLINK ${link} target)
  if(IS_ABSOLUTE ${target})
    message(FATAL_ERROR "${link} points to ${target}, not to a path relative to it")
  endif()
  file(REAL_PATH ${link} real)
  if(NOT EXISTS ${real} OR IS_DIRECTORY ${real})
    message(FATAL_ERROR "${link} points to ${target}, which is not there")
  endif()
  get_filename_component(programdir ${real} DIRECTORY)
  samefile(${programdir}/duck.png ${SOURCE}/assets/duck.png)
endforeach()

set(entry ${PREFIX}/${DATADIR}/applications/pondfall.desktop)
file(STRINGS ${entry} exec REGEX "^Exec=")
file(STRINGS ${entry} icon REGEX "^Icon=")
string(REPLACE "Exec=" "" exec "${exec}")
string(REPLACE "Icon=" "" icon "${icon}")
if(NOT exec OR NOT EXISTS ${PREFIX}/${BINDIR}/${exec})
  message(FATAL_ERROR "${entry}: Exec=${exec} is not a program in ${PREFIX}/${BINDIR}")
endif()
samefile(${PREFIX}/${DATADIR}/icons/hicolor/64x64/apps/${icon}.png ${SOURCE}/assets/duck.png)
foreach(name LICENSE copyright)
  samefile(${PREFIX}/${DATADIR}/doc/pondfall/${name} ${SOURCE}/LICENSE)
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PREFIX}/${BINDIR}/pondfall-replay ${SCENARIO} WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pondfall-replay ${SCENARIO} in ${WORK}: status ${status}: ${errors}")
endif()
string(REGEX MATCH "^[^\n]*" state "${dump}")
if(NOT state MATCHES " verlets 16 " OR NOT state MATCHES " sprites 1 "
   OR NOT state MATCHES " duckcount 6 ")
  message(FATAL_ERROR "the dump shows no dropped duck: ${state}")
endif()
# The duck falls from (400, 300) to about (400, 324) in 30 frames; a whole sprite has about
# 1300 duck-coloured pixels.
execute_process(COMMAND ${SHOTPIXELS} ${WORK}/shot.png 300 224 200 200
                OUTPUT_VARIABLE counts RESULT_VARIABLE status)
string(REGEX MATCH "^yellow ([0-9]+)" yellow "${counts}")
if(NOT status EQUAL 0 OR CMAKE_MATCH_1 LESS 1000)
  message(FATAL_ERROR "${WORK}/shot.png shows no duck (status ${status}): ${counts}")
endif()
file(REMOVE_RECURSE ${WORK})
