// CKitScrollBar: the hot state of the system scroll bar.
#include "kit/KitScrollBar.h"

IMPLEMENT_DYNAMIC(CKitScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CKitScrollBar, CScrollBar)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

void CKitScrollBar::ResetHotState()
{
    // Only the flag is cleared; nothing is repainted here.
    m_bHot = FALSE;
}

void CKitScrollBar::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bHot = TRUE;
    // Leave tracking is requested once per entry: WM_MOUSELEAVE ends it and clears m_bTracking, so
    // the next move asks again. A failed request is retried on the next move.
    if (!m_bTracking)
    {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    CScrollBar::OnMouseMove(nFlags, point);
}

void CKitScrollBar::OnMouseLeave()
{
    m_bTracking = FALSE;
    m_bHot = FALSE;
    CScrollBar::OnMouseLeave();
}
