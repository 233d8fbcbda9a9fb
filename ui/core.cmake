# Window-free presentation logic: chart geometry and painter, title screen geometry and the
# parameter dialogs' number reading. No <windows.h> here: it builds and is tested natively
# as well.
add_library(tarvolen_ui_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ChartLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChartPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Int32Math.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleScreenLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogNumber.cpp
)
target_link_libraries(tarvolen_ui_core PUBLIC tarvolen_options tarvolen_engine)
