# Compile settings that every target of ours gets, applied target by target so that nothing
# leaks into a project that adds Pondfall with add_subdirectory.

# The simulation must be bit-identical across compilers and optimisation levels: no fused
# multiply-add, no value-changing float optimisations. Target options come after
# CMAKE_CXX_FLAGS on the command line, so they win over a -ffp-contract=fast given there.
# MSVC's counterpart (untested) is precise floating point without contractions.
set(PONDFALL_FLOAT_OPTIONS "$<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off;-fno-fast-math>"
                           "$<$<CXX_COMPILER_ID:MSVC>:/fp:precise;/fp:contract->")

function(pondfall_target_settings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${PONDFALL_FLOAT_OPTIONS}
                         "$<IF:$<CXX_COMPILER_ID:MSVC>,/W4,-Wall;-Wextra>")
  if(PONDFALL_WERROR)
    target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
  endif()
  # Every program's standard streams carry bytes as they are, on Windows too.
  if(WIN32 AND type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/windows/binarystreams.cpp)
  endif()
endfunction()

# Walks a folder and every folder added below it, so no target can be left out.
function(pondfall_settings_below folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    pondfall_target_settings(${target})
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    pondfall_settings_below(${subfolder})
  endforeach()
endfunction()
