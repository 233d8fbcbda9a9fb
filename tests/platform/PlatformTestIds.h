// Resource and command ids of the platform tests' own resource script.
#pragma once

#define IDR_PROBE_FRAME             128     // menu, accelerators and title of the probe frame
#define IDD_PROBE_DIALOG            200     // a dialog in the program's font, with ő and ű
#define IDD_MISSING_DIALOG          299     // no such template

#define IDC_PROBE_EDIT              1200
#define IDC_PROBE_TEXT              1201

#define ID_PROBE_HANDLED            1101    // handled by the probe frame; has a prompt
#define ID_PROBE_UNHANDLED          1102    // no handler anywhere, no string
#define ID_PROBE_APP_COMMAND        1103    // handled by the test application
