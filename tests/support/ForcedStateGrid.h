// A grid that a test puts into states that no public operation reaches, or
// reaches only through a whole layout pass, a press of the mouse or a paint:
// the state is set as that pass, press or paint would leave it, so that the
// arithmetic reading it is tested alone. A derived grid may change the
// grid's protected members; everyone else goes through its operations.
#pragma once

#include "grid/VDRGridCtrl.h"

#include <algorithm>
#include <vector>

class CForcedStateGrid : public CVDRGridCtrl
{
public:
    // Layout: the header area, the row height, whether the row header is
    // on (without a pass) and the scroll positions.
    void ForceHeaderRect(const CRect& rect) { m_rectHeader = rect; }
    void ForceRowHeight(int nHeight) { m_nRowHeight = nHeight; }
    void ForceRowHeader(BOOL bShown) { m_bRowHeader = bShown; }
    void ForceHorzScrollPos(int nPos) { m_nHorzScrollPos = nPos; }
    void ForceVertScrollPos(int nPos) { m_nVertScrollPos = nPos; }

    // The mouse: a header item held (from the header or the group-by box),
    // a press waiting for its release, the cell pressed last.
    void ForceHeaderDrag(int nColumn, BOOL bFromGroupByBox)
    {
        m_nDragColumn = nColumn;
        m_bDragFromGroupByBox = bFromGroupByBox;
    }
    void ForcePendingClick(CPoint point, BOOL bInRowHeader)
    {
        m_bClickPending = TRUE;
        m_ptClick = point;
        m_bClickInRowHeader = bInRowHeader;
    }
    void ForceClickedItem(CVDRGridItem* pItem) { m_pClickedItem = pItem; }

    // Windows and rows the grid owns from now on, put straight into its
    // members.
    void AdoptFloatingWindows(CVDRGridColumnChooser* pChooser, CVDRHeaderItemDragWnd* pDrag, CWnd* pDrop)
    {
        m_pColumnChooser = pChooser;
        m_pDragWnd = pDrag;
        m_pDropWnd = pDrop;
    }
    void AdoptRowAtHead(CVDRGridRow* pRow) { m_lstRows.AddHead(pRow); }
    void AdoptRows(CVDRGridRow* pRow, CVDRGridRow* pGroupRow, CVDRGridRow* pOldGroupRow)
    {
        m_lstRows.AddTail(pRow);
        m_lstGroupRows.AddTail(pGroupRow);
        m_lstOldGroupRows.AddTail(pOldGroupRow);
    }

    // The sorted or grouped order as a sorting pass would leave it.
    void ForceDisplayOrder(const std::vector<CVDRGridRow*>& rows)
    {
        m_lstDisplayRows.RemoveAll();
        for (CVDRGridRow* pRow : rows)
            m_lstDisplayRows.AddTail(pRow);
    }
    // The same order as the storage order, or the reverse of it.
    void ForceDisplayOrderOfStorage(bool bReversed)
    {
        std::vector<CVDRGridRow*> rows;
        for (POSITION pos = m_lstRows.GetHeadPosition(); pos != nullptr;)
            rows.push_back(m_lstRows.GetNext(pos));
        if (bReversed)
            std::reverse(rows.begin(), rows.end());
        ForceDisplayOrder(rows);
    }

    // Cells queued for merging as a paint queues them, and the pages of the
    // virtual-mode row cache as requests leave them.
    void ForceMergeQueue(CVDRGridItem* pItem) { m_lstMergedItems.AddTail(pItem); }
    CVDRGridCache& RowCache() { return m_Cache; }

    // A print job's layout as its preparation leaves it, and its page list
    // emptied for a pagination of its own.
    CVDRGridPrintState& ForcePrintState() { return m_PrintState; }
    void ForgetPrintPages() { m_arrPrintPages.RemoveAll(); }
};
