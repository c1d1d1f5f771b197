// The selection: current cell, anchor and selected ranges, all changed
// through SelectCells.
#include "grid/GridRanges.h"
#include "grid/GridSelectionApply.h"

#include <algorithm>
#include <memory>

namespace
{
// Notes whether a range of the selection is one of whole columns.
void MarkColumnRange(CVDRGridCtrl* pGrid, const CVDRGridRange* pRange, BOOL bColumns)
{
    std::vector<const CVDRGridRange*>& marked = pGrid->m_arrColumnRanges;
    const auto it = std::find(marked.begin(), marked.end(), pRange);
    if (bColumns && it == marked.end())
        marked.push_back(pRange);
    else if (!bColumns && it != marked.end())
        marked.erase(it);
}

// Deselects and deletes every range, the last one first.
void DropAllRanges(CVDRGridCtrl* pGrid, BOOL bRedraw)
{
    CList<CVDRGridRange*, CVDRGridRange*>& ranges = pGrid->m_lstSel;
    while (!ranges.IsEmpty())
    {
        CVDRGridRange* pRange = ranges.GetTail();
        pGrid->SelectRange(*pRange, FALSE, bRedraw);
        ranges.RemoveTail();
        delete pRange;
    }
    pGrid->m_arrColumnRanges.clear();
}

// Deletes every range without deselecting it (everything is selected next).
// What a range kept per column counted goes with it, and the flags that the
// others set are cleared quietly: the range of everything keeps its flags
// per column, and cells left flagged under it would stay selected after it.
void DeleteAllRanges(CVDRGridCtrl* pGrid)
{
    CList<CVDRGridRange*, CVDRGridRange*>& ranges = pGrid->m_lstSel;
    while (!ranges.IsEmpty())
    {
        const std::unique_ptr<CVDRGridRange> pRange(ranges.RemoveTail());
        if (pRange == nullptr)
            continue;
        if (pGrid->m_SelWholeColumns.Holds(pRange.get()))
            pGrid->m_SelWholeColumns.Remove(pRange.get());
        else if (IsRangeApplicable(*pRange))
        {
            const CVDRGridRange normalized = NormalizeRange(*pRange);
            ApplyRangeToRows(pGrid, normalized, normalized.m_nTop, normalized.m_nBottom, FALSE, FALSE);
        }
    }
    pGrid->m_arrColumnRanges.clear();
}

// Whether a range contains a reference; a whole row must have both its
// first and its last visible cell in the range.
BOOL RangeContains(const CVDRGridRange& range, const CVDRGridItemRef& id, int nFirstColumn, int nLastColumn)
{
    if (id.IsRow())
        return range.Contains(CVDRGridItemRef(id.m_nRow, nFirstColumn)) &&
               range.Contains(CVDRGridItemRef(id.m_nRow, nLastColumn));
    return range.Contains(id);
}

bool SameRange(const CVDRGridRange& a, const CVDRGridRange& b)
{
    return a.m_nLeft == b.m_nLeft && a.m_nTop == b.m_nTop && a.m_nRight == b.m_nRight && a.m_nBottom == b.m_nBottom;
}

// Sets again the flags of the rows of range that lie in the rows of
// cleared, where deselecting cleared them. Flags kept per column were not
// cleared, and a range kept per column cleared no flags of rows or cells:
// then the range is only announced again.
void RestoreOverlap(CVDRGridCtrl* pGrid, const CVDRGridRange& range, const CVDRGridRange& cleared,
                    BOOL bClearedPerColumn, BOOL bRedraw)
{
    if (!IsRangeApplicable(range) || !IsRangeApplicable(cleared))
        return;
    const CVDRGridRange normalized = NormalizeRange(range);
    const CVDRGridRange gone = NormalizeRange(cleared);
    const int nFirst = std::max(normalized.m_nTop, gone.m_nTop);
    const int nLast = std::min(normalized.m_nBottom, gone.m_nBottom);
    if (nFirst > nLast)
        return;
    pGrid->NotifySelectionChanging(range, TRUE);
    if (!bClearedPerColumn && !pGrid->m_SelWholeColumns.Holds(&range))
        ApplyRangeToRows(pGrid, normalized, nFirst, nLast, TRUE, bRedraw);
    pGrid->NotifySelectionChanged(range, TRUE);
}
} // namespace

BOOL CVDRGridCtrl::SelectCells(CVDRGridItemRef id, DWORD dwSelFlags, BOOL bRedraw)
{
    CVDRGridRow* pOldRow = GetCurrentRow();
    const CVDRGridItemRef idOldCur = m_idCur;
    if (id == m_idAnchor && dwSelFlags != 0 && (dwSelFlags & 0x46F) == 0)
        return FALSE;
    if (pOldRow != nullptr && pOldRow->IsInPlaceEditing())
        EndEditItem(FALSE);

    const int nFirstColumn = m_Columns.GetFirstVisibleColumn();
    const int nLastColumn = m_Columns.GetLastVisibleColumn();
    const int nLastRow = GetRowCount() - 1;
    if (nLastColumn < 0 || nLastRow < 0)
        dwSelFlags = 0;

    // The flags stay what applying every range gives as long as the rows
    // keep their ids and the columns their order; then only the range that
    // changed and what deselecting cleared under the other ranges are set.
    const std::vector<int> order = VisibleColumnOrder(this);
    m_SelWholeColumns.SetOrder(order);
    const BOOL bApplyAll = m_bVirtualMode || m_nSelAppliedPass != m_Layout.m_nPasses || order != m_arrSelAppliedOrder;
    CVDRGridRange* pChanged = nullptr;
    CVDRGridRange cleared;
    BOOL bCleared = FALSE;
    BOOL bClearedPerColumn = FALSE;
    CVDRGridRange replaced;
    BOOL bReplaced = FALSE;

    if ((dwSelFlags & GSEL_ALL) != 0)
    {
        if (m_idCur.m_nRow < 0 && m_idCur.m_nColumn < 0)
            m_idCur = id;
        m_idAnchor = id;
        DeleteAllRanges(this);
        m_lstSel.AddTail(new CVDRGridRange(nFirstColumn, 0, nLastColumn, nLastRow));
        pChanged = m_lstSel.GetTail();
        MarkColumnRange(this, pChanged, TRUE);
    }
    else if ((id.m_nRow < 0 && id.m_nColumn < 0) || nLastColumn < 0 || nLastRow < 0)
    {
        m_idCur = CVDRGridItemRef(-1, -1);
        m_idAnchor = CVDRGridItemRef(-1, -1);
        DropAllRanges(this, bRedraw);
    }
    else if ((dwSelFlags & GSEL_MOVE_CURRENT) != 0)
    {
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        {
            const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
            if (pRange != nullptr && RangeContains(*pRange, id, nFirstColumn, nLastColumn))
            {
                m_idCur = id;
                break;
            }
        }
    }
    else
    {
        BOOL bNewRange = TRUE;
        if ((dwSelFlags & (GSEL_STEP | GSEL_CLICK)) != 0)
        {
            if ((dwSelFlags & GSEL_NEW) != 0 && !bApplyAll && m_lstSel.GetCount() == 1 &&
                IsRangeApplicable(*m_lstSel.GetHead()) && !m_SelWholeColumns.Holds(m_lstSel.GetHead()))
            {
                // The one range goes; its flags are cleared in the walk that
                // sets those of the new range.
                replaced = *m_lstSel.GetHead();
                bReplaced = TRUE;
                NotifySelectionChanging(replaced, FALSE);
                MarkColumnRange(this, m_lstSel.GetHead(), FALSE);
                delete m_lstSel.RemoveHead();
                NotifySelectionChanged(replaced, FALSE);
            }
            else if ((dwSelFlags & GSEL_NEW) != 0)
                DropAllRanges(this, bRedraw);
            else if ((dwSelFlags & GSEL_CONTINUE) != 0)
                bNewRange = FALSE;
            else if ((dwSelFlags & GSEL_ADD) == 0)
                return FALSE;
        }
        else if ((dwSelFlags & GSEL_EXTEND) != 0)
            bNewRange = FALSE;
        else
            return FALSE;

        const INT_PTR nBefore = m_lstSel.GetCount();
        if (!bNewRange && nBefore > 0 && m_lstSel.GetTail() != nullptr)
        {
            cleared = *m_lstSel.GetTail();
            bCleared = TRUE;
            bClearedPerColumn = m_SelWholeColumns.Holds(m_lstSel.GetTail());
        }
        BuildSelectionRange(id, dwSelFlags, bNewRange, bRedraw, nFirstColumn, nLastColumn, nLastRow);
        if (!bNewRange || m_lstSel.GetCount() > nBefore)
            pChanged = m_lstSel.IsEmpty() ? nullptr : m_lstSel.GetTail();
    }

    if (m_bWholeRowSelection && !m_lstSel.IsEmpty() && m_lstSel.GetTail() != nullptr)
    {
        CVDRGridRange* pLast = m_lstSel.GetTail();
        if (pLast->m_nLeft != nFirstColumn || pLast->m_nRight != nLastColumn)
        {
            pLast->m_nLeft = nFirstColumn;
            pLast->m_nRight = nLastColumn;
            pChanged = pLast;
        }
    }

    // The current item before this call; in virtual mode looked up at the
    // current cell it had.
    CVDRGridItem* pOldItem = m_pCurItem;
    if (m_bVirtualMode)
    {
        CVDRGridRow* pRow = idOldCur.m_nRow >= 0 ? GetRow(idOldCur.m_nRow) : nullptr;
        pOldItem = pRow != nullptr ? pRow->GetItem(idOldCur.m_nColumn) : nullptr;
    }

    if (m_bVirtualMode)
    {
        m_pCurRow = nullptr;
        m_pCurItem = nullptr;
        m_pLastSelRow = nullptr;
        m_pLastSelItem = nullptr;
    }
    else
    {
        m_pCurRow = m_idCur.m_nRow >= 0 ? GetRow(m_idCur.m_nRow) : nullptr;
        m_pCurItem = m_pCurRow != nullptr ? m_pCurRow->GetItem(m_idCur.m_nColumn) : nullptr;
        m_pLastSelRow = m_idAnchor.m_nRow >= 0 ? GetRow(m_idAnchor.m_nRow) : nullptr;
        m_pLastSelItem = m_pLastSelRow != nullptr ? m_pLastSelRow->GetItem(m_idAnchor.m_nColumn) : nullptr;
    }

    const BOOL bWindow = GetSafeHwnd() != nullptr;
    const CRect rectOldSelection = m_rectSelection;
    m_rectSelection = CalcSelectionRect();
    if (bRedraw && bWindow)
    {
        InvalidateRect(rectOldSelection, TRUE);
        InvalidateRect(m_rectSelection, TRUE);
    }

    if (m_bWholeRowSelection && m_bSingleSelection)
    {
        CVDRGridRow* pNewRow = GetCurrentRow();
        OnCurrentRowChanged(pNewRow, pOldRow);
        if (pOldRow != nullptr)
        {
            pOldRow->OnLoseCurrent(pNewRow);
            if (bRedraw && bWindow)
                InvalidateRect(pOldRow->GetRect(), TRUE);
        }
        if (pNewRow != nullptr)
        {
            pNewRow->OnBecomeCurrent(pOldRow);
            if (bRedraw && bWindow)
                InvalidateRect(pNewRow->GetRect(), TRUE);
        }
    }

    if (bApplyAll)
    {
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        {
            if (const CVDRGridRange* pRange = m_lstSel.GetNext(pos))
                SelectRange(*pRange, TRUE, bRedraw);
        }
        m_nSelAppliedPass = m_Layout.m_nPasses;
        m_arrSelAppliedOrder = order;
    }
    else
    {
        for (POSITION pos = m_lstSel.GetHeadPosition(); bCleared && pos != nullptr;)
        {
            const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
            if (pRange != nullptr && pRange != pChanged)
                RestoreOverlap(this, *pRange, cleared, bClearedPerColumn, bRedraw);
        }
        if (bReplaced && pChanged != nullptr && IsRangeApplicable(*pChanged) && !SpansEveryRow(this, *pChanged))
        {
            NotifySelectionChanging(*pChanged, TRUE);
            ReplaceRangeFlags(this, NormalizeRange(replaced), NormalizeRange(*pChanged), bRedraw);
            NotifySelectionChanged(*pChanged, TRUE);
        }
        else
        {
            if (bReplaced)
            {
                const CVDRGridRange gone = NormalizeRange(replaced);
                ApplyRangeToRows(this, gone, gone.m_nTop, gone.m_nBottom, FALSE, bRedraw);
            }
            if (pChanged != nullptr)
                SelectRange(*pChanged, TRUE, bRedraw);
        }
    }

    if (pOldItem != nullptr)
    {
        const CRect rectButton = pOldItem->GetButtonRect();
        pOldItem->SetButtonRect(CRect());
        if (bWindow && !rectButton.IsRectEmpty())
            InvalidateRect(rectButton, TRUE);
    }
    if (CVDRGridItem* pItem = GetCurrentItem(); pItem != nullptr && pItem->HasButton())
    {
        pItem->CalcButtonRect();
        if (bWindow)
            InvalidateRect(pItem->GetButtonRect(), TRUE);
    }
    if (m_bRowHeader && bWindow)
        InvalidateRect(m_rectSelectAll, TRUE);
    if (bRedraw && !m_bNoImmediateUpdate && bWindow)
        UpdateWindow();

    if (CWnd* pTarget = GetNotifyTarget())
        pTarget->SendMessage(VDRM_GRID_SEL_CHANGED, 0, reinterpret_cast<LPARAM>(this));
    return TRUE;
}

BOOL CVDRGridCtrl::BuildSelectionRange(CVDRGridItemRef id, DWORD dwFlags, BOOL bNewRange, BOOL bRedraw,
                                       int nFirstColumn, int nLastColumn, int nLastRow)
{
    CVDRGridRange merged;
    auto widenToCell = [&](CVDRGridRange& range, CVDRGridItem* pHint, const CVDRGridItemRef& cell)
    {
        if (m_bVirtualMode)
            pHint = nullptr;
        WidenToMergedRange(range, GetMergedRangeOf(pHint, cell.m_nRow, cell.m_nColumn, merged));
    };
    // A range for the current cell, as a new range starts; whole columns
    // when asked for or when the current cell is a column.
    auto newRangeIsColumns = [&]() { return (dwFlags & GSEL_COLUMNS) != 0 || m_idCur.IsColumn(); };
    auto rangeForCurrent = [&]()
    {
        const BOOL bRows = (dwFlags & GSEL_ROWS) != 0 || m_idCur.IsRow();
        const BOOL bColumns = newRangeIsColumns();
        return CVDRGridRange(bRows ? nFirstColumn : m_idCur.m_nColumn, bColumns ? 0 : m_idCur.m_nRow,
                             bRows ? nLastColumn : m_idCur.m_nColumn, bColumns ? nLastRow : m_idCur.m_nRow);
    };

    if (bNewRange)
    {
        m_idCur = id;
        m_idAnchor = id;
        CVDRGridRange range = rangeForCurrent();
        widenToCell(range, m_pClickedItem, id);
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        {
            const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
            if (pRange != nullptr && SameRange(*pRange, range))
                return FALSE;
        }
        m_lstSel.AddTail(new CVDRGridRange(range));
        MarkColumnRange(this, m_lstSel.GetTail(), newRangeIsColumns());
        return TRUE;
    }

    if (m_idCur.m_nRow < 0 && m_idCur.m_nColumn < 0)
        m_idCur = id;
    m_idAnchor = id;
    if (m_lstSel.IsEmpty())
    {
        CVDRGridRange range = rangeForCurrent();
        widenToCell(range, m_pCurItem, m_idCur);
        m_lstSel.AddTail(new CVDRGridRange(range));
    }
    CVDRGridRange& last = *m_lstSel.GetTail();
    SelectRange(last, FALSE, bRedraw);

    const BOOL bRows = (dwFlags & GSEL_ROWS) != 0 || m_idCur.IsRow();
    const BOOL bColumns = (dwFlags & GSEL_COLUMNS) != 0 || m_idCur.IsColumn() || id.IsColumn();
    MarkColumnRange(this, &last, bColumns);
    if (bRows)
    {
        last.m_nLeft = nFirstColumn;
        last.m_nRight = nLastColumn;
    }
    else if (!id.IsRow())
    {
        last.m_nLeft = std::min(m_idCur.m_nColumn, id.m_nColumn);
        last.m_nRight = std::max(m_idCur.m_nColumn, id.m_nColumn);
    }
    if (bColumns)
    {
        last.m_nTop = 0;
        last.m_nBottom = nLastRow;
    }
    else
    {
        last.m_nTop = std::min(m_idCur.m_nRow, id.m_nRow);
        last.m_nBottom = std::max(m_idCur.m_nRow, id.m_nRow);
    }
    widenToCell(last, m_pCurItem, m_idCur);
    widenToCell(last, m_pClickedItem, id);
    return TRUE;
}

void CVDRGridCtrl::WidenToMergedRange(CVDRGridRange& range, const CVDRGridRange* pMerged)
{
    if (pMerged == nullptr)
        return;
    const CVDRGridRange& block = *pMerged;
    if (block.m_nLeft != -1 && block.m_nRight != -1)
    {
        if (range.m_nLeft != -1 && std::min(block.m_nLeft, block.m_nRight) < range.m_nLeft)
            range.m_nLeft = block.m_nLeft;
        if (range.m_nRight != -1 && std::max(block.m_nLeft, block.m_nRight) > range.m_nRight)
            range.m_nRight = block.m_nRight;
    }
    range.m_nTop = std::min({range.m_nTop, block.m_nTop, block.m_nBottom});
    range.m_nBottom = std::max({range.m_nBottom, block.m_nTop, block.m_nBottom});
}

void CVDRGridCtrl::SelectAll()
{
    SelectCells(CVDRGridItemRef(-1, -1), GSEL_ALL, FALSE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVDRGridCtrl::SelectRow(CVDRGridRow* pRow, CRect /*rectRowHeaderCell*/)
{
    if (pRow != nullptr)
        SelectCells(CVDRGridItemRef(pRow->GetId(), -1), GSEL_NEW | GSEL_STEP, TRUE);
}

CVDRGridRow* CVDRGridCtrl::GetCurrentCell(CVDRGridItemRef& id) const
{
    id = m_idCur;
    return GetCurrentRow();
}
