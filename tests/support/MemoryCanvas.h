// A memory device context over a bitmap compatible with the screen, for
// tests that check what was drawn pixel by pixel.
#pragma once

#include "framework/Gdi.h"

class CMemoryCanvas
{
public:
    // A cx by cy bitmap filled with clrFill, selected into dc.
    CMemoryCanvas(int cx, int cy, COLORREF clrFill = RGB(255, 255, 255));
    ~CMemoryCanvas();
    CMemoryCanvas(const CMemoryCanvas&) = delete;
    CMemoryCanvas& operator=(const CMemoryCanvas&) = delete;

    CDC dc;
    CBitmap bitmap;

private:
    CBitmap* m_pOldBitmap = nullptr;
};
