// CWnd: the window procedure, message dispatch, reflection, the default
// handlers, pre-translation and the modal loop.
#include "framework/Wnd.h"
#include "framework/Controls.h"
#include "framework/Exceptions.h"
#include "framework/GdiScopes.h"
#include "framework/MessageBox.h"
#include "framework/TempMaps.h"
#include "framework/WinApp.h"

// Messages with an entry here reach the CWnd handlers below through OnWndMsg. A message with no
// entry makes OnWndMsg return FALSE, so WindowProc passes it to DefWindowProc.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

// --- the window procedure and its exception boundary

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Only a handle that has a permanent CWnd is dispatched by the framework. Any other handle
    // gets plain default processing, with no thread-state bookkeeping.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The thread state holds the message now being dispatched, the temporary-map lock count and
    // the nesting depth. Default, GetCurrentMessage and the reflection helpers all read that
    // message back.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // A message sent from a handler nests: the outer one is current again after it.
    const CValueScope<MSG> lastSent(pState->m_lastSentMsg, MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}});
    // Each CValueScope puts its old value back when this call returns, even on an exception. So
    // the lock count and the depth rise by one per nested send and fall again in the same order.
    const CValueScope<int> tempMapLock(pState->m_nTempMapLock, pState->m_nTempMapLock + 1);
    const CValueScope<int> depth(pState->m_nMessageDepth, pState->m_nMessageDepth + 1);
    LRESULT lResult = 0;
    // No C++ exception may unwind through the system's frames.
    try
    {
        // WindowProc is virtual, so a derived class can take over the whole dispatch. The default
        // tries the message map first and then DefWindowProc.
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (CException* e)
    {
        // The current message is passed so that a failed create or paint can be settled. Its
        // result replaces whatever the handler would have returned.
        lResult = AfxProcessWndProcException(e, &pState->m_lastSentMsg);
        // Framework exceptions are caught by pointer and released through Delete after the report.
        e->Delete();
    }
    catch (...)
    {
        // Any other exception gets the generic text, because there is no object to ask for a
        // message.
        lResult = AfxProcessWndProcException(nullptr, &pState->m_lastSentMsg);
    }
    // A handler of WM_NCDESTROY that did not call the base still leaves the
    // object detached.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
    {
        // This is checked after the handler has run. If the object is still mapped to the handle
        // once WM_NCDESTROY is done, FinishNcDestroy detaches it here instead.
        try
        {
            pWnd->FinishNcDestroy();
        }
        catch (CException* e)
        {
            // No message is passed here, because the destroy result is already settled and nothing
            // is left to validate.
            AfxProcessWndProcException(e, nullptr);
            e->Delete();
        }
        catch (...)
        {
            AfxProcessWndProcException(nullptr, nullptr);
        }
    }
    return lResult;
}

// A failed WM_CREATE answers -1 and a failed WM_NCCREATE answers FALSE, so window creation fails
// instead of going on with a half-built object. A failed WM_PAINT has its whole client area
// validated. Every other message answers 0.
LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg)
{
    // Settle the message first: a paint left invalid would come back while
    // the box is up.
    LRESULT lResult = 0;
    if (pMsg != nullptr)
    {
        if (pMsg->message == WM_CREATE)
            lResult = -1;
        else if (pMsg->message == WM_NCCREATE)
            lResult = FALSE;
        else if (pMsg->message == WM_PAINT)
            ::ValidateRect(pMsg->hwnd, nullptr);
    }
    // The buffer holds 512 characters. The generic text is used when there is no exception object
    // or when GetErrorMessage reports no text.
    wchar_t text[512] = {};
    if (e == nullptr || !e->GetErrorMessage(text, 512))
        lstrcpynW(text, L"An unexpected error occurred; the last operation was not completed.", 512);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return lResult;
}

// A handler returning FALSE from OnWndMsg means it did not claim the message. lResult then comes
// from DefWindowProc instead.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// A window whose procedure was replaced keeps the previous procedure in m_pfnSuper. Unhandled
// messages are forwarded there, not to the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Default replays the message AfxCallWndProc recorded, not the arguments a handler received. An
// override that calls the base therefore passes on the original wParam and lParam. It only makes
// sense while a message is being dispatched.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// The pointer is to thread-wide state. Its contents change as soon as another message is
// dispatched on this thread, including nested sends.
const MSG* CWnd::GetCurrentMessage()
{
    return &AfxGetThreadState()->m_lastSentMsg;
}

// WM_COMMAND and WM_NOTIFY go through command routing, and every other message goes through a map
// lookup. The function returns TRUE only when something handled the message, and writes *pResult
// only in that case.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // A notification with no header, or with no sending window, is left unhandled. This also
        // keeps OnNotify from dereferencing a null header.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }

    // AFX_CALL carries the raw parameters to the entry's thunk, and the thunk unpacks them for the
    // typed handler.
    AFX_CALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    AFX_CTLCOLOR ctl;
    UINT nLookup = message;
    // All seven WM_CTLCOLOR* messages share the single WM_CTLCOLOR entry, with the control type
    // recovered as an offset. For example, WM_CTLCOLORSTATIC minus WM_CTLCOLORMSGBOX gives 6,
    // which is CTLCOLOR_STATIC.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        ctl.hDC = reinterpret_cast<HDC>(wParam);
        ctl.hWnd = reinterpret_cast<HWND>(lParam);
        ctl.nCtlType = message - WM_CTLCOLORMSGBOX;
        call.pExtra = &ctl;
        nLookup = WM_CTLCOLOR;
    }
    else if (message == WM_REFLECT_BASE + WM_CTLCOLOR)
    {
        call.pExtra = reinterpret_cast<void*>(lParam); // AFX_CTLCOLOR* from ReflectChildNotify
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nLookup);
    if (pEntry == nullptr)
        return FALSE;
    // A thunk may still report the message unhandled, which leaves it to DefWindowProc.
    if (!pEntry->pfn(this, call))
        return FALSE;
    *pResult = call.lResult;
    return TRUE;
}

// --- commands and notifications

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // A control notification is offered to the sending control first, through reflection.
    if (hWndCtrl != nullptr)
    {
        // The control sees its own notification first; what it handles
        // never reaches this window.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    else
    {
        // A menu item or accelerator with id 0 is not routed as a command.
        if (nID == 0)
            return FALSE;
        // Both high-word values become CN_COMMAND, so the enable check and the command map see one
        // code.
        nCode = CN_COMMAND; // menu (0) or accelerator (1)
    }
    // A command from a menu, a key or a button that its update handler
    // disables is refused.
    if (nCode == CN_COMMAND && !AfxIsCommandEnabled(this, nID))
        return TRUE;
    // OnCmdMsg looks the pair up along the command route. Its FALSE makes OnWndMsg fall back to
    // DefWindowProc.
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// OnWndMsg has already checked that the header and its sender are non-null.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    const HWND hWndCtrl = pNMHDR->hwndFrom;
    const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    // When the control's reflected handler claims the notification, the parent never sees it, and
    // the control's result is the one returned.
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // WM_NOTIFY in the high word keeps notification codes apart from WM_COMMAND codes in the map.
    return OnCmdMsg(nID, MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

// Only a control with a permanent CWnd can take a reflected message. What it receives is the
// message now being dispatched to the parent, read from the thread state.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

// This is a virtual hook for controls. The default just turns the parent's message into its
// reflected form.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_COMMAND:
    {
        const int nCode = HIWORD(wParam);
        // The id is 0 because the control is itself the target. WM_REFLECT_BASE in the high word
        // picks the reflected entries.
        if (OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr))
        {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // Handlers may always write through notify.pResult, even when the caller wants no result.
        LRESULT lDummy = 0;
        AFX_NOTIFY notify;
        notify.pResult = pResult != nullptr ? pResult : &lDummy;
        notify.pNMHDR = pNMHDR;
        return OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    // These messages are re-dispatched through the control's own OnWndMsg under the message id
    // raised by WM_REFLECT_BASE.
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_PARENTNOTIFY:
    {
        LRESULT lResult = 0;
        if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    default:
        break;
    }
    // The control-color messages are packed the same way as in OnWndMsg. The AFX_CTLCOLOR pointer
    // travels in lParam and becomes pExtra there.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        AFX_CTLCOLOR ctl;
        ctl.hDC = reinterpret_cast<HDC>(wParam);
        ctl.hWnd = reinterpret_cast<HWND>(lParam);
        ctl.nCtlType = message - WM_CTLCOLORMSGBOX;
        LRESULT lResult = 0;
        // A reflected handler that returns a null brush counts as unhandled, so the parent can
        // still choose the colour.
        if (!OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &lResult) || lResult == 0)
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    return FALSE;
}

// --- the default handlers

BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
    // Every default handler below ignores its own arguments and calls Default, which replays the
    // original message. An override that changes its arguments before calling the base has no
    // effect on what DefWindowProc sees.
    return static_cast<BOOL>(Default());
}
int CWnd::OnCreate(LPCREATESTRUCT)
{
    // The replayed result is returned as is, so -1 from the default procedure still aborts
    // creation.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnNcPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSysColorChange()
{
    Default();
}
void CWnd::OnSettingChange(UINT, LPCWSTR)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT)
{
    Default();
}
void CWnd::OnStyleChanging(int, LPSTYLESTRUCT)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseLeave()
{
    Default();
}
void CWnd::OnMouseHover(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnCancelMode()
{
    Default();
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    Default();
}
LRESULT CWnd::OnNcHitTest(CPoint)
{
    return Default();
}
BOOL CWnd::OnNcActivate(BOOL)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnNcLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return static_cast<int>(Default());
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*)
{
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnDropFiles(HDROP)
{
    Default();
}
void CWnd::OnInitMenu(CMenu*)
{
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // For child creation and destruction notices, lParam is the child's handle. The child gets
    // these notices first, through reflection.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    CWinThread* pThread = AfxGetThread();
    // While the thread's wait-cursor count is positive, DoWaitCursor(0) is called and the message
    // is claimed. DefWindowProc then never sets the class cursor over it.
    if (pThread != nullptr && pThread->m_nWaitCursorCount > 0)
    {
        pThread->DoWaitCursor(0);
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // The control's reflected handler is asked first, and the brush it returns is used as the
    // answer.
    if (pWnd != nullptr && pWnd->SendChildNotifyLastMsg(&lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // Only scroll bar controls are reflected. The window's own scroll bars arrive with a null
    // pScrollBar and go straight to Default.
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

namespace
{

// The control of an owner-draw message: by id among the children, or the
// control being created right now (WM_MEASUREITEM arrives during creation).
CWnd* FindOwnerDrawControl(const CWnd* pParent, UINT nIDCtl)
{
    // TRUE limits the search to children that have permanent objects.
    if (CWnd* pChild = pParent->GetDescendantWindow(static_cast<int>(nIDCtl), TRUE))
        return pChild;
    // This covers a control that is still being created, which is not yet found by id.
    for (CWnd* pWnd : AfxGetThreadState()->m_creating)
    {
        // The parent is matched as well as the id, because control ids only need to be unique
        // among siblings.
        if (pWnd->m_hWnd != nullptr && static_cast<UINT>(::GetDlgCtrlID(pWnd->m_hWnd)) == nIDCtl &&
            ::GetParent(pWnd->m_hWnd) == pParent->m_hWnd)
            return pWnd;
    }
    return nullptr;
}

} // namespace

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Menus are not controls, so menu items are never reflected.
    if (lpMeasureItemStruct->CtlType != ODT_MENU)
    {
        CWnd* pChild = FindOwnerDrawControl(this, lpMeasureItemStruct->CtlID);
        if (pChild != nullptr && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    // The control's comparison result is passed back unchanged to the list or combo box that
    // asked.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

// --- pre-translation

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// The walk goes from the message's target window up through its parents. Each permanent object
// along the way may claim the message. The walk stops after hWndStop has been tried, or at the top
// when hWndStop is not an ancestor.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// --- the modal loop

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// The result is stored on every call. WM_NULL is posted only on the first call, to wake a loop
// blocked in PumpMessage.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0); // wakes the loop
    }
}

// The loop alternates an idle phase while the queue is empty with a pump phase while messages are
// waiting. It leaves only after EndModalLoop has cleared WF_CONTINUEMODAL or after WM_QUIT.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    HWND hWnd = m_hWnd;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Showing is deferred only when it is asked for and the window is still hidden.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    // The caller of the modal loop may hold temporary wrappers.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    const CValueScope<int> tempMapLock(pState->m_nTempMapLock, pState->m_nTempMapLock + 1);
    CWinThread* pThread = AfxGetThread();
    // pMsg aliases the thread's current message, which PeekMessageW and PumpMessage fill.
    MSG* pMsg = &pThread->m_msgCur;
    for (;;)
    {
        while (bIdle && !::PeekMessageW(pMsg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // WM_ENTERIDLE goes to the parent only on the first idle pass after each busy spell,
            // when lIdleCount is 0.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
            // OnIdle is called with a rising count until it returns FALSE. After that the loop
            // waits inside PumpMessage.
            if ((dwFlags & MLF_NOKICKIDLE) || !pThread->OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            // This check catches an EndModalLoop call made from an idle handler before the loop
            // blocks.
            if (!ContinueModal())
                goto ExitModal;
            if (!pThread->PumpMessage())
            {
                // WM_QUIT: leave the modal loop and pass it on.
                ::PostQuitMessage(static_cast<int>(pMsg->wParam));
                // A loop ended by WM_QUIT reports -1, and the quit message is reposted for the
                // outer loop.
                m_nModalResult = -1;
                goto ExitModal;
            }
            // A hidden window waiting to be shown is also shown when a system key press or the
            // other message listed here arrives, without waiting for idle time.
            if (bShowIdle && (pMsg->message == 0x118 || pMsg->message == WM_SYSKEYDOWN))
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The handler of the message just pumped may have ended the loop.
            if (!ContinueModal())
                goto ExitModal;
            // After a message that IsIdleMessage accepts, the idle phase runs again with its count
            // back at 0.
            if (pThread->IsIdleMessage(pMsg))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(pMsg, nullptr, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    // Both flags are cleared on every exit path before the stored result is returned.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}
