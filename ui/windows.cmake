# The parameter dialogs over the platform layer (Windows only). Their templates are in
# res/Dialogs.rc, which the program's own resource script includes.
add_library(tarvolen_ui_win STATIC
    ${CMAKE_CURRENT_LIST_DIR}/VirtualMemoryDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CacheSizeDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogFields.cpp
)
target_link_libraries(tarvolen_ui_win PUBLIC tarvolen_platform tarvolen_ui_core)
