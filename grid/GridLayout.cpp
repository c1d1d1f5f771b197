// CVDRGridCtrl: the layout pass. Divides the client area, measures rows,
// brings the display order up to date, positions every row and sizes the two
// scroll bars.
#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"
#include "grid/GridArithmetic.h"

#include <algorithm>

namespace
{
void MoveBar(CWnd& bar, int x, int y, int cx, int cy)
{
    if (bar.GetSafeHwnd() != nullptr)
        bar.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Calls fn(row, row index) for every row held by the page cache of virtual
// mode.
template <class Fn>
void ForEachCachedRow(const CVDRGridCtrl* pGrid, Fn fn)
{
    for (POSITION posPage = pGrid->GetRowCache().m_lstPages.GetHeadPosition(); posPage != nullptr;)
    {
        const CVDRGridCachePageInfo& page = pGrid->GetRowCache().m_lstPages.GetNext(posPage);
        if (page.m_pRows == nullptr)
            continue;
        for (INT_PTR i = 0; i < page.m_pRows->GetSize(); i++)
        {
            if (CVDRGridRow* pRow = page.m_pRows->GetAt(i))
                fn(pRow, page.m_nFirstRow + static_cast<int>(i));
        }
    }
}

// Range 0 .. total, page and position of a bar, enabled when there is a range.
void SetBar(CScrollBar& bar, int nTotal, int nPage, int nPos)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = nTotal;
    si.nPage = static_cast<UINT>(std::max(0, nPage));
    si.nPos = nPos;
    bar.SetScrollInfo(&si, TRUE);
    bar.EnableScrollBar(nTotal < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    bar.EnableWindow(TRUE);
}
} // namespace

// The steps of a layout pass, kept together.
class CVDRGridCtrl::CRowPlacing
{
public:
    // Sorts and groups when asked, then positions every row of the list to place
    // and records the display order and the counts of the scroll bars.
    static void PlaceRows(CVDRGridCtrl* pGrid, BOOL bSortedOrGrouped, int y)
    {
        CVDRGridLayoutState& layout = pGrid->m_Layout;
        if (pGrid->IsRowRebuildPending())
        {
            if (bSortedOrGrouped)
                pGrid->SortAndGroupRows();
            // The group rows of the pass before only carry their expanded state
            // over to a grouping pass. They go with this pass, whether it grouped
            // or not: kept, they would still list rows deleted later.
            pGrid->ClearGroupRows(CVDRGridCtrl::GroupRowsDeleteAside);
        }
        CList<CVDRGridRow*, CVDRGridRow*>& lstPlace = bSortedOrGrouped ? pGrid->m_lstDisplayRows : pGrid->m_lstRows;
        pGrid->MarkRowsRebuilt();

        // A fresh array of the display order, filled as the rows are placed.
        layout.ClearDisplay();
        layout.SetMirrorsStorage(!bSortedOrGrouped);
        layout.PrepareColumns(pGrid);
        layout.ReserveDisplay(static_cast<size_t>(lstPlace.GetCount()));

        int nVisible = 0;
        int nVisibleGroups = 0;
        int nExtraHeight = 0;
        // The rows a few nodes ahead are fetched while this one is placed: in
        // sorted order each row lies elsewhere in the heap, and waiting for them
        // one by one is what a pass over a million rows would spend its time on.
        const int kAhead = 12;
        POSITION posAhead = lstPlace.GetHeadPosition();
        for (int i = 0; i < kAhead && posAhead != nullptr; i++)
        {
            if (const CVDRGridRow* pAhead = lstPlace.GetNext(posAhead))
                pAhead->PrefetchPlacement();
        }
        for (POSITION pos = lstPlace.GetHeadPosition(); pos != nullptr;)
        {
            if (posAhead != nullptr)
            {
                if (const CVDRGridRow* pAhead = lstPlace.GetNext(posAhead))
                    pAhead->PrefetchPlacement();
            }
            const POSITION posRow = pos;
            CVDRGridRow* pRow = lstPlace.GetNext(pos);
            if (pRow == nullptr)
                continue;
            pRow->Reposition(y);
            const int nIndex = layout.AppendPlaced(pRow, posRow, y);

            const CRect rect = pRow->GetRect();
            if (rect.IsRectNull())
                continue;
            if (pGrid->GetFirstVisibleRow() == -1 && rect.bottom >= pGrid->GetListRect().top)
                pGrid->NoteFirstVisibleRow(nIndex);
            // The counts of the scroll bars: a placed row is a visible one.
            nVisible++;
            if (pRow->IsGroup())
                nVisibleGroups++;
            else if (pGrid->HasVariableRowHeights() && pRow->IsVisible())
                nExtraHeight += std::max(0, rect.Height() - pGrid->GetValueRowHeight());
        }
        layout.EndPlacing(nVisible, nVisibleGroups, nExtraHeight);
        layout.NotePlaced(pGrid);
    }

    // After a sorting or grouping pass failed (out of memory): the rows are
    // placed, without sorting, in the order shown before (previous, when the
    // failed pass was to make a new order; else the display list still holds
    // it), without the rows that have left the grid since and the group rows,
    // and any row added since after them. When even that cannot be had, the
    // list stays empty.
    static void PlaceRowsAfterFailedPass(CVDRGridCtrl* pGrid, CList<CVDRGridRow*, CVDRGridRow*>& previous, int y)
    {
        CList<CVDRGridRow*, CVDRGridRow*>& lstDisplay = pGrid->m_lstDisplayRows;
        const CList<CVDRGridRow*, CVDRGridRow*>& rows = pGrid->GetStorageRows();
        const auto markRows = [&](BOOL bMark)
        {
            for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
            {
                if (CVDRGridRow* pRow = rows.GetNext(pos))
                    pRow->SetMarked(bMark);
            }
        };
        if (!previous.IsEmpty())
        {
            lstDisplay.RemoveAll();
            lstDisplay.Swap(previous);
        }
        // The rows of the grid are marked; a row of the list that is not (a
        // group row, or one taken out) goes, and a marked row left over after
        // the list was walked joins it at the end.
        markRows(TRUE);
        for (POSITION pos = lstDisplay.GetHeadPosition(); pos != nullptr;)
        {
            const POSITION posRow = pos;
            CVDRGridRow* pRow = lstDisplay.GetNext(pos);
            if (pRow != nullptr && pRow->IsMarked() && !pRow->IsAutoGroup())
                pRow->SetMarked(FALSE);
            else
                lstDisplay.RemoveAt(posRow);
        }
        try
        {
            for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
            {
                CVDRGridRow* pRow = rows.GetNext(pos);
                if (pRow != nullptr && pRow->IsMarked() && !pRow->IsAutoGroup())
                {
                    lstDisplay.AddTail(pRow);
                    pRow->SetMarked(FALSE);
                }
            }
            pGrid->MarkRowsRebuilt(); // placed as they are, not sorted again
            PlaceRows(pGrid, TRUE, y);
            return;
        }
        catch (CException* e)
        {
            e->Delete();
        }
        catch (...)
        {
        }
        markRows(FALSE);
        lstDisplay.RemoveAll();
        pGrid->m_Layout.ClearDisplay();
    }
};

void CVDRGridCtrl::RecalcLayout()
{
    // While a print job or preview has the rows in printer units, the
    // screen layout waits for its end.
    if (GetSafeHwnd() == nullptr || m_bInRecalcLayout || m_bPrinting)
        return;
    if (m_nUpdateHold > 0 && !m_bLayoutInHold)
    {
        m_bLayoutDue = TRUE;
        return;
    }
    m_bLayoutDue = FALSE;
    CValueScope<BOOL> inRecalcLayout(m_bInRecalcLayout, TRUE);
    const int nVertPosBefore = m_nVertScrollPos;

    // A rebuild sorts, groups and numbers the rows so that the counts of the
    // scroll bars below are right, and places them on the way.
    const BOOL bRebuilt = m_bRebuildRows;
    if (m_bRebuildRows)
    {
        // The columns' total width as the pass will find it (a column may
        // have come or gone), so that the rows are placed as wide as the
        // columns and need no second placement when the areas stay.
        m_Columns.RecalcStretchWidths(m_rectList.Width(), -1);
        RebuildRows();
    }
    else if (!m_bLayoutRowsInViewOnly)
        m_Layout.DropCounts(); // visibility may have changed (expanding, filters)
    RecalcRowHeight();
    RecalcRowHeaderWidth();

    CRect rectClient;
    GetClientRect(rectClient);
    m_nGroupByBoxHeight = CalcGroupByBoxRect(nullptr, rectClient).Height();
    m_rectHeader = CalcHeaderRect(nullptr, rectClient);
    m_rectRowHeader = CalcRowHeaderRect(nullptr, rectClient);
    m_rectSelectAll = CalcSelectAllRect(nullptr, rectClient);
    m_rectList = CalcListRect(nullptr, rectClient);

    m_Columns.RecalcStretchWidths(m_rectList.Width(), -1);

    const int cx = m_bVertScrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cy = m_bHorzScrollBar ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;

    AdjustScrollBars();

    int nVertHeight = 0;
    int nHorzWidth = 0;
    if (m_nVertScrollTotal >= 1)
    {
        m_rectList.right -= cx;
        m_rectHeader.right -= cx;
        nVertHeight = rectClient.Height();
        if (m_Columns.IsStretchMode())
            m_Columns.RecalcStretchWidths(m_rectList.Width(), -1);
    }
    if (m_nHorzScrollTotal > 0 || m_bAlwaysHorzScrollBar)
    {
        m_rectRowHeader.bottom -= cy;
        m_rectList.bottom -= cy;
        nHorzWidth = std::max(0, m_rectList.Width() + m_rectRowHeader.Width());
        nVertHeight = std::max(0, nVertHeight - cy);
    }

    if (m_wndScrollVert.GetSafeHwnd() != nullptr)
        m_wndScrollVert.EnableScrollBar(nVertHeight >= 1 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    if (nVertHeight >= 1)
        MoveBar(m_wndScrollVert, m_rectList.right, rectClient.top, cx, nVertHeight);
    else
        MoveBar(m_wndScrollVert, 0, 0, 0, 0);
    if (nHorzWidth >= 1)
        MoveBar(m_wndScrollHorz, rectClient.left, rectClient.bottom - cy, nHorzWidth, cy);
    else
        MoveBar(m_wndScrollHorz, 0, 0, 0, 0);

    OnLayoutChanged();
    // The rows are placed again with the final areas, unless the rebuild
    // above placed them against the very same areas, offsets and columns
    // (the usual case: a change of rows or of the sort in a laid-out grid).
    const BOOL bStillPlaced = bRebuilt && !m_bRebuildRows && m_Layout.StillPlaced(this);
    if (!bStillPlaced && (!m_bLayoutRowsInViewOnly || !RepositionRowsInView(nVertPosBefore)))
        RebuildRows();
    RecalcMergedRects();
    RecalcSelectionRect();

    if (CVDRGridRow* pCurRow = GetCurrentRow())
        pCurRow->UpdateItemButtons();

    RedrawNow();
}

void CVDRGridCtrl::EndUpdate()
{
    if (m_nUpdateHold <= 0 || --m_nUpdateHold > 0)
        return;
    if (m_bLayoutDue)
        RecalcLayout(); // paints at once
    else if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}

void CVDRGridCtrl::ReleaseUpdate()
{
    if (m_nUpdateHold <= 0 || --m_nUpdateHold > 0)
        return;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVDRGridCtrl::RecalcHeldLayout()
{
    if (!m_bLayoutDue)
        return;
    CValueScope<BOOL> inHold(m_bLayoutInHold, TRUE);
    RecalcLayout();
}

void CVDRGridCtrl::RedrawNow()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | (m_nUpdateHold > 0 ? 0 : RDW_UPDATENOW));
}

void CVDRGridCtrl::RecalcRowHeight()
{
    if (m_bPrinting)
    {
        if (m_pPrintDC == nullptr)
            return;
        TEXTMETRICW tm{};
        {
            CSelectObjectScope font(m_pPrintDC->GetSafeHdc(), m_hPrintFont);
            ::GetTextMetricsW(m_pPrintDC->GetSafeHdc(), &tm);
        }
        const int nScreen = ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSY);
        const int nPrinter = m_pPrintDC->GetDeviceCaps(LOGPIXELSY);
        const int nHeight = tm.tmHeight + ::MulDiv(4, nPrinter, nScreen);
        m_PrintState.m_nRowHeight = nHeight;
        m_PrintState.m_nGroupRowHeight = nHeight;
        return;
    }
    TEXTMETRICW tm{};
    {
        CGetDCScope hdc(GetSafeHwnd());
        const CSelectObjectScope font = SelectGridFont(hdc);
        ::GetTextMetricsW(hdc, &tm);
    }
    m_nRowHeight = tm.tmHeight + 4;
    m_nGroupRowHeight = m_nRowHeight;
}

void CVDRGridCtrl::RecalcRowHeaderWidth()
{
    if (m_bPrinting)
    {
        if (m_pPrintDC == nullptr)
            return;
        const int nScreen = ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSX);
        m_PrintState.m_nRowHeaderWidth = ::MulDiv(30, m_pPrintDC->GetDeviceCaps(LOGPIXELSX), nScreen);
        return;
    }
    if (m_nRowHeaderWidth == 0)
        m_nRowHeaderWidth = 30;

    // Row numbers are never cut off: the header widens to the largest one
    // (and narrows again with fewer rows).
    m_nRowNumberWidth = 0;
    if (m_bRowHeader && m_bShowRowNumbers && GetSafeHwnd() != nullptr)
    {
        INT widths[10] = {};
        {
            CGetDCScope dc(GetSafeHwnd());
            const CSelectObjectScope font = SelectGridFont(dc);
            ::GetCharWidth32W(dc, L'0', L'9', widths);
        }
        m_nRowNumberWidth =
            RowNumberWidth(GetVisibleRowCount(FALSE), *std::max_element(std::begin(widths), std::end(widths)));
    }
}

void CVDRGridCtrl::RebuildRows()
{
    m_nFirstVisibleRow = -1;
    CVDRGridLayoutState& layout = m_Layout;

    if (m_bVirtualMode)
    {
        layout.ClearDisplay();
        layout.SetMirrorsStorage(FALSE);
        layout.PrepareColumns(this);
        ForEachCachedRow(this,
                         [this](CVDRGridRow* pRow, int nIndex)
                         {
                             m_nRowCounter = nIndex;
                             int y = VirtualRowTop(nIndex, m_nRowHeight, m_rectList.top, m_nVertScrollPos);
                             pRow->Reposition(y);
                             if (m_nFirstVisibleRow == -1 && pRow->GetRect().bottom >= m_rectList.top)
                                 m_nFirstVisibleRow = nIndex;
                         });
        return;
    }

    const BOOL bSortedOrGrouped = IsSortedOrGrouped();
    // The order shown so far, kept aside (nodes and all) while a sorting
    // pass makes the new one in the emptied display list.
    CList<CVDRGridRow*, CVDRGridRow*> previous;
    if (m_bRebuildRows)
    {
        SelectCells(CVDRGridItemRef(-1, -1), 0, FALSE);
        m_Selection.ForgetAnchorItem();
        layout.ClearDisplay();
        ClearGroupRows(GroupRowsSetAside);
        if (bSortedOrGrouped)
            previous.Swap(m_lstDisplayRows);
        m_lstDisplayRows.RemoveAll();
    }

    m_ToolTip.Deactivate();
    int y = m_rectList.top - m_nVertScrollPos - 1;
    m_nRowCounter = 0;

    try
    {
        CRowPlacing::PlaceRows(this, bSortedOrGrouped, y);
    }
    catch (...)
    {
        // A failed pass leaves no half-built display order behind, and the
        // next layout starts over. Until then a sorted or grouped grid shows
        // every one of its rows, so that what walks the display rows (a
        // save, a copy, a search) misses none: in the order they had, or in
        // the order they were added.
        layout.ClearDisplay();
        if (bSortedOrGrouped)
            CRowPlacing::PlaceRowsAfterFailedPass(this, previous, y);
        else
            m_lstDisplayRows.RemoveAll();
        m_bRebuildRows = TRUE;
        throw;
    }
}

void CVDRGridCtrl::ScrollRows(int dx, int dy)
{
    m_ToolTip.Deactivate();
    m_nFirstVisibleRow = -1;
    CVDRGridLayoutState& layout = m_Layout;
    layout.Shift(dx, dy);

    if (m_bVirtualMode)
    {
        ForEachCachedRow(this,
                         [&](CVDRGridRow* pRow, int nIndex)
                         {
                             pRow->Shift(dx, dy);
                             if (m_nFirstVisibleRow == -1 && pRow->GetRect().bottom >= m_rectList.top)
                                 m_nFirstVisibleRow = nIndex;
                         });
        return;
    }

    // Every row moved with the offset; the rows in view learn of it.
    m_nFirstVisibleRow = layout.FindFirstVisible(this);
    if (m_nFirstVisibleRow < 0)
        return;
    for (int i = m_nFirstVisibleRow; i < layout.GetPlacedCount(); i++)
    {
        CVDRGridRow* pRow = layout.GetDisplay()[static_cast<size_t>(i)].pRow;
        if (pRow == nullptr)
            continue;
        const CRect rect = pRow->GetRect();
        if (!rect.IsRectNull() && rect.top > m_rectList.bottom)
            break;
        pRow->Shift(dx, dy);
    }
}

void CVDRGridCtrl::RecalcMergedRects()
{
    ProcessMergedItems();
}

void CVDRGridCtrl::CalcEditMargin()
{
    if (GetSafeHwnd() == nullptr)
        return;
    HWND hEdit =
        ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 100, 20, GetSafeHwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), ::GetModuleHandleW(nullptr), nullptr);
    if (hEdit == nullptr)
        return;
    const WPARAM hFont = static_cast<WPARAM>(SendMessage(WM_GETFONT));
    ::SendMessageW(hEdit, WM_SETFONT, hFont, TRUE);
    const DWORD dwMargins = static_cast<DWORD>(::SendMessageW(hEdit, EM_GETMARGINS, 0, 0));
    m_nEditLeftMargin = LOWORD(dwMargins);
    ::DestroyWindow(hEdit);
}

void CVDRGridCtrl::AdjustScrollBars()
{
    // Vertical sizes.
    int nVertPage = 0;
    int nVertTotal = 0;
    if (m_nRowHeight != 0)
    {
        nVertPage = std::max(0, m_rectList.Height()); // a list shorter than nothing has no page
        int nGroups;
        int nVisible;
        int nExtra;
        if (m_bVirtualMode)
        {
            nGroups = CountVisibleGroupRows();
            nVisible = GetVisibleRowCount(TRUE);
            nExtra = GetExtraRowsHeight();
        }
        else
        {
            // The three counts in one walk, or as the last pass left them.
            if (!m_Layout.AreCountsValid())
                m_Layout.Recount(this);
            nGroups = m_Layout.GetVisibleGroupRows();
            nVisible = m_Layout.GetVisibleRows();
            nExtra = m_Layout.GetExtraRowsHeight();
        }
        nVertTotal = VertScrollTotal(nVisible, nGroups, nExtra, m_nRowHeight, m_nGroupRowHeight);
    }

    // Horizontal sizes.
    int nHorzPage = std::max(0, m_rectList.Width());
    int nHorzTotal = m_Columns.GetTotalWidth();

    const int cx = m_bVertScrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cy = m_bHorzScrollBar ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    if (nVertTotal + cx > nVertPage && !m_Columns.IsStretchMode())
        nHorzPage -= cx;

    if (m_Columns.GetFrozenColumns() > 0 && nHorzPage > 0)
    {
        const int nFrozenWidth = m_Columns.GetFrozenWidth();
        if (nFrozenWidth >= nHorzPage)
        {
            nHorzPage = 0;
            nHorzTotal = 0;
        }
        else
        {
            nHorzPage -= nFrozenWidth;
            nHorzTotal -= nFrozenWidth;
        }
    }
    if (nHorzTotal > nHorzPage || m_bAlwaysHorzScrollBar)
        nVertPage = std::max(0, nVertPage - cy);

    m_nVertScrollPage = nVertPage;
    m_nVertScrollTotal = nVertTotal;
    m_nHorzScrollPage = nHorzPage;
    m_nHorzScrollTotal = nHorzTotal;

    if (m_wndScrollVert.GetSafeHwnd() != nullptr)
    {
        const int nOld = m_nVertScrollPos;
        int nPos = m_nVertScrollPos;
        if (m_nRowHeight == 0)
            nPos = 0;
        else
        {
            if (m_nVertScrollTotal <= m_nVertScrollPage)
            {
                m_nVertScrollTotal = 0;
                m_nVertScrollPage = 0;
            }
            nPos = LimitScrollPos(nPos, m_nVertScrollTotal, m_nVertScrollPage);
            if (m_bVirtualMode)
                nPos = SnapScrollPosToRows(nPos, m_nRowHeight, m_nVertScrollPage, m_nVertScrollTotal);
        }
        m_nVertScrollPos = nPos;
        if (nPos != nOld)
            OnVertScrollChanged(nPos, nOld);
        SetBar(m_wndScrollVert, m_nVertScrollTotal, m_nVertScrollPage, nPos);
    }

    if (m_wndScrollHorz.GetSafeHwnd() != nullptr)
    {
        if (m_nHorzScrollTotal <= m_nHorzScrollPage || m_Columns.IsStretchMode())
        {
            m_nHorzScrollTotal = 0;
            m_nHorzScrollPage = 0;
        }
        const int nPos = LimitScrollPos(m_nHorzScrollPos, m_nHorzScrollTotal, m_nHorzScrollPage);
        m_nHorzScrollPos = nPos;
        SetBar(m_wndScrollHorz, m_nHorzScrollTotal, m_nHorzScrollPage, nPos);
    }
}

CScrollBar* CVDRGridCtrl::GetScrollBarCtrl(int nBar) const
{
    if (nBar == SB_VERT && m_wndScrollVert.GetSafeHwnd() != nullptr)
        return const_cast<CKitScrollBar*>(&m_wndScrollVert);
    if (nBar == SB_HORZ && m_wndScrollHorz.GetSafeHwnd() != nullptr)
        return const_cast<CKitScrollBar*>(&m_wndScrollHorz);
    return nullptr;
}

void CVDRGridCtrl::RedrawScrollBars()
{
    for (CKitScrollBar* pBar : {&m_wndScrollVert, &m_wndScrollHorz})
    {
        pBar->ResetHotState();
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CVDRGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    EndEditItem(FALSE);
    RecalcLayout();
}

LRESULT CVDRGridCtrl::OnSetFont(WPARAM wParam, LPARAM /*lParam*/)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    CreateFonts();
    CalcEditMargin();
    RecalcLayout();
    return 0;
}

LRESULT CVDRGridCtrl::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(GetGridFont());
}

void CVDRGridCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    if (uFlags != SPI_SETICONTITLELOGFONT && uFlags != SPI_SETNONCLIENTMETRICS && uFlags != SPI_SETWORKAREA)
        return;
    CreateFonts();
    CalcEditMargin();
    RecalcLayout();
}
