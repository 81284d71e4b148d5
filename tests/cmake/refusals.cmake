# Tests of refused command lines, run through refused.cmake: status 2, nothing on standard
# output, one line on standard error.

# add_refusal_tests(PREFIX PROGRAM CASE...): each CASE "name|arguments|expected text", the
# arguments comma-separated, becomes the test PREFIX.refused.NAME.
function(add_refusal_tests prefix program)
  foreach(refusal IN LISTS ARGN)
    string(REPLACE "|" ";" fields "${refusal}")
    list(GET fields 0 name)
    list(GET fields 1 arguments)
    list(GET fields 2 expect)
    add_test(NAME ${prefix}.refused.${name}
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DARGUMENTS=${arguments}" ${emulator}
                     "-DEXPECT=${expect}" -P ${PROJECT_SOURCE_DIR}/tests/cmake/refused.cmake)
  endforeach()
endfunction()

# What every program refuses in the options they share: the window's size and the duck limit.
set(sizerefused "--size takes WIDTHxHEIGHT from 320x240 to 3840x2160, not")
set(ducksrefused "--ducks takes a whole number from 1 to 888, not")
set(optionrefusals
  "badsize|--size,800by600|${sizerefused} \"800by600\""
  "smallsize|--size,319x240|${sizerefused} \"319x240\""
  "largesize|--size,1280x2161|${sizerefused} \"1280x2161\""
  "badducks|--ducks,4O|${ducksrefused} \"4O\""
  "noducks|--ducks,0|${ducksrefused} \"0\""
  "toomanyducks|--size,3840x2160,--ducks,889|${ducksrefused} \"889\""
  "unknown|--big|unknown option \"--big\""
  "novalue|--size|--size needs a value"
  "twice|--ducks,5,--ducks,5|--ducks is given twice")
