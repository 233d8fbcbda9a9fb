// Compiled by the tests, never run: a message map entry whose handler has another signature
// than its message's must be rejected by the compiler. RIGHT_SIGNATURES builds the same
// class correctly, so that a failure of the others means the signature and nothing else.
#include "platform/Platform.h"

class CSignatureProbe : public CWnd
{
protected:
#if defined(RIGHT_SIGNATURES)
    void OnSize(UINT nType, int cx, int cy);
    void OnCommandProbe();
#elif defined(WRONG_SIZE_HANDLER)
    void OnSize(int cx, int cy);
    void OnCommandProbe();
#elif defined(WRONG_COMMAND_HANDLER)
    void OnSize(UINT nType, int cx, int cy);
    int OnCommandProbe();
#endif
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSignatureProbe, CWnd)
    ON_WM_SIZE()
    ON_COMMAND(100, OnCommandProbe)
END_MESSAGE_MAP()
