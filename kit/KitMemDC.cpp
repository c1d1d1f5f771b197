// CKitMemDC: drawing into an off-screen bitmap and copying it to the window at the end.
#include "kit/KitMemDC.h"

BOOL CKitMemDC::m_bUseMemoryDC = TRUE;

CKitMemDC::CKitMemDC(CDC& dc, CWnd* pWnd) : m_dcOriginal(dc)
{
    if (pWnd != nullptr)
        pWnd->GetClientRect(&m_rect);
    Init();
}

CKitMemDC::CKitMemDC(CDC& dc, const CRect& rect) : m_dcOriginal(dc), m_rect(rect)
{
    m_rect.NormalizeRect();
    Init();
}

void CKitMemDC::Init()
{
    if (!m_bUseMemoryDC || m_rect.IsRectEmpty() || m_dcOriginal.m_hDC == nullptr)
        return;
    if (!m_dc.CreateCompatibleDC(&m_dcOriginal))
        return;
    if (!m_bitmap.CreateCompatibleBitmap(&m_dcOriginal, m_rect.Width(), m_rect.Height()))
    {
        m_dc.DeleteDC();
        return;
    }
    m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
    // Same coordinates as the given context: the bitmap's origin is the
    // rectangle's top left.
    m_dc.SetWindowOrg(m_rect.left, m_rect.top);
    // Start from the given context's font and colours.
    m_dc.SelectObject(m_dcOriginal.GetCurrentFont());
    m_dc.SetTextColor(m_dcOriginal.GetTextColor());
    m_dc.SetBkColor(m_dcOriginal.GetBkColor());
    m_bMemDC = TRUE;
}

CKitMemDC::~CKitMemDC()
{
    if (!m_bMemDC)
        return;
    // Drawing may have moved the origin; the copy starts from the rectangle.
    m_dc.SetWindowOrg(m_rect.left, m_rect.top);
    m_dc.SetViewportOrg(0, 0);
    m_dc.SelectClipRgn(nullptr);
    m_dcOriginal.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_dc, m_rect.left, m_rect.top,
                        SRCCOPY);
    m_dc.SelectObject(m_pOldBitmap);
}
