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

# The resource script must be a source of the executable itself: in a static library it
# would be dropped at link time.
add_executable(Tarvolen WIN32 Tarvolen.cpp BenchApp.cpp ${PROJECT_SOURCE_DIR}/res/Tarvolen.rc)
target_link_libraries(Tarvolen PRIVATE tarvolen_options tarvolen_view tarvolen_xp_compat)
target_include_directories(Tarvolen PRIVATE ${PROJECT_SOURCE_DIR}/res)
# windres does not see the icon as a dependency of the script.
set_source_files_properties(${PROJECT_SOURCE_DIR}/res/Tarvolen.rc PROPERTIES
    OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/res/Tarvolen.ico;${PROJECT_SOURCE_DIR}/res/Dialogs.rc;${PROJECT_SOURCE_DIR}/res/resource.h;${PROJECT_SOURCE_DIR}/platform/StandardIds.h")
set_target_properties(Tarvolen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
