// The selected flags of the rows and cells of a range: set by the selection
// (CVDRGridSelection) for its ranges and by the grid for a row that enters
// the cache; and the rectangles of a range that the focus handlers repaint.
#include "grid/GridSelectionApply.h"

#include "grid/GridDisplayRows.h"
#include "grid/GridRanges.h"

#include <algorithm>
#include <utility>

namespace
{
// The strip of a value row's extra indent and hierarchy indent.
CRect IndentStrip(CVDRGridCtrl* pGrid, CVDRGridRow* pRow, const CRect& rectRow, int nExtraIndent)
{
    const CVDRGridColumnsInfo& columns = std::as_const(*pGrid).GetColumnsInfo();
    const BOOL bPlainSort = pGrid->IsSorted() && columns.GetGroupColumnCount() == 0;
    const int nLevel = bPlainSort ? 0 : pRow->GetHierarchyLevel() * pGrid->GetValueRowHeight();
    const BOOL bFrozenScroll = pGrid->GetHorzScrollPos() > 0 && columns.GetFrozenColumns() > 0;
    const int nBase = bFrozenScroll ? pGrid->GetListRect().left : rectRow.left;
    return CRect(rectRow.left, rectRow.top, nBase + nExtraIndent + nLevel, rectRow.bottom);
}

// Sets the flags of one range row by row. Rows out of view only get their
// flags: a million rows are invalidated as one rectangle of what is in view
// (an InvalidateRect per row would cost more than the flags themselves), and
// button rectangles are computed only where a button can be seen. For a
// range kept per column (pWhole) the rows keep their flags and only the
// rows in view are visited: repainted, and given buttons where their cells
// are selected, each such row noted in pWhole.
class CRangeApplier
{
public:
    CRangeApplier(CVDRGridCtrl* pGrid, const CVDRGridRange& normalized, BOOL bSelect, BOOL bRedraw,
                  CVDRGridWholeColumns* pWhole = nullptr)
        : m_pGrid(pGrid), m_bSelect(bSelect), m_bRedraw(bRedraw), m_bFlags(pWhole == nullptr), m_pWhole(pWhole),
          m_columns(CoveredColumns(VisibleColumnOrder(pGrid), normalized.m_nLeft, normalized.m_nRight)),
          m_bWindow(pGrid->GetSafeHwnd() != nullptr)
    {
        if (!m_bWindow)
            return;
        m_bRowHeaderCell = pGrid->IsRowHeaderShown() && !pGrid->AreRowNumbersShown();
        m_nExtraIndent = pGrid->GetExtraIndent();
        if (pGrid->IsVirtualMode() || pGrid->GetFirstVisibleRow() < 0)
            return;
        // The display rows in view: from the first visible one to the first
        // that starts below the list.
        m_nFirstInView = pGrid->GetFirstVisibleRow();
        CVDRGridDisplayWalk rows(pGrid);
        for (int i = m_nFirstInView; i < rows.GetCount(); i++)
        {
            CVDRGridRow* pRow = rows.GetAt(i);
            const CRect rect = pRow != nullptr ? pRow->GetRect() : CRect();
            if (!rect.IsRectNull() && rect.top > pGrid->GetListRect().bottom)
                break;
            m_nLastInView = i;
        }
    }

    ~CRangeApplier()
    {
        if (m_bWindow && !m_rectDirty.IsRectEmpty())
            m_pGrid->InvalidateRect(m_rectDirty, TRUE);
    }

    CRangeApplier(const CRangeApplier&) = delete;
    CRangeApplier& operator=(const CRangeApplier&) = delete;

    // The first column the range covers; -1 when none.
    int FirstColumn() const { return m_columns.empty() ? -1 : m_columns.front(); }
    // The display rows in view: from the first to the last; empty (first
    // above last) without a window, in virtual mode and before a layout.
    int FirstInView() const { return m_nFirstInView; }
    int LastInView() const { return m_nLastInView; }

    void Row(CVDRGridRow* pRow, int nIndex)
    {
        const CRect rectRow = InView(pRow, nIndex) ? pRow->GetRect() : CRect();
        const BOOL bShown = !rectRow.IsRectNull();
        for (int nColumn : m_columns)
        {
            CVDRGridItem* pItem = pRow->GetItem(nColumn);
            if (pItem == nullptr)
                continue;
            if (m_bFlags)
                pItem->SetSelected(m_bSelect);
            if (bShown)
            {
                if (m_bRedraw)
                    UnionNormalizedRect(pItem->GetButtonRect(), m_rectDirty);
                // A cell may stay selected under a range kept per column.
                if (!pItem->IsSelected())
                    pItem->SetButtonRect(CRect());
                else if (pItem->HasButton())
                {
                    pItem->CalcButtonRect();
                    if (m_pWhole != nullptr)
                        m_pWhole->NoteButtonRow(nIndex);
                }
            }
            else if (!m_bSelect && pItem->HasExtra())
                pItem->SetButtonRect(CRect());
        }
        if (m_bFlags)
            pRow->SetSelectedFlag(m_bSelect);
        if (bShown)
            AddRowAreas(pRow, rectRow);
    }

private:
    BOOL InView(CVDRGridRow* pRow, int nIndex) const
    {
        if (!m_bWindow)
            return FALSE;
        if (m_pGrid->IsVirtualMode())
        {
            const CRect rect = pRow->GetRect();
            return !rect.IsRectNull() && rect.bottom >= m_pGrid->GetListRect().top &&
                   rect.top <= m_pGrid->GetListRect().bottom;
        }
        return nIndex >= m_nFirstInView && nIndex <= m_nLastInView;
    }

    void AddRowAreas(CVDRGridRow* pRow, const CRect& rectRow)
    {
        CVDRGridCtrl* pGrid = m_pGrid;
        if (m_bRedraw)
        {
            CRect rect = rectRow;
            rect.InflateRect(1, 1); // the cells' frames reach one pixel out
            UnionNormalizedRect(rect, m_rectDirty);
        }
        // The row marker shows the selection whatever bRedraw says.
        if (!pGrid->IsRowMarkerOn())
            return;
        if (m_bRowHeaderCell)
        {
            UnionNormalizedRect(
                CRect(pGrid->GetRowHeaderRect().left, rectRow.top, pGrid->GetRowHeaderRect().right, rectRow.bottom),
                m_rectDirty);
        }
        else if (!pRow->IsGroup() && m_nExtraIndent > 0)
        {
            UnionNormalizedRect(IndentStrip(pGrid, pRow, rectRow, m_nExtraIndent), m_rectDirty);
        }
    }

private:
    CVDRGridCtrl* m_pGrid;
    BOOL m_bSelect;
    BOOL m_bRedraw;
    BOOL m_bFlags;
    CVDRGridWholeColumns* m_pWhole;
    std::vector<int> m_columns;
    BOOL m_bWindow;
    BOOL m_bRowHeaderCell = FALSE;
    int m_nExtraIndent = 0;
    int m_nFirstInView = 0;
    int m_nLastInView = -1;
    CRect m_rectDirty;
};
} // namespace

std::vector<int> VisibleColumnOrder(const CVDRGridCtrl* pGrid)
{
    std::vector<int> order(static_cast<size_t>(std::max(0, pGrid->GetColumnsInfo().GetColumnCount())));
    const int nWritten = order.empty() ? 0 : pGrid->GetColumnsInfo().GetVisibleColumnsInOrder(-1, order.data());
    order.resize(static_cast<size_t>(nWritten));
    return order;
}

namespace
{
// Calls fn(row, display index) for the display rows nFirstRow to nLastRow
// that exist, in display order.
template <class Fn>
void WalkDisplayRows(CVDRGridCtrl* pGrid, int nFirstRow, int nLastRow, int nColumn, Fn fn)
{
    if (pGrid->IsVirtualMode())
    {
        // Only the rows the page cache holds exist.
        for (POSITION posPage = pGrid->GetRowCache().m_lstPages.GetHeadPosition(); posPage != nullptr;)
        {
            const CVDRGridCachePageInfo& page = pGrid->GetRowCache().m_lstPages.GetNext(posPage);
            for (INT_PTR i = 0; page.m_pRows != nullptr && i < page.m_pRows->GetSize(); i++)
            {
                const int nIndex = page.m_nFirstRow + static_cast<int>(i);
                CVDRGridRow* pRow = page.m_pRows->GetAt(i);
                if (pRow != nullptr && nIndex >= nFirstRow && nIndex <= nLastRow)
                    fn(pRow, nIndex);
            }
        }
        return;
    }
    CVDRGridDisplayWalk rows(pGrid);
    const int nFirst = std::max(nFirstRow, 0);
    const int nLast = std::min(nLastRow, rows.GetCount() - 1);
    if (!pGrid->GetLayoutState().MatchesDisplayList(pGrid))
    {
        for (int i = nFirst; i <= nLast; i++)
        {
            if (CVDRGridRow* pRow = rows.GetAt(i))
                fn(pRow, i);
        }
        return;
    }
    // The rows, their cell arrays and their cells lie all over the heap: each
    // is fetched a few rows before it is needed, so that the memory works on
    // several rows at once instead of waiting for one after the other.
    const CVDRGridDisplayEntry* pEntries = pGrid->GetLayoutState().GetDisplay().data();
    const int kAhead = 8; // rows between the stages: row, cell array, cell
    for (int i = nFirst; i <= nLast; i++)
    {
        if (i + 3 * kAhead <= nLast)
        {
            // A row spans two cache lines: its cell array at the start, its
            // state bits (the selected flag) at the end.
            const char* pAhead = reinterpret_cast<const char*>(pEntries[i + 3 * kAhead].pRow);
            __builtin_prefetch(pAhead);
            __builtin_prefetch(pAhead + sizeof(CVDRGridRow) - 1, 1);
        }
        if (i + 2 * kAhead <= nLast && pEntries[i + 2 * kAhead].pRow != nullptr)
            pEntries[i + 2 * kAhead].pRow->PrefetchItems();
        if (i + kAhead <= nLast && pEntries[i + kAhead].pRow != nullptr)
            __builtin_prefetch(pEntries[i + kAhead].pRow->GetItem(nColumn));
        if (CVDRGridRow* pRow = pEntries[i].pRow)
            fn(pRow, i);
    }
}
} // namespace

void ApplyRangeToRows(CVDRGridCtrl* pGrid, const CVDRGridRange& normalized, int nFirstRow, int nLastRow, BOOL bSelect,
                      BOOL bRedraw)
{
    CRangeApplier applier(pGrid, normalized, bSelect, bRedraw);
    WalkDisplayRows(pGrid, nFirstRow, nLastRow, applier.FirstColumn(),
                    [&](CVDRGridRow* pRow, int nIndex) { applier.Row(pRow, nIndex); });
}

void ReplaceRangeFlags(CVDRGridCtrl* pGrid, const CVDRGridRange& oldNormalized, const CVDRGridRange& newNormalized,
                       BOOL bRedraw)
{
    CRangeApplier off(pGrid, oldNormalized, FALSE, bRedraw);
    CRangeApplier on(pGrid, newNormalized, TRUE, bRedraw);
    // Apart, each range walks its own rows: Ctrl+End from the first row
    // passes none of the million rows between.
    if (oldNormalized.m_nBottom < newNormalized.m_nTop || newNormalized.m_nBottom < oldNormalized.m_nTop)
    {
        WalkDisplayRows(pGrid, oldNormalized.m_nTop, oldNormalized.m_nBottom, off.FirstColumn(),
                        [&](CVDRGridRow* pRow, int nIndex) { off.Row(pRow, nIndex); });
        WalkDisplayRows(pGrid, newNormalized.m_nTop, newNormalized.m_nBottom, on.FirstColumn(),
                        [&](CVDRGridRow* pRow, int nIndex) { on.Row(pRow, nIndex); });
        return;
    }
    auto inRows = [](const CVDRGridRange& range, int nIndex)
    { return nIndex >= range.m_nTop && nIndex <= range.m_nBottom; };
    WalkDisplayRows(pGrid, std::min(oldNormalized.m_nTop, newNormalized.m_nTop),
                    std::max(oldNormalized.m_nBottom, newNormalized.m_nBottom), off.FirstColumn(),
                    [&](CVDRGridRow* pRow, int nIndex)
                    {
                        if (inRows(oldNormalized, nIndex))
                            off.Row(pRow, nIndex);
                        if (inRows(newNormalized, nIndex))
                            on.Row(pRow, nIndex);
                    });
}

void RefreshRowsInView(CVDRGridCtrl* pGrid, CVDRGridWholeColumns& whole, const CVDRGridRange& normalized, BOOL bRedraw)
{
    CRangeApplier applier(pGrid, normalized, TRUE, bRedraw, &whole);
    WalkDisplayRows(pGrid, std::max(normalized.m_nTop, applier.FirstInView()),
                    std::min(normalized.m_nBottom, applier.LastInView()), applier.FirstColumn(),
                    [&](CVDRGridRow* pRow, int nIndex) { applier.Row(pRow, nIndex); });
}

void EmptyButtonsLeftBehind(CVDRGridCtrl* pGrid, CVDRGridWholeColumns& whole)
{
    for (int nRow : whole.GetButtonRows())
    {
        CVDRGridRow* pRow = pGrid->GetRow(nRow);
        for (int i = 0; pRow != nullptr && i < pRow->GetItemCount(); i++)
        {
            CVDRGridItem* pItem = pRow->GetItem(i);
            if (pItem != nullptr && !pItem->GetButtonRect().IsRectEmpty() && !pItem->IsSelected())
                pItem->SetButtonRect(CRect());
        }
    }
    if (whole.IsEmpty())
        whole.ForgetButtonRows();
}

// ---------------------------------------------------------------------------
// CVDRGridSelection: the flags of its ranges

void CVDRGridSelection::SetFlags(CVDRGridSelChange& change)
{
    const BOOL bRedraw = change.bRedraw;
    if (change.bApplyAll)
    {
        for (const CVDRGridRange* pRange : m_lstSel)
            SelectRange(*pRange, TRUE, bRedraw);
        m_nAppliedPass = m_grid.GetLayoutState().GetPassCount();
        m_arrAppliedOrder = std::move(change.order);
        return;
    }
    if (change.cleared)
    {
        for (const CVDRGridRange* pRange : m_lstSel)
        {
            if (pRange != change.pChanged)
                RestoreOverlap(*pRange, *change.cleared, change.bClearedPerColumn, bRedraw);
        }
    }
    const CVDRGridRange* pChanged = change.pChanged;
    if (change.replaced && pChanged != nullptr && IsRangeApplicable(*pChanged) && !SpansEveryRow(*pChanged))
    {
        m_grid.NotifySelectionChanging(*pChanged, TRUE);
        ReplaceRangeFlags(&m_grid, NormalizeRange(*change.replaced), NormalizeRange(*pChanged), bRedraw);
        m_grid.NotifySelectionChanged(*pChanged, TRUE);
        return;
    }
    if (change.replaced)
    {
        const CVDRGridRange gone = NormalizeRange(*change.replaced);
        ApplyRangeToRows(&m_grid, gone, gone.m_nTop, gone.m_nBottom, FALSE, bRedraw);
    }
    if (pChanged != nullptr)
        SelectRange(*pChanged, TRUE, bRedraw);
}

void CVDRGridSelection::SelectRange(const CVDRGridRange& range, BOOL bSelect, BOOL bRedraw)
{
    m_grid.NotifySelectionChanging(range, bSelect);
    // A range over every row is kept per column: its million rows keep their
    // flags, and only the rows in view are repainted. It is taken back the
    // way it was given, but after a change to virtual mode the rows that
    // enter the cache take its flags one by one, and lose them so.
    const BOOL bHeld = m_WholeColumns.Holds(&range);
    const BOOL bPerColumn = bSelect ? SpansEveryRow(range) : bHeld && !m_grid.IsVirtualMode();
    if (bHeld && (!bSelect || !bPerColumn))
        m_WholeColumns.Remove(&range);
    if (bPerColumn)
    {
        if (bSelect)
            m_WholeColumns.Add(&range, m_grid.GetRowCount() - 1);
        RefreshRowsInView(&m_grid, m_WholeColumns, NormalizeRange(range), bRedraw);
        if (!bSelect)
            EmptyButtonsLeftBehind(&m_grid, m_WholeColumns);
    }
    else if (IsRangeApplicable(range))
    {
        const CVDRGridRange normalized = NormalizeRange(range);
        ApplyRangeToRows(&m_grid, normalized, normalized.m_nTop, normalized.m_nBottom, bSelect, bRedraw);
    }
    m_grid.NotifySelectionChanged(range, bSelect);
}

BOOL CVDRGridSelection::SpansEveryRow(const CVDRGridRange& range) const
{
    if (m_grid.IsVirtualMode() || !IsRangeApplicable(range))
        return FALSE;
    const int nLastRow = m_grid.GetRowCount() - 1;
    const int nHeldLastRow = m_WholeColumns.GetLastRow();
    return nLastRow >= 0 && std::min(range.m_nTop, range.m_nBottom) == 0 &&
           std::max(range.m_nTop, range.m_nBottom) >= nLastRow && (nHeldLastRow < 0 || nHeldLastRow == nLastRow);
}

// Flags kept per column were not cleared, and a range kept per column
// cleared no flags of rows or cells: then the range is only announced again.
void CVDRGridSelection::RestoreOverlap(const CVDRGridRange& range, const CVDRGridRange& cleared, BOOL bClearedPerColumn,
                                       BOOL bRedraw)
{
    if (!IsRangeApplicable(range) || !IsRangeApplicable(cleared))
        return;
    const CVDRGridRange normalized = NormalizeRange(range);
    const CVDRGridRange gone = NormalizeRange(cleared);
    const int nFirst = std::max(normalized.m_nTop, gone.m_nTop);
    const int nLast = std::min(normalized.m_nBottom, gone.m_nBottom);
    if (nFirst > nLast)
        return;
    m_grid.NotifySelectionChanging(range, TRUE);
    if (!bClearedPerColumn && !m_WholeColumns.Holds(&range))
        ApplyRangeToRows(&m_grid, normalized, nFirst, nLast, TRUE, bRedraw);
    m_grid.NotifySelectionChanged(range, TRUE);
}

// ---------------------------------------------------------------------------
// CVDRGridCtrl

void CVDRGridCtrl::SelectRowInRange(CVDRGridRow* pRow, const CVDRGridRange& range, BOOL bSelect, BOOL bRedraw)
{
    if (pRow == nullptr)
        return;
    CRangeApplier applier(this, range, bSelect, bRedraw);
    applier.Row(pRow, pRow->GetId());
}

CRect CVDRGridCtrl::GetRangeRect(const CVDRGridRange& range)
{
    CRect rect;
    AddRowRangeRect(rect, GetRow(range.m_nTop), range);
    AddRowRangeRect(rect, GetRow(range.m_nBottom), range);
    return rect;
}

void CVDRGridCtrl::AddRowRangeRect(CRect& rect, CVDRGridRow* pRow, const CVDRGridRange& range)
{
    if (pRow == nullptr)
        return;
    if (pRow->IsGroup())
    {
        UnionNormalizedRect(pRow->GetRect(), rect);
        return;
    }
    for (int nColumn : {range.m_nLeft, range.m_nRight})
    {
        if (CVDRGridItem* pItem = pRow->GetItem(nColumn))
        {
            UnionNormalizedRect(pItem->GetRect(), rect);
            UnionNormalizedRect(pItem->GetButtonRect(), rect);
        }
    }
    const int nExtraIndent = GetExtraIndent();
    if (m_bShowRowMarker && nExtraIndent > 0)
    {
        const CRect rectRow = pRow->GetRect();
        UnionNormalizedRect(IndentStrip(this, pRow, rectRow, nExtraIndent), rect);
    }
}
