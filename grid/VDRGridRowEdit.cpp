// CVDRGridRow: the routing of in-place editing to the row's cells: which cell
// opens an editor, which one commits, and what reaches the cell being edited.
#include "grid/VDRGridCtrl.h"

namespace
{
// The grid's current cell when it lies in this row.
CVDRGridItem* CurrentItemOf(const CVDRGridRow& row)
{
    CVDRGridCtrl* pGrid = row.GetOwnerGrid();
    CVDRGridItem* pItem = pGrid != nullptr ? pGrid->GetCurrentItem(const_cast<CVDRGridRow*>(&row)) : nullptr;
    // A current cell belonging to another row yields NULL, so the handlers below leave it alone.
    return pItem != nullptr && pItem->GetParentRow() == &row ? pItem : nullptr;
}
} // namespace

BOOL CVDRGridRow::BeginEdit(LPPOINT pt)
{
    // Editing needs value cells, an owner grid and a grid that allows editing.
    if (!HasValueItems() || m_pGrid == nullptr || !m_pGrid->CanEdit())
        return FALSE;
    if (pt != nullptr)
    {
        // With a point, the first enabled cell containing it that opens an editor wins. The result
        // is the row's in-place flag.
        for (int i = 0; i < GetItemCount(); i++)
        {
            CVDRGridItem* pItem = m_arrItems[i];
            if (pItem == nullptr || !pItem->IsEnabled() || !pItem->GetRect().PtInRect(*pt))
                continue;
            m_bInPlaceEdit = pItem->BeginInPlaceEdit(pt) ? 1 : 0;
            if (m_bInPlaceEdit)
                break;
        }
        return m_bInPlaceEdit;
    }
    CVDRGridItem* pItem = CurrentItemOf(*this);
    if (pItem == nullptr)
        return FALSE;
    // A Boolean cell changes by its options, not in an editor.
    if (pItem->GetType() == VT_BOOL)
        return TRUE;
    if (!pItem->IsEditable())
        return FALSE;
    m_bInPlaceEdit = pItem->BeginInPlaceEdit(nullptr) ? 1 : 0;
    return m_bInPlaceEdit;
}

BOOL CVDRGridRow::CommitEdit()
{
    // While editing, the first cell holding an edit window commits and its result is returned;
    // TRUE when no cell has one.
    if (m_bInPlaceEdit)
    {
        for (int i = 0; i < GetItemCount(); i++)
        {
            CVDRGridItem* pItem = m_arrItems[i];
            if (pItem != nullptr && pItem->GetEditWnd() != nullptr)
                return pItem->CommitInPlaceEdit();
        }
        return TRUE;
    }
    // Without an editor, the grid is told that the current cell changed, with this row's id and
    // the cell's column.
    if (CVDRGridItem* pItem = CurrentItemOf(*this); pItem != nullptr && m_pGrid != nullptr)
        m_pGrid->NotifyItemChanged(pItem, m_nId, pItem->GetColumn());
    return TRUE;
}

BOOL CVDRGridRow::EndEdit()
{
    // Editors are ended only while the flag is set. The flag is cleared in every case, and TRUE is
    // always returned.
    for (int i = 0; i < GetItemCount() && m_bInPlaceEdit; i++)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        if (pItem != nullptr && pItem->IsEditing())
            pItem->EndInPlaceEdit();
    }
    m_bInPlaceEdit = 0;
    return TRUE;
}

BOOL CVDRGridRow::RelayMouseToEditor(UINT message, CPoint pt)
{
    if (!m_bInPlaceEdit)
        return FALSE;
    // The message goes to the first cell whose rectangle holds the point; FALSE when no cell does.
    for (int i = 0; i < GetItemCount(); i++)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        if (pItem != nullptr && pItem->GetRect().PtInRect(pt))
            return pItem->RelayMouseToEditor(message, pt);
    }
    return FALSE;
}

void CVDRGridRow::OnComboSelChange()
{
    CVDRGridItem* pItem = CurrentItemOf(*this);
    // Only a current cell that is editing with an open combo receives the selection change.
    if (pItem != nullptr && pItem->IsEditing() && pItem->GetComboWnd() != nullptr)
        pItem->OnComboSelChange();
}

void CVDRGridRow::OnComboCloseUp()
{
    CVDRGridItem* pItem = CurrentItemOf(*this);
    if (pItem != nullptr && pItem->IsEditing())
        pItem->OnComboCloseUp();
}

BOOL CVDRGridRow::OnChar(UINT nChar)
{
    CVDRGridItem* pItem = CurrentItemOf(*this);
    return pItem != nullptr ? pItem->OnChar(nChar) : FALSE;
}

HBRUSH CVDRGridRow::SetEditColors(CDC* pDC, UINT nCtlColor)
{
    if (m_pGrid == nullptr)
        return nullptr;
    const CVDRGridColorScheme& scheme = m_pGrid->GetColorScheme();
    // Minus one stands for no colour in the scheme, so the DC keeps its colour. The group-row
    // brush comes first, then the background brush; failing both, the first cell chooses.
    if (scheme.m_clrText != static_cast<COLORREF>(-1))
        pDC->SetTextColor(scheme.m_clrText);
    if (m_bGroup && m_pGrid->GetGroupRowBrush().GetSafeHandle() != nullptr)
    {
        if (scheme.m_GroupRow.m_clrBackground != static_cast<COLORREF>(-1))
            pDC->SetBkColor(scheme.m_GroupRow.m_clrBackground);
        return m_pGrid->GetGroupRowBrush();
    }
    if (m_pGrid->GetBackgroundBrush().GetSafeHandle() != nullptr)
    {
        if (scheme.m_clrBackground != static_cast<COLORREF>(-1))
            pDC->SetBkColor(scheme.m_clrBackground);
        return m_pGrid->GetBackgroundBrush();
    }
    CVDRGridItem* pFirst = GetItem(0);
    return pFirst != nullptr ? pFirst->SetEditColors(pDC, nCtlColor) : nullptr;
}

BOOL CVDRGridRow::CanEndEditOnFocus(CWnd* pNewFocus)
{
    CVDRGridItem* pItem = CurrentItemOf(*this);
    // With no current cell in this row, focus may leave freely.
    return pItem != nullptr ? pItem->CanEndEditOnFocus(pNewFocus) : TRUE;
}

BOOL CVDRGridRow::CanCommitEdit()
{
    CVDRGridItem* pItem = CurrentItemOf(*this);
    // Only a cell that is editing in an edit window can refuse the commit; in any other case the
    // answer is TRUE.
    if (pItem != nullptr && pItem->IsEditing() && pItem->GetEditWnd() != nullptr)
        return pItem->CanCommitEdit();
    return TRUE;
}
