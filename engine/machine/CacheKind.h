// What a cache holds.
#pragma once

enum class CacheKind
{
    Data,
    Instruction,
    Unified,
};
