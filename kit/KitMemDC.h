// Double-buffered painting: a device context that draws into an
// off-screen bitmap of a rectangle of the given context and copies it there
// when it goes. Nothing drawn through it shows before the copy. When no
// bitmap can be made it draws straight into the given context.
//
//   void CMyWnd::OnPaint() {
//       CPaintDC dc(this);
//       CKitMemDC memDC(dc, this);      // or (dc, rect)
//       CDC& d = memDC.GetDC();         // draw here, in the window's coordinates
//       ...
//   }
#pragma once

#include "framework/Framework.h"

class CKitMemDC
{
public:
    // The client area of pWnd.
    CKitMemDC(CDC& dc, CWnd* pWnd);
    // The rectangle, in dc's logical coordinates.
    CKitMemDC(CDC& dc, const CRect& rect);
    virtual ~CKitMemDC();
    CKitMemDC(const CKitMemDC&) = delete;
    CKitMemDC& operator=(const CKitMemDC&) = delete;

    // The context to draw into: the memory context, or the given one.
    CDC& GetDC() { return m_bMemDC ? m_dc : m_dcOriginal; }
    BOOL IsMemDC() const { return m_bMemDC; }
    const CRect& GetRect() const { return m_rect; }

    // Switches double buffering off for the whole program (drawing then
    // goes straight into the given contexts).
    static BOOL m_bUseMemoryDC;

protected:
    void Init();

    CDC& m_dcOriginal;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
};
