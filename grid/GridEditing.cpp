// In-place editing entry points of the grid and the routing of keys and
// mouse messages to an open editor.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // A click or a key that hid the tooltip goes on without the grid's own
    // routing of the message.
    if (PreTranslateTooltipMessage(pMsg))
        return CWnd::PreTranslateMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CVDRGridCtrl::BeginEditItem(CVDRGridRow*, LPPOINT)
{
    return FALSE;
}

BOOL CVDRGridCtrl::ClickItemButton(CPoint)
{
    return FALSE;
}

BOOL CVDRGridCtrl::EndEditItem(BOOL)
{
    return TRUE;
}

void CVDRGridCtrl::OnColorPopupClosed() {}

void CVDRGridCtrl::OnColorSelected(COLORREF) {}

void CVDRGridCtrl::OnComboSelEndOk()
{
    if (CVDRGridRow* pRow = GetCurrentRow())
        pRow->OnComboSelChange();
}

void CVDRGridCtrl::OnComboCloseUp()
{
    if (CVDRGridRow* pRow = GetCurrentRow())
        pRow->OnComboCloseUp();
}

namespace
{
// The focus went from the editor to a window outside the grid: the edit is
// stored, or, when refused, the focus goes back to the editor.
void CommitOnFocusLoss(CVDRGridCtrl* pGrid, CWnd* pEditor)
{
    const HWND hEditor = pEditor != nullptr ? pEditor->GetSafeHwnd() : nullptr;
    if (pGrid->EndEditItem(TRUE))
        pGrid->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(::GetFocus()), 0);
    else if (hEditor != nullptr && ::IsWindow(hEditor))
        ::SetFocus(hEditor);
}

BOOL IsFocusInside(CVDRGridCtrl* pGrid)
{
    const HWND hFocus = ::GetFocus();
    return hFocus != nullptr && ::IsChild(pGrid->GetSafeHwnd(), hFocus);
}
} // namespace

void CVDRGridCtrl::OnEditKillFocus()
{
    CVDRGridRow* pRow = GetCurrentRow();
    if (pRow == nullptr || !pRow->IsInPlaceEditing() || !pRow->IsEnabled() || IsFocusInside(this) ||
        !pRow->CanCommitEdit())
        return;
    CommitOnFocusLoss(this, pRow->GetInPlaceEdit());
}

void CVDRGridCtrl::OnComboKillFocus()
{
    CVDRGridRow* pRow = GetCurrentRow();
    CWnd* pCombo = pRow != nullptr ? pRow->GetInPlaceCombo() : nullptr;
    if (pCombo == nullptr || !pRow->IsEnabled() || IsFocusInside(this))
        return;
    CommitOnFocusLoss(this, pCombo);
}

HBRUSH CVDRGridCtrl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    CVDRGridItem* pItem = GetCurrentItem();
    if (pItem == nullptr || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return hbr;
    const HWND hAsking = pWnd->GetSafeHwnd();
    const BOOL bEditor = (pItem->GetEditWnd() != nullptr && pItem->GetEditWnd()->GetSafeHwnd() == hAsking) ||
                         (pItem->GetComboWnd() != nullptr && pItem->GetComboWnd()->GetSafeHwnd() == hAsking);
    if (!bEditor)
        return hbr;
    const HBRUSH hbrCell = pItem->SetEditColors(pDC, nCtlColor);
    return hbrCell != nullptr ? hbrCell : hbr;
}
