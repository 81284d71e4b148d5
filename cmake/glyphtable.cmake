# Turns the font's data file (assets/font.txt) into the program's glyph table, a C++ source:
#   cmake -DFONT=assets/font.txt -DOUTPUT=glyphs.cpp -P cmake/glyphtable.cmake
# A file that is not 96 glyphs for the codes 32 to 127 in order, each of 16 rows of 8 marks
# ('#' or '.'), stops the build with one line naming the file, the line and what is wrong.
file(READ "${FONT}" text)
# Semicolons separate CMake's lists, and a backslash before one, or square brackets around
# some, would join lines: they are held aside while the text is cut into lines. They can only
# stand in comments and names, which the table leaves out.
foreach(held "\\" ";" "[" "]")
  string(REPLACE "${held}" "<held>" text "${text}")
endforeach()
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

function(refuse number why)
  message(FATAL_ERROR "${FONT}:${number}: ${why}")
endfunction()

set(number 0)
set(code 32)
set(rowsleft 0)
set(table "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(rowsleft GREATER 0)
    if(NOT line MATCHES "^[.#][.#][.#][.#][.#][.#][.#][.#]$")
      refuse(${number} "a row of glyph ${code} that is not 8 marks of '#' and '.'")
    endif()
    string(APPEND table "\"${line}\",")
    math(EXPR rowsleft "${rowsleft} - 1")
    if(rowsleft EQUAL 0)
      string(APPEND table "},\n")
      math(EXPR code "${code} + 1")
    endif()
  elseif(line MATCHES "^glyph ([0-9]+)( |$)")
    if(NOT CMAKE_MATCH_1 EQUAL code)
      refuse(${number} "glyph ${CMAKE_MATCH_1} where glyph ${code} comes next")
    endif()
    string(APPEND table "    {")
    set(rowsleft 16)
  elseif(NOT line STREQUAL "" AND NOT line MATCHES "^#( |$)")
    refuse(${number} "neither a glyph, a row of one, a comment nor blank")
  endif()
endforeach()
if(rowsleft GREATER 0)
  refuse(${number} "glyph ${code} has ${rowsleft} of its 16 rows missing")
endif()
if(NOT code EQUAL 128)
  refuse(${number} "the glyphs end before 127: glyph ${code} is missing")
endif()

file(WRITE "${OUTPUT}.new" "// Made by cmake/glyphtable.cmake from assets/font.txt: change that file, not this one.
#include \"platform/font.h\"

namespace pondfall {

extern const char* const fontglyphs[glyphcount][glyphheight];
const char* const fontglyphs[glyphcount][glyphheight] = {
${table}};

}  // namespace pondfall
")
# Written only when it changed, so that a touched data file rebuilds nothing more.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
