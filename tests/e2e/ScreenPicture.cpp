// Screen capture through a DIB section and a small BMP writer.
#include "ScreenPicture.h"

#include <cstdio>

#include "platform/Gdi.h"

namespace {

// The screen's device context, given back when the copy is done.
class ScreenDC
{
public:
    // GetDC(nullptr) stands for the whole screen and may fail; Capture checks Handle for that, and
    // the destructor then releases nothing.
    ScreenDC() : m_hDC(::GetDC(nullptr)) {}
    ~ScreenDC()
    {
        if (m_hDC)
            ::ReleaseDC(nullptr, m_hDC);
    }
    // A copy would release the same context a second time.
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC Handle() const { return m_hDC; }

private:
    HDC m_hDC;
};

void PutLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    // Lowest byte first: 54 in four bytes is written as 36 00 00 00 in hex.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

ScreenPicture ScreenPicture::Capture(const RECT& screenRect)
{
    // Stays at size 0 by 0 until the copy has succeeded, so every early return gives an empty
    // picture, not a partly filled one.
    ScreenPicture picture;
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0)
        return picture;
    const ScreenDC screen;  // first, so that it is given back after the copy's context
    if (!screen.Handle())
        return picture;
    CDibSectionDC memory(width, height);
    // GDI may batch its calls, so GdiFlush has to finish the BitBlt before the bits of the DIB
    // section are read directly.
    if (!memory.Ready() ||
        !::BitBlt(memory.GetSafeHdc(), 0, 0, width, height, screen.Handle(), screenRect.left,
                  screenRect.top, SRCCOPY) ||
        !::GdiFlush())
        return picture;
    picture.m_width = width;
    picture.m_height = height;
    picture.m_pixels.assign(memory.Bits(), memory.Bits() + static_cast<size_t>(width) * height);
    // The top byte of a 32-bit pixel carries no colour. Clearing it lets operator== compare
    // colours alone, which the waits for a settled picture depend on.
    for (uint32_t& pixel : picture.m_pixels)
        pixel &= 0x00FFFFFFu;
    return picture;
}

ScreenPicture ScreenPicture::CaptureClient(HWND hWnd)
{
    RECT client = {};
    if (!::GetClientRect(hWnd, &client))
        return ScreenPicture();
    POINT origin = {0, 0};
    ::ClientToScreen(hWnd, &origin);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height to add
    // to the origin.
    RECT screenRect = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    return Capture(screenRect);
}

ScreenPicture ScreenPicture::CaptureWindow(HWND hWnd)
{
    RECT window = {};
    if (!::GetWindowRect(hWnd, &window))
        return ScreenPicture();
    return Capture(window);
}

COLORREF ScreenPicture::Pixel(int x, int y) const
{
    // In an empty picture every coordinate falls under this test, so the empty pixel vector is not
    // indexed.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return RGB(255, 255, 255);
    const uint32_t pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    // The stored order is 0x00RRGGBB, but a COLORREF has red in the low byte: 0x00FF8000 becomes
    // RGB(255, 128, 0), which is 0x000080FF.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool ScreenPicture::SaveBmp(const std::wstring& path) const
{
    if (Empty())
        return false;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16,
    // while 640 needs 1920 and gets no padding.
    const uint32_t rowBytes = (static_cast<uint32_t>(m_width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(m_height);
    const uint32_t headerBytes = 14 + 40;

    std::vector<unsigned char> file;
    file.reserve(headerBytes + imageBytes);
    file.push_back('B');
    file.push_back('M');
    PutLittleEndian(file, headerBytes + imageBytes, 4);
    PutLittleEndian(file, 0, 4);                // reserved
    PutLittleEndian(file, headerBytes, 4);      // offset of the pixels
    PutLittleEndian(file, 40, 4);               // BITMAPINFOHEADER
    PutLittleEndian(file, static_cast<uint32_t>(m_width), 4);
    PutLittleEndian(file, static_cast<uint32_t>(m_height), 4);  // positive: bottom-up
    PutLittleEndian(file, 1, 2);                // planes
    PutLittleEndian(file, 24, 2);               // bits per pixel
    PutLittleEndian(file, BI_RGB, 4);
    PutLittleEndian(file, imageBytes, 4);
    PutLittleEndian(file, 2835, 4);             // 72 dpi
    PutLittleEndian(file, 2835, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 0, 4);
    // The positive height in the header promises the bottom row first, while m_pixels starts with
    // the top row. Within a pixel the file wants blue, green, red.
    for (int y = m_height - 1; y >= 0; --y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            const uint32_t pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
            file.push_back(static_cast<unsigned char>(pixel & 0xFF));
            file.push_back(static_cast<unsigned char>((pixel >> 8) & 0xFF));
            file.push_back(static_cast<unsigned char>((pixel >> 16) & 0xFF));
        }
        for (uint32_t pad = static_cast<uint32_t>(m_width) * 3; pad < rowBytes; ++pad)
            file.push_back(0);
    }

    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered data may fail to reach the disk only at this point.
    return std::fclose(out) == 0 && written;
}

bool IsBlack(COLORREF colour)
{
    // An exact match: a nearly black pixel, such as an antialiased edge, does not count and ends a
    // run in BlackRunsInRow.
    return colour == RGB(0, 0, 0);
}

bool IsWhite(COLORREF colour)
{
    return colour == RGB(255, 255, 255);
}

bool IsGreen(COLORREF colour)
{
    return colour == RGB(0, 255, 0);
}

bool IsDark(COLORREF colour)
{
    // The average of the channels must be below 128: grey 127 sums to 381 and is dark, grey 128
    // sums to 384 and is not. The bars' green sums to 255, so it counts as dark too.
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128;
}
