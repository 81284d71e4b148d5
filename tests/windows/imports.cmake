# Lists the DLLs that each of PROGRAMS (comma-separated .exe files) imports, with OBJDUMP
# (mingw's objdump -p), and fails on any but SDL2.dll and Windows' own: the GNU runtime
# libraries (libgcc, libstdc++, winpthread) must be linked in.
# Usage: cmake -DOBJDUMP=PATH -DPROGRAMS=A.exe,B.exe -P imports.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed sdl2.dll kernel32.dll msvcrt.dll user32.dll gdi32.dll advapi32.dll shell32.dll
            ole32.dll oleaut32.dll winmm.dll imm32.dll version.dll setupapi.dll psapi.dll)
string(REPLACE "," ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${program} failed with ${status}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  if(NOT imports)
    message(FATAL_ERROR "${program}: no imports found")
  endif()
  foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST allowed)
      message(FATAL_ERROR "${program} imports ${dll}, which is neither SDL2.dll nor Windows' own")
    endif()
  endforeach()
  message(STATUS "${program}: ${imports}")
endforeach()
