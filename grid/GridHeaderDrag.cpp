// Header drag and drop: moving, hiding and grouping columns by dragging
// their header items, group-by buttons and column chooser entries, the drop
// marker, and the hit tests of the group-by box and the row header.
#include "grid/VDRGridCtrl.h"

#include "grid/GridInputHelpers.h"
#include "grid/VDRGridColumnChooser.h"
#include "grid/VDRHeaderItemDragWnd.h"

#include "framework/GdiScopes.h"

#include <cstdlib>
#include <memory>

namespace
{
// Where a header item dragged over the header would go: the display
// position and the x of the marker (client coordinates).
struct CHeaderDropPlace
{
    int nPos = 0;
    int x = 0;
};

// The marker between header items while dragging nColumn over point; FALSE
// when the point counts as outside the header (an empty part of it while
// some column is shown).
BOOL GetHeaderDropPlace(CVDRGridColumnsInfo& columns, int nColumn, CPoint point, CHeaderDropPlace& place)
{
    const int nHit = columns.HitTestColumn(FALSE, 0, nullptr, point);
    if (nHit < 0)
    {
        if (columns.GetColumnCount(TRUE) > 0)
            return FALSE;
        place = CHeaderDropPlace();
        return TRUE;
    }
    const int d = columns.GetColumnDisplayPos(nColumn);
    const int h = columns.GetColumnDisplayPos(nHit);
    CRect rect;
    columns.GetColumnRect(nHit, rect);
    const BOOL bAfter = h >= 0 && h != d && d != -1 ? h > d : point.x > rect.CenterPoint().x;
    place.nPos = bAfter ? h + 1 : h;
    place.x = bAfter ? rect.right : rect.left;
    return TRUE;
}

// The point lies in the strip of the group-by box at the top of the client
// area (none while the box is off).
BOOL IsInGroupByBox(CVDRGridCtrl* pGrid, CPoint point)
{
    CRect rect;
    pGrid->GetClientRect(rect);
    rect.bottom = rect.top + pGrid->GetGroupByBoxHeight();
    return rect.PtInRect(point);
}

BOOL IsWindowShown(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}
} // namespace

// ---------------------------------------------------------------------------
// The three steps of a drag

BOOL CVDRGridCtrl::StartHeaderDrag(int nColumn, CRect rectItem, BOOL bFromGroupByBox, BOOL bFromChooser)
{
    if (!IsPrimaryButtonDown())
        return FALSE;
    // With click sorting alone a press in the header still starts, so that
    // its release can be told apart from a drag.
    const BOOL bFromHeader = !bFromGroupByBox && !bFromChooser;
    if ((m_dwHeaderFlags & VDRGRID_HEADER_MOVE_ITEMS) == 0 &&
        !(bFromHeader && (m_dwHeaderFlags & VDRGRID_HEADER_SORT) != 0))
        return FALSE;
    m_bDragFromGroupByBox = bFromGroupByBox;
    m_bDragFromChooser = bFromChooser;
    m_nDragColumn = nColumn;
    // The pressed item is drawn pressed.
    RedrawWindow(rectItem, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    SetCapture();
    return TRUE;
}

BOOL CVDRGridCtrl::DragHeaderTo(CPoint ptScreen)
{
    if (m_nDragColumn < 0)
        return FALSE;
    CPoint point = ptScreen;
    ScreenToClient(&point);

    BOOL bOverTarget = TRUE;
    BOOL bRefused = FALSE;
    BOOL bOverBox = FALSE;
    if (m_pDragWnd == nullptr)
    {
        if (std::abs(point.x - m_ptDragStart.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(point.y - m_ptDragStart.y) <= ::GetSystemMetrics(SM_CYDRAG))
        {
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            return FALSE;
        }
        // The image stays over the header item until the next move.
        auto pImage = std::make_unique<CVDRHeaderItemDragWnd>();
        if (!pImage->Create(this, m_nDragColumn))
        {
            DropHeader(CPoint(-1, -1), FALSE);
            return FALSE;
        }
        m_pDragWnd = pImage.release();
    }
    else
    {
        const BOOL bWasOverTarget = m_pDragWnd->m_bOverDropTarget;
        CRect rectHeader = m_rectHeader;
        ClientToScreen(&rectHeader);
        CRect rectChooser;
        if (IsColumnChooserVisible())
            m_pColumnChooser->GetWindowRect(rectChooser);

        if (rectChooser.PtInRect(ptScreen))
            HideDropMarker();
        else if (CHeaderDropPlace place;
                 rectHeader.PtInRect(ptScreen) && GetHeaderDropPlace(m_Columns, m_nDragColumn, point, place))
        {
            const int d = m_Columns.GetColumnDisplayPos(m_nDragColumn);
            if (place.nPos == d && !m_bDragFromGroupByBox)
                HideDropMarker();
            else if (!CanMoveColumn(place.nPos, d))
            {
                HideDropMarker();
                bRefused = TRUE;
            }
            else
            {
                CPoint ptMarker(place.x, m_rectHeader.CenterPoint().y);
                ClientToScreen(&ptMarker);
                ShowDropMarker(ptMarker.x, ptMarker.y);
            }
        }
        else if (IsInGroupByBox(this, point))
        {
            bOverBox = TRUE;
            CPoint ptMarker;
            const int i = HitTestGroupByDropPos(point, &ptMarker);
            if (i >= 0)
            {
                const int g = m_Columns.GetGroupColumnPos(m_nDragColumn);
                const BOOL bChanges = g < 0 || (i != g && i != g + 1);
                if ((m_bDragFromGroupByBox || g < 0) && CanGroupByColumn(m_nDragColumn) && bChanges)
                {
                    ClientToScreen(&ptMarker);
                    ShowDropMarker(ptMarker.x, ptMarker.y);
                }
                else
                    HideDropMarker();
            }
        }
        else
        {
            HideDropMarker();
            bOverTarget = FALSE;
        }
        // A marker that could not be made ends the drag.
        if (m_nDragColumn < 0)
            return FALSE;

        m_pDragWnd->m_bOverDropTarget = bOverTarget;
        CRect rectImage;
        m_pDragWnd->GetWindowRect(rectImage);
        ::SetWindowPos(m_pDragWnd->GetSafeHwnd(), HWND_TOP, ptScreen.x - rectImage.Width() / 2,
                       ptScreen.y + 6 - rectImage.Height(), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (bWasOverTarget != bOverTarget)
            m_pDragWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    const BOOL bMarker = IsWindowShown(m_pDropWnd);
    HCURSOR hCursor = nullptr;
    if (m_bDragFromChooser)
        hCursor = !bMarker || bRefused ? s_hcurNoDrop : nullptr;
    else if (bOverTarget)
        hCursor = (!bMarker && !m_bDragFromGroupByBox && bOverBox) || bRefused ? s_hcurNoDrop : nullptr;
    else
        hCursor = CanHideColumn(m_nDragColumn) ? s_hcurHideColumn : s_hcurNoDrop;
    ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CVDRGridCtrl::DropHeader(CPoint ptClient, BOOL bDrop)
{
    if (m_nDragColumn < 0)
        return FALSE;
    CWaitCursor wait;
    const BOOL bHadImage = m_pDragWnd != nullptr;
    DestroyHeaderDragWindows();

    // The item is drawn again once the drag is over, so that it does not
    // stay pressed.
    const int nColumn = m_nDragColumn;
    m_nDragColumn = -1;
    CRect rectItem;
    m_Columns.GetColumnRect(nColumn, rectItem);
    InvalidateRect(rectItem, TRUE);
    UpdateWindow();
    ReleaseCaptureOf(this);
    if (!bDrop)
        return TRUE;

    const BOOL bFromBox = m_bDragFromGroupByBox;
    const BOOL bFromChooser = m_bDragFromChooser;
    const BOOL bFromHeader = !bFromBox && !bFromChooser;
    CPoint ptScreen = ptClient;
    ClientToScreen(&ptScreen);

    // On the column chooser: a header item hides its column, a group-by
    // button ungroups it.
    if (IsColumnChooserVisible())
    {
        CRect rectChooser;
        m_pColumnChooser->GetWindowRect(rectChooser);
        if (rectChooser.PtInRect(ptScreen))
        {
            if (bFromBox)
                UngroupColumn(nColumn);
            else if (bFromHeader)
            {
                m_Columns.SetColumnVisible(FALSE, nColumn);
                RecalcLayout();
                UpdateColumnChooserList();
            }
            return TRUE;
        }
    }

    // On the group-by box: grouping at the insertion place.
    const int i = HitTestGroupByDropPos(ptClient, nullptr);
    if (i >= 0)
    {
        const int g = m_Columns.GetGroupColumnPos(nColumn);
        if ((g >= 0 && !bFromBox) || !CanGroupByColumn(nColumn))
            return TRUE;
        if (g >= 0 && (i == g || i == g + 1))
        {
            // A press and release on a group-by button is a click on it.
            if (bFromBox && !bHadImage)
            {
                OnHeaderClick(nColumn);
                ToggleSortColumn(nColumn);
            }
            return TRUE;
        }
        if (bFromHeader && HideColumnWhenGrouped(nColumn))
        {
            m_Columns.SetColumnVisible(FALSE, nColumn);
            UpdateColumnChooserList();
        }
        if (m_Columns.InsertGroupColumn(i, nColumn) >= 0)
        {
            m_bRebuildRows = TRUE;
            RecalcLayout();
        }
        CollapseSelectionToCurrent();
        return TRUE;
    }

    // In the header: moving (or showing) the column there.
    if (m_rectHeader.PtInRect(ptClient))
    {
        const int nHit = m_Columns.HitTestColumn(FALSE, 0, nullptr, ptClient);
        if (nHit >= 0 || m_Columns.GetColumnCount(TRUE) == 0)
        {
            const int d = m_Columns.GetColumnDisplayPos(nColumn);
            int nPos = -1;
            if (nHit >= 0)
            {
                nPos = m_Columns.GetColumnDisplayPos(nHit);
                CRect rectHit;
                m_Columns.GetColumnRect(nHit, rectHit);
                if (!bFromHeader && d == -1 && ptClient.x > rectHit.CenterPoint().x)
                    nPos++;
            }
            else if (d == -1)
                nPos = 0;
            if (nPos >= 0 && !CanMoveColumn(nPos, d))
                return FALSE;
            if (bFromBox)
                UngroupColumn(nColumn);
            if (nHit == nColumn)
            {
                // A press and release on a header item is the header click.
                if (bFromHeader && !bHadImage)
                {
                    OnHeaderClick(nColumn);
                    ToggleSortColumn(nColumn);
                }
                return TRUE;
            }
            if (nPos < 0)
                return TRUE;
            if (!m_Columns.IsColumnVisible(nColumn))
            {
                m_Columns.SetColumnVisible(TRUE, nColumn);
                UpdateColumnChooserList();
            }
            CollapseSelectionToCurrent();
            if (!m_Columns.MoveColumn(nPos, nColumn))
                return FALSE;
            m_bRebuildRows = TRUE;
            RecalcLayout();
            return TRUE;
        }
    }

    // Anywhere else: hiding the column, or ungrouping a group-by button.
    if (bFromChooser || !CanHideColumn(nColumn))
        return FALSE;
    if (bFromBox)
        return UngroupColumn(nColumn);
    m_Columns.SetColumnVisible(FALSE, nColumn);
    CollapseSelectionToCurrent();
    RecalcLayout();
    UpdateColumnChooserList();
    return TRUE;
}

void CVDRGridCtrl::CollapseSelectionToCurrent()
{
    CValueScope<CVDRGridItem*> clicked(m_pClickedItem, m_bVirtualMode ? nullptr : GetCurrentItem());
    SelectCells(m_idCur, GSEL_NEW | GSEL_STEP, TRUE);
}

// ---------------------------------------------------------------------------
// The drop marker

void CVDRGridCtrl::ShowDropMarker(int x, int y)
{
    if (m_pDropWnd == nullptr)
    {
        auto pMarker = std::make_unique<CVDRHeaderItemDropWnd>();
        if (!pMarker->Create(m_rectHeader.Height()))
        {
            // A drag that cannot show where it drops ends.
            DropHeader(CPoint(-1, -1), FALSE);
            return;
        }
        m_pDropWnd = pMarker.release();
    }
    CRect rect;
    m_pDropWnd->GetClientRect(rect);
    ::SetWindowPos(m_pDropWnd->GetSafeHwnd(), HWND_TOP, x - rect.Width() / 2, y - rect.Height() / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CVDRGridCtrl::HideDropMarker()
{
    if (m_pDropWnd != nullptr && m_pDropWnd->GetSafeHwnd() != nullptr)
        m_pDropWnd->ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------------------
// Hit tests

int CVDRGridCtrl::HitTestGroupByDropPos(CPoint point, CPoint* pptMarker)
{
    CRect rectBox;
    GetClientRect(rectBox);
    rectBox.bottom = rectBox.top + m_nGroupByBoxHeight;
    rectBox.left += 9;
    rectBox.top += 7;
    if (!rectBox.PtInRect(point))
        return -1;

    CPoint ptMarker(rectBox.left, (rectBox.top + rectBox.bottom - 7) / 2);
    CClientDC dc(this);
    const CSelectObjectScope font = SelectGridFont(&dc);
    int i = 0;
    CRect rect;
    for (; GetGroupByBoxItemRect(i, rect, &dc) >= 0; i++)
    {
        if (i == 0)
            ptMarker = CPoint(rect.left, rect.CenterPoint().y);
        if (point.x <= rect.CenterPoint().x)
            break;
        ptMarker = CPoint(rect.right, rect.CenterPoint().y);
    }
    if (pptMarker != nullptr)
        *pptMarker = ptMarker;
    return i;
}

CVDRGridRow* CVDRGridCtrl::HitTestRowHeader(CPoint point, CRect* pRect)
{
    if (!m_bRowHeader || !m_rectRowHeader.PtInRect(point))
        return nullptr;
    CVDRGridRow* pRow = HitTestPoint(CPoint(m_rectList.left + 1, point.y), FALSE);
    if (pRow != nullptr && pRect != nullptr)
    {
        const CRect rectRow = pRow->GetRect();
        pRect->SetRect(m_rectRowHeader.left, rectRow.top, m_rectRowHeader.right, rectRow.bottom);
    }
    return pRow;
}
