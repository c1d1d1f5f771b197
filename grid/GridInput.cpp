// Column resizing: following the mouse, storing the width, ending the drag.
#include "grid/GridInputHelpers.h"
#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"

#include <algorithm>

namespace
{
// A tracking line is drawn by inverting the pixels under it, so drawing it
// again takes it away.
void InvertLine(CVDRGridCtrl* pGrid, const CRect& rect)
{
    if (pGrid->GetSafeHwnd() == nullptr || rect.IsRectEmpty())
        return;
    CGetDCScope hdc(pGrid->GetSafeHwnd());
    ::InvertRect(hdc, rect);
}
} // namespace

void CVDRGridCtrl::TrackColumnResize(int x)
{
    // Stretch mode gives the width to the columns on the right, which the
    // lines show better than a layout at every move.
    const BOOL bLive = m_bLiveColumnResize && !m_Columns.IsStretchMode();
    if (!bLive)
        InvertLine(this, m_rectResizeTrack);

    if (x < 0)
    {
        const BOOL bWasTracking = !m_rectResizeTrack.IsRectEmpty();
        m_rectResizeTrack.SetRectEmpty();
        InvertLine(this, m_rectResizeEdge);
        m_rectResizeEdge.SetRectEmpty();
        // The moves placed only the rows in view; every row gets the width
        // now, whether or not the release applies it again.
        if (bLive && bWasTracking)
            RecalcLayout();
        return;
    }

    m_rectResizeTrack.SetRect(x, m_rectList.top, x + 1, m_rectList.bottom);
    CRect rectColumn;
    m_Columns.GetColumnRect(m_nResizedColumn, rectColumn);
    const int x0 = rectColumn.left;

    if (bLive)
    {
        int nWidth = x - x0;
        if (m_Columns.GetColumnDisplayPos(m_nResizedColumn) == 0)
            nWidth -= GetGroupIndent() + GetExtraIndent();
        ApplyColumnWidth(m_nResizedColumn, std::max(nWidth, m_nRowHeight));
        {
            CValueScope<BOOL> inView(m_bLayoutRowsInViewOnly, TRUE);
            RecalcLayout();
        }
        if (CVDRGridRow* pRow = m_bVirtualMode ? GetRow(m_idCur.m_nRow) : GetCurrentRow())
        {
            pRow->UpdateItemButtons();
            pRow->Redraw();
        }
        return;
    }

    const CRect rectEdge(x0, m_rectList.top, x0 + 1, m_rectList.bottom);
    if (rectEdge != m_rectResizeEdge)
    {
        InvertLine(this, m_rectResizeEdge);
        m_rectResizeEdge = rectEdge;
        InvertLine(this, m_rectResizeEdge);
    }
    InvertLine(this, m_rectResizeTrack);
}

void CVDRGridCtrl::BeginColumnResize(int nColumn)
{
    SetCapture();
    m_nResizedColumn = nColumn;
    CRect rect;
    m_Columns.GetColumnRect(nColumn, rect);
    TrackColumnResize(rect.right);
    m_bResizingColumn = TRUE;
}

void CVDRGridCtrl::EndColumnResize()
{
    TrackColumnResize(-1);
    m_bResizingColumn = FALSE;
    ReleaseCaptureOf(this);
}

BOOL CVDRGridCtrl::ApplyColumnWidth(int nColumn, int nWidth)
{
    if (!m_Columns.ClampColumnWidth(nColumn, nWidth))
        return FALSE;
    const BOOL bSet = m_Columns.SetColumnWidth(nColumn, nWidth);
    OnLayoutChanged();
    return bSet;
}

BOOL CVDRGridCtrl::RepositionRowsInView(int nVertPosBefore)
{
    // Rows added or deleted since the last pass, or a vertical offset that
    // moved (a horizontal bar appeared at the bottom of the list), need the
    // whole pass; so does virtual mode, whose cached rows are few anyway.
    if (m_bVirtualMode || m_nVertScrollPos != nVertPosBefore || !m_Layout.IsClean() || m_Layout.GetPlacedCount() == 0)
        return FALSE;
    m_Layout.PrepareColumns(this);
    m_nFirstVisibleRow = m_Layout.FindFirstVisible(this);
    if (m_nFirstVisibleRow < 0)
        return TRUE;
    const int nNextId = m_nRowCounter;
    for (int i = m_nFirstVisibleRow; i < m_Layout.GetPlacedCount(); i++)
    {
        CVDRGridRow* pRow = m_Layout.GetDisplay()[static_cast<size_t>(i)].pRow;
        if (pRow == nullptr)
            continue;
        const CRect rect = pRow->GetRect();
        if (rect.IsRectNull())
            continue;
        if (rect.top > m_rectList.bottom)
            break;
        // Placed again where it is, under the id it has.
        SetNextRowId(pRow->GetId());
        int y = rect.top;
        pRow->Reposition(y);
    }
    m_nRowCounter = nNextId;
    return TRUE;
}
