// What a Linux block got, decided from the kernel's own account of it: the huge-page bytes
// and, where they fall short of the block, the reason. Pure, for tests on fixtures.
#pragma once

#include <string>

#include "engine/pages/HugePages.h"
#include "engine/pages/SmapsParsing.h"

// Sets block.hugeBytes and block.refusal from 'smaps' (the text of /proc/self/smaps read after
// the block was touched; empty when it could not be read) and the transparent huge page mode.
// block.base, mappedBytes and route must be set. Bytes in huge pages come only from smaps,
// clamped to the block: a block that smaps does not list, or lists without huge pages, has 0.
void JudgeHugePages(HugePageBlock& block, const std::string& smaps, ThpMode mode);
