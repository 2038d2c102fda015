# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the "posix" thread model, which the C++
# library's threads need). Used by scripts/windows/build.sh and build-qt.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PDC_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PDC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PDC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PDC_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${PDC_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${PDC_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers of the target only; programs (moc, rcc, wine) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PDC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
