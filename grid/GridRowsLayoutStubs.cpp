// Neutral bodies of the row operations and of layout and scrolling, so that
// the control links while those are being built. Each goes when its real
// body lands (the row operations and layout files replace this file).
#include "grid/VDRGridCtrl.h"


// Returns no row, so a caller of any Create function here must handle a null result.
CVDRGridRow* CVDRGridCtrl::CreateCaptionRow(CString)
{
    return nullptr;
}

CVDRGridRow* CVDRGridCtrl::CreateRow(int)
{
    return nullptr;
}

CVDRGridRow* CVDRGridCtrl::CreateRowObject()
{
    return nullptr;
}

CVDRGridItem* CVDRGridCtrl::CreateItem(int, int)
{
    return nullptr;
}

CVDRGridRow* CVDRGridCtrl::GetCurrentRow() const
{
    // Hands back the stored m_pCurRow as is, null while no row is current.
    return m_pCurRow;
}

// Does nothing, as do the other Recalc, rebuild and scroll bodies below, so rows and rectangles
// keep their present values.
void CVDRGridCtrl::RecalcRowHeaderWidth()
{
}

void CVDRGridCtrl::RecalcMergedRects()
{
}

void CVDRGridCtrl::RecalcLayout()
{
}

void CVDRGridCtrl::RecalcRowHeight()
{
}

void CVDRGridCtrl::RebuildRows()
{
}

void CVDRGridCtrl::ScrollRows(int, int)
{
}

void CVDRGridCtrl::CalcEditMargin()
{
}

void CVDRGridCtrl::RedrawScrollBars()
{
}

CScrollBar* CVDRGridCtrl::GetScrollBarCtrl(int nBar) const
{
    // Defers to CWnd's lookup of the scroll bar control for nBar.
    return CWnd::GetScrollBarCtrl(nBar);
}

CRect CVDRGridCtrl::CalcGroupByBoxRect(CDC*, const CRect&)
{
    // Each area rectangle here is empty, so anything sized from these has zero width and height.
    return CRect();
}

CRect CVDRGridCtrl::CalcHeaderRect(CDC*, const CRect&)
{
    return CRect();
}

CRect CVDRGridCtrl::CalcRowHeaderRect(CDC*, const CRect&)
{
    return CRect();
}

CRect CVDRGridCtrl::CalcSelectAllRect(CDC*, const CRect&)
{
    return CRect();
}

CRect CVDRGridCtrl::CalcListRect(CDC*, const CRect&)
{
    return CRect();
}

void CVDRGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    // Only the base handling runs; no layout follows a resize.
    CWnd::OnSize(nType, cx, cy);
}

void CVDRGridCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
}

LRESULT CVDRGridCtrl::OnSetFont(WPARAM wParam, LPARAM)
{
    // The handle from wParam is stored before CreateFonts runs, so CreateFonts sees the new font;
    // the redraw flag in lParam is not used.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    CreateFonts();
    return 0;
}

LRESULT CVDRGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    // The answer comes from GetGridFont, not from m_hFont directly.
    return reinterpret_cast<LRESULT>(GetGridFont());
}

void CVDRGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CVDRGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}
