# The parameter dialogs under Wine: the real templates from res/Dialogs.rc, compiled into the
# test program itself, driven through their windows from a WH_CBT hook.
enable_language(RC)
tarvolen_add_test(ui_dialogs_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/VirtualMemoryDlgTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CacheSizeDlgTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DialogTemplatesTest.cpp
        ${PROJECT_SOURCE_DIR}/res/Dialogs.rc
    LIBS tarvolen_ui_win tarvolen_window_test_support
    WINDOW)
