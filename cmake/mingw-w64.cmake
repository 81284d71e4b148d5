# Cross-compiling for 64-bit Windows with Debian's mingw-w64, its POSIX-threads variant (the one
# whose libstdc++ has std::thread and std::mutex). Libraries are looked for among mingw's own and
# in the prefixes given in CMAKE_FIND_ROOT_PATH (scripts/windeps.sh makes one), never among the
# machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib's static library, not its import library: the programs are to need no DLL but
# SDL2.dll and Windows' own.
set(ZLIB_USE_STATIC_LIBS ON)
