# The font's table follows its data file: the generator run on a copy in which one pixel of
# 'A' is set gives the very table of the real file but for that glyph's row, and a broken copy
# is refused in one line that names the file, the line and what is wrong.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${FONT}" original)

# Runs the generator on `text`; sets `table` to what it made, or `refused` to its message.
function(generate name text)
  file(WRITE "${WORK}/${name}.txt" "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DFONT=${WORK}/${name}.txt -DOUTPUT=${WORK}/${name}.cpp
                          -P ${GENERATOR}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  set(refused "" PARENT_SCOPE)
  set(table "" PARENT_SCOPE)
  if(status EQUAL 0)
    file(READ "${WORK}/${name}.cpp" made)
    set(table "${made}" PARENT_SCOPE)
  else()
    string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
    set(refused "${errors}" PARENT_SCOPE)
  endif()
endfunction()

generate(real "${original}")
set(realtable "${table}")
if(realtable STREQUAL "")
  message(FATAL_ERROR "the real font file is refused: ${refused}")
endif()

# Row 3 of 'A' is "...#...." in the real file: its first column set.
string(REPLACE "glyph 65 'A'\n........\n........\n........\n...#...." "glyph 65 'A'\n........\n........\n........\n#..#...." changed "${original}")
if(changed STREQUAL original)
  message(FATAL_ERROR "the test no longer finds the row of 'A' it changes")
endif()
generate(changed "${changed}")
# The real table with that one row changed: the glyph's line of the table, as its 16 rows in
# the data file make it.
string(FIND "${original}" "glyph 65 'A'\n" at)
math(EXPR at "${at} + 13")
string(SUBSTRING "${original}" ${at} 144 rows)
string(REGEX REPLACE "([.#]+)\n" "\"\\1\"," rowsofa "${rows}")
set(rowsofa "{${rowsofa}}")
string(REPLACE "{\"........\",\"........\",\"........\",\"...#....\"" "{\"........\",\"........\",\"........\",\"#..#....\"" changedrowsofa "${rowsofa}")
string(FIND "${realtable}" "${rowsofa}" first)
string(FIND "${realtable}" "${rowsofa}" last REVERSE)
if(first EQUAL -1 OR NOT first EQUAL last)
  message(FATAL_ERROR "the test no longer finds the rows of 'A' in the table, once")
endif()
string(REPLACE "${rowsofa}" "${changedrowsofa}" expected "${realtable}")
if(NOT table STREQUAL expected)
  message(FATAL_ERROR "the changed glyph does not change its row of the table alone")
endif()

# Broken copies: each refused with the line where it breaks.
set(cases
  "a short row|glyph 65 'A'\n........\n|glyph 65 'A'\n.......\n|broken.txt:605: a row of glyph 65 that is not 8 marks"
  "glyphs out of order|glyph 66 'B'|glyph 67 'B'|glyph 67 where glyph 66 comes next"
  "a stray line|glyph 32 space\n|ducks\nglyph 32 space\n|broken.txt:10: neither a glyph, a row of one, a comment nor blank")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 what)
  list(GET fields 1 from)
  list(GET fields 2 to)
  list(GET fields 3 expect)
  string(REPLACE "\\n" "\n" from "${from}")
  string(REPLACE "\\n" "\n" to "${to}")
  string(FIND "${original}" "${from}" at)
  string(LENGTH "${from}" length)
  string(SUBSTRING "${original}" 0 ${at} before)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${original}" ${after} -1 rest)
  generate(broken "${before}${to}${rest}")
  string(FIND "${refused}" "${expect}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${what}: refused with '${refused}', not '${expect}'")
  endif()
endforeach()

# The last glyph cut off.
string(FIND "${original}" "glyph 127" at)
string(SUBSTRING "${original}" 0 ${at} cut)
generate(cut "${cut}")
string(FIND "${refused}" "glyph 127 is missing" found)
if(found EQUAL -1)
  message(FATAL_ERROR "a cut file: refused with '${refused}'")
endif()
