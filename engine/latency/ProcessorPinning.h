// Pinning between two given processors: the machine's one pinning module.
#pragma once

#include "engine/machine/Pinning.h"
