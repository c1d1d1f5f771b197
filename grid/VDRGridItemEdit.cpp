// CVDRGridItem: the cell's side of in-place editing. Opening an editor comes
// with the grid's editing; closing one and the button rectangle are here.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridItem::CommitInPlaceEdit()
{
    return TRUE;
}

BOOL CVDRGridItem::BeginInPlaceEdit(LPPOINT /*pt*/)
{
    return FALSE;
}

CWnd* CVDRGridItem::CreateInPlaceEdit(CRect /*rectEdit*/, BOOL& bDefaultFormat)
{
    bDefaultFormat = FALSE;
    return nullptr;
}

CWnd* CVDRGridItem::CreateSpinControl(CRect /*rectSpin*/)
{
    return nullptr;
}

BOOL CVDRGridItem::EndInPlaceEdit()
{
    m_bEditing = 0;
    DestroyInPlaceControls();
    return TRUE;
}

void CVDRGridItem::OnClickButton(CPoint /*pt*/) {}

void CVDRGridItem::ShowDropDown() {}

BOOL CVDRGridItem::RelayMouseToEditor(UINT /*message*/, CPoint /*pt*/)
{
    return FALSE;
}

BOOL CVDRGridItem::OnDblClick(CPoint /*pt*/)
{
    return FALSE;
}

void CVDRGridItem::OnComboSelChange() {}

void CVDRGridItem::OnComboCloseUp() {}

BOOL CVDRGridItem::OnSetCursor()
{
    return FALSE;
}

BOOL CVDRGridItem::OnChar(UINT /*nChar*/)
{
    return FALSE;
}

void CVDRGridItem::CalcButtonRect()
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    CRect rectButton;
    if (pGrid != nullptr && pGrid->CanEdit())
    {
        const CRect rect = GetRect();
        rectButton.SetRect(rect.right - rect.Height() + 3, rect.top + 1, rect.right, rect.bottom);
    }
    SetButtonRect(rectButton);
}

void CVDRGridItem::CalcEditRect(CRect& rectEdit, CRect& rectSpin)
{
    rectEdit = GetRect();
    rectSpin.SetRectEmpty();
}

HBRUSH CVDRGridItem::SetEditColors(CDC* /*pDC*/, UINT /*nCtlColor*/)
{
    return nullptr;
}

CComboBox* CVDRGridItem::CreateComboBox(CWnd* /*pParent*/, CRect /*rect*/)
{
    return nullptr;
}

CEdit* CVDRGridItem::NewInPlaceEditObject()
{
    return nullptr;
}

void CVDRGridItem::DestroyInPlaceControls()
{
    if (m_pExtra == nullptr)
        return;
    CVDRGridItemExtra& extra = *m_pExtra;
    if (CComboBox* pCombo = extra.m_pComboWnd)
    {
        extra.m_pComboWnd = nullptr;
        pCombo->DestroyWindow();
        delete pCombo;
    }
    if (CWnd* pEdit = extra.m_pEditWnd)
    {
        extra.m_pEditWnd = nullptr;
        pEdit->DestroyWindow();
        delete pEdit;
    }
    if (CWnd* pSpin = extra.m_pSpinWnd)
    {
        extra.m_pSpinWnd = nullptr;
        pSpin->DestroyWindow();
        delete pSpin;
    }
    if (m_value.vt == VT_BOOL)
        extra.m_lstOptions.RemoveAll();
}

BOOL CVDRGridItem::CanEndEditOnFocus(CWnd* /*pNewFocus*/)
{
    return TRUE;
}

BOOL CVDRGridItem::CanCommitEdit()
{
    return TRUE;
}
