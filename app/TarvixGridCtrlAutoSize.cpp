// Column widths that follow the texts: AutoSizeColumns for every column,
// and the header divider double click for one.
#include "app/TarvixGridCtrl.h"

#include "grid/VDRGridRow.h"

#include <algorithm>
#include <vector>

namespace
{
const int kTextMargin = 20;    // added to every measured text width
const int kMinAutoWidth = 100; // least header-based width of AutoSizeColumns
const int kMinFitWidth = 50;   // least header-based width of the divider double click
const int kMaxWidth = 1000;
const int kViewTolerance = 5; // rows this far outside the list still count as in view
const int kReserve = 15;      // kept free when the leftover width is shared

// Text widths in a client device context of the grid with its font selected.
class CTextWidths
{
public:
    explicit CTextWidths(CVDRGridCtrl* pGrid) : m_dc(pGrid)
    {
        m_hOldFont = m_dc.SelectObject(static_cast<HGDIOBJ>(pGrid->GetGridFont()));
    }
    ~CTextWidths()
    {
        if (m_hOldFont != nullptr)
            m_dc.SelectObject(m_hOldFont);
    }
    CTextWidths(const CTextWidths&) = delete;
    CTextWidths& operator=(const CTextWidths&) = delete;

    // The text's width plus the margin.
    int Width(const CString& strText)
    {
        const int n = strText.GetLength();
        return (n > 0 ? m_dc.GetTextExtent(strText.GetString(), n).cx : 0) + kTextMargin;
    }

private:
    CClientDC m_dc;
    HGDIOBJ m_hOldFont = nullptr;
};

// The rows wholly inside the list area (give or take the tolerance), in
// display order: the walk passes over the rows above and stops at the first
// row below.
std::vector<CVDRGridRow*> CollectRowsInView(const CVDRGridCtrl& grid)
{
    const CList<CVDRGridRow*, CVDRGridRow*>& lstRows =
        (grid.IsSorted() || grid.m_Columns.GetGroupColumnCount() > 0) ? grid.m_lstDisplayRows : grid.m_lstRows;
    const INT_PTR nMaxRows = grid.m_lstRows.GetCount();
    const int nTop = grid.m_rectList.top - kViewTolerance;
    const int nBottom = grid.m_rectList.bottom + kViewTolerance;
    std::vector<CVDRGridRow*> inView;
    INT_PTR nWalked = 0;
    for (POSITION pos = lstRows.GetHeadPosition(); pos != nullptr && nWalked < nMaxRows; ++nWalked)
    {
        CVDRGridRow* pRow = lstRows.GetNext(pos);
        if (pRow == nullptr)
            continue;
        const CRect rect = pRow->GetRect();
        if (rect.IsRectEmpty())
            continue; // not shown
        if (rect.top >= nTop && rect.bottom <= nBottom)
            inView.push_back(pRow);
        else if (!inView.empty())
            break;
    }
    return inView;
}

// The widest cell text of a column among the rows in view, margin included;
// 0 when none of them has a cell there.
int GetWidestInView(CTextWidths& widths, const std::vector<CVDRGridRow*>& inView, int nColumn)
{
    int nWidest = 0;
    for (CVDRGridRow* pRow : inView)
    {
        if (CVDRGridItem* pItem = pRow->GetItem(nColumn))
            nWidest = std::max(nWidest, widths.Width(pItem->GetDisplayText()));
    }
    return nWidest;
}
} // namespace

void CTarvixGridCtrl::AutoSizeColumns()
{
    const int nColumns = m_Columns.GetColumnCount();
    if (nColumns <= 0)
        return;

    const std::vector<CVDRGridRow*> inView = CollectRowsInView(*this);
    std::vector<int> widths(static_cast<size_t>(nColumns));
    int nTotal = 0;
    {
        CTextWidths measure(this);
        for (int i = 0; i < nColumns; ++i)
        {
            const int nHeader = std::clamp(measure.Width(GetColumnName(i)), kMinAutoWidth, kMaxWidth);
            int w = std::max(nHeader, m_Columns.GetColumnWidth(i));
            w = std::max(w, GetWidestInView(measure, inView, i));
            w = std::min(w, kMaxWidth);
            widths[static_cast<size_t>(i)] = w;
            nTotal += w;
        }
    }

    const int nListWidth = m_rectList.Width();
    // Integer division rounds toward zero: a list wider than the columns by
    // less than the reserve gives a negative share.
    const int nShare = nTotal < nListWidth ? (nListWidth - nTotal - kReserve) / nColumns : 0;
    for (int i = 0; i < nColumns; ++i)
        SetColumnWidth(i, widths[static_cast<size_t>(i)] + nShare);
    RecalcLayout();
}

void CTarvixGridCtrl::OnHeaderDividerDblClick(int nColumn)
{
    if (!m_Columns.IsValidColumn(nColumn))
        return;
    const int nOld = m_Columns.GetColumnWidth(nColumn);
    int w = 0;
    {
        CTextWidths measure(this);
        w = std::clamp(measure.Width(GetColumnName(nColumn)), kMinFitWidth, kMaxWidth);
        // A long cell text may take the column past the upper bound.
        w = std::max(w, GetWidestInView(measure, CollectRowsInView(*this), nColumn));
    }
    if (w != 0 && w != nOld)
    {
        SetColumnWidth(nColumn, w);
        RecalcLayout();
    }
}
