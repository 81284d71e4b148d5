# Installs the development part of Pondfall into a prefix of its own, then builds the project in
# tests/consumer three ways; each must step the physics test scene to the recorded checksum:
#   - found in the installation, at -O0, with the presentation component too;
#   - found in the installation at -O3 -march=native -ffp-contract=fast, with SDL2 and libpng
#     hidden from find_package, since the physics alone needs neither;
#   - built from the source folder through add_subdirectory, with those same flags, and SDL2 and
#     libpng hidden again: added this way for the physics alone, Pondfall needs neither;
#   - built from the source folder at -O0, with the presentation component asked for.
# Found in the installation, it also compiles each installed header on its own. The physics
# headers installed must be exactly those docs/physics.md lists. Last, the examples are built
# against the installation as a project of their own, and each runs as its test.
# Usage: cmake -DSOURCE=DIR -DBUILD=DIR -DWORK=DIR -DGENERATOR=NAME -DCOMPILER=PATH
#              -DCTEST=PATH [-DMAKE_PROGRAM=PATH] -P consumer.cmake
# WORK is made afresh and removed after a pass; after a failure it is kept for a look.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: status ${status}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The checksum shows whether the world was built by the float rules, not whether the consumer's
# own code follows them too: that shows in its compile command, where the library's
# -ffp-contract=off must be there, after any -ffp-contract=fast of the consumer's flags.
function(floatrulesfollow name dir)
  file(READ ${dir}/compile_commands.json commands)
  string(JSON count LENGTH "${commands}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    if(file MATCHES "/main\\.cpp$")
      string(JSON command GET "${commands}" ${i} command)
    endif()
  endforeach()
  string(FIND "${command}" "-ffp-contract=off" off REVERSE)
  string(FIND "${command}" "-ffp-contract=fast" fast REVERSE)
  if(off LESS_EQUAL fast)
    message(FATAL_ERROR "${name}: main.cpp is not compiled with -ffp-contract=off last: ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run("installing the development part"
    ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component development)
if(NOT EXISTS ${prefix}/include/pondfall/physics/physics.h)
  message(FATAL_ERROR "no physics/physics.h in ${prefix}/include/pondfall")
endif()
if(EXISTS ${prefix}/include/pondfall/platform/internal.h)
  message(FATAL_ERROR "the platform's internal.h was installed")
endif()

# The reference's table of headers, one row each: | `physics/world.h` | ... |
file(STRINGS ${SOURCE}/docs/physics.md rows REGEX "^\\| `physics/[a-z]+\\.h` \\|")
set(documented)
foreach(row IN LISTS rows)
  string(REGEX MATCH "physics/[a-z]+\\.h" header "${row}")
  list(APPEND documented ${header})
endforeach()
file(GLOB installed RELATIVE ${prefix}/include/pondfall ${prefix}/include/pondfall/physics/*)
list(SORT documented)
list(SORT installed)
if(NOT documented STREQUAL installed)
  message(FATAL_ERROR "the installed physics headers are not those docs/physics.md lists:\n"
                      "installed:  ${installed}\ndocumented: ${documented}")
endif()

set(generator -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER})
if(MAKE_PROGRAM)
  list(APPEND generator -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
set(fast "-O3 -march=native -ffp-contract=fast")
set(installed -DCMAKE_PREFIX_PATH=${prefix})
set(nographics -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON,-DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON)
set(ways  # name|CMAKE_CXX_FLAGS|options, comma-separated
  "installed-O0|-O0|${installed},-DWITH_PRESENTATION=ON"
  "installed-fast|${fast}|${installed},${nographics}"
  "subdirectory-fast|${fast}|-DPONDFALL_SOURCE=${SOURCE},${nographics}"
  "subdirectory-O0|-O0|-DPONDFALL_SOURCE=${SOURCE},-DWITH_PRESENTATION=ON")
foreach(way IN LISTS ways)
  string(REPLACE "|" ";" fields "${way}")
  list(GET fields 0 name)
  list(GET fields 1 flags)
  list(GET fields 2 options)
  string(REPLACE "," ";" options "${options}")
  set(dir ${WORK}/${name})
  # No build type, so CMAKE_CXX_FLAGS alone sets the optimisation.
  run("${name}: configuring" ${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer -B ${dir} ${generator}
      -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=${flags}" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
      ${options})
  floatrulesfollow(${name} ${dir})
  run("${name}: building" ${CMAKE_COMMAND} --build ${dir} -j 2)
  run("${name}: the scene's checksum" ${dir}/scenechecksum)
  string(STRIP "${output}" output)
  message(STATUS "${name}: ${output}")
  if(options MATCHES "WITH_PRESENTATION=ON")
    file(MAKE_DIRECTORY ${dir}/run)
    run("${name}: the presentation component"
        ${CMAKE_COMMAND} -E chdir ${dir}/run ${dir}/pngroundtrip)
    string(STRIP "${output}" output)
    message(STATUS "${name}: ${output}")
  endif()
endforeach()

set(dir ${WORK}/examples)
run("examples: configuring" ${CMAKE_COMMAND} -S ${SOURCE}/examples -B ${dir} ${generator}
    ${installed})
run("examples: building" ${CMAKE_COMMAND} --build ${dir} -j 2)
run("examples: running" ${CTEST} --test-dir ${dir} --output-on-failure)
message(STATUS "examples: each printed what it shows")

file(REMOVE_RECURSE ${WORK})
