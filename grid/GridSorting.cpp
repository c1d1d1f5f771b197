// Sorting, grouping and the row filter of the grid.
//
// Sorting never reorders the storage list: each pass fills the display list
// with the rows in key order and, when columns are grouped, puts automatic
// group rows (captions) above each run of rows that share their group values,
// one level per group-by column.
#include "grid/VDRGridCtrl.h"
#include "grid/GridCompare.h"
#include "grid/GridSortRanks.h"
#include "framework/WinApp.h"
#include "kit/KitToolBarImages.h"
#include "kit/KitVisualManager.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace
{
// The keys of one pass, set on the grid while the rows are compared and
// taken away again on every way out, an exception included.
class CSortKeysScope
{
public:
    CSortKeysScope(CVDRGridCtrl& grid, std::vector<int>& keys, int nGroupKeys) : m_grid(grid)
    {
        m_grid.BeginSortPass(keys.data(), static_cast<int>(keys.size()), nGroupKeys);
    }
    ~CSortKeysScope() { m_grid.EndSortPass(); }
    CSortKeysScope(const CSortKeysScope&) = delete;
    CSortKeysScope& operator=(const CSortKeysScope&) = delete;

private:
    CVDRGridCtrl& m_grid;
};

// Whether nColumn is one of the group-by columns.
BOOL IsGroupColumn(const CVDRGridColumnsInfo& columns, int nColumn)
{
    return columns.GetGroupColumnCount() > 0 && columns.GetGroupColumnPos(nColumn) >= 0;
}

// The direction a key column sorts in: its sort direction, ascending for a
// group-by column without one, 0 when it is neither.
int KeyDirection(const CVDRGridColumnsInfo& columns, int nColumn)
{
    const int nDirection = columns.GetColumnSortOrder(nColumn);
    if (nDirection != 0)
        return nDirection;
    return IsGroupColumn(columns, nColumn) ? 1 : 0;
}

// Applies a changed sort at once, with a window or without: a grid without
// one still answers GetRow and GetRowCount from its display list. The layout
// pass rebuilds the order itself before it places the rows.
void ApplySortChange(CVDRGridCtrl* pGrid)
{
    pGrid->RequestRowRebuild();
    if (pGrid->GetSafeHwnd() == nullptr)
    {
        pGrid->RebuildRows();
        return;
    }
    pGrid->RecalcLayout();
    pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
} // namespace

// ---------------------------------------------------------------------------
// Setting the sort

void CVDRGridCtrl::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    CWaitCursor wait;
    if (!bAdd || !m_Columns.IsMultipleSort())
        m_Columns.RemoveAllSortColumns();
    m_Columns.SetColumnSortOrder(nColumn, bAscending ? 1 : -1);
    SelectCells(CVDRGridItemRef(-1, -1), 0, TRUE);

    ApplySortChange(this);
}

void CVDRGridCtrl::ToggleSortColumn(int nColumn)
{
    if ((m_dwHeaderFlags & VDRGRID_HEADER_SORT) == 0)
        return;
    const int nDirection = m_Columns.GetColumnSortOrder(nColumn);
    if (m_Columns.IsMultipleSort() && nDirection < 0)
    {
        RemoveSortColumn(nColumn);
        ApplySortChange(this);
        return;
    }
    SetSortColumn(nColumn, nDirection <= 0, m_Columns.IsMultipleSort());
}

BOOL CVDRGridCtrl::UngroupColumn(int nColumn)
{
    if (m_Columns.RemoveGroupColumn(nColumn))
    {
        m_bRebuildRows = TRUE;
        RebuildRows();
        RecalcLayout();
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The sorting and grouping pass

void CVDRGridCtrl::SortAndGroupRows()
{
    const int nGroups = m_Columns.GetGroupColumnCount();
    const int nSorts = static_cast<int>(m_Columns.GetSortColumns().GetCount());
    if (nGroups + nSorts == 0)
        return;

    std::vector<CVDRGridRow*> arrRows;
    arrRows.reserve(static_cast<size_t>(m_lstRows.GetCount()));
    for (POSITION pos = m_lstRows.GetHeadPosition(); pos != nullptr;)
    {
        if (CVDRGridRow* pRow = m_lstRows.GetNext(pos))
            arrRows.push_back(pRow);
    }

    std::vector<int> keys(static_cast<size_t>(nGroups + nSorts), 0);
    keys.resize(static_cast<size_t>(m_Columns.BuildSortKeys(keys.data(), nGroups + nSorts)));
    // The collection puts the group-by columns that name a column first.
    int nGroupKeys = 0;
    const CList<int, int>& lstGroups = m_Columns.GetGroupColumns();
    for (POSITION pos = lstGroups.GetHeadPosition(); pos != nullptr;)
        nGroupKeys += m_Columns.IsValidColumn(lstGroups.GetNext(pos)) ? 1 : 0;
    nGroupKeys = std::min(nGroupKeys, static_cast<int>(keys.size()));

    if (!keys.empty())
    {
        std::vector<std::pair<int, int>> directions;
        for (int nColumn : keys)
            directions.emplace_back(nColumn, KeyDirection(m_Columns, nColumn));
        const CSortKeysScope scope(*this, keys, nGroupKeys);
        // Stable: rows whose keys compare equal keep their storage order.
        if (ComparesRowsDifferently() || !VDRSortRowsByRanks(arrRows, directions))
            std::stable_sort(arrRows.begin(), arrRows.end(),
                             [this](CVDRGridRow* p1, CVDRGridRow* p2) { return CompareRowsBySortKeys(p1, p2) < 0; });
    }

    // Without a key (directions of 0 only, or columns that no longer exist)
    // the rows show in storage order: the display list is never left empty.
    if (nGroupKeys == 0)
    {
        for (CVDRGridRow* pRow : arrRows)
            m_lstDisplayRows.AddTail(pRow);
        ClearGroupRows(GroupRowsDeleteAside);
        return;
    }

    // Which old group row held each value row: looked up once per new group
    // row, found by a binary search instead of a walk over every old group.
    m_arrOldGroupOf.clear();
    for (POSITION pos = m_lstOldGroupRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pGroup = m_lstOldGroupRows.GetNext(pos);
        for (POSITION posChild = pGroup->m_lstSubRows.GetHeadPosition(); posChild != nullptr;)
        {
            CVDRGridRow* pChild = pGroup->m_lstSubRows.GetNext(posChild);
            if (pChild != nullptr && !pChild->IsAutoGroup())
                m_arrOldGroupOf.emplace_back(pChild, pGroup);
        }
    }
    std::sort(m_arrOldGroupOf.begin(), m_arrOldGroupOf.end());

    {
        const CSortKeysScope scope(*this, keys, nGroupKeys);
        std::vector<POSITION> arrFirst(static_cast<size_t>(nGroupKeys), nullptr);
        for (CVDRGridRow* pRow : arrRows)
        {
            CVDRGridRow* pPrev = m_lstDisplayRows.IsEmpty() ? nullptr : m_lstDisplayRows.GetTail();
            const POSITION posRow = m_lstDisplayRows.AddTail(pRow);
            int nLevel = -1;
            if (pPrev != nullptr)
            {
                while (nLevel + 1 < nGroupKeys && CompareGroupRows(pPrev, pRow, keys[nLevel + 1]) == 0)
                    nLevel++;
            }
            for (int i = nLevel + 1; i < nGroupKeys; i++)
                arrFirst[static_cast<size_t>(i)] = posRow;
            const POSITION posGroup =
                BuildGroupRows(pRow, m_lstDisplayRows, posRow,
                               nLevel >= 0 ? arrFirst[static_cast<size_t>(nLevel)] : nullptr, nLevel, pRow);
            // A row that has a parent of its own keeps it: grouping only
            // adopts rows that stand alone.
            if (posGroup != nullptr && pRow->m_pParent == nullptr)
                m_lstDisplayRows.GetAt(posGroup)->AddSubRow(pRow);
        }
    }
    m_arrOldGroupOf.clear();
    m_arrOldGroupOf.shrink_to_fit();
    ClearGroupRows(GroupRowsDeleteAside);
}

POSITION CVDRGridCtrl::BuildGroupRows(CVDRGridRow* pRow, CList<CVDRGridRow*, CVDRGridRow*>& lstDisplay, POSITION posRow,
                                      POSITION posGroupFirst, int nLevel, CVDRGridRow* pValueRow)
{
    const int nGroups = m_nGroupKeys;
    if (nGroups <= 0 || m_pSortKeys == nullptr)
        return nullptr;

    // P, the group row of level nLevel: the group rows of a run stand in
    // level order right before its first row, so it is the (nGroups - nLevel)-th
    // row back from there; each on the way must be an automatic group row.
    CVDRGridRow* pParent = nullptr;
    POSITION posParent = nullptr;
    if (posGroupFirst != nullptr && nLevel >= 0)
    {
        POSITION pos = posGroupFirst;
        lstDisplay.GetPrev(pos);
        for (int nCounter = nGroups - 1; nCounter >= nLevel && pos != nullptr; nCounter--)
        {
            const POSITION posCur = pos;
            CVDRGridRow* pNode = lstDisplay.GetPrev(pos);
            if (pNode == nullptr || !pNode->IsAutoGroup())
                break;
            if (nCounter == nLevel)
            {
                pParent = pNode;
                posParent = posCur;
            }
        }
    }

    const int nFirst = posGroupFirst != nullptr ? nLevel + 1 : 0;
    if (nFirst >= nGroups)
        return posParent;

    // The leading keys are the group-by columns in level order.
    POSITION posLast = posParent;
    for (int nGroupLevel = nFirst; nGroupLevel < nGroups; nGroupLevel++)
    {
        const int nColumn = m_pSortKeys[nGroupLevel];

        CString strCaption;
        const int nKey = GetRowGroupKey(pRow, nColumn);
        if (nKey != -1)
            strCaption = GetRowGroupText(nKey, nColumn);
        else if (CVDRGridItem* pItem = pRow->GetItem(nColumn))
            strCaption = GetGroupCaption(nColumn, pItem);

        std::unique_ptr<CVDRGridRow> pGroup(CreateCaptionRow(strCaption));
        pGroup->SetFlags(pGroup->GetFlags() | VDRGRID_ROW_AUTO_GROUP);
        pGroup->SetOwnerGrid(this);

        // The expanded state of the group that held the value row in the
        // last pass, climbed to this level.
        BOOL bExpanded = TRUE;
        const auto it = std::lower_bound(m_arrOldGroupOf.begin(), m_arrOldGroupOf.end(),
                                         std::make_pair(pValueRow, static_cast<CVDRGridRow*>(nullptr)));
        if (it != m_arrOldGroupOf.end() && it->first == pValueRow)
        {
            CVDRGridRow* pOld = it->second;
            for (int i = 0; i < nGroups - 1 - nGroupLevel && pOld != nullptr; i++)
                pOld = pOld->m_pParent;
            if (pOld != nullptr && pOld->IsAutoGroup())
                bExpanded = pOld->m_bExpanded;
        }
        pGroup->m_bExpanded = bExpanded ? 1 : 0;

        m_lstGroupRows.AddTail(pGroup.get());
        posLast = lstDisplay.InsertBefore(posRow, pGroup.get());
        if (pParent != nullptr)
            pParent->AddSubRow(pGroup.get());
        pParent = pGroup.release();
    }
    return posLast;
}

// ---------------------------------------------------------------------------
// Comparing

BOOL CVDRGridCtrl::ComparesRowsDifferently() const
{
    // Nothing tells portably which virtual functions a derived class
    // overrides: only this class itself is known to keep its comparisons.
    return typeid(*this) != typeid(CVDRGridCtrl);
}

int __cdecl CVDRGridCtrl::CompareRowsCallback(const void* a, const void* b)
{
    CVDRGridRow* pRow1 = *static_cast<CVDRGridRow* const*>(a);
    CVDRGridRow* pRow2 = *static_cast<CVDRGridRow* const*>(b);
    CVDRGridCtrl* pGrid = pRow1 != nullptr ? pRow1->GetOwnerGrid() : nullptr;
    return pGrid != nullptr ? pGrid->CompareRowsBySortKeys(pRow1, pRow2) : 0;
}

int CVDRGridCtrl::CompareRowsBySortKeys(CVDRGridRow* pRow1, CVDRGridRow* pRow2)
{
    if (m_pSortKeys == nullptr || m_nSortKeys == 0)
        return 0;
    for (int i = 0; i < m_nSortKeys; i++)
    {
        const int nColumn = m_pSortKeys[i];
        const int n = i < m_nGroupKeys ? CompareGroupRows(pRow1, pRow2, nColumn) : CompareRows(pRow1, pRow2, nColumn);
        if (n != 0)
            return n;
    }
    return 0;
}

int CVDRGridCtrl::CompareRows(CVDRGridRow* pRow1, CVDRGridRow* pRow2, int nColumn)
{
    if (pRow1 == nullptr || pRow2 == nullptr || !pRow1->HasValueItems() || !pRow2->HasValueItems())
        return 0;
    const int nDirection = KeyDirection(m_Columns, nColumn);
    if (nDirection == 0)
        return 0;
    CVDRGridItem* pItem1 = pRow1->GetItem(nColumn);
    CVDRGridItem* pItem2 = pRow2->GetItem(nColumn);
    if (pItem1 == nullptr || pItem2 == nullptr)
        return 0;
    const int n = CompareItems(pItem1, pItem2);
    return nDirection < 0 ? -n : n;
}

int CVDRGridCtrl::CompareGroupRows(CVDRGridRow* pRow1, CVDRGridRow* pRow2, int nColumn)
{
    const int nKey1 = GetRowGroupKey(pRow1, nColumn);
    const int nKey2 = GetRowGroupKey(pRow2, nColumn);
    if (nKey1 == -1 && nKey2 == -1)
        return CompareRows(pRow1, pRow2, nColumn);
    const int nDirection = KeyDirection(m_Columns, nColumn);
    const int n = VDRCompareOrdered(nKey1, nKey2);
    return nDirection < 0 ? -n : (nDirection > 0 ? n : 0);
}

int CVDRGridCtrl::CompareItems(CVDRGridItem* pItem1, CVDRGridItem* pItem2)
{
    if (pItem1 == nullptr || pItem2 == nullptr)
        return VDRCompareOrdered(pItem1 != nullptr, pItem2 != nullptr);
    const VARTYPE vt = pItem1->GetType();
    if (vt == pItem2->GetType())
    {
        // Texts are read in place: no copy per comparison.
        if (vt == VT_BSTR)
            return VDRCompareTexts(pItem1->GetTextValue(), pItem2->GetTextValue());
        int n = 0;
        if (vt != VT_EMPTY)
        {
            const CVDRGridValue value1 = pItem1->GetValue();
            const CVDRGridValue value2 = pItem2->GetValue();
            if (VDRCompareScalars(value1, value2, n))
                return n;
        }
    }
    const CString str1 = pItem1->GetDisplayText();
    const CString str2 = pItem2->GetDisplayText();
    if (str1.IsEmpty() && str2.IsEmpty())
        return VDRCompareOrdered(pItem1->GetImage(), pItem2->GetImage());
    return VDRCompareOrdinal(ViewOf(str1), ViewOf(str2));
}

// ---------------------------------------------------------------------------
// Group captions

CString CVDRGridCtrl::GetGroupCaption(int nColumn, CVDRGridItem* pItem)
{
    CString str;
    str.Format(L"%s: %s", GetColumnName(nColumn).GetString(),
               pItem != nullptr ? pItem->GetDisplayText().GetString() : L"");
    return str;
}

BOOL CVDRGridCtrl::GetGroupRowCaption(CVDRGridRow* pRow, CString& str)
{
    if (pRow == nullptr || !pRow->IsAutoGroup())
        return FALSE;
    CVDRGridItem* pItem = pRow->GetItem(0);
    if (pItem == nullptr)
        return FALSE;
    str = pItem->FormatValue();
    return !str.IsEmpty();
}

// ---------------------------------------------------------------------------
// The sort arrow

void CVDRGridCtrl::DrawSortArrow(CDC* pDC, CRect rect, int nColumn, BOOL bShowArrow)
{
    const int iImage = GetHeaderImageIndex(nColumn, bShowArrow);
    if (m_pHeaderImages != nullptr && iImage >= 0)
    {
        CRect rectFrame = rect;
        if (nColumn == m_Columns.GetHighlightedColumn())
            rectFrame.DeflateRect(1, 1);
        CKitVisualManager::GetInstance()->OnDrawGridHeaderItemBorder(this, pDC, rectFrame, FALSE);
        const CSize sizeImage = m_pHeaderImages->GetImageSize();
        const int cx = static_cast<int>(sizeImage.cx);
        const int cy = static_cast<int>(sizeImage.cy);
        if (rect.Width() <= cx)
            return;
        const int x = rect.left + 1 + (rect.Width() - cx) / 2;
        const int y = rect.top + std::max(0, (rect.Height() - cy) / 2);
        m_pHeaderImages->Draw(pDC, x, y, iImage);
        return;
    }
    const int nDirection = m_Columns.GetColumnSortOrder(nColumn);
    if (!bShowArrow || nDirection == 0)
        return;
    CRect rectArrow = rect;
    rectArrow.DeflateRect(5, 5);
    if (rectArrow.Width() < rectArrow.Height())
        return;
    rectArrow.left = rectArrow.right - rectArrow.Height();
    const int nInset = static_cast<int>(rectArrow.Height() * 0.134);
    rectArrow.DeflateRect(0, nInset);
    DrawHeaderPart(pDC, rectArrow, nDirection > 0);
}

// ---------------------------------------------------------------------------
// Indent and the row filter

int CVDRGridCtrl::GetExtraIndent() const
{
    if (m_Columns.GetGroupColumnCount() == 0 && m_bRowHeader)
        return 0;
    return GetRowHeight();
}

BOOL CVDRGridCtrl::IsRowFilteredOut(CVDRGridRow* pRow)
{
    if (!m_bFilter || m_pfnFilter == nullptr)
        return FALSE;
    return m_pfnFilter(pRow, m_lFilterParam);
}

BOOL CVDRGridCtrl::IsFilterActive(int)
{
    return m_bFilter;
}

CRect& CVDRGridCtrl::GetSortArrowRect(CRect& rectOut, CRect rectItem, int nColumn)
{
    rectOut.SetRectEmpty();
    if (IsFilterActive(nColumn))
    {
        rectOut = rectItem;
        rectOut.left = std::max(rectItem.left, rectItem.right - rectItem.Height());
    }
    return rectOut;
}
