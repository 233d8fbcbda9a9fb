// Windows refusing device contexts on demand, for the tests of the resource failure.
#pragma once

// The next nCount requests of CClientDC and CPaintDC get no context, as if Windows had
// refused them (GetDC and BeginPaint are not called for them). Only in a test program that
// links FailingDeviceContexts.cpp, whose definitions take the place of the layer's own.
void FailNextDeviceContexts(int nCount);
