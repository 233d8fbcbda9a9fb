# Window-free presentation logic: title screen geometry and the parameter dialogs' number
# reading, over the chart library. No <windows.h> here: it builds and is tested
# natively as well.
add_library(tarvolen_ui_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/TitleScreenLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogNumber.cpp
)
target_link_libraries(tarvolen_ui_core PUBLIC tarvolen_options tarvolen_engine tarvolen_chart)
tarvolen_cp1250_texts(${CMAKE_CURRENT_LIST_DIR}/TitleScreenLayout.cpp)
