// Resource ids, shared by the resource script and the code.
// Own ids carry the IDC_/IDD_/IDR_ prefixes of the program; where the Windows or class
// library headers already define a standard id (IDOK, ID_APP_EXIT, ...) the same value is used.
#pragma once

// Dialog templates
#define IDD_ABOUT                   100
#define IDD_VIRTUAL_MEMORY          130
#define IDD_CACHE_SIZES             132

// Main frame: menu, accelerators, icon group and title string
#define IDR_MAINFRAME               128

// Controls of the parameter dialogs
#define IDC_START_MB                1000
#define IDC_END_MB                  1002
#define IDC_STEP_MB                 1003
#define IDC_L1_KB                   1005
#define IDC_L2_KB                   1007
#ifndef IDC_STATIC
#define IDC_STATIC                  (-1)
#endif

// The program's commands
#define ID_HELP_NONE                32773
#define ID_TEST_VIRTUAL_MEMORY      32775
#define ID_TEST_CACHE               32776
#define ID_TEST_TRANSFER_WIDTH      32777

// Standard commands, strings and child window ids: kept with the platform layer, which
// uses them as well.
#include "platform/StandardIds.h"
