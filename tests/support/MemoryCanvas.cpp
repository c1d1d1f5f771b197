// A memory device context over a screen-compatible bitmap.
#include "support/MemoryCanvas.h"

CMemoryCanvas::CMemoryCanvas(int cx, int cy, COLORREF clrFill)
{
    CClientDC screen(nullptr);
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, cx, cy);
    m_pOldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, cx, cy, clrFill);
}

CMemoryCanvas::~CMemoryCanvas()
{
    dc.SelectObject(m_pOldBitmap);
}
