// In-place editing entry points of the grid and the routing of keys and
// mouse messages to an open editor.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridCtrl::PreTranslateMessage(MSG* pMsg)
{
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

void CVDRGridCtrl::OnComboSelEndOk() {}

void CVDRGridCtrl::OnComboCloseUp() {}

void CVDRGridCtrl::OnEditKillFocus() {}

void CVDRGridCtrl::OnComboKillFocus() {}

HBRUSH CVDRGridCtrl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}
