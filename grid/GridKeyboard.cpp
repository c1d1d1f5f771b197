// CVDRGridCtrl: keys and focus. Navigation with the arrows, Page Up/Down,
// Home and End; Space, Ctrl+A, Enter and the numpad keys; typing into a
// cell; bringing a row and cell into view; the focused look of the
// selection.
#include "grid/GridInputHelpers.h"
#include "grid/VDRGridColumnChooser.h"
#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"

#include <algorithm>
#include <utility>

// The steps of the keyboard, kept together.
class CVDRGridCtrl::CKeySteps
{
public:
    // The end of the selection that a keyboard step moves: the anchor with
    // Shift (unless single selection), else the current cell.
    struct CMovingEnd
    {
        // The (row, column) reference of the moving end; pRow and pItem are resolved from it, or
        // from the selection's own pointers, by GetMovingEnd.
        CVDRGridItemRef id;
        CVDRGridRow* pRow = nullptr;
        CVDRGridItem* pItem = nullptr;
        BOOL bAnchor = FALSE;
        // A fresh one-cell selection step; GetMovingEnd switches it to GSEL_CONTINUE when Shift
        // extends the selection from the anchor.
        DWORD dwStepFlags = GSEL_NEW | GSEL_STEP;
    };

    static CMovingEnd GetMovingEnd(CVDRGridCtrl* pGrid)
    {
        CMovingEnd end;
        // Shift counts only when more than one cell may be selected: in single selection
        // Shift+arrow moves the current cell like a plain arrow.
        end.bAnchor = IsKeyDown(VK_SHIFT) && !pGrid->IsSingleSelection();
        end.dwStepFlags = end.bAnchor ? GSEL_CONTINUE | GSEL_STEP : GSEL_NEW | GSEL_STEP;
        end.id = end.bAnchor ? pGrid->GetSelection().GetAnchor() : pGrid->GetSelection().GetCurrent();
        // In virtual mode the row and cell are looked up again by index through GetRow; otherwise
        // the pointers that the selection holds are used as they are.
        if (pGrid->IsVirtualMode())
        {
            end.pRow = end.id.m_nRow >= 0 ? pGrid->GetRow(end.id.m_nRow) : nullptr;
            end.pItem = end.pRow != nullptr ? end.pRow->GetItem(end.id.m_nColumn) : nullptr;
        }
        else
        {
            end.pRow = end.bAnchor ? pGrid->GetSelection().GetAnchorRowPtr() : pGrid->GetSelection().GetCurrentRowPtr();
            end.pItem =
                end.bAnchor ? pGrid->GetSelection().GetAnchorItemPtr() : pGrid->GetSelection().GetCurrentItemPtr();
            // A selection that holds a cell but no row pointer still gives the step a row: the
            // cell's parent row.
            if (end.pRow == nullptr && end.pItem != nullptr)
                end.pRow = end.pItem->GetParentRow();
        }
        return end;
    }

    // The area of a cell, of its whole merged block when it is merged.
    static CRect CellArea(CVDRGridItem* pItem)
    {
        // A merged block's rectangle is normalized first; when it comes out empty, the cell's own
        // rectangle is used instead.
        if (pItem->GetMergedRange() != nullptr)
        {
            CRect rect = pItem->GetMergedRect();
            rect.NormalizeRect();
            if (!rect.IsRectEmpty())
                return rect;
        }
        return pItem->GetRect();
    }

    // A group row that the keys expand and collapse.
    static BOOL IsExpandable(CVDRGridCtrl* pGrid, CVDRGridRow* pRow)
    {
        // Enter and the numpad +/- act only on a group row that is not being edited, and in a
        // sorted grid only on an automatic group row.
        return pRow != nullptr && pRow->IsGroup() && !pRow->IsInPlaceEditing() &&
               (!pGrid->IsSorted() || pRow->IsAutoGroup());
    }

    // The display row one shown row away from nIndex; -1 when there is none.
    static int NeighbourRow(CVDRGridCtrl* pGrid, int nIndex, BOOL bForward)
    {
        // StepVisibleRows returning nIndex unchanged means no step was possible, which is reported
        // as -1.
        const int nStep = pGrid->StepVisibleRows(nIndex, 2, bForward);
        return nStep != nIndex ? nStep : -1;
    }

    // Runs after the selection has changed, so GetMovingEnd reads the new end. Without a row, the
    // given scroll code (SB_TOP or SB_BOTTOM from StepPage) is sent instead.
    static void ScrollAfterStep(CVDRGridCtrl* pGrid, UINT nCodeWithoutRow)
    {
        const CMovingEnd end = GetMovingEnd(pGrid);
        if (end.pRow != nullptr)
            pGrid->EnsureVisible(end.pRow, FALSE);
        else
            pGrid->SendMessage(WM_VSCROLL, nCodeWithoutRow, 0);
    }

    // Up and Down by one row; without a current row the first cell is selected.
    static void StepRow(CVDRGridCtrl* pGrid, BOOL bDown)
    {
        // With no current row, Up and Down alike select cell (0, 0) and scroll to the top.
        if (pGrid->GetCurrentRow() == nullptr)
        {
            pGrid->SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_STEP, TRUE);
            pGrid->SendMessage(WM_VSCROLL, SB_TOP, 0);
            return;
        }
        const CMovingEnd end = GetMovingEnd(pGrid);
        if (end.pRow == nullptr)
            return;
        const CRect rectRow = end.pRow->GetRect();
        const CRect rectCell = end.pItem != nullptr ? CellArea(end.pItem) : rectRow;
        // The probe lies one pixel inside the row's right edge and two pixels past the cell's
        // area, so a block merged over several rows is stepped over whole. For example, an area
        // with top 40 and bottom 79 is probed at y=81 going down.
        const CPoint point(rectRow.right - 1, bDown ? rectCell.bottom + 2 : rectCell.top - 2);
        CVDRGridRow* pTarget = pGrid->HitTestPoint(point, TRUE);
        int nTarget = pTarget != nullptr ? pTarget->GetId() : -1;
        if (pTarget == nullptr)
        {
            // The walk of the hit test starts at the first row in view: a row
            // above it (or a current row scrolled out of view) is not found
            // there, so the step goes to the neighbouring shown row instead.
            const int nId = end.pRow->GetId();
            const int nLastRow = pGrid->GetRowCount() - 1;
            // The first row has nothing above it and the last has nothing below, so no neighbour
            // is searched for there.
            if (bDown ? nId < nLastRow : nId > 0)
                nTarget = NeighbourRow(pGrid, nId, bDown);
        }
        if (nTarget < 0)
        {
            // With no row above, Up still scrolls to the top so the head of the list comes into
            // view; Down with no target does nothing.
            if (!bDown)
                pGrid->SendMessage(WM_VSCROLL, SB_TOP, 0);
            return;
        }
        {
            // The flag, which elsewhere keeps OnSetFocus from calling UpdateWindow, is raised only
            // for this SelectCells call and restored when the scope ends; the EnsureVisible that
            // follows does the scrolling.
            CValueScope<BOOL> noUpdate(pGrid->m_bNoImmediateUpdate, TRUE);
            pGrid->SelectCells(CVDRGridItemRef(nTarget, end.id.m_nColumn), end.dwStepFlags, TRUE);
        }
        pGrid->EnsureVisible(pGrid->GetRow(nTarget), FALSE);
    }

    static void StepPage(CVDRGridCtrl* pGrid, BOOL bDown)
    {
        if (pGrid->GetCurrentRow() == nullptr)
        {
            StepRow(pGrid, bDown);
            return;
        }
        const CMovingEnd end = GetMovingEnd(pGrid);
        if (pGrid->GetVertScrollPage() == 0 || end.pRow == nullptr)
            return;
        const CRect rect = end.pRow->GetRect();
        const int nPage = pGrid->GetVertScrollPage();
        const int nRowHeight = pGrid->GetValueRowHeight();
        // Down aims one page below the row's top, less one row height, but at least one pixel
        // below the row; Up mirrors this. For example, page 400, row height 20 and row 100..119
        // give y=480 down and y=-261 up.
        const int y = bDown ? std::max<int>(rect.top - nRowHeight + nPage, rect.bottom + 1)
                            : std::min<int>(rect.bottom + nRowHeight - nPage, rect.top - 1);
        CVDRGridRow* pTarget = pGrid->HitTestPoint(CPoint(rect.right - 1, y), TRUE);
        int nTarget = 0;
        if (pTarget != nullptr)
            nTarget = pTarget->GetId();
        else
        {
            int nFirstInView = -1;
            int nLastInView = -1;
            // The view holds at least one row, so a view too short for a whole row still steps.
            const int nRows = std::max(1, pGrid->GetRowsInView(pGrid->GetFirstVisibleRow(), nFirstInView, nLastInView));
            nTarget = pGrid->StepVisibleRows(end.pRow->GetId(), nRows, bDown);
            // Clamped so that stepping past either end lands on the first or last row index.
            nTarget = bDown ? std::min(nTarget, pGrid->GetRowCount() - 1) : std::max(nTarget, 0);
        }
        pGrid->SelectCells(CVDRGridItemRef(nTarget, end.id.m_nColumn), end.dwStepFlags, TRUE);
        ScrollAfterStep(pGrid, bDown ? SB_BOTTOM : SB_TOP);
    }

    // Home and End: the first or last shown row, in the column of the moving end.
    static void StepToEnd(CVDRGridCtrl* pGrid, BOOL bEnd)
    {
        const CMovingEnd end = GetMovingEnd(pGrid);
        // Home takes row 0 and End the last row. When that row exists but is hidden, the step goes
        // one shown row inward: forward from row 0, backward from the last.
        int nTarget = bEnd ? pGrid->GetRowCount() - 1 : 0;
        CVDRGridRow* pRow = pGrid->GetRow(nTarget);
        if (pRow != nullptr && !pGrid->IsRowShown(pRow))
            nTarget = pGrid->StepVisibleRows(nTarget, 1, !bEnd);
        int nColumn = 0;
        // The column is kept: the anchor's column when extending, else the current cell's, else
        // column 0.
        if (end.bAnchor && !pGrid->GetSelection().GetAnchor().IsNull())
            nColumn = pGrid->GetSelection().GetAnchor().m_nColumn;
        else if (!pGrid->GetSelection().GetCurrent().IsNull())
            nColumn = pGrid->GetSelection().GetCurrent().m_nColumn;
        pGrid->SelectCells(CVDRGridItemRef(nTarget, nColumn), end.dwStepFlags, TRUE);
        // The view jumps to the very top or bottom instead of merely bringing the row into view.
        pGrid->SendMessage(WM_VSCROLL, bEnd ? SB_BOTTOM : SB_TOP, 0);
    }

    // Left and Right: the cell beside the moving end's cell (of its merged
    // block), found by hit testing its row two pixels beyond the edge.
    static void StepColumn(CVDRGridCtrl* pGrid, BOOL bRight)
    {
        // Ctrl+Left and Ctrl+Right are ignored here.
        if (IsKeyDown(VK_CONTROL))
            return;
        CVDRGridRow* pCurRow = pGrid->GetCurrentRow();
        // On a group row, Left collapses it when it is expanded and has sub-rows, and Right
        // expands it when it is collapsed; only otherwise does the key move between cells.
        const BOOL bGroupToggles =
            pCurRow != nullptr && pCurRow->IsGroup() && (pGrid->GetSortColumn() < 0 || pCurRow->IsAutoGroup());
        if (bGroupToggles && !bRight && pCurRow->HasSubRows() && pCurRow->IsExpanded())
        {
            pCurRow->Expand(FALSE);
            return;
        }
        if (bGroupToggles && bRight && !pCurRow->IsExpanded())
        {
            pCurRow->Expand(TRUE);
            return;
        }
        // In whole-row selection Left steps up and Right steps down a row.
        if (pGrid->IsWholeRowSelection())
        {
            StepRow(pGrid, bRight);
            return;
        }

        const CMovingEnd end = GetMovingEnd(pGrid);
        const UINT nFarCode = bRight ? SB_RIGHT : SB_LEFT;
        CVDRGridRow* pRow = end.pRow;
        CVDRGridItem* pTarget = nullptr;
        CVDRGridRow* pHit = nullptr;
        if (end.pItem != nullptr && pRow != nullptr)
        {
            const CRect rect = CellArea(end.pItem);
            // The probe is two pixels beyond the block's left or right edge, at the bottom line of
            // the cell's own rectangle, so it stays in this row even when the block spans rows
            // below it.
            const CPoint point(bRight ? rect.right + 2 : rect.left - 2, end.pItem->GetRect().bottom - 1);
            int nColumn = -1;
            pHit = pRow->HitTest(point, nColumn, pTarget);
        }
        else if (bRight && pRow != nullptr)
        {
            pHit = pRow;
            pTarget = pRow->GetItem(std::as_const(*pGrid).GetColumnsInfo().GetFirstVisibleColumn());
        }
        // When no cell lies beside the end, the grid scrolls fully left or right instead.
        if (pHit == nullptr || (bRight && pTarget == nullptr))
        {
            pGrid->SendMessage(WM_HSCROLL, nFarCode, 0);
            return;
        }
        // A hit on the row but on no cell is the indent. When scrolled, the grid scrolls back to
        // the left edge; otherwise a non-extending step selects the whole row (column -1).
        if (pTarget == nullptr)
        {
            // Left into the row's indent: the whole row.
            if (pGrid->GetHorzScrollPos() > 0)
                pGrid->SendMessage(WM_HSCROLL, SB_LEFT, 0);
            else if (!end.bAnchor)
                pGrid->SelectCells(CVDRGridItemRef(pRow->GetId(), -1), GSEL_NEW | GSEL_STEP, TRUE);
            return;
        }
        {
            // m_pClickedItem holds the target during SelectCells and is restored after; in virtual
            // mode it holds null.
            CValueScope<CVDRGridItem*> clicked(pGrid->m_pClickedItem, pGrid->IsVirtualMode() ? nullptr : pTarget);
            pGrid->SelectCells(CVDRGridItemRef(pRow->GetId(), pTarget->GetColumn()), end.dwStepFlags, TRUE);
        }
        // The moving end is read again because SelectCells has just changed it.
        pGrid->EnsureVisible(GetMovingEnd(pGrid).pRow, FALSE);
    }

    // Invalidates every range where it is drawn, frames included.
    static void InvalidateRanges(CVDRGridCtrl* pGrid)
    {
        // Each range is inflated by one pixel so that its frame repaints too.
        for (POSITION pos = pGrid->GetSelectionRanges().GetHeadPosition(); pos != nullptr;)
        {
            if (const CVDRGridRange* pRange = pGrid->GetSelectionRanges().GetNext(pos))
            {
                CRect rect = pGrid->GetRangeRect(*pRange);
                rect.InflateRect(1, 1);
                pGrid->InvalidateRect(rect, TRUE);
            }
        }
    }

    static void ClickButtonOfCurrent(CVDRGridCtrl* pGrid)
    {
        CVDRGridItem* pItem = pGrid->GetCurrentItem();
        // Only a cell with a list or a button is clicked, at point (-1, -1).
        if (pItem != nullptr && (pItem->GetFlags() & (GRID_ITEM_HAS_LIST | GRID_ITEM_HAS_BUTTON)) != 0)
            pItem->OnClickButton(CPoint(-1, -1));
    }
};

// ---------------------------------------------------------------------------
// Keys

void CVDRGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape first cancels a header drag and a column resize, then goes on through the normal
    // handling below.
    if (nChar == VK_ESCAPE)
    {
        if (m_nDragColumn >= 0)
            DropHeader(CPoint(-1, -1), FALSE);
        if (m_bResizingColumn)
            EndColumnResize();
    }
    // While mouse mode is active, or when a non-virtual grid has no rows, every key goes to the
    // default handler.
    if (IsMouseModeActive() || (m_lstRows.IsEmpty() && !m_bVirtualMode))
    {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }

    CVDRGridRow* pRow = GetCurrentRow();
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    const BOOL bShift = IsKeyDown(VK_SHIFT);
    switch (nChar)
    {
    case VK_RETURN:
        // Enter toggles an expandable group and is consumed even when nothing happens.
        if (CKeySteps::IsExpandable(this, pRow))
            pRow->Expand(!pRow->IsExpanded());
        return;
    case VK_SPACE:
        // Space acts only with Shift or Ctrl in multi-cell selection. Shift+Ctrl selects all; from
        // the anchor, Shift extends over whole rows and Ctrl over whole columns.
        if (m_bWholeRowSelection || m_bSingleSelection || (!bShift && !bCtrl))
            break;
        if (bShift && bCtrl)
        {
            if (!m_idCur.IsNull())
                SelectCells(m_idCur, GSEL_ALL, TRUE);
        }
        else if (!m_idAnchor.IsNull())
            SelectCells(m_idAnchor,
                        bShift ? GSEL_CONTINUE | GSEL_STEP | GSEL_ROWS : GSEL_CONTINUE | GSEL_STEP | GSEL_COLUMNS,
                        TRUE);
        return;
    case 'A':
        // Ctrl+A selects all unless the grid allows only a single selection.
        if (m_bSingleSelection || !bCtrl)
            break;
        SelectCells(m_idCur, GSEL_ALL, TRUE);
        return;
    case VK_ADD:
        if (CKeySteps::IsExpandable(this, pRow) && !pRow->IsExpanded())
            pRow->Expand(TRUE);
        return;
    case VK_SUBTRACT:
        if (CKeySteps::IsExpandable(this, pRow) && pRow->IsExpanded())
            pRow->Expand(FALSE);
        return;
    // F2 starts editing and then still reaches the default handler; F4 returns after also clicking
    // the cell's list or button once editing has begun.
    case VK_F2:
        if (pRow != nullptr && pRow->IsEnabled())
        {
            EnsureVisible(pRow, FALSE);
            BeginEditItem(pRow, nullptr);
        }
        break;
    case VK_F4:
        if (pRow == nullptr || !pRow->IsEnabled())
            break;
        EnsureVisible(pRow, FALSE);
        if (BeginEditItem(pRow, nullptr))
            CKeySteps::ClickButtonOfCurrent(this);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        CKeySteps::StepColumn(this, nChar == VK_RIGHT);
        return;
    case VK_UP:
        CKeySteps::StepRow(this, FALSE);
        return;
    case VK_DOWN:
        // Alt+Down opens the current cell's list or button without starting an edit.
        if (pRow != nullptr && IsKeyDown(VK_MENU))
            CKeySteps::ClickButtonOfCurrent(this);
        else
            CKeySteps::StepRow(this, TRUE);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        CKeySteps::StepPage(this, nChar == VK_NEXT);
        return;
    case VK_HOME:
    case VK_END:
        CKeySteps::StepToEnd(this, nChar == VK_END);
        return;
    default:
        break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CVDRGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The base handler runs first; what follows only decides whether this character starts an
    // edit.
    CWnd::OnChar(nChar, nRepCnt, nFlags);
    // Enter, Escape and the other control characters are keys, not text:
    // the WM_CHAR that follows a handled Enter must not open the editor with
    // an emptied text. Backspace does open it.
    if (IsMouseModeActive() || (nChar < 0x20 && nChar != VK_BACK))
        return;
    CVDRGridRow* pRow = GetCurrentRow();
    if (pRow == nullptr || !pRow->IsEnabled())
        return;
    EnsureVisible(pRow, TRUE);
    // The row receives the character only after editing has begun, so the first key typed becomes
    // the editor's input.
    if (BeginEditItem(pRow, nullptr))
        pRow->OnChar(nChar);
}

// Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste, Ctrl+X and Shift+Delete cut, by
// sending the message to the open editor. The result is TRUE only when one was sent.
BOOL CVDRGridCtrl::OnEditClipboardKey(UINT nChar)
{
    CVDRGridItem* pItem = GetCurrentItem();
    CWnd* pEdit = pItem != nullptr ? pItem->GetEditWnd() : nullptr;
    if (pEdit == nullptr)
        return FALSE;
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    const BOOL bShift = IsKeyDown(VK_SHIFT);
    UINT nMessage = 0;
    if (bCtrl && (nChar == 'C' || nChar == VK_INSERT))
        nMessage = WM_COPY;
    else if ((bCtrl && nChar == 'V') || (bShift && nChar == VK_INSERT))
        nMessage = WM_PASTE;
    else if ((bCtrl && nChar == 'X') || (bShift && nChar == VK_DELETE))
        nMessage = WM_CUT;
    if (nMessage == 0)
        return FALSE;
    pEdit->SendMessage(nMessage, 0, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Bringing a row into view

BOOL CVDRGridCtrl::IsRowShown(CVDRGridRow* pRow)
{
    if (pRow == nullptr)
        return FALSE;
    // In virtual mode, or when sorted without grouping columns, only the filter hides a row;
    // otherwise the row's own visibility decides.
    if (m_bVirtualMode || (IsSorted() && m_Columns.GetGroupColumnCount() == 0))
        return !IsRowFilteredOut(pRow);
    return pRow->IsVisible();
}

void CVDRGridCtrl::EnsureVisible(CVDRGridRow* pRow, BOOL bExpandParents)
{
    // While a drag selects, the scroll bars wait (OnVScroll ignores them):
    // moving the thumb alone would leave it disagreeing with the rows.
    if (m_nRowHeight == 0 || pRow == nullptr || m_bSelecting)
        return;
    // Parents are expanded only when the grid is neither sorted nor grouped, since only then is
    // the hierarchy shown.
    if (bExpandParents && !IsSorted() && m_Columns.GetGroupColumnCount() == 0)
    {
        for (CVDRGridRow* pParent = pRow->GetParent(); pParent != nullptr; pParent = pParent->GetParent())
            pParent->Expand(TRUE);
    }

    auto currentCell = [this]() -> CVDRGridItem*
    {
        if (!m_bVirtualMode)
            return m_pCurItem;
        CVDRGridRow* pCurRow = m_idCur.m_nRow >= 0 ? GetRow(m_idCur.m_nRow) : nullptr;
        return pCurRow != nullptr ? pCurRow->GetItem(m_idCur.m_nColumn) : nullptr;
    };
    auto redrawButton = [this](CVDRGridItem* pItem)
    {
        if (pItem == nullptr || pItem->GetButtonRect().IsRectEmpty())
            return;
        pItem->CalcButtonRect();
        RedrawWindow(pItem->GetButtonRect(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };

    const CRect rectRow = pRow->GetRect();
    // A row with a null rectangle is not placed and is not scrolled to. Otherwise the row is
    // aligned to the bottom when it sticks out below and to the top when above, with one pixel of
    // tolerance at the top. For example, position 200, list 30..430 and row 420..440 give 210.
    if (!rectRow.IsRectNull() && (rectRow.top < m_rectList.top - 1 || rectRow.bottom > m_rectList.bottom))
    {
        // The current cell's button is hidden before the scroll and restored afterwards, then
        // redrawn at the place CalcButtonRect recomputes, so it is not left drawn at its old
        // place.
        CVDRGridItem* pCurItem = currentCell();
        const CRect rectButton = pCurItem != nullptr ? pCurItem->GetButtonRect() : CRect();
        if (!rectButton.IsRectEmpty())
        {
            pCurItem->SetButtonRect(CRect());
            RedrawWindow(rectButton, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        const int nPos = rectRow.bottom > m_rectList.bottom ? m_nVertScrollPos + rectRow.bottom - m_rectList.bottom
                                                            : m_nVertScrollPos + rectRow.top - m_rectList.top;
        if (m_wndScrollVert.GetSafeHwnd() != nullptr)
            m_wndScrollVert.SetScrollPos(nPos, FALSE);
        // The thumb is set first without redrawing; OnVScroll then moves the rows to that
        // position.
        OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(nPos), nullptr);
        if (!rectButton.IsRectEmpty())
        {
            pCurItem->SetButtonRect(rectButton);
            redrawButton(pCurItem);
        }
    }

    // Horizontally the current cell counts, once the anchor is on a cell.
    CVDRGridItem* pItem = nullptr;
    if (m_bVirtualMode)
    {
        // In virtual mode the anchor's cell counts unless selection is single or there is no
        // anchor. Otherwise the current cell counts only in single selection or once a last
        // selected cell exists.
        const CVDRGridItemRef id = m_bSingleSelection || m_idAnchor.IsNull() ? m_idCur : m_idAnchor;
        CVDRGridRow* pCellRow = id.m_nRow >= 0 ? GetRow(id.m_nRow) : nullptr;
        pItem = pCellRow != nullptr ? pCellRow->GetItem(id.m_nColumn) : nullptr;
    }
    else if (m_bSingleSelection || m_pLastSelItem != nullptr)
        pItem = m_pCurItem;
    if (pItem == nullptr)
        return;
    const CRect rect = pItem->GetRect();
    int nLeftLimit = m_rectList.left;
    // When the grid is scrolled, a non-frozen cell must lie right of the frozen columns. For
    // example, list left 0, frozen width 120, position 50 and cell left 100 give a new position of
    // 30.
    if (m_nHorzScrollPos > 0 && m_Columns.GetFrozenColumns() > 0 && !m_Columns.IsColumnFrozen(pItem->GetColumn()))
        nLeftLimit += m_Columns.GetFrozenWidth();
    if (rect.left >= nLeftLimit - 1 && rect.right <= m_rectList.right)
        return;
    const int nPos = rect.right > m_rectList.right ? m_nHorzScrollPos + rect.right - m_rectList.right
                                                   : m_nHorzScrollPos + rect.left - nLeftLimit;
    if (m_wndScrollHorz.GetSafeHwnd() != nullptr)
        m_wndScrollHorz.SetScrollPos(nPos, FALSE);
    OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(nPos), nullptr);
    redrawButton(pItem);
}

// ---------------------------------------------------------------------------
// Focus

void CVDRGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // After the flag is set, the current row and every range are invalidated so they repaint in
    // the focused look. The repaint is immediate unless m_bNoImmediateUpdate defers it.
    m_bFocused = TRUE;
    if (CVDRGridRow* pRow = GetCurrentRow())
        InvalidateRect(pRow->GetRect(), TRUE);
    CKeySteps::InvalidateRanges(this);
    if (!m_bNoImmediateUpdate)
        UpdateWindow();
}

void CVDRGridCtrl::OnKillFocus(CWnd* pNewWnd)
{
    // Focus moving to a child window (the editor), to the column chooser, or away from a row that
    // refuses to end its edit keeps the edit and the focused look.
    const HWND hNew = pNewWnd != nullptr ? pNewWnd->GetSafeHwnd() : nullptr;
    const HWND hChooser = m_pColumnChooser != nullptr ? m_pColumnChooser->GetSafeHwnd() : nullptr;
    CVDRGridRow* pRow = GetCurrentRow();
    // The editor, the column chooser and a row that keeps its edit leave
    // the focused look as it is.
    if ((hNew != nullptr && ::IsChild(GetSafeHwnd(), hNew)) || hNew == hChooser ||
        (pRow != nullptr && !pRow->CanEndEditOnFocus(pNewWnd)))
    {
        CWnd::OnKillFocus(pNewWnd);
        return;
    }
    // Otherwise editing ends and the ranges and current row repaint without the focused look.
    EndEditItem(FALSE);
    m_bFocused = FALSE;
    CKeySteps::InvalidateRanges(this);
    if (CVDRGridRow* pCurRow = GetCurrentRow())
        pCurRow->Redraw();
    CWnd::OnKillFocus(pNewWnd);
}
