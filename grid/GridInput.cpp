// Mouse and keyboard input of the grid, focus, the in-place editor's
// notifications and column resizing.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
}

void CVDRGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
}

void CVDRGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CVDRGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
}

void CVDRGridCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonUp(nFlags, point);
}

void CVDRGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
}

LRESULT CVDRGridCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTrackingMouseLeave = FALSE;
    return 0;
}

BOOL CVDRGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

BOOL CVDRGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CVDRGridCtrl::OnCancelMode()
{
    CWnd::OnCancelMode();
}

void CVDRGridCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CVDRGridCtrl::OnNcPaint()
{
    CWnd::OnNcPaint();
}

void CVDRGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
}

void CVDRGridCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
}

void CVDRGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CVDRGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CVDRGridCtrl::OnEditClipboardKey(UINT)
{
    return FALSE;
}

void CVDRGridCtrl::TrackColumnResize(int) {}

BOOL CVDRGridCtrl::ApplyColumnWidth(int, int)
{
    return FALSE;
}
