// CVDRGridCtrl: scrolling with the two scroll bars. A step moves the grid's
// row offset and scrolls the window contents; no row is repositioned.
#include "grid/VDRGridCtrl.h"

#include "grid/GridArithmetic.h"

#include <algorithm>

namespace
{
// The 32-bit thumb position of a scroll bar while it is dragged.
int GetTrackPos(CScrollBar& bar)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    // SIF_ALL fills nTrackPos, the full 32-bit thumb position that the 16-bit nPos of the scroll
    // message cannot carry.
    si.fMask = SIF_ALL;
    // Without a window or when the query fails the thumb reads as 0, which scrolls to the start.
    if (bar.GetSafeHwnd() == nullptr || !::GetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &si))
        return 0;
    return si.nTrackPos;
}

// Scrolling waits while a header item is dragged, a column resized or a
// selection dragged; a spin button of the cell being edited reports to the
// grid as its parent and is no scroll bar of the grid.
BOOL IsScrollIgnored(CVDRGridCtrl* pGrid, CScrollBar* pScrollBar)
{
    if (pGrid->IsMouseModeActive())
        return TRUE;
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() != nullptr)
    {
        CVDRGridRow* pRow = pGrid->GetCurrentRow();
        CWnd* pSpin = pRow != nullptr ? pRow->GetInPlaceSpin() : nullptr;
        // Handles are compared because the in-place spin of the current row sends its scroll
        // messages to the grid, and those must not move the grid.
        if (pSpin != nullptr && pSpin->GetSafeHwnd() == pScrollBar->GetSafeHwnd())
            return TRUE;
    }
    return FALSE;
}
} // namespace

void CVDRGridCtrl::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* pScrollBar)
{
    if (IsScrollIgnored(this, pScrollBar))
        return;
    // The edit ends before the code is checked, so even SB_ENDSCROLL (above SB_BOTTOM, ignored
    // next) ends it.
    EndEditItem(FALSE);
    if (nSBCode > SB_BOTTOM)
        return;

    // In virtual mode the page is first made a whole number of rows by WholeRowsPage.
    const int nPage = m_bVirtualMode ? WholeRowsPage(m_nVertScrollPage, m_nRowHeight) : m_nVertScrollPage;

    const int nOld = m_nVertScrollPos;
    int nNew = nOld;
    switch (nSBCode)
    {
    case SB_LINEUP:
        nNew = nOld - m_nRowHeight;
        break;
    case SB_LINEDOWN:
        nNew = nOld + m_nRowHeight;
        break;
    case SB_PAGEUP:
        nNew = nOld - nPage;
        break;
    case SB_PAGEDOWN:
        nNew = nOld + nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNew = GetTrackPos(m_wndScrollVert);
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = m_nVertScrollTotal;
        break;
    default:
        break;
    }
    // Every case, including negative line steps and the raw total from SB_BOTTOM, passes through
    // LimitScrollPos with the total and page before use.
    nNew = LimitScrollPos(nNew, m_nVertScrollTotal, nPage);
    if (m_bVirtualMode)
        nNew = SnapScrollPosToRows(nNew, m_nRowHeight, nPage, m_nVertScrollTotal);
    if (nNew == nOld)
        return;

    // The hook is called before m_nVertScrollPos changes, so the member still holds the old
    // position while it runs.
    OnVertScrollChanged(nNew, nOld);
    m_nVertScrollPos = nNew;
    if (m_wndScrollVert.GetSafeHwnd() != nullptr)
        m_wndScrollVert.SetScrollPos(nNew, TRUE);
    // Moving down from 40 to 60 gives dy -20: rows are shifted by ScrollRows, merged and selection
    // rectangles recomputed from the shifted rows, then the list and row header pixels moved by
    // the same dy.
    const int dy = nOld - nNew;
    ScrollRows(0, dy);
    RecalcMergedRects();
    RecalcSelectionRect();
    ScrollWindow(0, dy, m_rectList, m_rectList);
    ScrollWindow(0, dy, m_rectRowHeader, m_rectRowHeader);
    if (CVDRGridRow* pRow = GetCurrentRow())
        pRow->UpdateItemButtons();
    // Paints at once the strips that ScrollWindow uncovered.
    UpdateWindow();
}

void CVDRGridCtrl::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* pScrollBar)
{
    if (IsScrollIgnored(this, pScrollBar))
        return;
    EndEditItem(FALSE);
    if (nSBCode > SB_RIGHT)
        return;

    // A horizontal line step is one row height, at least 1 so a zero row height still moves.
    const int nStep = std::max(m_nRowHeight, 1);
    const int nOld = m_nHorzScrollPos;
    int nNew = nOld;
    switch (nSBCode)
    {
    case SB_LINELEFT:
        nNew = nOld - nStep;
        break;
    case SB_LINERIGHT:
        nNew = nOld + nStep;
        break;
    case SB_PAGELEFT:
        nNew = nOld - m_nHorzScrollPage;
        break;
    case SB_PAGERIGHT:
        nNew = nOld + m_nHorzScrollPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNew = GetTrackPos(m_wndScrollHorz);
        break;
    case SB_LEFT:
        nNew = 0;
        break;
    case SB_RIGHT:
        nNew = m_nHorzScrollTotal;
        break;
    default:
        break;
    }
    nNew = LimitScrollPos(nNew, m_nHorzScrollTotal, m_nHorzScrollPage);
    if (nNew == nOld)
        return;

    m_nHorzScrollPos = nNew;
    if (m_wndScrollHorz.GetSafeHwnd() != nullptr)
        m_wndScrollHorz.SetScrollPos(nNew, TRUE);
    const int dx = nOld - nNew;
    ScrollRows(dx, 0);
    RecalcMergedRects();
    RecalcSelectionRect();

    CRect rectClip = m_rectList;
    // With frozen columns the clip starts past their width, capped at the list's right edge: list
    // left 0 and frozen width 120 clip from 120, so frozen columns stay put.
    if (m_Columns.GetFrozenColumns() > 0)
        rectClip.left = std::min(m_rectList.left + m_Columns.GetFrozenWidth(), m_rectList.right);
    ScrollWindow(dx, 0, m_rectList, rectClip);
    const UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    // The header and the top and bottom bands are repainted at once rather than scrolled.
    if (!m_rectHeader.IsRectEmpty())
        RedrawWindow(m_rectHeader, nullptr, nFlags);
    if (m_nTopBandHeight > 0)
    {
        const CRect rect = CalcTopBandRect();
        RedrawWindow(rect, nullptr, nFlags);
    }
    if (m_nBottomBandHeight > 0)
    {
        const CRect rect = CalcBottomBandRect();
        RedrawWindow(rect, nullptr, nFlags);
    }
}

void CVDRGridCtrl::ScrollToStart()
{
    const int nOldVert = m_nVertScrollPos;
    if (nOldVert == 0 && m_nHorzScrollPos == 0)
        return;
    // Both positions reset without ScrollWindow; the new layout from RecalcLayout repaints, and
    // the vertical hook runs only if that position moved.
    EndEditItem(FALSE);
    m_nVertScrollPos = 0;
    m_nHorzScrollPos = 0;
    if (nOldVert != 0)
        OnVertScrollChanged(0, nOldVert);
    RecalcLayout();
}
