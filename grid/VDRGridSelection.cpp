// CVDRGridSelection: the current cell, the anchor and the ranges, changed as
// the flags of SelectCells ask, and the pointers to their rows and cells.
// The selected flags of the rows and cells are in GridSelectionApply.cpp.
#include "grid/VDRGridSelection.h"

#include "grid/GridSelectionApply.h"
#include "grid/VDRGridCtrl.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
// Whether a range contains a reference; a whole row must have both its
// first and its last visible cell in the range.
BOOL RangeContains(const CVDRGridRange& range, const CVDRGridItemRef& id, int nFirstColumn, int nLastColumn)
{
    // A row reference is tested by the cells at the first and last visible column: with columns 0
    // to 7, row 4 is in a range only if (4, 0) and (4, 7) both are.
    if (id.IsRow())
        return range.Contains(CVDRGridItemRef(id.m_nRow, nFirstColumn)) &&
               range.Contains(CVDRGridItemRef(id.m_nRow, nLastColumn));
    return range.Contains(id);
}

bool SameRange(const CVDRGridRange& a, const CVDRGridRange& b)
{
    // Compares the four bounds, so two ranges at different addresses can match.
    return a.m_nLeft == b.m_nLeft && a.m_nTop == b.m_nTop && a.m_nRight == b.m_nRight && a.m_nBottom == b.m_nBottom;
}
} // namespace

CVDRGridSelection::CVDRGridSelection(CVDRGridCtrl& grid) : m_grid(grid) {}

CVDRGridSelection::~CVDRGridSelection()
{
    FreeRanges();
}

BOOL CVDRGridSelection::IsMadeAsColumns(const CVDRGridRange* pRange) const
{
    // A range is found by address only; a copy with the same bounds is not.
    return std::find(m_arrColumnRanges.begin(), m_arrColumnRanges.end(), pRange) != m_arrColumnRanges.end();
}

// ---------------------------------------------------------------------------
// The steps of SelectCells

BOOL CVDRGridSelection::IgnoresCall(const CVDRGridSelChange& change) const
{
    // A call with no flags is never ignored. At the anchor, GSEL_NEW alone (0x080) is ignored,
    // while GSEL_CLICK | GSEL_NEW (0x0A0) acts.
    return change.id == m_idAnchor && change.dwFlags != 0 && (change.dwFlags & GSEL_ACTS_AT_ANCHOR) == 0;
}

void CVDRGridSelection::MeasureGrid(CVDRGridSelChange& change)
{
    change.nFirstColumn = std::as_const(m_grid).GetColumnsInfo().GetFirstVisibleColumn();
    change.nLastColumn = std::as_const(m_grid).GetColumnsInfo().GetLastVisibleColumn();
    change.nLastRow = m_grid.GetRowCount() - 1;
    // With no visible column or no row the flags become 0, and ChangeRanges then clears the
    // selection because a bound is below 0.
    if (change.nLastColumn < 0 || change.nLastRow < 0)
        change.dwFlags = 0;

    // The flags stay what applying every range gives as long as the rows
    // keep their ids and the columns their order; then only the range that
    // changed and what clearing took from the other ranges are set.
    change.order = VisibleColumnOrder(&m_grid);
    m_WholeColumns.SetOrder(change.order);
    // Every range sets its flags again in virtual mode, after another layout pass, or when the
    // visible columns' order differs from the one last applied.
    change.bApplyAll = m_grid.IsVirtualMode() || m_nAppliedPass != m_grid.GetLayoutState().GetPassCount() ||
                       change.order != m_arrAppliedOrder;
}

BOOL CVDRGridSelection::ChangeRanges(CVDRGridSelChange& change)
{
    // GSEL_ALL wins over every other flag; a null reference or an empty grid clears;
    // GSEL_MOVE_CURRENT only moves the current cell; only then are ranges made or extended.
    if ((change.dwFlags & GSEL_ALL) != 0)
        SelectEverything(change);
    else if (change.id.IsNull() || change.nLastColumn < 0 || change.nLastRow < 0)
        Clear(change);
    else if ((change.dwFlags & GSEL_MOVE_CURRENT) != 0)
        MoveCurrent(change);
    else if (!MakeOrExtendRange(change))
        return FALSE;
    SpanWholeRows(change);
    return TRUE;
}

CVDRGridItem* CVDRGridSelection::RefreshPointers(const CVDRGridSelChange& change)
{
    CVDRGridItem* pOldItem = m_pCurItem;
    // In virtual mode no pointer is kept, so the cell that was current is looked up from the
    // reference the call found.
    if (m_grid.IsVirtualMode())
    {
        CVDRGridRow* pRow = change.idOldCur.m_nRow >= 0 ? m_grid.GetRow(change.idOldCur.m_nRow) : nullptr;
        pOldItem = pRow != nullptr ? pRow->GetItem(change.idOldCur.m_nColumn) : nullptr;
        ForgetPointers();
        return pOldItem;
    }
    // Each pointer is found again from its reference; a reference below row 0 or a missing row
    // gives NULL.
    m_pCurRow = m_idCur.m_nRow >= 0 ? m_grid.GetRow(m_idCur.m_nRow) : nullptr;
    m_pCurItem = m_pCurRow != nullptr ? m_pCurRow->GetItem(m_idCur.m_nColumn) : nullptr;
    m_pLastSelRow = m_idAnchor.m_nRow >= 0 ? m_grid.GetRow(m_idAnchor.m_nRow) : nullptr;
    m_pLastSelItem = m_pLastSelRow != nullptr ? m_pLastSelRow->GetItem(m_idAnchor.m_nColumn) : nullptr;
    return pOldItem;
}

CRect CVDRGridSelection::SetSelectionRect(const CRect& rect)
{
    const CRect rectBefore = m_rectSelection;
    m_rectSelection = rect;
    return rectBefore;
}

// ---------------------------------------------------------------------------
// Besides SelectCells

void CVDRGridSelection::DropCurrentAndAnchor()
{
    m_idCur = CVDRGridItemRef(-1, -1);
    m_idAnchor = CVDRGridItemRef(-1, -1);
}

void CVDRGridSelection::FreeRanges()
{
    // Deleted from the tail; the per-column records and the column marks are emptied after.
    while (!m_lstSel.m_list.IsEmpty())
        delete m_lstSel.m_list.RemoveTail();
    m_WholeColumns.Clear();
    m_arrColumnRanges.clear();
}

void CVDRGridSelection::ForgetPointers()
{
    m_pCurRow = nullptr;
    m_pCurItem = nullptr;
    m_pLastSelRow = nullptr;
    m_pLastSelItem = nullptr;
}

void CVDRGridSelection::ForgetRow(const CVDRGridRow* pRow)
{
    if (m_pCurRow == pRow)
        m_pCurRow = nullptr;
    if (m_pLastSelRow == pRow)
        m_pLastSelRow = nullptr;
}

void CVDRGridSelection::ForgetItem(const CVDRGridItem* pItem)
{
    if (m_pCurItem == pItem)
        m_pCurItem = nullptr;
    if (m_pLastSelItem == pItem)
        m_pLastSelItem = nullptr;
}

// ---------------------------------------------------------------------------
// The range steps

void CVDRGridSelection::SelectEverything(CVDRGridSelChange& change)
{
    // The current cell is set only when there was none; the anchor always moves. The one range
    // runs from row 0 at the first visible column to the last row at the last, and counts as made
    // of whole columns.
    if (m_idCur.IsNull())
        m_idCur = change.id;
    m_idAnchor = change.id;
    DeleteAllRanges();
    m_lstSel.m_list.AddTail(new CVDRGridRange(change.nFirstColumn, 0, change.nLastColumn, change.nLastRow));
    change.pChanged = m_lstSel.GetTail();
    MarkColumnRange(change.pChanged, TRUE);
}

void CVDRGridSelection::Clear(const CVDRGridSelChange& change)
{
    DropCurrentAndAnchor();
    DropAllRanges(change.bRedraw);
}

void CVDRGridSelection::MoveCurrent(const CVDRGridSelChange& change)
{
    // The current cell moves only onto a cell inside some range; the anchor and the ranges stay,
    // and a reference outside every range changes nothing.
    for (const CVDRGridRange* pRange : m_lstSel)
    {
        if (RangeContains(*pRange, change.id, change.nFirstColumn, change.nLastColumn))
        {
            m_idCur = change.id;
            return;
        }
    }
}

BOOL CVDRGridSelection::MakeOrExtendRange(CVDRGridSelChange& change)
{
    CList<CVDRGridRange*, CVDRGridRange*>& ranges = m_lstSel.m_list;
    const DWORD dwFlags = change.dwFlags;
    BOOL bNewRange = TRUE;
    // A step or click acts by GSEL_NEW, GSEL_CONTINUE or GSEL_ADD, checked in that order;
    // otherwise only GSEL_EXTEND extends, and anything else refuses the call.
    if ((dwFlags & (GSEL_STEP | GSEL_CLICK)) != 0)
    {
        // The lone range is replaced without being deselected only when flags are set per change
        // (not bApplyAll), it can be applied, and it is not kept per column.
        if ((dwFlags & GSEL_NEW) != 0 && !change.bApplyAll && ranges.GetCount() == 1 &&
            IsRangeApplicable(*ranges.GetHead()) && !m_WholeColumns.Holds(ranges.GetHead()))
        {
            // The one range goes; its flags are cleared in the walk that
            // sets those of the new range.
            const CVDRGridRange gone = *ranges.GetHead();
            change.replaced = gone;
            m_grid.NotifySelectionChanging(gone, FALSE);
            MarkColumnRange(ranges.GetHead(), FALSE);
            delete ranges.RemoveHead();
            m_grid.NotifySelectionChanged(gone, FALSE);
        }
        else if ((dwFlags & GSEL_NEW) != 0)
            DropAllRanges(change.bRedraw);
        else if ((dwFlags & GSEL_CONTINUE) != 0)
            bNewRange = FALSE;
        else if ((dwFlags & GSEL_ADD) == 0)
            return FALSE;
    }
    else if ((dwFlags & GSEL_EXTEND) != 0)
        bNewRange = FALSE;
    else
        return FALSE;

    const INT_PTR nBefore = ranges.GetCount();
    // Extension records the last range's bounds as they were, and whether they were kept per
    // column, for the flag step to clear.
    if (!bNewRange && nBefore > 0)
    {
        change.cleared = *ranges.GetTail();
        change.bClearedPerColumn = m_WholeColumns.Holds(ranges.GetTail());
    }
    BuildSelectionRange(change, bNewRange);
    // A new range counts as changed only if one was added; a duplicate leaves pChanged NULL.
    if (!bNewRange || ranges.GetCount() > nBefore)
        change.pChanged = ranges.IsEmpty() ? nullptr : ranges.GetTail();
    return TRUE;
}

void CVDRGridSelection::SpanWholeRows(CVDRGridSelChange& change)
{
    // Only the last range is widened to the visible columns, and pChanged points at it only when
    // its left or right moved.
    if (!m_grid.IsWholeRowSelection() || m_lstSel.IsEmpty())
        return;
    CVDRGridRange* pLast = m_lstSel.m_list.GetTail();
    if (pLast->m_nLeft != change.nFirstColumn || pLast->m_nRight != change.nLastColumn)
    {
        pLast->m_nLeft = change.nFirstColumn;
        pLast->m_nRight = change.nLastColumn;
        change.pChanged = pLast;
    }
}

void CVDRGridSelection::WidenToCell(CVDRGridRange& range, CVDRGridItem* pHint, const CVDRGridItemRef& cell) const
{
    // In virtual mode no cell pointer is passed, only the row and column.
    if (m_grid.IsVirtualMode())
        pHint = nullptr;
    CVDRGridRange merged;
    WidenToMergedRange(range, m_grid.GetMergedRangeOf(pHint, cell.m_nRow, cell.m_nColumn, merged));
}

CVDRGridRange CVDRGridSelection::RangeForCurrent(const CVDRGridSelChange& change) const
{
    // Whole rows or whole columns when asked for, or when the current cell
    // is a row or a column.
    const BOOL bRows = (change.dwFlags & GSEL_ROWS) != 0 || m_idCur.IsRow();
    const BOOL bColumns = (change.dwFlags & GSEL_COLUMNS) != 0 || m_idCur.IsColumn();
    return CVDRGridRange(bRows ? change.nFirstColumn : m_idCur.m_nColumn, bColumns ? 0 : m_idCur.m_nRow,
                         bRows ? change.nLastColumn : m_idCur.m_nColumn, bColumns ? change.nLastRow : m_idCur.m_nRow);
}

BOOL CVDRGridSelection::BuildSelectionRange(const CVDRGridSelChange& change, BOOL bNewRange)
{
    const CVDRGridItemRef& id = change.id;
    CList<CVDRGridRange*, CVDRGridRange*>& ranges = m_lstSel.m_list;
    if (bNewRange)
    {
        // The current cell and the anchor move before the duplicate check, so they move even when
        // the range is refused.
        m_idCur = id;
        m_idAnchor = id;
        CVDRGridRange range = RangeForCurrent(change);
        WidenToCell(range, m_grid.GetClickedItem(), id);
        // The check follows the widening, so a click inside a merged block that is already a range
        // adds nothing.
        for (const CVDRGridRange* pRange : m_lstSel)
        {
            if (SameRange(*pRange, range))
                return FALSE;
        }
        ranges.AddTail(new CVDRGridRange(range));
        MarkColumnRange(ranges.GetTail(), (change.dwFlags & GSEL_COLUMNS) != 0 || m_idCur.IsColumn());
        return TRUE;
    }

    // Extension keeps the current cell as the fixed end and moves the anchor; with no range yet,
    // one is first made at the current cell.
    if (m_idCur.IsNull())
        m_idCur = id;
    m_idAnchor = id;
    if (ranges.IsEmpty())
    {
        CVDRGridRange range = RangeForCurrent(change);
        WidenToCell(range, m_pCurItem, m_idCur);
        ranges.AddTail(new CVDRGridRange(range));
    }
    CVDRGridRange& last = *ranges.GetTail();
    // The last range's flags are cleared before its bounds change; the flag step sets the new
    // ones.
    SelectRange(last, FALSE, change.bRedraw);

    const BOOL bRows = (change.dwFlags & GSEL_ROWS) != 0 || m_idCur.IsRow();
    // A column reference also makes the range whole columns; a row reference without whole rows
    // keeps the range's left and right.
    const BOOL bColumns = (change.dwFlags & GSEL_COLUMNS) != 0 || m_idCur.IsColumn() || id.IsColumn();
    MarkColumnRange(&last, bColumns);
    if (bRows)
    {
        last.m_nLeft = change.nFirstColumn;
        last.m_nRight = change.nLastColumn;
    }
    else if (!id.IsRow())
    {
        // Current (row 2, column 1) and reference (row 6, column 4) give left 1, right 4, top 2,
        // bottom 6, whichever end is larger.
        last.m_nLeft = std::min(m_idCur.m_nColumn, id.m_nColumn);
        last.m_nRight = std::max(m_idCur.m_nColumn, id.m_nColumn);
    }
    if (bColumns)
    {
        last.m_nTop = 0;
        last.m_nBottom = change.nLastRow;
    }
    else
    {
        last.m_nTop = std::min(m_idCur.m_nRow, id.m_nRow);
        last.m_nBottom = std::max(m_idCur.m_nRow, id.m_nRow);
    }
    WidenToCell(last, m_pCurItem, m_idCur);
    WidenToCell(last, m_grid.GetClickedItem(), id);
    return TRUE;
}

// Notes whether a range of the selection is one of whole columns.
void CVDRGridSelection::MarkColumnRange(const CVDRGridRange* pRange, BOOL bColumns)
{
    const auto it = std::find(m_arrColumnRanges.begin(), m_arrColumnRanges.end(), pRange);
    if (bColumns && it == m_arrColumnRanges.end())
        m_arrColumnRanges.push_back(pRange);
    else if (!bColumns && it != m_arrColumnRanges.end())
        m_arrColumnRanges.erase(it);
}

// Deselects and deletes every range, the last one first.
void CVDRGridSelection::DropAllRanges(BOOL bRedraw)
{
    CList<CVDRGridRange*, CVDRGridRange*>& ranges = m_lstSel.m_list;
    while (!ranges.IsEmpty())
    {
        // Each range is deselected through SelectRange before it is removed and deleted.
        CVDRGridRange* pRange = ranges.GetTail();
        SelectRange(*pRange, FALSE, bRedraw);
        ranges.RemoveTail();
        delete pRange;
    }
    m_arrColumnRanges.clear();
}

// Deletes every range without deselecting it (everything is selected next).
// What a range kept per column counted goes with it, and the flags that the
// others set are cleared quietly: the range of everything keeps its flags
// per column, and cells left flagged under it would stay selected after it.
void CVDRGridSelection::DeleteAllRanges()
{
    CList<CVDRGridRange*, CVDRGridRange*>& ranges = m_lstSel.m_list;
    while (!ranges.IsEmpty())
    {
        // The unique_ptr deletes each range at the end of its turn. A per-column range leaves
        // m_WholeColumns; any other applicable range has its rows' flags cleared over its
        // normalized bounds.
        const std::unique_ptr<CVDRGridRange> pRange(ranges.RemoveTail());
        if (m_WholeColumns.Holds(pRange.get()))
            m_WholeColumns.Remove(pRange.get());
        else if (IsRangeApplicable(*pRange))
        {
            const CVDRGridRange normalized = NormalizeRange(*pRange);
            ApplyRangeToRows(&m_grid, normalized, normalized.m_nTop, normalized.m_nBottom, FALSE, FALSE);
        }
    }
    m_arrColumnRanges.clear();
}
