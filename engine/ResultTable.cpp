#include "engine/ResultTable.h"
