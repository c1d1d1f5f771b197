/*
 * Copies a rectangle of the screen into memory as 32-bit pixels and finds the bounding box of one
 * colour in a window's client area. ColourBounds maps the client rectangle to screen coordinates,
 * grabs it with GrabScreen and scans the pixels in rows from the top, so the box it returns is
 * relative to the client area's top-left corner.
 */
#include "support/ScreenPixels.h"

std::vector<DWORD> GrabScreen(const RECT& rect)
{
    const int cx = rect.right - rect.left;
    const int cy = rect.bottom - rect.top;
    std::vector<DWORD> pixels(static_cast<size_t>(cx) * cy);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height asks GetDIBits for a top-down image, so index 0 is the top-left pixel of
    // the rectangle.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    // The bitmap is selected out again before GetDIBits, which must not read a bitmap that is
    // still selected into a device context.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::BitBlt(hdc, 0, 0, cx, cy, hdcScreen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(hdc, hOld);
    ::GetDIBits(hdc, hbm, 0, cy, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(nullptr, hdcScreen);
    return pixels;
}

RECT ColourBounds(HWND hWnd, COLORREF clr)
{
    RECT rectScreen{};
    ::GetClientRect(hWnd, &rectScreen);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rectScreen), 2);
    const std::vector<DWORD> pixels = GrabScreen(rectScreen);
    // COLORREF keeps red in its low byte; this rebuilds it as 0x00RRGGBB to match the grabbed
    // pixels, whose top byte the mask below ignores.
    const DWORD rgb = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    const int cx = rectScreen.right - rectScreen.left;
    RECT rect{};
    for (size_t i = 0; i < pixels.size(); i++)
    {
        if ((pixels[i] & 0xFFFFFF) != rgb)
            continue;
        // Index i is column i % cx and row i / cx; e.g. with cx 100, i 250 is the pixel
        // (50,2)-(51,3). UnionRect ignores the empty starting rect, so the first match becomes the
        // box.
        const RECT pixel{static_cast<LONG>(i % cx), static_cast<LONG>(i / cx), static_cast<LONG>(i % cx) + 1,
                         static_cast<LONG>(i / cx) + 1};
        ::UnionRect(&rect, &rect, &pixel);
    }
    return rect;
}
