/* Keeps one Wine process alive for the whole test run (see CMakeLists.txt). */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)instance; (void)previous; (void)commandLine; (void)show;
    /* Asking for the desktop starts Wine's desktop process now, with this process's
       output (/dev/null), rather than with the first test that opens a window. */
    GetDesktopWindow();
    Sleep(INFINITE);
    return 0;
}
