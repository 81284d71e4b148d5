# Names in any language, with spaces and quotes, through pondfall-replay. For each name of the
# table, a scenario in a folder of that name, and named with it, drops a duck and saves a
# screenshot and a game snapshot under names that hold it (quoted in the scenario); a second
# scenario there restores the snapshot and steps on to the state the first reached. The folder
# must then hold exactly those four files, under exactly those names. Windows allows no quote in
# a name: there the quoted name's screenshot is refused in one line naming it, with status 1.
# EMULATOR (comma-separated), when given, runs the program of a build for another system.
# Usage: cmake -DREPLAY=PATH -DEMULATOR=A,B -DWORK=DIR -DSYSTEM=NAME -P paths.cmake
string(REPLACE "," ";" emulator "${EMULATOR}")
set(names "été" "池" "my shots" "say \"hi\"")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# A name as a scenario gives it: in quotes, with a backslash before each quote.
function(scenarioword name result)
  string(REPLACE "\"" "\\\"" escaped "${name}")
  set(${result} "\"${escaped}\"" PARENT_SCOPE)
endfunction()

# Runs the replay on SCENARIO from WORK; sets status, out and errors in the caller.
macro(replay scenario)
  execute_process(COMMAND ${emulator} ${REPLAY} "${scenario}" WORKING_DIRECTORY "${WORK}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
endmacro()

foreach(name IN LISTS names)
  set(folder "${name}")
  string(FIND "${name}" "\"" quote)
  set(refused OFF)
  if(NOT quote EQUAL -1 AND SYSTEM STREQUAL "Windows")
    set(folder quote)
    set(refused ON)
  endif()
  file(MAKE_DIRECTORY "${WORK}/${folder}")
  scenarioword("${folder}/shot ${name}.png" shot)
  scenarioword("${folder}/pond ${name}.pfgame" snapshot)
  set(first "${folder}/scène ${folder}.txt")
  file(WRITE "${WORK}/${first}"
       "move 400 200\nclick\nframes 10\nscreenshot ${shot}\nsnapshot ${snapshot}\nframes 5\ndump\n")
  replay("${first}")
  if(refused)
    string(FIND "${errors}" "shot ${name}.png: " named)
    if(NOT status EQUAL 1 OR named EQUAL -1)
      message(FATAL_ERROR "${first}: status ${status}, not 1 with the name refused: ${errors}")
    endif()
    continue()
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pondfall-replay '${first}': status ${status}: ${errors}")
  endif()
  string(REGEX REPLACE "^frame [0-9]+" "" reached "${out}")

  set(again "${folder}/again ${folder}.txt")
  file(WRITE "${WORK}/${again}" "restore ${snapshot}\nframes 5\ndump\n")
  replay("${again}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pondfall-replay '${again}': status ${status}: ${errors}")
  endif()
  string(REGEX REPLACE "^frame [0-9]+" "" restored "${out}")
  if(NOT restored STREQUAL reached OR reached STREQUAL "")
    message(FATAL_ERROR "'${again}' restored another state:\n${restored}\nnot\n${reached}")
  endif()

  file(GLOB files RELATIVE "${WORK}/${folder}" "${WORK}/${folder}/*")
  list(SORT files)
  set(expected "again ${folder}.txt" "pond ${name}.pfgame" "scène ${folder}.txt"
               "shot ${name}.png")
  list(SORT expected)
  if(NOT files STREQUAL expected)
    message(FATAL_ERROR "'${WORK}/${folder}' holds ${files}, not ${expected}")
  endif()
  file(READ "${WORK}/${folder}/shot ${name}.png" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "'${folder}/shot ${name}.png' is no PNG")
  endif()
endforeach()
