# Cross build for 64-bit Windows (PE32+). Not the product: this tree exists so that the
# Windows tests can run under 64-bit Wine on machines whose kernel cannot execute
# 32-bit code. The sources are the same as the i686 tree's.
set(TARVOLEN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
