// Records the texts this program draws: every TextOutW call of its own code, with position
// and font.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// While it exists, the program's import of TextOutW points at a recorder that notes each call
// and passes it on, so a test sees the progress lines and chart texts that the view drew even
// after later drawing has covered them. One recorder at a time.
class TextOutRecorder
{
public:
    struct Line
    {
        int x;
        int y;
        std::wstring text;
        LOGFONTW font;  // the description of the font selected at the call
    };

    TextOutRecorder();
    ~TextOutRecorder();
    TextOutRecorder(const TextOutRecorder&) = delete;
    TextOutRecorder& operator=(const TextOutRecorder&) = delete;

    // False if the import could not be found; nothing is recorded then.
    bool Installed() const { return m_pSlot != nullptr; }
    const std::vector<Line>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }
    // How many recorded lines have exactly this text.
    int Count(const std::wstring& text) const;
    // Index of the first line with this text, or -1.
    int Find(const std::wstring& text) const;

private:
    static BOOL WINAPI Record(HDC hdc, int x, int y, LPCWSTR text, int count);

    void** m_pSlot;
    void* m_pOriginal;
    std::vector<Line> m_lines;
};
