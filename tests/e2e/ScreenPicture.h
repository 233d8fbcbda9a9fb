// A copy of a rectangle of the screen, taken with BitBlt into a 32-bit DIB section, with
// plain pixel access and a BMP writer for screenshots.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class ScreenPicture
{
public:
    ScreenPicture() : m_width(0), m_height(0) {}

    // Copies the screen rectangle (screen coordinates); an empty picture if that fails.
    static ScreenPicture Capture(const RECT& screenRect);
    // The client area of a window, wherever it lies on the screen.
    static ScreenPicture CaptureClient(HWND hWnd);
    // The whole window, frame and caption included.
    static ScreenPicture CaptureWindow(HWND hWnd);

    bool Empty() const { return m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // RGB(r, g, b) of a pixel; white outside the picture, so probes at the edges stay simple.
    COLORREF Pixel(int x, int y) const;

    bool operator==(const ScreenPicture& other) const
    {
        return m_width == other.m_width && m_height == other.m_height &&
               m_pixels == other.m_pixels;
    }
    bool operator!=(const ScreenPicture& other) const { return !(*this == other); }

    // Writes a bottom-up 24-bit BMP file; false if the file cannot be written.
    bool SaveBmp(const std::wstring& path) const;

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;     // top-down rows of 0x00RRGGBB
};

// Colour classes of the program's pictures: black text and outlines, white background,
// the bars' RGB(0, 255, 0).
bool IsBlack(COLORREF colour);
bool IsWhite(COLORREF colour);
bool IsGreen(COLORREF colour);
// Anything clearly darker than the background: text pixels, antialiased or not.
bool IsDark(COLORREF colour);
