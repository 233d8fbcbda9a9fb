// Screen capture through a DIB section and a small BMP writer.
#include "ScreenPicture.h"

#include <cstdio>

namespace {

// Releases a screen DC, a memory DC and a bitmap in the right order.
class CaptureSurface
{
public:
    CaptureSurface(int width, int height)
        : m_hScreen(::GetDC(nullptr)), m_hMemory(nullptr), m_hBitmap(nullptr),
          m_hPrevious(nullptr), m_pBits(nullptr)
    {
        if (!m_hScreen)
            return;
        m_hMemory = ::CreateCompatibleDC(m_hScreen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = ::CreateDIBSection(m_hScreen, &info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        if (m_hMemory && m_hBitmap)
            m_hPrevious = ::SelectObject(m_hMemory, m_hBitmap);
    }
    ~CaptureSurface()
    {
        if (m_hPrevious)
            ::SelectObject(m_hMemory, m_hPrevious);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
        if (m_hMemory)
            ::DeleteDC(m_hMemory);
        if (m_hScreen)
            ::ReleaseDC(nullptr, m_hScreen);
    }
    CaptureSurface(const CaptureSurface&) = delete;
    CaptureSurface& operator=(const CaptureSurface&) = delete;

    bool Ready() const { return m_hPrevious != nullptr && m_pBits != nullptr; }
    bool CopyFromScreen(int x, int y, int width, int height)
    {
        return ::BitBlt(m_hMemory, 0, 0, width, height, m_hScreen, x, y, SRCCOPY) != FALSE &&
               ::GdiFlush() != FALSE;
    }
    const uint32_t* Bits() const { return static_cast<const uint32_t*>(m_pBits); }

private:
    HDC m_hScreen;
    HDC m_hMemory;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hPrevious;
    void* m_pBits;
};

void PutLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

ScreenPicture ScreenPicture::Capture(const RECT& screenRect)
{
    ScreenPicture picture;
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0)
        return picture;
    CaptureSurface surface(width, height);
    if (!surface.Ready() ||
        !surface.CopyFromScreen(screenRect.left, screenRect.top, width, height))
        return picture;
    picture.m_width = width;
    picture.m_height = height;
    picture.m_pixels.assign(surface.Bits(), surface.Bits() + static_cast<size_t>(width) * height);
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
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return RGB(255, 255, 255);
    const uint32_t pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool ScreenPicture::SaveBmp(const std::wstring& path) const
{
    if (Empty())
        return false;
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
    return std::fclose(out) == 0 && written;
}

bool IsBlack(COLORREF colour)
{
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
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128;
}
