// In-place editing entry points of the grid and the routing of keys and
// mouse messages to an open editor.
#include "grid/VDRGridCtrl.h"
#include "grid/GridInputHelpers.h"

namespace
{
// The messages that hide a shown cell tooltip: any button pressed or
// released, in the client area or not, and any key.
bool HidesTooltip(UINT message)
{
    switch (message)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return true;
    default:
        return false;
    }
}

CRect ClientRectOf(CVDRGridCtrl* pGrid, CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(&rect);
    pGrid->ScreenToClient(&rect);
    return rect;
}

BOOL IsFocusInside(CVDRGridCtrl* pGrid)
{
    const HWND hFocus = ::GetFocus();
    return hFocus != nullptr && ::IsChild(pGrid->GetSafeHwnd(), hFocus);
}

// The window is the grid itself or lies in one of its in-place windows
// (control id 1); its scroll bars are windows of their own.
bool IsGridOrEditor(CVDRGridCtrl* pGrid, HWND hWnd)
{
    const HWND hGrid = pGrid->GetSafeHwnd();
    if (hWnd == hGrid)
        return true;
    if (hWnd == nullptr || !::IsChild(hGrid, hWnd))
        return false;
    while (::GetAncestor(hWnd, GA_PARENT) != hGrid)
        hWnd = ::GetAncestor(hWnd, GA_PARENT);
    return ::GetDlgCtrlID(hWnd) == 1;
}

// Sends a mouse message to a child of the grid with the point mapped to the
// child's client coordinates.
void SendMouseTo(CVDRGridCtrl* pGrid, CWnd* pChild, const MSG& msg, CPoint pt)
{
    pGrid->MapWindowPoints(pChild, &pt, 1);
    pChild->SendMessage(msg.message, msg.wParam, MAKELPARAM(pt.x, pt.y));
}
} // namespace

BOOL CVDRGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (IsMouseModeActive())
        return CWnd::PreTranslateMessage(pMsg);
    // Whatever took the mouse from an open editor without the grid seeing
    // it let go (a menu chosen with the keyboard): the next message of the
    // grid or its editor gives it back.
    KeepMouseForEditor();
    const UINT message = pMsg->message;
    if (HidesTooltip(message))
        HideTooltip();
    if (message == WM_MOUSEMOVE && pMsg->wParam == 0)
    {
        // Where the pointer was when the move was sent: the live position
        // may be elsewhere by now on a busy machine.
        CPoint pt(pMsg->pt);
        ScreenToClient(&pt);
        ShowTooltipAt(pt);
    }

    CVDRGridRow* pRow = GetCurrentRow();
    if (message == WM_SYSKEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT))
    {
        if (pRow == nullptr)
            return CWnd::PreTranslateMessage(pMsg);
        if (pRow->IsEnabled())
        {
            CVDRGridItem* pItem = GetCurrentItem(pRow);
            if (pItem != nullptr && (pItem->GetFlags() & GRID_ITEM_HAS_LIST) && BeginEditItem(pRow, nullptr))
                pItem->OnClickButton(CPoint(-1, -1));
            return TRUE;
        }
    }
    if (pRow == nullptr || !pRow->IsInPlaceEditing() || !pRow->IsEnabled())
        return CWnd::PreTranslateMessage(pMsg);

    if (message == WM_KEYDOWN)
        return RouteEditorKey(pRow, static_cast<UINT>(pMsg->wParam));
    if (message >= WM_MOUSEFIRST && message <= 0x20D)
        return RouteEditorMouse(pRow, *pMsg) || CWnd::PreTranslateMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CVDRGridCtrl::RouteEditorKey(CVDRGridRow* pRow, UINT nKey)
{
    switch (nKey)
    {
    case VK_RETURN:
        if (CComboBox* pCombo = static_cast<CComboBox*>(pRow->GetInPlaceCombo());
            pCombo != nullptr && pCombo->GetDroppedState())
        {
            // Enter takes the highlighted option instead of closing.
            pRow->OnComboSelChange();
            if (CWnd* pEdit = pRow->GetInPlaceEdit())
                pEdit->SetFocus();
            return TRUE;
        }
        if (!EndEditItem(TRUE))
            ::MessageBeep(0xFFFFFFFF);
        SetFocus();
        return TRUE;
    case VK_ESCAPE:
        EndEditItem(FALSE);
        SetFocus();
        return TRUE;
    default:
        break;
    }
    if (pRow->IsEditAllowed())
        return OnEditClipboardKey(nKey);
    pRow->OnChar(nKey);
    return TRUE;
}

// TRUE: the mouse message was handled here; FALSE: it goes on its way.
BOOL CVDRGridCtrl::RouteEditorMouse(CVDRGridRow* pRow, const MSG& msg)
{
    if (msg.hwnd == m_hWnd && IsButtonPress(msg.message))
    {
        const HWND hUnder = ::WindowFromPoint(msg.pt);
        if (!IsGridOrEditor(this, hUnder))
            return PressElsewhere(msg, hUnder);
    }
    // An in-place window that took the mouse for a click of its own (the
    // editor placing the caret or selecting text, the spin button) gets
    // what comes with it as it comes, the release too, wherever it is.
    if (msg.hwnd != m_hWnd && ::GetCapture() == msg.hwnd)
        return DispatchToEditor(msg);
    CPoint pt = msg.pt;
    ScreenToClient(&pt);
    if (CWnd* pSpin = pRow->GetInPlaceSpin(); pSpin != nullptr && ClientRectOf(this, pSpin).PtInRect(pt))
    {
        SendMouseTo(this, pSpin, msg, pt);
        KeepMouseForEditor();
        return TRUE;
    }
    CWnd* pEdit = pRow->GetInPlaceEdit();
    if (pEdit == nullptr)
        return FALSE;
    if (!pRow->IsEditAllowed())
        ::HideCaret(pEdit->GetSafeHwnd());
    if (ClientRectOf(this, pEdit).PtInRect(pt))
    {
        if (msg.message == WM_LBUTTONDBLCLK && pRow->OnDblClick(pt))
            return TRUE;
        if (msg.message == WM_RBUTTONDOWN && !pRow->IsEditAllowed())
            return TRUE;
    }
    else if (msg.message == WM_LBUTTONDOWN)
    {
        CVDRGridItem* pItem = GetCurrentItem(pRow);
        if (pItem != nullptr && pItem->HasButton() && pItem->GetButtonRect().PtInRect(pt))
        {
            pItem->OnClickButton(pt);
            return TRUE;
        }
        // A click elsewhere stores the edit and is then handled as usual; a
        // refused value keeps the editor and eats the click.
        return !EndEditItem(TRUE);
    }
    // While the grid holds the capture the editor's own mouse messages come
    // here: they go on to the editor.
    if (msg.hwnd != pEdit->GetSafeHwnd())
    {
        SendMouseTo(this, pEdit, msg, pt);
        KeepMouseForEditor();
        return TRUE;
    }
    return DispatchToEditor(msg);
}

// A mouse message of an in-place window, handled by it here and now, so that
// the grid can take the mouse back as soon as the window has let it go.
BOOL CVDRGridCtrl::DispatchToEditor(const MSG& msg)
{
    ::DispatchMessageW(&msg);
    KeepMouseForEditor();
    return TRUE;
}

// The grid holds the mouse for as long as an editor is open, so that a press
// anywhere comes here first and a press outside the editor stores the edit.
// The editor's own click, a drop-down list, a pop-up or a menu of the editor
// take the mouse for a while and then let nobody have it: the grid takes it
// back. A pop-up of the cell that is still open (the edit cannot be stored
// while it is) keeps it, as does any other window that holds it now.
void CVDRGridCtrl::KeepMouseForEditor()
{
    if (::GetCapture() != nullptr)
        return;
    CVDRGridRow* pRow = GetCurrentRow();
    if (pRow == nullptr || !pRow->IsInPlaceEditing() || !pRow->CanCommitEdit() || !IsWindowVisible() ||
        !::IsWindowEnabled(::GetAncestor(m_hWnd, GA_ROOT)))
        return;
    if (CComboBox* pCombo = static_cast<CComboBox*>(pRow->GetInPlaceCombo());
        pCombo != nullptr && pCombo->GetDroppedState())
        return;
    SetCapture();
    m_bTooltipCapture = FALSE;
}

// The capture that the grid keeps for the editor brought a press on another
// window here (another window of the program, or a scroll bar of the grid):
// the edit is stored as by any click outside the cell, and the press goes
// on to the window that was under the pointer. A refused value keeps the
// editor and eats the press, as inside the grid.
BOOL CVDRGridCtrl::PressElsewhere(const MSG& msg, HWND hUnder)
{
    const BOOL bFocusHere = IsFocusInside(this);
    if (!EndEditItem(TRUE))
        return TRUE;
    // The editor had the keyboard: it stays with the grid, unless the press
    // takes it elsewhere.
    if (bFocusHere && ::GetFocus() == nullptr)
        SetFocus();
    DeliverPress(hUnder, msg);
    return TRUE;
}

BOOL CVDRGridCtrl::BeginEditItem(CVDRGridRow* pRow, LPPOINT pt)
{
    if (pRow == nullptr || !EndEditItem(TRUE))
        return FALSE;
    if (pRow->IsGroup() && !pRow->HasValueItems())
        return FALSE;
    if (!pRow->BeginEdit(pt))
        return FALSE;
    pRow->Redraw();
    // A Boolean cell begins without an editor: nothing to keep the mouse for.
    if (pRow->IsInPlaceEditing())
    {
        SetCapture();
        m_bTooltipCapture = FALSE; // the editor's now
    }
    return TRUE;
}

BOOL CVDRGridCtrl::ClickItemButton(CPoint pt)
{
    CVDRGridRow* pRow = GetCurrentRow();
    if (pRow == nullptr || !pRow->CommitEdit())
        return FALSE;
    if (CVDRGridItem* pItem = GetCurrentItem(pRow))
        pItem->OnClickButton(pt);
    return TRUE;
}

BOOL CVDRGridCtrl::EndEditItem(BOOL bCommit)
{
    CVDRGridRow* pRow = GetCurrentRow();
    if (pRow == nullptr || !pRow->IsInPlaceEditing())
        return TRUE;
    if (bCommit && (!ValidateEdit(pRow) || !pRow->CommitEdit()))
        return FALSE;
    // A cancel commits nothing, whatever the closing of the editor triggers.
    const BOOL bAllowEdit = m_bAllowEdit;
    if (!bCommit)
        m_bAllowEdit = FALSE;
    const BOOL bEnded = pRow->EndEdit();
    if (!bCommit)
        m_bAllowEdit = bAllowEdit;
    if (!bEnded)
        return FALSE;
    ReleaseCaptureOf(this);
    pRow->Redraw();
    return TRUE;
}

void CVDRGridCtrl::OnComboSelEndOk()
{
    if (CVDRGridRow* pRow = GetCurrentRow())
        pRow->OnComboSelChange();
}

void CVDRGridCtrl::OnComboCloseUp()
{
    if (CVDRGridRow* pRow = GetCurrentRow())
        pRow->OnComboCloseUp();
    KeepMouseForEditor();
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
