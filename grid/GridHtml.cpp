// CVDRGridCtrl: a range of the grid, all of it or one row as the text of an
// HTML table, appended to a caller's string. Cell texts are the display
// texts, passed through EscapeHtml; column titles go in as they are.
#include "grid/VDRGridCtrl.h"

#include "grid/GridDisplayRows.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{
const wchar_t kEmptyCell[] = L"&nbsp;";

// The columns of a range: the visible columns in display order from the
// first one that is either end of the range up to and including the next one
// that is either end. So the ends may be given in any order, and everything
// shown between them belongs to the range.
std::vector<int> RangeColumns(const CVDRGridColumnsInfo& columns, int nLeft, int nRight)
{
    std::vector<int> order(static_cast<size_t>(columns.GetColumnCount()));
    order.resize(static_cast<size_t>(columns.GetVisibleColumnsInOrder(static_cast<int>(order.size()), order.data())));
    std::vector<int> taken;
    for (const int nColumn : order)
    {
        const bool bEnd = nColumn == nLeft || nColumn == nRight;
        if (taken.empty() && !bEnd)
            continue;
        taken.push_back(nColumn);
        if (bEnd && (taken.size() > 1 || nLeft == nRight))
            break;
    }
    return taken;
}

// One table row of pRow's cells in the given columns, those the row has a
// cell for; nothing when it has none of them.
void AppendRow(CVDRGridCtrl& grid, CVDRGridRow* pRow, const std::vector<int>& columns, CString& strHtml)
{
    CString strCells;
    CString strText;
    for (const int nColumn : columns)
    {
        CVDRGridItem* pItem = pRow->GetItem(nColumn);
        if (pItem == nullptr)
            continue;
        strText = pItem->GetDisplayText();
        if (strText.IsEmpty())
            strText = kEmptyCell;
        grid.EscapeHtml(strText);
        strCells.Append(L"  <TD>");
        strCells.Append(strText);
        strCells.Append(L"</TD>\r\n");
    }
    if (strCells.IsEmpty())
        return;
    strHtml.Append(L" <TR>\r\n");
    strHtml.Append(strCells);
    strHtml.Append(L" </TR>\r\n");
}
} // namespace

void CVDRGridCtrl::GetRangeAsHtml(CString& strHtml, const CVDRGridRange& range)
{
    const std::vector<int> columns = RangeColumns(m_Columns, range.m_nLeft, range.m_nRight);

    strHtml.Append(L"<TABLE BORDER=1>\r\n <TR>\r\n");
    for (const int nColumn : columns)
    {
        strHtml.Append(L"  <TH>");
        strHtml.Append(GetColumnName(nColumn));
        strHtml.Append(L"</TH>\r\n");
    }
    strHtml.Append(L"</TR>\r\n");

    const int nTop = std::min(range.m_nTop, range.m_nBottom);
    const int nBottom = std::max(range.m_nTop, range.m_nBottom);
    if (m_bVirtualMode)
    {
        // Only rows the screen cache holds; its pages never overlap, so taken
        // by their first row they give the rows in index order.
        std::vector<const CVDRGridCachePageInfo*> pages;
        for (POSITION pos = m_Cache.m_lstPages.GetHeadPosition(); pos != nullptr;)
            pages.push_back(&m_Cache.m_lstPages.GetNext(pos));
        std::sort(pages.begin(), pages.end(),
                  [](const CVDRGridCachePageInfo* a, const CVDRGridCachePageInfo* b)
                  { return a->m_nFirstRow < b->m_nFirstRow; });
        for (const CVDRGridCachePageInfo* pPage : pages)
        {
            if (pPage->m_pRows == nullptr)
                continue;
            const int nSlots = static_cast<int>(std::min<INT_PTR>(pPage->m_nRows, pPage->m_pRows->GetSize()));
            const int nFirst = std::max(nTop, pPage->m_nFirstRow);
            const int nLast = std::min(nBottom, pPage->m_nFirstRow + nSlots - 1);
            for (int nRow = nFirst; nRow <= nLast; ++nRow)
            {
                CVDRGridRow* pRow = pPage->m_pRows->GetAt(nRow - pPage->m_nFirstRow);
                if (pRow != nullptr && !IsRowFilteredOut(pRow))
                    AppendRow(*this, pRow, columns, strHtml);
            }
        }
    }
    else
    {
        CVDRGridDisplayWalk rows(this);
        const int nLast = std::min(nBottom, rows.GetCount() - 1);
        for (int nIndex = std::max(nTop, 0); nIndex <= nLast; ++nIndex)
        {
            CVDRGridRow* pRow = rows.GetAt(nIndex);
            if (pRow == nullptr)
                continue;
            // While sorted and not grouped the hierarchy is flattened: only
            // the filter hides a row.
            const BOOL bVisible = pRow->IsPlainSortMode() ? !IsRowFilteredOut(pRow) : pRow->IsVisible();
            if (bVisible)
                AppendRow(*this, pRow, columns, strHtml);
        }
    }
    strHtml.Append(L"</TABLE>\r\n");
}

void CVDRGridCtrl::GetAllAsHtml(CString& strHtml)
{
    const int nRows = m_bVirtualMode ? m_nVirtualRows : static_cast<int>(GetDisplayRows().GetCount());
    const CVDRGridRange range(m_Columns.GetFirstVisibleColumn(), 0, m_Columns.GetLastVisibleColumn(), nRows - 1);
    GetRangeAsHtml(strHtml, range);
}

void CVDRGridCtrl::GetItemsAsHtml(CVDRGridRow* pRow, CString& strHtml)
{
    if (pRow == nullptr)
        return;
    std::vector<int> columns(static_cast<size_t>(pRow->GetItemCount()));
    std::iota(columns.begin(), columns.end(), 0);
    AppendRow(*this, pRow, columns, strHtml);
}

void CVDRGridCtrl::EscapeHtml(CString& str)
{
    str.Replace(L"<", L"&lt;");
    str.Replace(L">", L"&gt;");
}
