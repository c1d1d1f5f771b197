// Sorting, grouping and the row filter of the grid.
#include "grid/VDRGridCtrl.h"

#include <algorithm>

void CVDRGridCtrl::SetSortColumn(int, BOOL, BOOL) {}

void CVDRGridCtrl::ToggleSortColumn(int) {}

void CVDRGridCtrl::SortAndGroupRows() {}

int CVDRGridCtrl::CompareItems(CVDRGridItem*, CVDRGridItem*)
{
    return 0;
}

int CVDRGridCtrl::CompareRows(CVDRGridRow*, CVDRGridRow*, int)
{
    return 0;
}

int CVDRGridCtrl::CompareGroupRows(CVDRGridRow*, CVDRGridRow*, int)
{
    return 0;
}

int CVDRGridCtrl::CompareRowsBySortKeys(CVDRGridRow*, CVDRGridRow*)
{
    return 0;
}

CString CVDRGridCtrl::GetGroupCaption(int, CVDRGridItem*)
{
    return CString();
}

BOOL CVDRGridCtrl::GetGroupRowCaption(CVDRGridRow*, CString&)
{
    return FALSE;
}

void CVDRGridCtrl::DrawSortArrow(CDC*, CRect, int, BOOL) {}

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
