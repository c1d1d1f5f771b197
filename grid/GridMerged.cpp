// CVDRGridCtrl: the rectangles of merged areas. Each layout pass or scroll
// step queues the first cell of an area that gets a rectangle in view;
// afterwards the area's whole rectangle is computed from it, and an area
// that was in view before but had no cell queued now is out of view.
#include "grid/VDRGridCtrl.h"

#include <algorithm>
#include <vector>

void CVDRGridCtrl::QueueMergedItem(CVDRGridItem* pItem, const RECT* pRect)
{
    if (pItem == nullptr)
        return;
    CVDRGridMergeRecord* pRecord = pItem->GetMergedRange();
    const CRect rectItem = pItem->GetRect();
    if (pRecord == nullptr || rectItem.top >= m_rectList.bottom || rectItem.bottom < m_rectList.top)
        return;
    // A row hidden under a collapsed parent keeps the cell rectangles of its
    // last showing: they are not where the area is now.
    const CVDRGridRow* pRow = pItem->GetParentRow();
    if (pRow != nullptr && pRow->GetRect().IsRectNull())
        return;
    const CVDRGridItemRef ref = pItem->GetItemRef();
    if (pRect != nullptr && !::IsRectEmpty(pRect) && !ref.IsNull() && !pRecord->m_bDirty)
    {
        pRecord->m_idFirst = ref;
        pRecord->m_bDirty = TRUE;
    }
    if (ref == pRecord->m_idFirst)
        m_lstMergedItems.AddTail(pItem);
}

void CVDRGridCtrl::ProcessMergedItems()
{
    std::vector<CVDRGridMergeRecord*> arrDone;
    std::vector<CVDRGridItem*> arrShown;
    while (!m_lstMergedItems.IsEmpty())
    {
        CVDRGridItem* pItem = m_lstMergedItems.RemoveHead();
        CVDRGridMergeRecord* pRecord = pItem != nullptr ? pItem->GetMergedRange() : nullptr;
        if (pRecord != nullptr && pRecord->m_bDirty && !pRecord->m_idFirst.IsNull())
        {
            pRecord->m_rect = GetMergedRangeRect(pRecord->m_idFirst, pRecord->m_range);
            pRecord->m_bDirty = FALSE;
            arrDone.push_back(pRecord);
            if (!pRecord->m_rect.IsRectEmpty())
                arrShown.push_back(pItem);
        }
    }

    // Rows out of view are neither placed nor moved by a scroll step, so an
    // area whose cells all left the view would keep its old rectangle: the
    // areas shown by the pass before that none of this pass reached are
    // emptied. The cost follows the areas in view, not the rows.
    std::sort(arrDone.begin(), arrDone.end());
    for (CVDRGridItem* pItem : m_Layout.GetShownMerged())
    {
        CVDRGridMergeRecord* pRecord = pItem->GetMergedRange();
        if (pRecord != nullptr && !std::binary_search(arrDone.begin(), arrDone.end(), pRecord))
            pRecord->m_rect.SetRectEmpty();
    }
    m_Layout.SwapShownMerged(arrShown);
}

CRect CVDRGridCtrl::GetMergedRangeRect(CVDRGridItemRef idMain, const CVDRGridRange& range)
{
    CVDRGridRow* pRow = GetRow(idMain.m_nRow);
    CVDRGridItem* pMain = pRow != nullptr ? pRow->GetItem(idMain.m_nColumn) : nullptr;
    if (pMain == nullptr)
        return CRect();
    CRect rect = pMain->GetRect();
    if (rect.IsRectEmpty())
        return CRect();
    const int h = rect.Height();
    if (range.m_nTop < idMain.m_nRow)
        rect.top -= h * (idMain.m_nRow - range.m_nTop);
    if (range.m_nBottom > idMain.m_nRow)
        rect.bottom += h * (range.m_nBottom - idMain.m_nRow);

    const int nCount = m_Columns.GetColumnCount();
    auto width = [&](int c)
    {
        int n = m_Columns.GetColumnWidth(c);
        if (m_nTreeColumn != -1 && c == m_nTreeColumn)
            n += GetGroupIndent() + GetExtraIndent();
        return n;
    };
    if (range.m_nLeft < idMain.m_nColumn)
    {
        for (int c = range.m_nLeft; c < idMain.m_nColumn && c < nCount; c++)
            rect.left -= c >= 0 ? width(c) : 0;
    }
    if (range.m_nRight > idMain.m_nColumn)
    {
        for (int c = idMain.m_nColumn + 1; c <= range.m_nRight && c < nCount; c++)
            rect.right += width(c);
    }
    return rect;
}

CVDRGridRange* CVDRGridCtrl::GetMergedRangeOf(CVDRGridItem* pItem, int nRow, int nColumn, CVDRGridRange& range)
{
    if (m_bVirtualMode || pItem == nullptr)
    {
        CVDRGridRow* pRow = nRow != -1 ? GetRow(nRow) : nullptr;
        pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr;
    }
    if (pItem == nullptr)
        return nullptr;
    return pItem->GetMergedItemRange(range) ? &range : nullptr;
}
