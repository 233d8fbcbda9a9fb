// Registration of window classes named after their values.
#include "platform/WndClass.h"

#include <set>
#include <string>

#include "platform/WinApp.h"
#include "platform/Wnd.h"

namespace
{
// Builds a window class name by joining the instance handle, style, cursor, brush and icon in
// hexadecimal, so that equal values lead to one registration. AfxRegisterWndClass looks in its own
// set of names first, then asks Windows, and registers the class only when neither knows it.
// AfxDefaultWndClass takes the same path with fixed values.
void AppendHex(std::wstring& name, ULONG_PTR value)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    wchar_t buffer[2 * sizeof(ULONG_PTR) + 1];
    int pos = static_cast<int>(sizeof(buffer) / sizeof(buffer[0])) - 1;
    buffer[pos] = L'\0';
    // Digits come out lowest first, so the buffer fills from its end: 0x2B stores 'b', then '2'.
    // Testing after the first pass lets zero still give one digit.
    do
    {
        buffer[--pos] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // The separator keeps neighbouring values apart: 1 and 23 give ":1:23", 12 and 3 give ":12:3".
    name += L':';
    name += &buffer[pos];
}
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    std::wstring name = L"Tarvolen";
    AppendHex(name, reinterpret_cast<ULONG_PTR>(hInstance));
    AppendHex(name, nClassStyle);
    AppendHex(name, reinterpret_cast<ULONG_PTR>(hCursor));
    AppendHex(name, reinterpret_cast<ULONG_PTR>(hbrBackground));
    AppendHex(name, reinterpret_cast<ULONG_PTR>(hIcon));

    // The set's nodes never move: the returned pointers stay valid.
    static std::set<std::wstring> names;
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();

    WNDCLASSW wc = {};
    if (!::GetClassInfoW(hInstance, name.c_str(), &wc))
    {
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = hInstance;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name.c_str();
        if (!::RegisterClassW(&wc))
            return nullptr;
    }
    // A name enters the set only once its class exists, so a failed registration is tried again at
    // the next call.
    return names.insert(name).first->c_str();
}

LPCWSTR AfxDefaultWndClass()
{
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
}
