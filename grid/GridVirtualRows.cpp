// CVDRGridCtrl: rows of virtual mode, which the page cache keeps: finding a
// row by its index, its rectangle and hit testing. Rows stand one row height
// apart, so none of this walks the rows.
#include "grid/VDRGridCtrl.h"

#include "grid/GridArithmetic.h"

#include <algorithm>
#include <memory>

CVDRGridRow* CVDRGridCtrl::GetVirtualRow(int nRow)
{
    // The owner is asked only for rows that exist.
    if (nRow < 0 || nRow >= m_nVirtualRows)
        return nullptr;
    if (CVDRGridRow* pCached = m_Cache.LookupRow(nRow))
        return pCached;

    std::unique_ptr<CVDRGridRow> pRow;
    {
        // The owner may ask for other rows while it answers: no page goes
        // before this row is stored.
        CVDRGridCacheHold hold(m_Cache);
        pRow.reset(CreateVirtualRow(nRow));
        // ... and it may have asked for this very row: that one stays.
        if (CVDRGridRow* pCached = m_Cache.LookupRow(nRow))
            return pCached;
        // A row the owner could not give is stored as an empty slot and
        // asked for again next time.
        m_Cache.StoreRow(nRow, pRow.get());
    }
    // A row that enters the cache shows the selection that covers it.
    if (pRow != nullptr)
    {
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        {
            const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
            if (pRange != nullptr && nRow >= std::min(pRange->m_nTop, pRange->m_nBottom) &&
                nRow <= std::max(pRange->m_nTop, pRange->m_nBottom))
                SelectRowInRange(pRow.get(), *pRange, TRUE, FALSE);
        }
    }
    return pRow.release(); // the cache owns it now
}

CRect CVDRGridCtrl::GetVirtualRowRect(int nRow)
{
    if (nRow < 0 || nRow >= m_nVirtualRows)
        return CRect();
    const int nLeft = m_rectList.left - m_nHorzScrollPos;
    const int nTop = VirtualRowTop(nRow, m_nRowHeight, m_rectList.top, m_nVertScrollPos);
    return CRect(nLeft, nTop, nLeft + m_Columns.GetTotalWidth(), nTop + m_nRowHeight);
}

CVDRGridItemRef CVDRGridCtrl::HitTestVirtualRow(CPoint pt, VDRGridHitZone* pZone)
{
    if (pZone != nullptr)
        *pZone = VDRGRID_ZONE_ROW;
    // A row height of 0 (no font measured yet) has no rows to hit.
    if (m_nRowHeight <= 0)
        return CVDRGridItemRef(-1, -1);
    const long long nFromTop = static_cast<long long>(m_nVertScrollPos) + pt.y - m_rectList.top + 1;
    const long long nRow = nFromTop >= 0 ? nFromTop / m_nRowHeight : -1;
    if (nRow < 0 || nRow >= m_nVirtualRows || !GetVirtualRowRect(static_cast<int>(nRow)).PtInRect(pt))
        return CVDRGridItemRef(-1, -1);

    // The visible columns in display order; the indent column (the tree
    // column, else the first) is wider by the indents.
    int nHit = -1;
    int x = m_rectList.left - m_nHorzScrollPos;
    BOOL bFirst = TRUE;
    const int nOrdered = m_Columns.GetOrderedColumnCount();
    for (int nPos = 0; nPos < nOrdered;)
    {
        const int nColumn = m_Columns.GetNextOrderedColumn(nPos);
        if (nColumn < 0)
            break;
        if (!m_Columns.IsColumnVisible(nColumn))
            continue;
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        int nStart = x;
        if (m_nTreeColumn != -1 ? nColumn == m_nTreeColumn : bFirst)
        {
            // The extra indent before the cell belongs to no column.
            nWidth += GetGroupIndent() + GetExtraIndent();
            nStart += GetExtraIndent();
        }
        bFirst = FALSE;
        if (x + nWidth > pt.x && nStart <= pt.x)
        {
            nHit = nColumn;
            if (pZone != nullptr)
                *pZone = VDRGRID_ZONE_CELL;
            break;
        }
        x += nWidth;
    }
    return CVDRGridItemRef(static_cast<int>(nRow), nHit);
}
