// CVDRGridRow: the row's share of the grid's layout. A positioning pass
// stores the row's rectangle; a scroll step moves the grid's offset, not the
// row; the cells' rectangles are derived from the row's and the column
// offsets of the pass. Hit testing, expanding and redrawing read them.
#include "grid/VDRGridCtrl.h"

#include <vector>
#include <utility>

namespace
{
struct CRowMetrics
{
    int nHorzOffset;
    int nRowHeight;
    int nGroupRowHeight;
    CRect rectList;
};

CRowMetrics GetMetrics(const CVDRGridCtrl* pGrid)
{
    if (pGrid->IsPrinting())
    {
        const CVDRGridPrintState& print = pGrid->GetPrintState();
        return {print.m_nHorzOffset, print.m_nRowHeight, print.m_nGroupRowHeight, print.m_rectList};
    }
    return {pGrid->GetHorzScrollPos(), pGrid->GetValueRowHeight(), pGrid->GetGroupRowHeight(), pGrid->GetListRect()};
}
} // namespace

// The stored rectangle with the offset scrolled since; a hidden row's cells
// keep the place of the last pass that showed the row.
static CRect StoredRect(const CVDRGridCtrl* pGrid, const CRect& rect, BOOL bPrintRect)
{
    // Reposition stores a screen rectangle minus the shift of its pass, so adding the current
    // shift gives the rectangle moved by every scroll since. For a row placed at top 120 during a
    // pass at shift (0, 10), the stored top is 110; at shift (0, -30) it reads 80. A null
    // rectangle, a print rectangle or a missing grid reads as stored.
    if (rect.IsRectNull() || pGrid == nullptr || bPrintRect)
        return rect;
    CRect rectShifted = rect;
    rectShifted.OffsetRect(pGrid->GetLayoutState().GetShift());
    return rectShifted;
}

CRect CVDRGridRow::GetRect() const
{
    // A hidden row reads as an empty rectangle, which HitTest and Redraw then skip.
    return m_bHidden ? CRect() : StoredRect(m_pGrid, m_rect, m_bPrintRect);
}

CRect CVDRGridRow::GetItemRect(int nColumn) const
{
    CVDRGridItem* pItem = GetItem(nColumn);
    if (pItem == nullptr || m_pGrid == nullptr)
        return CRect();
    const CRect rectRow = StoredRect(m_pGrid, m_rect, m_bPrintRect);
    if (rectRow.IsRectNull())
        return CRect();
    const CVDRGridLayoutState& layout = m_pGrid->PrepareColumnOffsets();
    const CRowMetrics metrics = GetMetrics(m_pGrid);
    // The cell's rectangle comes from the row's, the column offsets that PrepareColumnOffsets
    // gives and the indent of the row's level.
    CRect rect = layout.ItemRect(m_pGrid, this, rectRow, nColumn, GetLevelIndent(metrics.nRowHeight));
    if (rect.IsRectNull())
        return rect;
    // The hook is given the cell's rectangle before it is returned; the const_cast lets this const
    // method call it.
    const_cast<CVDRGridRow*>(this)->OnItemRectCalculated(rect, pItem);
    return rect;
}

void CVDRGridRow::Reposition(int& y)
{
    CVDRGridCtrl* pGrid = m_pGrid;
    if (pGrid == nullptr)
        return;
    const BOOL bPrinting = pGrid->IsPrinting();
    m_nId = pGrid->TakeNextRowId();

    // Read before anything changes, for OnScrolled at the end.
    const CRect rectOld = GetRect();
    // Cells that hold a merge record learn their previous rectangle.
    std::vector<CRect> arrOldMerged;
    // Read before m_rect changes, since GetItemRect derives each cell's rectangle from it.
    if (m_bHasMergedItems)
    {
        arrOldMerged.resize(static_cast<size_t>(GetItemCount()));
        for (int i = 0; i < GetItemCount(); i++)
            arrOldMerged[static_cast<size_t>(i)] = GetItemRect(i);
    }

    // In plain sort mode the grid's filter decides; otherwise the row's own IsVisible does.
    const BOOL bVisible = IsPlainSortMode() ? !pGrid->IsRowFilteredOut(this) : IsVisible();
    if (!bVisible)
        m_bHidden = 1;
    else
    {
        const CVDRGridLayoutState& layout = pGrid->PrepareColumnOffsets();
        const CRowMetrics metrics = GetMetrics(pGrid);
        // The row starts left of the list by the horizontal offset: list left 10 and offset 30
        // give -20.
        const int nLeft = metrics.rectList.left - metrics.nHorzOffset;
        CRect rect(nLeft, y, nLeft + layout.GetTotalWidth(),
                   y + (m_bGroup ? metrics.nGroupRowHeight : metrics.nRowHeight));
        OnRowRectCalculated(rect);
        m_rect = rect;
        m_bHidden = 0;
        // A print rectangle is stored as is; a screen rectangle has the current shift taken off,
        // so it reads unchanged until the grid's offset next moves.
        m_bPrintRect = bPrinting ? 1 : 0;
        if (!bPrinting)
            m_rect.OffsetRect(-layout.GetShift().x, -layout.GetShift().y);
        y += rect.Height();
    }

    if (m_bHasButtonRects)
    {
        // The flag goes with the button rectangles, so UpdateItemButtons does nothing until
        // something sets it again.
        m_bHasButtonRects = 0;
        for (int i = 0; i < GetItemCount(); i++)
        {
            if (CVDRGridItem* pItem = m_arrItems[i]; pItem != nullptr && pItem->HasExtra())
                pItem->SetButtonRect(CRect());
        }
    }
    if (m_bHasMergedItems)
    {
        for (int i = 0; i < GetItemCount(); i++)
        {
            // Each merged cell is given the rectangle it had before this pass.
            if (CVDRGridItem* pItem = m_arrItems[i]; pItem != nullptr && pItem->GetMergedRange() != nullptr)
                pItem->AdjustMergedRect(arrOldMerged[static_cast<size_t>(i)]);
        }
    }
    // The owner hears of the rectangle from before the pass, null when the row was hidden.
    OnScrolled(rectOld);
}

void CVDRGridRow::Shift(int dx, int dy)
{
    // The grid has moved its offset already: every rectangle read now is the
    // moved one. What is left is the work that depends on the cells.
    CVDRGridCtrl* pGrid = m_pGrid;
    if (pGrid == nullptr)
        return;
    const CRect rectNow = GetRect();
    const BOOL bWindow = pGrid->GetSafeHwnd() != nullptr;
    // A frozen step is a horizontal-only step while some columns are frozen.
    const BOOL bFrozenStep = std::as_const(*pGrid).GetColumnsInfo().GetFrozenColumns() > 0 && dy == 0;
    if (bFrozenStep || m_bHasMergedItems)
    {
        for (int i = 0; i < GetItemCount(); i++)
        {
            CVDRGridItem* pItem = m_arrItems[i];
            if (pItem == nullptr)
                continue;
            CRect rect = pItem->GetRect();
            if (rect.IsRectEmpty())
                continue;
            if (bFrozenStep && std::as_const(*pGrid).GetColumnsInfo().IsColumnFrozen(i))
            {
                rect.right += 2;
                if (bWindow)
                    pGrid->InvalidateRect(rect, TRUE);
            }
            else if (pItem->GetMergedRange() != nullptr)
            {
                // The rectangle before the step is the present one moved back: with dy 20, a top
                // of 100 gives 80.
                rect.OffsetRect(-dx, -dy);
                pItem->AdjustMergedRect(rect);
            }
        }
    }
    // A group row in a frozen step is also repainted from its left edge to the list's left plus
    // the frozen width.
    if (m_bGroup && bFrozenStep && bWindow && !rectNow.IsRectNull())
    {
        CRect rect(rectNow.left, rectNow.top,
                   pGrid->GetListRect().left + std::as_const(*pGrid).GetColumnsInfo().GetFrozenWidth(), rectNow.bottom);
        pGrid->InvalidateRect(rect, TRUE);
    }
    // A hidden row reports nothing; OnScrolled gets the rectangle before the step, rebuilt the
    // same way.
    if (!rectNow.IsRectNull())
    {
        CRect rectOld = rectNow;
        rectOld.OffsetRect(-dx, -dy);
        OnScrolled(rectOld);
    }
}

void CVDRGridRow::UpdateItemButtons()
{
    if (!m_bHasButtonRects || m_pGrid == nullptr)
        return;
    for (int i = 0; i < GetItemCount(); i++)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        // Only cells that have a button and already a non-empty button rectangle are recalculated;
        // repainting needs a window.
        if (pItem == nullptr || pItem->GetButtonRect().IsRectEmpty() || !pItem->HasButton())
            continue;
        pItem->CalcButtonRect();
        if (m_pGrid->GetSafeHwnd() != nullptr)
            m_pGrid->InvalidateRect(pItem->GetButtonRect(), TRUE);
    }
}

CVDRGridRow* CVDRGridRow::HitTest(CPoint pt, int& nColumn, CVDRGridItem*& pItem, VDRGridHitZone* pZone)
{
    const CRect rect = GetRect();
    if (!rect.PtInRect(pt))
        return nullptr;
    const int nRowHeight = m_pGrid != nullptr ? m_pGrid->GetValueRowHeight() : 0;
    const int dx = GetLevelIndent(nRowHeight);
    // The expand box starts after the level indent and is one value row wide, cut at the row's
    // right: left 0, indent 32 and height 20 give x 32 to 52.
    const CRect rectExpand(rect.left + dx, rect.top, std::min(rect.left + dx + nRowHeight, rect.right), rect.bottom);

    VDRGridHitZone nZone = VDRGRID_ZONE_ROW;
    nColumn = -1;
    pItem = nullptr;
    // Only a group row outside plain sort mode has an expand box; a point in it is not looked up
    // among the cells.
    if (m_bGroup && !IsPlainSortMode() && rectExpand.PtInRect(pt))
        nZone = VDRGRID_ZONE_EXPAND_BOX;
    else if (HasValueItems())
    {
        // The first cell in column index order whose HitTest answers wins; with none the zone
        // stays the row and nColumn -1.
        for (int i = 0; i < GetItemCount(); i++)
        {
            CVDRGridItem* pCell = m_arrItems[i];
            if (pCell != nullptr && pCell->HitTest(pt) != nullptr)
            {
                nZone = VDRGRID_ZONE_CELL;
                nColumn = i;
                pItem = pCell;
                break;
            }
        }
    }
    if (pZone != nullptr)
        *pZone = nZone;
    return this;
}

void CVDRGridRow::Expand(BOOL bExpand)
{
    const unsigned bNew = bExpand ? 1 : 0;
    if (bNew == m_bExpanded || !HasSubRows())
        return;
    CWaitCursor wait;
    // OnExpand runs while m_bExpanded still holds the old state.
    OnExpand(bExpand);
    m_bExpanded = bNew;
    CVDRGridCtrl* pGrid = m_pGrid;
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    // After the layout is recalculated, GetRect gives the row's new top; everything from there to
    // the list bottom is repainted at once, since the rows below have moved.
    pGrid->RecalcLayoutKeepingOrder();
    const CRect rect(pGrid->GetListRect().left, GetRect().top, pGrid->GetListRect().right, pGrid->GetListRect().bottom);
    pGrid->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVDRGridRow::Redraw()
{
    CVDRGridCtrl* pGrid = m_pGrid;
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    const CRect rect = GetRect();
    if (!rect.IsRectEmpty())
        pGrid->InvalidateRect(rect, TRUE);
    // Only the direct sub-rows are invalidated, not theirs; hidden ones read empty and are
    // skipped.
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pChild = m_lstSubRows.GetNext(pos);
        const CRect rectChild = pChild != nullptr ? pChild->GetRect() : CRect();
        if (!rectChild.IsRectEmpty())
            pGrid->InvalidateRect(rectChild, TRUE);
    }
    if (!pGrid->IsImmediateUpdateOff())
        pGrid->UpdateWindow();
}
