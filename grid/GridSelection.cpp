// CVDRGridCtrl::SelectCells: the one way the current cell, the anchor and
// the ranges change. The selection object changes them and sets the flags;
// the grid ends an edit first and repaints and notifies around it.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridCtrl::SelectCells(CVDRGridItemRef id, DWORD dwSelFlags, BOOL bRedraw)
{
    CVDRGridRow* pOldRow = GetCurrentRow();
    // The change records the request and the current cell before anything is altered.
    CVDRGridSelChange change(id, dwSelFlags, bRedraw, m_idCur);
    // An ignored call returns before the edit ends, so an edit in progress stays open.
    if (m_Selection.IgnoresCall(change))
        return FALSE;
    if (pOldRow != nullptr && pOldRow->IsInPlaceEditing())
        EndEditItem(FALSE);

    m_Selection.MeasureGrid(change);
    // When ChangeRanges refuses, the edit has already ended but pointers, flags, repaint and
    // notification are all skipped.
    if (!m_Selection.ChangeRanges(change))
        return FALSE;
    // RefreshPointers returns the item that was current, so MoveButtonToCurrent can empty and
    // repaint its button.
    CVDRGridItem* pOldItem = m_Selection.RefreshPointers(change);
    RecalcSelectionRect(bRedraw);
    // The current-row hooks run only with whole-row and single selection both on.
    if (m_bWholeRowSelection && m_bSingleSelection)
        ChangeCurrentRowHooks(pOldRow, bRedraw);
    m_Selection.SetFlags(change);
    MoveButtonToCurrent(pOldItem);

    const BOOL bWindow = GetSafeHwnd() != nullptr;
    if (m_bRowHeader && bWindow)
        InvalidateRect(m_rectSelectAll, TRUE);
    // While m_bNoImmediateUpdate is set, the invalidated areas wait for the next normal paint.
    if (bRedraw && !m_bNoImmediateUpdate && bWindow)
        UpdateWindow();
    // The notify target is told after every change that got this far, with the grid in lParam.
    if (CWnd* pTarget = GetNotifyTarget())
        pTarget->SendMessage(VDRM_GRID_SEL_CHANGED, 0, reinterpret_cast<LPARAM>(this));
    return TRUE;
}

void CVDRGridCtrl::RecalcSelectionRect(BOOL bInvalidate)
{
    // SetSelectionRect returns the previous rectangle; both old and new are invalidated so the
    // area left behind repaints too.
    const CRect rectOld = m_Selection.SetSelectionRect(CalcSelectionRect());
    if (bInvalidate && GetSafeHwnd() != nullptr)
    {
        InvalidateRect(rectOld, TRUE);
        InvalidateRect(m_rectSelection, TRUE);
    }
}

void CVDRGridCtrl::ChangeCurrentRowHooks(CVDRGridRow* pOldRow, BOOL bRedraw)
{
    const BOOL bRepaint = bRedraw && GetSafeHwnd() != nullptr;
    CVDRGridRow* pNewRow = GetCurrentRow();
    // The grid hook runs first, then the old row's, then the new row's.
    OnCurrentRowChanged(pNewRow, pOldRow);
    if (pOldRow != nullptr)
    {
        pOldRow->OnLoseCurrent(pNewRow);
        if (bRepaint)
            InvalidateRect(pOldRow->GetRect(), TRUE);
    }
    if (pNewRow != nullptr)
    {
        pNewRow->OnBecomeCurrent(pOldRow);
        if (bRepaint)
            InvalidateRect(pNewRow->GetRect(), TRUE);
    }
}

void CVDRGridCtrl::MoveButtonToCurrent(CVDRGridItem* pOldItem)
{
    const BOOL bWindow = GetSafeHwnd() != nullptr;
    if (pOldItem != nullptr)
    {
        const CRect rectButton = pOldItem->GetButtonRect();
        // The old button rectangle is emptied before its area is invalidated, so the repaint draws
        // no button there.
        pOldItem->SetButtonRect(CRect());
        if (bWindow && !rectButton.IsRectEmpty())
            InvalidateRect(rectButton, TRUE);
    }
    if (CVDRGridItem* pItem = GetCurrentItem(); pItem != nullptr && pItem->HasButton())
    {
        pItem->CalcButtonRect();
        if (bWindow)
            InvalidateRect(pItem->GetButtonRect(), TRUE);
    }
}

void CVDRGridCtrl::SelectAll()
{
    // SelectCells does not redraw here; one full redraw follows instead.
    SelectCells(CVDRGridItemRef(-1, -1), GSEL_ALL, FALSE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVDRGridCtrl::SelectRow(CVDRGridRow* pRow, CRect /*rectRowHeaderCell*/)
{
    if (pRow != nullptr)
        SelectCells(CVDRGridItemRef(pRow->GetId(), -1), GSEL_NEW | GSEL_STEP, TRUE);
}

CVDRGridRow* CVDRGridCtrl::GetCurrentCell(CVDRGridItemRef& id) const
{
    // id receives the current cell; the returned row may be null.
    id = m_idCur;
    return GetCurrentRow();
}
