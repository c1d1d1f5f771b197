// CVDRGridCtrl: counting and stepping over the display rows. The display
// order array of the last pass gives any index at once; without it (rows
// inserted or deleted since) the display list is walked.
#include "grid/VDRGridCtrl.h"

#include "grid/GridArithmetic.h"
#include "grid/GridDisplayRows.h"

#include <algorithm>

namespace
{
// Whether a display row counts as visible: the row's own visibility, except
// while sorted and not grouped, when only the filter hides a row.
BOOL CountsAsVisible(const CVDRGridCtrl* pGrid, CVDRGridRow* pRow, BOOL bPlainSort)
{
    if (bPlainSort)
        return !const_cast<CVDRGridCtrl*>(pGrid)->IsRowFilteredOut(pRow);
    return pRow->IsVisible();
}

BOOL IsPlainSort(const CVDRGridCtrl* pGrid)
{
    // A sort with even one group column is no longer plain, so each row's own visibility decides
    // again.
    return pGrid->IsSorted() && pGrid->GetColumnsInfo().GetGroupColumnCount() == 0;
}

// Visible rows (only group rows with bGroupsOnly) among the first nIndex
// display rows.
int CountVisibleBefore(const CVDRGridCtrl* pGrid, int nIndex, BOOL bGroupsOnly)
{
    const BOOL bPlainSort = IsPlainSort(pGrid);
    CVDRGridDisplayWalk rows(pGrid);
    // An index past the end is cut to the row count: nIndex 10 over 6 display rows checks all 6.
    const int nEnd = std::min(nIndex, rows.GetCount());
    int nCount = 0;
    for (int i = 0; i < nEnd; i++)
    {
        CVDRGridRow* pRow = rows.GetAt(i);
        // Null entries are skipped and never counted.
        if (pRow != nullptr && (!bGroupsOnly || pRow->IsGroup()) && CountsAsVisible(pGrid, pRow, bPlainSort))
            nCount++;
    }
    return nCount;
}
} // namespace

BOOL CVDRGridLayoutState::MatchesDisplayList(const CVDRGridCtrl* pGrid) const
{
    // The cached array stands in for the display list only when the last pass left it clean, the
    // grid is not virtual, and its sorted-or-grouped state matches what the array mirrors. Its
    // size must also equal the display count, so a row inserted or deleted since then forces a
    // walk.
    return m_bClean && !pGrid->IsVirtualMode() && pGrid->IsSortedOrGrouped() == !m_bMirrorsStorage &&
           static_cast<INT_PTR>(m_arrDisplay.size()) == pGrid->GetDisplayRows().GetCount();
}

BOOL CVDRGridLayoutState::KnowsEveryRow(const CVDRGridCtrl* pGrid) const
{
    // The same checks as MatchesDisplayList, but it compares m_nLive with the display count and
    // ignores the clean flag.
    return !pGrid->IsVirtualMode() && pGrid->IsSortedOrGrouped() == !m_bMirrorsStorage &&
           static_cast<INT_PTR>(m_nLive) == pGrid->GetDisplayRows().GetCount();
}

void CVDRGridLayoutState::Recount(CVDRGridCtrl* pGrid)
{
    const BOOL bPlainSort = IsPlainSort(pGrid);
    int nVisible = 0;
    int nGroups = 0;
    int nExtra = 0;
    const CList<CVDRGridRow*, CVDRGridRow*>& list = pGrid->GetDisplayRows();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = list.GetNext(pos);
        if (pRow == nullptr)
            continue;
        if (CountsAsVisible(pGrid, pRow, bPlainSort))
        {
            nVisible++;
            if (pRow->IsGroup())
                nGroups++;
        }
        // Extra height takes only non-group rows whose own IsVisible holds, even in a plain sort
        // where the visible count asks the filter. Each adds only its excess over the value row
        // height: a 30-pixel row over a 20-pixel value height adds 10, and a 15-pixel row adds 0.
        if (pGrid->HasVariableRowHeights() && !pRow->IsGroup() && pRow->IsVisible())
            nExtra += std::max(0, pRow->GetRect().Height() - pGrid->GetValueRowHeight());
    }
    m_nVisibleRows = nVisible;
    m_nVisibleGroupRows = nGroups;
    m_nExtraRowsHeight = nExtra;
    // The three counts stay cached for GetVisibleRowCount, CountVisibleGroupRows and
    // GetExtraRowsHeight until the layout state marks them invalid.
    m_bCountsValid = TRUE;
}

int CVDRGridCtrl::GetVisibleRowCount(BOOL bVisibleOnly) const
{
    // In virtual mode the stored row count is returned whatever bVisibleOnly asks.
    if (m_bVirtualMode)
        return m_nVirtualRows;
    if (!bVisibleOnly)
        return static_cast<int>(GetDisplayRows().GetCount());
    // The cache is refreshed through const_cast, so the first const call after invalidation pays
    // for one full walk of the list.
    if (!m_Layout.AreCountsValid())
        const_cast<CVDRGridLayoutState&>(m_Layout).Recount(const_cast<CVDRGridCtrl*>(this));
    return m_Layout.GetVisibleRows();
}

int CVDRGridCtrl::CountVisibleRowsBefore(int nIndex) const
{
    if (nIndex < 0)
        return 0;
    if (m_bVirtualMode)
        return std::min(m_nVirtualRows, nIndex);
    return CountVisibleBefore(this, nIndex, FALSE);
}

int CVDRGridCtrl::CountVisibleGroupRows() const
{
    if (m_bVirtualMode)
        return 0;
    if (!m_Layout.AreCountsValid())
        const_cast<CVDRGridLayoutState&>(m_Layout).Recount(const_cast<CVDRGridCtrl*>(this));
    return m_Layout.GetVisibleGroupRows();
}

int CVDRGridCtrl::CountVisibleGroupRowsBefore(int nIndex) const
{
    // An index of zero or less has nothing before it.
    if (m_bVirtualMode || nIndex <= 0)
        return 0;
    return CountVisibleBefore(this, nIndex, TRUE);
}

int CVDRGridCtrl::StepVisibleRows(int nIndex, int nSteps, BOOL bForward) const
{
    // A negative index comes back unchanged.
    if (nIndex < 0)
        return nIndex;
    if (m_bVirtualMode)
        return std::clamp(bForward ? nIndex + nSteps : nIndex - nSteps, 0, m_nVirtualRows);
    const BOOL bPlainSort = IsPlainSort(this);
    // The walk remembers its last position, so the neighbouring indexes the predicate asks for
    // cost one list step each when the array cannot be used.
    CVDRGridDisplayWalk rows(this);
    return StepVisibleIndex(nIndex, nSteps, bForward != FALSE, rows.GetCount(),
                            [&](int i)
                            {
                                CVDRGridRow* pRow = rows.GetAt(i);
                                return pRow != nullptr && CountsAsVisible(this, pRow, bPlainSort);
                            });
}

int CVDRGridCtrl::GetRowsInView(int nFirst, int& nFirstInView, int& nLast) const
{
    CVDRGridDisplayWalk rows(this);
    // Each row is given by its rectangle and measured against the list area's top and bottom,
    // which fills nFirstInView and nLast.
    return CountRowsInView(
        nFirst, rows.GetCount(),
        [&](int i)
        {
            const CVDRGridRow* pRow = rows.GetAt(i);
            return pRow != nullptr ? pRow->GetRect() : CRect(); // a missing row is walked past like a hidden one
        },
        m_rectList.top, m_rectList.bottom, nFirstInView, nLast);
}

int CVDRGridCtrl::GetExtraRowsHeight() const
{
    // Fixed row heights or virtual mode leave no extra height to add.
    if (!m_bVariableRowHeights || m_bVirtualMode)
        return 0;
    if (!m_Layout.AreCountsValid())
        const_cast<CVDRGridLayoutState&>(m_Layout).Recount(const_cast<CVDRGridCtrl*>(this));
    return m_Layout.GetExtraRowsHeight();
}
