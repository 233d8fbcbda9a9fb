# Cross build for Windows with mingw-w64, for the triplet that the including toolchain file
# sets in TARVOLEN_MINGW_TRIPLET (and its processor in CMAKE_SYSTEM_PROCESSOR).
# The -posix compiler variants are needed: GCC 12's -win32 variants lack std::mutex,
# which GoogleTest uses.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER   ${TARVOLEN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVOLEN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${TARVOLEN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVOLEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
