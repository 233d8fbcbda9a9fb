// String-table access through LoadStringW, which hands out the resource text itself.
#include "platform/ResourceStrings.h"

#include "platform/WinApp.h"

bool AfxLoadString(UINT nID, std::wstring& text)
{
    // With a buffer size of 0, LoadStringW returns a pointer to the read-only resource text
    // and its length, so no length limit applies.
    const wchar_t* resource = nullptr;
    int length = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == nullptr)
    {
        text.clear();
        return false;
    }
    text.assign(resource, static_cast<size_t>(length));
    return true;
}

std::wstring AfxLoadStringW(UINT nID)
{
    std::wstring text;
    AfxLoadString(nID, text);
    return text;
}

std::wstring AfxFirstSubstring(const std::wstring& text)
{
    return text.substr(0, text.find(L'\n'));
}
