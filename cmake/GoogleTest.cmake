# GoogleTest from Debian: the installed library natively, the sources in the cross build.
if(CMAKE_CROSSCOMPILING)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_library(tarvolen_gtest INTERFACE)
    target_link_libraries(tarvolen_gtest INTERFACE gtest gtest_main)
else()
    find_package(GTest REQUIRED)
    add_library(tarvolen_gtest INTERFACE)
    target_link_libraries(tarvolen_gtest INTERFACE GTest::gtest GTest::gtest_main)
endif()

include(GoogleTest)

# Off in a Windows tree whose programs this machine cannot run (a kernel without 32-bit
# support): the tests are still built, and only the checks that need not run them are listed.
option(TARVOLEN_RUN_WINDOWS_TESTS "Register the test programs of this tree with CTest" ON)
# Whether this tree's test programs are registered: always natively; in a cross tree only
# where the machine can run its programs (see TARVOLEN_RUN_WINDOWS_TESTS).
if(CMAKE_CROSSCOMPILING AND NOT TARVOLEN_RUN_WINDOWS_TESTS)
    set(TARVOLEN_REGISTER_TESTS OFF)
else()
    set(TARVOLEN_REGISTER_TESTS ON)
endif()

# The disassembler for this tree's programs, for the checks of the linked kernels.
if(CMAKE_CROSSCOMPILING)
    set(TARVOLEN_OBJDUMP ${CMAKE_OBJDUMP})
else()
    set(TARVOLEN_OBJDUMP objdump)
endif()

# Whether the disassembly checks of the kernels are registered: they judge the code that
# ships, and a sanitizer instruments the C++ around a kernel's assembly, which they rightly
# refuse. So not in a sanitized tree (tools/sanitize.sh, the fuzz tree).
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set(TARVOLEN_CHECK_KERNELS OFF)
else()
    set(TARVOLEN_CHECK_KERNELS ON)
endif()

# How many times slower than natively this tree's test programs run on this machine: 1, or
# about 10 where 32-bit programs run through user-mode emulation. Every test's timeout, every
# watchdog and every wait of the window tests is scaled by it (tarvolen_scaled_timeout, and
# ScaledTimeout in the window test support).
set(TARVOLEN_TIME_SCALE 1 CACHE STRING "How many times slower than natively the tests run here")
if(NOT TARVOLEN_TIME_SCALE MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "TARVOLEN_TIME_SCALE must be a whole number of 1 or more")
endif()

# tarvolen_scaled_timeout(variable seconds): seconds × TARVOLEN_TIME_SCALE.
function(tarvolen_scaled_timeout variable seconds)
    math(EXPR scaled "${seconds} * ${TARVOLEN_TIME_SCALE}")
    set(${variable} ${scaled} PARENT_SCOPE)
endfunction()

# tarvolen_add_test(name SOURCES ... LIBS ... [WINDOW])
# Builds one GoogleTest program and registers its cases with CTest. Discovery runs when the
# tests run, not when they build, so the cross build needs no Wine. WINDOW marks programs that
# open windows: they get the "window" label and run under the X server of the test script.
function(tarvolen_add_test name)
    cmake_parse_arguments(T "WINDOW" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE tarvolen_options tarvolen_gtest ${T_LIBS})
    if(NOT TARVOLEN_REGISTER_TESTS)
        return()
    endif()
    # Windows share one desktop: window tests run one at a time.
    tarvolen_scaled_timeout(timeout 120)
    tarvolen_scaled_timeout(discovery_timeout 60)
    set(props LABELS unit TIMEOUT ${timeout})
    if(T_WINDOW)
        set(props LABELS window TIMEOUT ${timeout} RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT ${discovery_timeout}
        PROPERTIES ${props})
endfunction()
