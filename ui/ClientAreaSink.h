// The view's progress sink: each line is written straight into the client area.
#pragma once

#include "engine/program/ProgressSink.h"
#include "platform/Gdi.h"

// TextOut of the whole text at (x, y) on the context a test command holds; nothing is kept,
// so a repaint does not show the lines again.
class CClientAreaSink : public ProgressSink
{
public:
    explicit CClientAreaSink(CDC& dc) : m_dc(dc) {}
    void WriteAt(int x, int y, const char* text) override { m_dc.TextOut(x, y, text); }

private:
    CDC& m_dc;
};
