# The window program: the view, the frame and the application, and Tarvolen.exe itself.
enable_language(RC)

add_library(tarvolen_view STATIC
    AboutBox.cpp
    BenchView.cpp
    GdiChartTarget.cpp
    MainFrame.cpp
    SystemTextFont.cpp
)
target_link_libraries(tarvolen_view PUBLIC tarvolen_ui_win tarvolen_ui_core tarvolen_engine
                                           tarvolen_platform)
tarvolen_cp1250_texts(BenchView.cpp)

# The program's resources, compiled once for the program and the tests that load them. An
# object library's objects are linked into each executable itself; from a static library the
# resource section would be dropped at link time.
add_library(tarvolen_resources OBJECT ${PROJECT_SOURCE_DIR}/res/Tarvolen.rc)
target_link_libraries(tarvolen_resources PRIVATE tarvolen_options)
# windres looks here for resource.h, Dialogs.rc and the icon.
target_include_directories(tarvolen_resources PRIVATE ${PROJECT_SOURCE_DIR}/res)
# windres does not see the icon and the included script as dependencies of the script.
set_source_files_properties(${PROJECT_SOURCE_DIR}/res/Tarvolen.rc PROPERTIES
    OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/res/Tarvolen.ico;${PROJECT_SOURCE_DIR}/res/Dialogs.rc;${PROJECT_SOURCE_DIR}/res/resource.h;${PROJECT_SOURCE_DIR}/platform/StandardIds.h")

add_executable(Tarvolen WIN32 Tarvolen.cpp BenchApp.cpp)
target_link_libraries(Tarvolen PRIVATE tarvolen_options tarvolen_view tarvolen_resources
                                       tarvolen_xp_compat)
set_target_properties(Tarvolen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
