// CVDRGridRow: the routing of in-place editing to the row's cells. The
// routing comes with the grid's editing; ending an edit is here already.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridRow::CommitEdit()
{
    return TRUE;
}

BOOL CVDRGridRow::BeginEdit(LPPOINT /*pt*/)
{
    return FALSE;
}

BOOL CVDRGridRow::EndEdit()
{
    for (int i = 0; i < GetItemCount() && m_bInPlaceEdit; i++)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        if (pItem != nullptr && pItem->IsEditing())
            pItem->EndInPlaceEdit();
    }
    m_bInPlaceEdit = 0;
    return TRUE;
}

BOOL CVDRGridRow::RelayMouseToEditor(UINT /*message*/, CPoint /*pt*/)
{
    return FALSE;
}

void CVDRGridRow::OnComboSelChange() {}

void CVDRGridRow::OnComboCloseUp() {}

BOOL CVDRGridRow::OnChar(UINT /*nChar*/)
{
    return FALSE;
}

HBRUSH CVDRGridRow::SetEditColors(CDC* /*pDC*/, UINT /*nCtlColor*/)
{
    return nullptr;
}

BOOL CVDRGridRow::CanEndEditOnFocus(CWnd* /*pNewFocus*/)
{
    return TRUE;
}

BOOL CVDRGridRow::CanCommitEdit()
{
    return TRUE;
}
