/* Ends with the ANSI code page it runs under as its exit code: the e2e tests start it the
   way they start Tarvolen, to see which code page the program under test gets. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)instance; (void)previous; (void)commandLine; (void)show;
    return (int)GetACP();
}
