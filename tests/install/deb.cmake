# Makes the .deb with cpack from the build folder BUILD into WORK/package, checks its name, its
# control fields and that it holds the game part alone, and unpacks it into WORK/unpacked.
# Usage: cmake -DCPACK=PATH -DBUILD=DIR -DWORK=DIR -DVERSION=X.Y.Z -P deb.cmake

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: status ${status}\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run("cpack" ${CPACK} -G DEB -B ${WORK}/package WORKING_DIRECTORY ${BUILD})
run("dpkg --print-architecture" dpkg --print-architecture)
string(STRIP "${output}" architecture)
set(deb ${WORK}/package/pondfall_${VERSION}_${architecture}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/package/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

# The packages of the libraries the programs load, as Debian 12 names them.
run("dpkg-deb -f" dpkg-deb -f ${deb} Depends)
set(depends "${output}")
foreach(package libsdl2-2.0-0 libpng16-16 zlib1g libc6 libstdc++6 libgcc-s1)
  string(REPLACE "+" "\\+" pattern ${package})
  if(NOT depends MATCHES "(^|, )${pattern}( |,|\n|$)")
    message(FATAL_ERROR "Depends names no ${package}: ${depends}")
  endif()
endforeach()
run("dpkg-deb -f" dpkg-deb -f ${deb} Section Maintainer Description)
if(NOT output MATCHES "^Section: games\nMaintainer: [^\n]+ <[^\n]+>\nDescription: [^\n]+\n ")
  message(FATAL_ERROR "Section, Maintainer or Description missing or bare:\n${output}")
endif()

# Nothing of the development part: no headers, libraries or package files.
run("dpkg-deb -c" dpkg-deb -c ${deb})
if(output MATCHES "/include/|\\.a\n|/cmake/")
  message(FATAL_ERROR "the package holds more than the game:\n${output}")
endif()

run("dpkg-deb -x" dpkg-deb -x ${deb} ${WORK}/unpacked)
