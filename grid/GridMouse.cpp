// CVDRGridCtrl: the mouse. Presses, releases, drags that select, the right
// button, double clicks, the wheel, the cursor, hover highlighting of header
// items, cancelling on WM_CANCELMODE, and the non-client border.
#include "grid/GridInputHelpers.h"
#include "grid/VDRGridCtrl.h"

#include "framework/GdiScopes.h"
#include "kit/KitVisualManager.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Timer 1 separates a click (released within it) from a held press.
const UINT_PTR kPressTimer = 1;
// Length of the press timer in milliseconds. OnLButtonUp and a drag start both kill it while the
// click is still pending.
const UINT kPressMillis = 200;
// A press becomes a drag once the mouse is this far away in x or y.
const int kDragThreshold = 5;
// One wheel notch. Each whole multiple of it scrolls one line, so zDelta -360 sends three
// SB_LINEDOWN, and 100 sends none.
const int kWheelStep = 120;

// The selection flags of a click: Ctrl adds a range, Shift extends the last.
DWORD ClickFlags(BOOL bCtrl, BOOL bShift)
{
    // Ctrl is checked first, so Ctrl+Shift adds a range instead of extending the last one.
    if (bCtrl)
        return GSEL_ADD | GSEL_CLICK;
    return bShift ? GSEL_CONTINUE | GSEL_CLICK : GSEL_NEW | GSEL_CLICK;
}

// What lies under a point of the list area.
struct CListHit
{
    CVDRGridRow* pRow = nullptr;
    CVDRGridItem* pItem = nullptr;
    CVDRGridItemRef id;
    VDRGridHitZone nZone = VDRGRID_ZONE_NONE;
};

CListHit HitTestList(CVDRGridCtrl* pGrid, CPoint point)
{
    CListHit hit;
    // The row is the return value, while the item reference, the item and the zone are filled
    // through HitTest's out-parameters.
    hit.pRow = pGrid->HitTest(point, hit.id, hit.pItem, &hit.nZone, FALSE);
    return hit;
}

// Sets the hot header column and the hot button column; the window is
// redrawn when either changes.
void SetHotColumns(CVDRGridCtrl* pGrid, CVDRGridColumnsInfo& columns, int nColumn, int nButtonColumn)
{
    // SetHighlightedColumns reports whether either column changed. Moves within the same header
    // item therefore cause no repaint.
    if (!columns.SetHighlightedColumns(nColumn, nButtonColumn))
        return;
    // RDW_UPDATENOW paints before returning, so the hot state shows while the mouse is still
    // moving.
    pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
} // namespace

// A press that waits for its release (or the timer) and may become a drag.
void CVDRGridCtrl::BeginPendingClick(CPoint point, BOOL bOnNewCell, BOOL bInRowHeader)
{
    // The timer is armed before StartDragSelect. If the primary button is already up, no capture
    // is taken and m_bSelecting stays FALSE, so OnLButtonUp returns early and the pending click is
    // left to the timer.
    SetTimer(kPressTimer, kPressMillis);
    m_bClickPending = TRUE;
    m_bClickInRowHeader = bInRowHeader;
    m_ptClick = point;
    m_bClickOnNewCell = bOnNewCell;
    // Button presses never wait. OnLButtonDown sends them straight to ClickCurrentItem, so a
    // pending click is never a button click.
    m_bClickInButton = FALSE;
    StartDragSelect();
}

// Ends a press without a click: the right button or WM_CANCELMODE.
void CVDRGridCtrl::EndPress()
{
    // With no drag and no pending click, the timer, the stored point and the capture are left
    // untouched.
    if (!m_bSelecting && !m_bClickPending)
        return;
    KillTimer(kPressTimer);
    m_bClickPending = FALSE;
    m_bClickInRowHeader = FALSE;
    m_ptClick = CPoint(0, 0);
    m_bSelecting = FALSE;
    ReleaseCaptureOf(this);
}

// ---------------------------------------------------------------------------
// Helpers of the press

BOOL CVDRGridCtrl::StartDragSelect()
{
    if (!IsPrimaryButtonDown())
        return FALSE;
    // Capture keeps moves and the release arriving here even outside the window, which the drag
    // needs.
    SetCapture();
    m_bSelecting = TRUE;
    return TRUE;
}

BOOL CVDRGridCtrl::ClickCurrentItem(BOOL bOnNewCell, BOOL bInButton, CPoint point)
{
    CVDRGridRow* pRow = GetCurrentRow();
    if (pRow == nullptr)
        return FALSE;
    CVDRGridItem* pItem = GetCurrentItem(pRow);
    // The editor opens only in an editable grid on an editable item. On a cell that was not the
    // anchor, it also needs edit-on-click. A second click on the anchor cell always opens it.
    if (CanEdit() && pItem != nullptr && pItem->IsEditable() && (!bOnNewCell || IsEditOnClick()))
        BeginEditItem(pRow, &point);
    if (pItem == nullptr)
        return FALSE;
    if (bInButton)
    {
        if (pRow->IsInPlaceEditing())
            ReleaseCaptureOf(this);
        pItem->OnClickButton(point);
        return TRUE;
    }
    // Anything other than a button press goes to the item's editor. Its answer is the result.
    return pItem->RelayMouseToEditor(WM_LBUTTONDOWN, point);
}

BOOL CVDRGridCtrl::DragSelectTo(CPoint point)
{
    CVDRGridItemRef id;
    CVDRGridRow* pRow = nullptr;
    CVDRGridItem* pItem = nullptr;
    if (m_bClickInRowHeader)
    {
        // A drag begun in the row header keeps testing the row header, giving whole-row references
        // with column -1 even when the pointer is over cells.
        pRow = HitTestRowHeader(point, nullptr);
        if (pRow != nullptr)
            id = CVDRGridItemRef(pRow->GetId(), -1);
    }
    else
    {
        const CListHit hit = HitTestList(this, point);
        id = hit.id;
        pRow = hit.pRow;
        pItem = hit.pItem;
    }
    // Selection extends only when the pointer reaches a reference other than the anchor. A null
    // hit, such as empty space, leaves the selection as it is.
    if (!id.IsNull() && id != m_idAnchor)
    {
        {
            // m_pClickedItem holds the hit item only for the SelectCells call and is restored when
            // the inner scope closes, before EnsureVisible runs. In virtual mode it is null.
            CValueScope<CVDRGridItem*> clicked(m_pClickedItem, m_bVirtualMode ? nullptr : pItem);
            SelectCells(id, GSEL_CONTINUE | GSEL_EXTEND, TRUE);
        }
        EnsureVisible(pRow, FALSE);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The left button

void CVDRGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    SetFocus();

    CRect rect;
    // The group-by box is tested before dividers and header items, so a press there starts a drag
    // of the box's column (TRUE), not a header drag.
    const int nBoxColumn = HitTestGroupByBox(point, &rect);
    if (nBoxColumn >= 0)
    {
        m_ptDragStart = point;
        StartHeaderDrag(nBoxColumn, rect, TRUE, FALSE);
        return;
    }

    // A divider, also grabbed on the same x in the list area.
    const BOOL bDividerInList = CanResizeColumnsFromList() && m_rectList.PtInRect(point);
    // Inside the list, y is moved to the header top, so a divider is hit at the same x in any row.
    // Outside the list the real point is tested.
    const int nDivider = m_Columns.HitTestColumn(TRUE, VDRGRID_DIVIDER_ZONE, nullptr,
                                                 CPoint(point.x, bDividerInList ? m_rectHeader.top : point.y));
    if (nDivider >= 0)
    {
        // A divider press is consumed even when it cannot resize, either because the column is
        // fixed or because the button is no longer down.
        if (IsPrimaryButtonDown() && m_Columns.IsColumnResizable(nDivider))
            BeginColumnResize(nDivider);
        return;
    }

    VDRGridHeaderArea nArea = VDRGRID_HEADER_AREA_NONE;
    const int nHeaderColumn = m_Columns.HitTestColumn(FALSE, VDRGRID_DIVIDER_ZONE, &nArea, point);
    if (nHeaderColumn >= 0)
    {
        m_Columns.GetColumnRect(nHeaderColumn, rect);
        // The button area of a header item goes to the OnHeaderAreaClick hook with the sort-arrow
        // rectangle. The rest of the item starts a header drag.
        if (nArea == VDRGRID_HEADER_AREA_BUTTON)
        {
            CRect rectArrow;
            OnHeaderAreaClick(nHeaderColumn, GetSortArrowRect(rectArrow, rect, nHeaderColumn));
        }
        else
        {
            m_ptDragStart = point;
            StartHeaderDrag(nHeaderColumn, rect, FALSE, FALSE);
        }
        return;
    }

    const BOOL bShift = IsKeyDown(VK_SHIFT);
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    if (m_rectSelectAll.PtInRect(point))
    {
        SelectAll();
        return;
    }

    if (CVDRGridRow* pHeaderRow = HitTestRowHeader(point, &rect))
    {
        // With single selection, a row-header press selects the row at once and never waits for a
        // release or a drag.
        if (m_bSingleSelection)
        {
            SelectRow(pHeaderRow, rect);
            return;
        }
        const CVDRGridItemRef id(pHeaderRow->GetId(), -1);
        const BOOL bOnNewCell = id != m_idAnchor;
        {
            // m_bNoImmediateUpdate is TRUE only while SelectCells runs and is restored after it.
            CValueScope<BOOL> noUpdate(m_bNoImmediateUpdate, TRUE);
            SelectCells(id, ClickFlags(bCtrl, bShift), TRUE);
        }
        BeginPendingClick(point, bOnNewCell, TRUE);
        return;
    }

    const CListHit hit = HitTestList(this, point);
    const BOOL bOnNewCell = hit.id != m_idAnchor;
    const BOOL bInButton = hit.pItem != nullptr && hit.pItem->GetButtonRect().PtInRect(point);
    DWORD dwFlags = 0;
    if (!hit.id.IsNull())
    {
        // Single selection ignores Ctrl and Shift: every click starts a new selection. Row and
        // column references add GSEL_ROWS or GSEL_COLUMNS.
        dwFlags = m_bSingleSelection ? GSEL_NEW | GSEL_CLICK : ClickFlags(bCtrl, bShift);
        if (hit.pRow != nullptr && hit.id.IsRow())
            dwFlags |= GSEL_ROWS;
        if (hit.id.IsColumn())
            dwFlags |= GSEL_COLUMNS;
    }
    {
        CValueScope<CVDRGridItem*> clicked(m_pClickedItem, m_bVirtualMode ? nullptr : hit.pItem);
        CValueScope<BOOL> noUpdate(m_bNoImmediateUpdate, TRUE);
        SelectCells(hit.id, dwFlags, TRUE);
    }
    // A press on empty space still calls SelectCells, with a null reference and flags 0, and then
    // ends.
    if (hit.id.IsNull() || hit.pRow == nullptr)
        return;
    EnsureVisible(hit.pRow, FALSE);

    // A Shift press moves only the anchor and ends here.
    CVDRGridRow* pRow = GetCurrentRow();
    CVDRGridItem* pItem = GetCurrentItem(pRow);
    // A cell press whose current row has no current item also ends here.
    if (hit.id != m_idCur || pRow == nullptr || (hit.nZone == VDRGRID_ZONE_CELL && pItem == nullptr))
        return;
    switch (hit.nZone)
    {
    case VDRGRID_ZONE_EXPAND_BOX:
        // The expand box toggles at once. A double click does not toggle it a second time.
        pRow->Expand(!pRow->IsExpanded());
        break;
    case VDRGRID_ZONE_ROW:
        pRow->OnCaptionClick(point);
        // A caption press selects and then may extend by dragging. There is no pending click and
        // no timer.
        StartDragSelect();
        break;
    case VDRGRID_ZONE_CELL:
        if (!pRow->IsEnabled() || !pItem->IsEnabled())
            break;
        // A press on a cell button, or in single selection, acts at once. Any other cell press
        // waits for the release, the timer or a drag.
        if (bInButton || m_bSingleSelection)
            ClickCurrentItem(bOnNewCell, bInButton, point);
        else
            BeginPendingClick(point, bOnNewCell, FALSE);
        break;
    default:
        break;
    }
}

void CVDRGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (m_nDragColumn >= 0)
    {
        // A left release drops the dragged header where the pointer is. Right release and cancel
        // pass (-1,-1) and FALSE.
        DropHeader(point, TRUE);
        return;
    }
    if (m_bResizingColumn)
    {
        // The tracked x and the column are read before EndColumnResize ends the resize.
        const int xLast = m_rectResizeTrack.left;
        const int nColumn = m_nResizedColumn;
        EndColumnResize();
        // A width is applied here only when the release lands on the last tracked x. Otherwise the
        // method returns without applying one.
        if (point.x != xLast)
            return;
        CRect rectColumn;
        m_Columns.GetColumnRect(nColumn, rectColumn);
        // Width runs from the column's left edge to the pointer. The first displayed column loses
        // the indent and is clamped to one row height. For example, left 100, x 130, indent 40 and
        // rows 20 high give 30-40=-10, so the width becomes 20.
        int nWidth = point.x - rectColumn.left;
        if (m_Columns.GetColumnDisplayPos(nColumn) == 0)
            nWidth -= GetGroupIndent() + GetExtraIndent();
        ApplyColumnWidth(nColumn, std::max(nWidth, m_nRowHeight));
        // During a layout pass the rebuild and redraw are left to that pass.
        if (!m_bInRecalcLayout)
        {
            RebuildRows();
            RecalcMergedRects();
            RecalcSelectionRect();
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        return;
    }
    // A press whose drag never started leaves its pending click to the timer.
    if (!m_bSelecting)
        return;
    m_bSelecting = FALSE;
    ReleaseCaptureOf(this);
    // The press ends here, also when the timer has ended its click.
    const BOOL bInRowHeader = m_bClickInRowHeader;
    m_bClickInRowHeader = FALSE;
    // No pending click means the timer already handled the press, and only the drag state was
    // cleared above.
    if (!m_bClickPending)
        return;
    KillTimer(kPressTimer);
    m_bClickPending = FALSE;
    if (bInRowHeader)
    {
        CRect rectCell;
        if (CVDRGridRow* pRow = HitTestRowHeader(point, &rectCell))
            SelectRow(pRow, rectCell);
    }
    else if (!m_idCur.IsNull())
    {
        // The stored press point and flags are used, not the release point. m_bClickInButton is
        // always FALSE here.
        ClickCurrentItem(m_bClickOnNewCell, m_bClickInButton, m_ptClick);
        if (CVDRGridItem* pItem = GetCurrentItem())
            pItem->RelayMouseToEditor(WM_LBUTTONUP, point);
        // An editor the click opened took the mouse for the press and let
        // it go with the release.
        KeepMouseForEditor();
    }
    m_ptClick = CPoint(0, 0);
}

void CVDRGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
    if (m_rectHeader.PtInRect(point))
    {
        // No divider action while a mouse mode is active.
        if (IsMouseModeActive())
            return;
        const int nColumn = m_Columns.HitTestColumn(TRUE, VDRGRID_DIVIDER_ZONE, nullptr, point);
        if (nColumn >= 0)
            OnHeaderDividerDblClick(nColumn);
        return;
    }
    CVDRGridRow* pRow = GetCurrentRow();
    // Only the current row reacts, and only when the pointer is inside it.
    if (pRow == nullptr || !pRow->GetRect().PtInRect(point))
        return;
    if (pRow->IsGroup())
    {
        // The press of the double click has toggled the expand box already.
        if (m_rectList.PtInRect(point) && HitTestList(this, point).nZone != VDRGRID_ZONE_EXPAND_BOX)
            pRow->Expand(!pRow->IsExpanded());
        return;
    }
    if (!pRow->IsEnabled())
        return;
    // Opening the editor again destroys the one that is open: the press and
    // the release go to the editor that opens now, never to the old window.
    const BOOL bEditorWasOpen = pRow->GetInPlaceEdit() != nullptr || pRow->GetInPlaceCombo() != nullptr;
    // The synthetic press and release are sent only when an editor was already open before
    // BeginEditItem and a live one exists after it.
    if (BeginEditItem(pRow, nullptr) && bEditorWasOpen)
    {
        CWnd* pEditor = pRow->GetInPlaceEdit();
        if (pEditor == nullptr)
            pEditor = pRow->GetInPlaceCombo();
        if (pEditor != nullptr && ::IsWindow(pEditor->GetSafeHwnd()))
        {
            pEditor->SendMessage(WM_LBUTTONDOWN, 0, 0);
            pEditor->SendMessage(WM_LBUTTONUP, 0, 0);
            KeepMouseForEditor();
        }
    }
    // Every enabled non-group row gets OnDblClick, whether or not an editor opened.
    pRow->OnDblClick(point);
}

// ---------------------------------------------------------------------------
// The right button

void CVDRGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
    if (IsMouseModeActive())
        return;
    SetFocus();
    // A right press on a divider column, in the header or at the same x in the list, is ignored.
    if (CanResizeColumnsFromList() && point.y >= m_rectList.top &&
        m_Columns.HitTestColumn(TRUE, VDRGRID_DIVIDER_ZONE, nullptr, CPoint(point.x, m_rectHeader.top)) >= 0)
        return;

    const CListHit hit = HitTestList(this, point);
    BOOL bInSel = FALSE;
    if (hit.pItem != nullptr)
        bInSel = hit.pItem->IsSelected();
    else if (hit.pRow != nullptr)
        bInSel = hit.pRow->IsSelected();
    const BOOL bOnNewCell = hit.id != m_idAnchor;
    // The flags are worked out before the selection check, but SelectCells sees them only when the
    // click is outside the selection.
    const DWORD dwFlags = hit.id.IsNull() ? 0 : ClickFlags(IsKeyDown(VK_CONTROL), IsKeyDown(VK_SHIFT));
    // A right click inside the selection keeps it.
    if (!bInSel)
    {
        CValueScope<CVDRGridItem*> clicked(m_pClickedItem, m_bVirtualMode ? nullptr : hit.pItem);
        SelectCells(hit.id, dwFlags, TRUE);
    }
    if (hit.pRow != nullptr)
        EnsureVisible(hit.pRow, FALSE);

    CVDRGridRow* pRow = GetCurrentRow();
    CVDRGridItem* pItem = GetCurrentItem(pRow);
    // The right-click hooks run only when the hit became current and has an item, so a row with no
    // current item gets no caption right-click either.
    if (hit.id != m_idCur || pRow == nullptr || pItem == nullptr)
        return;
    if (hit.nZone == VDRGRID_ZONE_ROW)
        pRow->OnCaptionRightClick(point);
    else if (hit.nZone == VDRGRID_ZONE_CELL)
    {
        pRow->OnRightClick(point, bOnNewCell);
        // Editing starts only on the anchor cell when it was not selected. The right press is
        // passed to the editor unless it lies on the cell button.
        if (pRow->IsEnabled() && !bOnNewCell && !bInSel && BeginEditItem(pRow, &point) && pRow->IsInPlaceEditing() &&
            !pItem->GetButtonRect().PtInRect(point))
            pItem->RelayMouseToEditor(WM_RBUTTONDOWN, point);
    }
}

void CVDRGridCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonUp(nFlags, point);
    // A right release cancels a header drag by dropping it at (-1,-1) with FALSE.
    if (m_nDragColumn >= 0)
        DropHeader(CPoint(-1, -1), FALSE);
    if (m_bResizingColumn)
        EndColumnResize();
    // EndPress ends any drag selection or pending click that the left button started.
    EndPress();
}

// ---------------------------------------------------------------------------
// Moves, the wheel, the cursor

void CVDRGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if (m_nDragColumn >= 0)
    {
        // The header drag is tracked in screen coordinates.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        DragHeaderTo(ptScreen);
    }
    else if (m_bResizingColumn)
        TrackColumnResize(point.x);
    else if (m_bSelecting && !m_bSingleSelection)
    {
        // For example, a press at (10,10) and a move to (16,12) give dx 6 > 5, so the drag starts.
        // The pending click is cleared, and the release will not click.
        if (std::abs(point.x - m_ptClick.x) > kDragThreshold || std::abs(point.y - m_ptClick.y) > kDragThreshold)
        {
            KillTimer(kPressTimer);
            m_bClickPending = FALSE;
            m_ptClick = CPoint(0, 0);
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            DragSelectTo(point);
        }
    }
    // Hot tracking of header items pauses while a mouse mode is active.
    if (IsMouseModeActive())
        return;

    VDRGridHeaderArea nArea = VDRGRID_HEADER_AREA_NONE;
    const int nColumn = m_Columns.HitTestColumn(FALSE, VDRGRID_DIVIDER_ZONE, &nArea, point);
    SetHotColumns(this, m_Columns, nArea == VDRGRID_HEADER_AREA_ITEM ? nColumn : -1,
                  nArea == VDRGRID_HEADER_AREA_BUTTON ? nColumn : -1);
    // TrackMouseEvent fires WM_MOUSELEAVE once. The flag keeps it from being re-armed on every
    // move until OnMouseLeave clears it.
    if (!m_bTrackingMouseLeave)
    {
        m_bTrackingMouseLeave = TRUE;
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        tme.dwHoverTime = HOVER_DEFAULT;
        ::TrackMouseEvent(&tme);
    }
}

LRESULT CVDRGridCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTrackingMouseLeave = FALSE;
    // Leaving the window clears both hot columns and repaints if either was set.
    SetHotColumns(this, m_Columns, -1, -1);
    return 0;
}

BOOL CVDRGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // When the content fits the page, the wheel is not handled and FALSE is returned.
    if (IsMouseModeActive() || m_nVertScrollTotal <= m_nVertScrollPage)
        return FALSE;
    // Only whole steps scroll; the rest of a small delta is not kept.
    const int nLines = std::abs(static_cast<int>(zDelta)) / kWheelStep;
    for (int i = 0; i < nLines; i++)
        OnVScroll(zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

BOOL CVDRGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        // The pointer as of the message that asks for the cursor.
        const DWORD dwPos = ::GetMessagePos();
        // The short casts keep negative coordinates on monitors left of or above the primary one.
        CPoint point(static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)));
        ScreenToClient(&point);
        const BOOL bInList = m_rectList.PtInRect(point);
        if ((bInList && CanResizeColumnsFromList()) || m_rectHeader.PtInRect(point))
        {
            const int nColumn =
                m_Columns.HitTestColumn(TRUE, VDRGRID_DIVIDER_ZONE, nullptr, CPoint(point.x, m_rectHeader.top));
            // The resize cursor appears only on dividers of visible (width > 0) resizable columns.
            if (nColumn >= 0 && m_Columns.GetColumnWidth(nColumn) > 0 && m_Columns.IsColumnResizable(nColumn))
            {
                ::SetCursor(s_hcurResize);
                return TRUE;
            }
        }
        if (bInList)
        {
            const CListHit hit = HitTestList(this, point);
            // An item may set its own cursor, except over its button. If it returns FALSE, the
            // default cursor is used.
            if (hit.nZone == VDRGRID_ZONE_CELL && hit.pItem != nullptr && !hit.pItem->GetButtonRect().PtInRect(point) &&
                hit.pItem->OnSetCursor())
                return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CVDRGridCtrl::OnCancelMode()
{
    // Each operation that may be in progress is ended in turn, so WM_CANCELMODE never leaves a
    // drag, a resize, a capture, a tooltip or an editor behind.
    if (m_nDragColumn >= 0)
        DropHeader(CPoint(-1, -1), FALSE);
    if (m_bResizingColumn)
        EndColumnResize();
    EndPress();
    SetHotColumns(this, m_Columns, -1, -1);
    ReleaseCaptureOf(this);
    m_ToolTip.Deactivate();
    ReleaseTooltipCapture();
    EndEditItem(FALSE);
    CWnd::OnCancelMode();
}

// ---------------------------------------------------------------------------
// The one-pixel border of WS_BORDER, painted by the visual manager

void CVDRGridCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The border is the visual manager's one pixel, whatever the system's
    // border width.
    if ((GetStyle() & WS_BORDER) != 0 && lpncsp != nullptr)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
    else
        CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CVDRGridCtrl::OnNcPaint()
{
    // This pairs with OnNcCalcSize: with WS_BORDER the visual manager draws into the single pixel
    // reserved there.
    if ((GetStyle() & WS_BORDER) != 0)
        CKitVisualManager::GetInstance()->OnDrawControlBorder(this);
    else
        CWnd::OnNcPaint();
}
