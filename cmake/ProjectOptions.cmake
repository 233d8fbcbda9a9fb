# Compile and link settings shared by every target of the project.
#
# Sources are UTF-8. Only the files that hold the program's Hungarian texts, and the tests
# that compare their bytes, compile their narrow literals to Windows-1250 (tarvolen_cp1250_texts).

# The warnings, on their own for the few small C programs that take none of the rest.
add_library(tarvolen_warnings INTERFACE)
target_compile_options(tarvolen_warnings INTERFACE -Wall -Wextra -Wshadow)
# Under the sanitizers' instrumentation GCC's flow analysis sees reads of uninitialised
# members inside libstdc++ (<regex>'s automaton) that no build without it sees. The native
# and i686 trees keep the warning for the same code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    target_compile_options(tarvolen_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
# CI's trees (the presets that tools/test.sh and tools/sanitize.sh configure) turn every
# warning in our code into an error. Off by default: a user's build with a newer compiler,
# which brings warnings of its own, must still build.
option(TARVOLEN_WARNINGS_AS_ERRORS "Fail the build on any compiler warning in the project's code" OFF)
if(TARVOLEN_WARNINGS_AS_ERRORS)
    target_compile_options(tarvolen_warnings INTERFACE $<$<COMPILE_LANGUAGE:C,CXX>:-Werror>)
endif()

add_library(tarvolen_options INTERFACE)
target_compile_features(tarvolen_options INTERFACE cxx_std_17)
target_link_libraries(tarvolen_options INTERFACE tarvolen_warnings)
target_compile_options(tarvolen_options INTERFACE -finput-charset=UTF-8)

# Narrow literals of the given sources (in the calling directory) become Windows-1250 bytes,
# the program's 8-bit texts. GCC only: clang knows no other execution character set, so a
# clang tree (the fuzzers) keeps these texts in UTF-8 and asserts none of their bytes.
function(tarvolen_cp1250_texts)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -fexec-charset=CP1250)
    endif()
endfunction()
target_include_directories(tarvolen_options INTERFACE ${PROJECT_SOURCE_DIR})

# The version block's numbers come from project(VERSION), the one place that states them.
target_compile_definitions(tarvolen_options INTERFACE
    $<$<COMPILE_LANGUAGE:RC>:TARVOLEN_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}>
    $<$<COMPILE_LANGUAGE:RC>:TARVOLEN_VERSION_MINOR=${PROJECT_VERSION_MINOR}>
    $<$<COMPILE_LANGUAGE:RC>:TARVOLEN_VERSION_PATCH=${PROJECT_VERSION_PATCH}>
    $<$<COMPILE_LANGUAGE:RC>:TARVOLEN_VERSION_TWEAK=${PROJECT_VERSION_TWEAK}>)

if(WIN32)
    # One self-contained file: no DLLs beyond Windows' own. With the -posix compilers,
    # only -static keeps libwinpthread-1.dll out of the import table.
    target_link_options(tarvolen_options INTERFACE -static)
    # Reproducible programs: the same commit gives the same bytes in any folder at any time.
    # No link time in the PE header, and no folder of this machine in the binary (debug
    # information, __FILE__): the sources read as ".", the build tree as "build" (the last
    # matching map wins, and the build tree may lie inside the sources). Native trees keep
    # their real paths, for the debugger and the sanitizers' reports.
    target_link_options(tarvolen_options INTERFACE -Wl,--no-insert-timestamp)
    target_compile_options(tarvolen_options INTERFACE
        $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>
        $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_link_options(tarvolen_options INTERFACE -Wl,--large-address-aware)
    endif()
    # Unicode windows; texts are converted from code page 1250 before they reach them.
    target_compile_definitions(tarvolen_options INTERFACE
        UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501)
endif()
