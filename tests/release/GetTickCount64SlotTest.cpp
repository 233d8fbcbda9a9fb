// The i686 programs' own GetTickCount64 import slot (compat/GetTickCount64.cpp): the runtime's
// calls go through it, and after the first call it holds kernel32's function where there is
// one, as under Wine and on every Windows since Vista.
#include <gtest/gtest.h>

#include <windows.h>

using TickCount64Function = ULONGLONG(WINAPI*)();
extern "C" TickCount64Function g_tickCount64Slot __asm__("__imp__GetTickCount64@0");

TEST(GetTickCount64Slot, ResolvesToKernel32sOwnFunction)
{
    const auto own = reinterpret_cast<TickCount64Function>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64")));
    ASSERT_NE(own, nullptr) << "this Windows has GetTickCount64";

    const ULONGLONG throughSlot = g_tickCount64Slot();
    EXPECT_EQ(g_tickCount64Slot, own);
    // The same counter: the own function, read after the slot, is not behind it.
    EXPECT_GE(own(), throughSlot);
}
