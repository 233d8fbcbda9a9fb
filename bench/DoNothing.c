/* A Windows program that ends at once: its start and end are the system's own start-up
   cost, against which the benchmark sets Tarvolen.exe's start-up. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)instance; (void)previous; (void)commandLine; (void)show;
    return 0;
}
