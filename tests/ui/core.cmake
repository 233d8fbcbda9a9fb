# Tests of the window-free presentation logic: title screen, the dialogs' number reading.
# They run natively and under Wine.
tarvolen_add_test(ui_core_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TitleScreenLayoutTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DialogNumberTest.cpp
    LIBS tarvolen_ui_core)
tarvolen_cp1250_texts(${CMAKE_CURRENT_LIST_DIR}/TitleScreenLayoutTest.cpp)
