// Shared helpers of the resource tests: the module that carries the resources and the one
// language all of the main script's resources are compiled in.
#pragma once

#include <windows.h>

#include <vector>

namespace resource_test {

// The resource script is linked into the test program itself.
inline HINSTANCE Module()
{
    return GetModuleHandleW(nullptr);
}

// English (United States), 1033.
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

using LanguageList = std::vector<WORD>;

inline BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list)
{
    reinterpret_cast<LanguageList*>(list)->push_back(language);
    return TRUE;
}

// The languages in which one resource exists (empty if it does not exist at all).
inline LanguageList LanguagesOf(LPCWSTR type, LPCWSTR name)
{
    LanguageList languages;
    EnumResourceLanguagesW(Module(), type, name, AddLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

}  // namespace resource_test
