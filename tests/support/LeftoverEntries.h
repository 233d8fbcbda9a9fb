// Table entries filled with a pattern that no test writes, so that a check can tell the
// entries a test left alone from the ones it wrote.
#pragma once

#include <cstring>

#include "engine/program/ResultTable.h"

const char kLeftoverByte = 0x5A;
const float kLeftoverRate = -12345.0f;

inline void FillWithLeftover(CResultEntry& entry)
{
    std::memset(entry.m_szRate, kLeftoverByte, sizeof entry.m_szRate);
    std::memset(entry.m_szCaption, kLeftoverByte, sizeof entry.m_szCaption);
    entry.m_fRate = kLeftoverRate;
}

// Every byte and the rate still as FillWithLeftover left them.
inline bool HoldsLeftover(const CResultEntry& entry)
{
    for (char c : entry.m_szRate)
        if (c != kLeftoverByte)
            return false;
    for (char c : entry.m_szCaption)
        if (c != kLeftoverByte)
            return false;
    return entry.m_fRate == kLeftoverRate;
}

// Both texts end within their buffers, as every written entry's do.
inline bool HoldsEndedTexts(const CResultEntry& entry)
{
    return std::memchr(entry.m_szRate, 0, sizeof entry.m_szRate) != nullptr &&
           std::memchr(entry.m_szCaption, 0, sizeof entry.m_szCaption) != nullptr;
}

// A result table all of whose entries hold the pattern, with a count that no test leaves
// behind: what a test writes and what it leaves alone can be told apart.
struct LeftoverTable
{
    CResultEntry entries[kResultCapacity];
    int count = -7;
    ResultTable table{entries, count};

    LeftoverTable()
    {
        for (CResultEntry& entry : entries)
            FillWithLeftover(entry);
    }
    bool IsLeftover(int index) const { return HoldsLeftover(entries[index]); }
    bool IsWritten(int index) const { return HoldsEndedTexts(entries[index]); }
};
