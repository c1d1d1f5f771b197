// The entries of a message map (see framework/CmdTarget.h for the map
// itself). Every entry names a handler of the class library's signature:
//
//   ON_WM_CREATE()          int OnCreate(LPCREATESTRUCT)
//   ON_WM_SIZE()            void OnSize(UINT nType, int cx, int cy)
//   ON_WM_LBUTTONDOWN()     void OnLButtonDown(UINT nFlags, CPoint point)
//   ON_WM_KEYDOWN()         void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
//   ON_WM_CTLCOLOR()        HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
//   ON_MESSAGE(msg, f)      LRESULT f(WPARAM, LPARAM)
//   ON_REGISTERED_MESSAGE(nMsgVariable, f)   LRESULT f(WPARAM, LPARAM)
//   ON_COMMAND(id, f)       void f()
//   ON_UPDATE_COMMAND_UI(id, f)   void f(CCmdUI*)
//   ON_NOTIFY(code, id, f)  void f(NMHDR*, LRESULT*)
//   ON_CONTROL_REFLECT(code, f)   void f()  (the control handles its own notification)
//
// and so on below. A handler of the wrong signature does not compile.
#pragma once

#include "framework/CmdTarget.h"

// pExtra of the WM_CTLCOLOR entries.
struct AFX_CTLCOLOR
{
    // The control whose colour is asked for; the entry hands it to the handler as a CWnd through
    // CWnd::FromHandle.
    HWND hWnd;
    // The context to set colours on. Each entry attaches it to a CDC on the stack for the handler
    // and detaches it afterwards, so the wrapper never keeps the system's context.
    HDC hDC;
    // The kind of control asking (CTLCOLOR_BTN, CTLCOLOR_EDIT ...), taken from the colour message
    // that arrived.
    UINT nCtlType;
};

// --- building blocks: an entry whose body unpacks the call for the handler
#define AFX_MSG_THUNK(...)                                                                                             \
    [](CCmdTarget* pTarget_, AFX_CALL& call_) -> BOOL                                                                  \
    {                                                                                                                  \
        ThisClass* pThis_ = static_cast<ThisClass*>(pTarget_);                                                         \
        (void)pThis_;                                                                                                  \
        (void)call_;                                                                                                   \
        __VA_ARGS__;                                                                                                   \
        return TRUE;                                                                                                   \
    }
// A window-message entry leaves code, id and range at zero and its pointer field null. The thunk
// casts the target to ThisClass, so the map's class must define that name. It then runs the body
// and answers TRUE: the message counts as handled unless the body returns earlier.
#define AFX_WM_ENTRY(msg, ...) {(UINT)(msg), 0, 0, 0, AfxSig_msg, nullptr, AFX_MSG_THUNK(__VA_ARGS__)},
// A command entry carries a notification code and the IDs from id to idLast. The single-ID forms
// pass the same ID twice.
#define AFX_CMD_ENTRY(msg, code, id, idLast, ...)                                                                      \
    {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_cmd, nullptr, AFX_MSG_THUNK(__VA_ARGS__)},

// These shorthands work only inside a thunk body, where call_ is the call being dispatched.
#define AFX_W_ (call_.wParam)
#define AFX_L_ (call_.lParam)
// Coordinates are signed 16-bit halves: a low word of 0xFFF6 gives x = -10, as for a point left of
// the window or on a monitor left of the main one.
#define AFX_PT_L_ CPoint((int)(short)LOWORD(call_.lParam), (int)(short)HIWORD(call_.lParam))
#define AFX_WND_(h) CWnd::FromHandle((HWND)(h))
// Assigning to it sets what the window procedure answers; only entries whose handler returns a
// value assign it.
#define AFX_RESULT_ call_.lResult

// --- window messages
#define ON_WM_NCCREATE() AFX_WM_ENTRY(WM_NCCREATE, AFX_RESULT_ = pThis_->OnNcCreate((LPCREATESTRUCT)AFX_L_))
// OnCreate's int becomes the message's result, so a -1 from the handler, which stops the creation,
// reaches the system.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AFX_RESULT_ = pThis_->OnCreate((LPCREATESTRUCT)AFX_L_))
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, pThis_->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, pThis_->OnNcDestroy())
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, pThis_->OnClose())
// wParam is the SIZE_* kind. Width and height come from the halves of lParam, cast to short like
// the point macros.
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, pThis_->OnSize((UINT)AFX_W_, (short)LOWORD(AFX_L_), (short)HIWORD(AFX_L_)))
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, pThis_->OnMove((short)LOWORD(AFX_L_), (short)HIWORD(AFX_L_)))
// Nothing is unpacked; the handler takes no arguments.
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, pThis_->OnPaint())
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, pThis_->OnNcPaint())
// wParam is the context to erase with. It is attached to a stack CDC for the call and detached
// afterwards, and a nonzero result tells the system the background is done.
#define ON_WM_ERASEBKGND()                                                                                             \
    AFX_WM_ENTRY(WM_ERASEBKGND, CDC dc_; dc_.Attach((HDC)AFX_W_); AFX_RESULT_ = pThis_->OnEraseBkgnd(&dc_);            \
                 dc_.Detach())
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, pThis_->OnSysColorChange())
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, pThis_->OnSettingChange((UINT)AFX_W_, (LPCWSTR)AFX_L_))
// lParam is the scroll-bar control that sent the message, or zero for the window's own bar, which
// becomes a null pointer. LOWORD of wParam is the SB_* code and HIWORD the thumb position.
#define ON_WM_VSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_VSCROLL, pThis_->OnVScroll(LOWORD(AFX_W_), HIWORD(AFX_W_),                                         \
                                               reinterpret_cast<CScrollBar*>(AFX_L_ ? AFX_WND_(AFX_L_) : nullptr)))
#define ON_WM_HSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_HSCROLL, pThis_->OnHScroll(LOWORD(AFX_W_), HIWORD(AFX_W_),                                         \
                                               reinterpret_cast<CScrollBar*>(AFX_L_ ? AFX_WND_(AFX_L_) : nullptr)))
// The DLGC_* bits returned tell the dialog which keys the control wants for itself.
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AFX_RESULT_ = pThis_->OnGetDlgCode())
// wParam tells whether GWL_STYLE or GWL_EXSTYLE changed, and lParam holds the old and new styles.
#define ON_WM_STYLECHANGED() AFX_WM_ENTRY(WM_STYLECHANGED, pThis_->OnStyleChanged((int)AFX_W_, (LPSTYLESTRUCT)AFX_L_))
#define ON_WM_STYLECHANGING()                                                                                          \
    AFX_WM_ENTRY(WM_STYLECHANGING, pThis_->OnStyleChanging((int)AFX_W_, (LPSTYLESTRUCT)AFX_L_))
// Mouse entries pass the key-state flags from wParam and the point in client coordinates.
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, pThis_->OnLButtonDown((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, pThis_->OnLButtonUp((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, pThis_->OnLButtonDblClk((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, pThis_->OnRButtonDown((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, pThis_->OnRButtonUp((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_RBUTTONDBLCLK() AFX_WM_ENTRY(WM_RBUTTONDBLCLK, pThis_->OnRButtonDblClk((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_MBUTTONDOWN() AFX_WM_ENTRY(WM_MBUTTONDOWN, pThis_->OnMButtonDown((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_MBUTTONUP() AFX_WM_ENTRY(WM_MBUTTONUP, pThis_->OnMButtonUp((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, pThis_->OnMouseMove((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, pThis_->OnMouseLeave())
#define ON_WM_MOUSEHOVER() AFX_WM_ENTRY(WM_MOUSEHOVER, pThis_->OnMouseHover((UINT)AFX_W_, AFX_PT_L_))
// LOWORD of wParam holds the key flags and its signed HIWORD the wheel delta, -120 for one notch
// toward the user. This point, unlike a button message's, is in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, AFX_RESULT_ = pThis_->OnMouseWheel(LOWORD(AFX_W_), (short)HIWORD(AFX_W_), AFX_PT_L_))
// wParam is the window under the cursor, LOWORD of lParam the hit-test code and HIWORD the mouse
// message. A TRUE result means the handler set the cursor.
#define ON_WM_SETCURSOR()                                                                                              \
    AFX_WM_ENTRY(WM_SETCURSOR, AFX_RESULT_ = pThis_->OnSetCursor(AFX_WND_(AFX_W_), LOWORD(AFX_L_), HIWORD(AFX_L_)))
// wParam is the timer's ID.
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, pThis_->OnTimer((UINT_PTR)AFX_W_))
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, pThis_->OnCancelMode())
#define ON_WM_NCCALCSIZE() AFX_WM_ENTRY(WM_NCCALCSIZE, pThis_->OnNcCalcSize((BOOL)AFX_W_, (NCCALCSIZE_PARAMS*)AFX_L_))
// The point is in screen coordinates, and the HT* code returned tells the system what that part of
// the window is.
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, AFX_RESULT_ = pThis_->OnNcHitTest(AFX_PT_L_))
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, AFX_RESULT_ = pThis_->OnNcActivate((BOOL)AFX_W_))
#define ON_WM_NCLBUTTONDOWN() AFX_WM_ENTRY(WM_NCLBUTTONDOWN, pThis_->OnNcLButtonDown((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_NCLBUTTONUP() AFX_WM_ENTRY(WM_NCLBUTTONUP, pThis_->OnNcLButtonUp((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM_ENTRY(WM_NCLBUTTONDBLCLK, pThis_->OnNcLButtonDblClk((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_NCRBUTTONDOWN() AFX_WM_ENTRY(WM_NCRBUTTONDOWN, pThis_->OnNcRButtonDown((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_NCRBUTTONUP() AFX_WM_ENTRY(WM_NCRBUTTONUP, pThis_->OnNcRButtonUp((UINT)AFX_W_, AFX_PT_L_))
#define ON_WM_NCMOUSEMOVE() AFX_WM_ENTRY(WM_NCMOUSEMOVE, pThis_->OnNcMouseMove((UINT)AFX_W_, AFX_PT_L_))
// wParam is the window that lost the focus, and may be null.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, pThis_->OnSetFocus(AFX_WND_(AFX_W_)))
// wParam is the window that gains the focus, and may be null.
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, pThis_->OnKillFocus(AFX_WND_(AFX_W_)))
// wParam is the key or character. LOWORD of lParam is the repeat count and HIWORD the scan code
// and state bits, so the handler gets three values out of two.
#define AFX_KEY_ENTRY_(msg, fn) AFX_WM_ENTRY(msg, pThis_->fn((UINT)AFX_W_, LOWORD(AFX_L_), HIWORD(AFX_L_)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY_(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY_(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY_(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY_(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY_(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY_(WM_SYSCHAR, OnSysChar)
// WM_CTLCOLORMSGBOX ... WM_CTLCOLORSTATIC all arrive here as WM_CTLCOLOR.
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_WM_ENTRY(WM_CTLCOLOR, AFX_CTLCOLOR* p_ = (AFX_CTLCOLOR*)call_.pExtra; CDC dc_; dc_.Attach(p_->hDC);            \
                 AFX_RESULT_ = (LRESULT)pThis_->OnCtlColor(&dc_, AFX_WND_(p_->hWnd), p_->nCtlType); dc_.Detach())
// The control answers its own colour message: HBRUSH CtlColor(CDC*, UINT);
// a NULL brush leaves the message to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    {(UINT)(WM_REFLECT_BASE + WM_CTLCOLOR),                                                                            \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_msg,                                                                                                       \
     nullptr,                                                                                                          \
     [](CCmdTarget* pTarget_, AFX_CALL& call_) -> BOOL                                                                 \
     {                                                                                                                 \
         AFX_CTLCOLOR* p_ = (AFX_CTLCOLOR*)call_.pExtra;                                                               \
         CDC dc_;                                                                                                      \
         dc_.Attach(p_->hDC);                                                                                          \
         HBRUSH hbr_ = static_cast<ThisClass*>(pTarget_)->CtlColor(&dc_, p_->nCtlType);                                \
         dc_.Detach();                                                                                                 \
         call_.lResult = (LRESULT)hbr_;                                                                                \
         return hbr_ != nullptr;                                                                                       \
     }},
// The control takes back its own scroll message from its parent. Only the SB_* code and the
// position are passed, since the target is the scroll bar itself.
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, pThis_->HScroll(LOWORD(AFX_W_), HIWORD(AFX_W_)))
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, pThis_->VScroll(LOWORD(AFX_W_), HIWORD(AFX_W_)))
// wParam is the window clicked in. A menu asked for from the keyboard arrives with the point (-1,
// -1).
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, pThis_->OnContextMenu(AFX_WND_(AFX_W_), AFX_PT_L_))
// wParam is TRUE when the window is shown. lParam is the SW_* reason, or zero when ShowWindow
// caused the change.
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, pThis_->OnShowWindow((BOOL)AFX_W_, (UINT)AFX_L_))
// LOWORD of wParam is WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE, and HIWORD is nonzero when the
// window is minimized. lParam is the window on the other side of the change, possibly null.
#define ON_WM_ACTIVATE()                                                                                               \
    AFX_WM_ENTRY(WM_ACTIVATE, pThis_->OnActivate(LOWORD(AFX_W_), AFX_WND_(AFX_L_), (BOOL)HIWORD(AFX_W_)))
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, pThis_->OnActivateApp((BOOL)AFX_W_, (DWORD)AFX_L_))
// wParam is the top-level parent, followed by the hit-test code and the mouse message. The MA_*
// result decides whether the click activates the window and whether the click is kept.
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE,                                                                                     \
                 AFX_RESULT_ = pThis_->OnMouseActivate(AFX_WND_(AFX_W_), LOWORD(AFX_L_), HIWORD(AFX_L_)))
// The handler edits the MINMAXINFO in place to set the size limits.
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, pThis_->OnGetMinMaxInfo((MINMAXINFO*)AFX_L_))
// Changing the WINDOWPOS here changes the move or resize that is about to happen.
#define ON_WM_WINDOWPOSCHANGING() AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, pThis_->OnWindowPosChanging((WINDOWPOS*)AFX_L_))
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, pThis_->OnWindowPosChanged((WINDOWPOS*)AFX_L_))
// wParam is the control's ID, zero for a menu.
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_MEASUREITEM, pThis_->OnMeasureItem((int)AFX_W_, (LPMEASUREITEMSTRUCT)AFX_L_))
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, pThis_->OnDrawItem((int)AFX_W_, (LPDRAWITEMSTRUCT)AFX_L_))
// The handler's -1, 0 or 1 orders the two items.
#define ON_WM_COMPAREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_COMPAREITEM, AFX_RESULT_ = pThis_->OnCompareItem((int)AFX_W_, (LPCOMPAREITEMSTRUCT)AFX_L_))
#define ON_WM_DELETEITEM() AFX_WM_ENTRY(WM_DELETEITEM, pThis_->OnDeleteItem((int)AFX_W_, (LPDELETEITEMSTRUCT)AFX_L_))
// lParam is the window gaining the capture, possibly null.
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, pThis_->OnCaptureChanged(AFX_WND_(AFX_L_)))
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, pThis_->OnDropFiles((HDROP)AFX_W_))
// A zero result asks that the session not end.
#define ON_WM_QUERYENDSESSION() AFX_WM_ENTRY(WM_QUERYENDSESSION, AFX_RESULT_ = pThis_->OnQueryEndSession())
// wParam is TRUE when the session is really ending.
#define ON_WM_ENDSESSION() AFX_WM_ENTRY(WM_ENDSESSION, pThis_->OnEndSession((BOOL)AFX_W_))
// The CMenu is a temporary wrapper from CMenu::FromHandle. It must not be kept past the handler,
// since CMenu::DeleteTempMap takes its handle away.
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, pThis_->OnInitMenu(CMenu::FromHandle((HMENU)AFX_W_)))
// LOWORD of lParam is the popup's position in its parent menu, and HIWORD is TRUE for the window
// menu.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    AFX_WM_ENTRY(WM_INITMENUPOPUP,                                                                                     \
                 pThis_->OnInitMenuPopup(CMenu::FromHandle((HMENU)AFX_W_), LOWORD(AFX_L_), (BOOL)HIWORD(AFX_L_)))
// LOWORD of wParam is the item's ID or position and HIWORD its MF_* flags; the menu handle stays
// raw. Flags of 0xFFFF with a null menu mean the menu closed.
#define ON_WM_MENUSELECT()                                                                                             \
    AFX_WM_ENTRY(WM_MENUSELECT, pThis_->OnMenuSelect(LOWORD(AFX_W_), HIWORD(AFX_W_), (HMENU)AFX_L_))
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, pThis_->OnEnable((BOOL)AFX_W_))
// wParam is the SC_* command; lParam holds the mouse position when the command came from a click.
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, pThis_->OnSysCommand((UINT)AFX_W_, AFX_L_))
#define ON_WM_PARENTNOTIFY() AFX_WM_ENTRY(WM_PARENTNOTIFY, pThis_->OnParentNotify((UINT)AFX_W_, AFX_L_))

// --- any window message: LRESULT f(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_WM_ENTRY(message, AFX_RESULT_ = pThis_->memberFxn(AFX_W_, AFX_L_))
// A message registered by name (RegisterWindowMessage): the variable is read
// when a message arrives, so it may be set at any time before.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {0xC000,                                                                                                           \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_regmsg,                                                                                                    \
     &(nMessageVariable),                                                                                              \
     AFX_MSG_THUNK(AFX_RESULT_ = pThis_->memberFxn(AFX_W_, AFX_L_))},

// --- commands (menu, accelerator, button): routed through OnCmdMsg
#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, pThis_->memberFxn())
// The handler's BOOL replaces the thunk's TRUE, so the handler decides whether the command counts
// as handled. It also receives the ID.
#define ON_COMMAND_EX(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return pThis_->memberFxn(call_.nID))
// The handler gets the ID that arrived, one of id through idLast.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, pThis_->memberFxn(call_.nID))
// As ON_COMMAND_EX, over the range id through idLast.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                                     \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, return pThis_->memberFxn(call_.nID))
// pExtra carries the CCmdUI for this ID. The flag is cleared before the handler runs, so a value
// left by an earlier target has no effect; a handler that sets it makes the thunk return FALSE,
// and the update counts as not handled.
#define AFX_UPDATE_BODY_(memberFxn)                                                                                    \
    CCmdUI* p_ = (CCmdUI*)call_.pExtra;                                                                                \
    p_->m_bContinueRouting = FALSE;                                                                                    \
    pThis_->memberFxn(p_);                                                                                             \
    return !p_->m_bContinueRouting
// Uses the CN_UPDATE_COMMAND_UI code under WM_COMMAND, so a command and its update entry can share
// one ID in one map.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                            \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AFX_UPDATE_BODY_(memberFxn))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                              \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AFX_UPDATE_BODY_(memberFxn))

// --- control notifications (WM_COMMAND from a child control)
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    AFX_CMD_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, id, pThis_->memberFxn())
// The handler gets the ID of the control that sent the notification.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    AFX_CMD_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, idLast, pThis_->memberFxn(call_.nID))
// Each of these forms is ON_CONTROL with a fixed notification code.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// --- WM_NOTIFY from a child control
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, id, AFX_NOTIFY* n_ = (AFX_NOTIFY*)call_.pExtra;                  \
                  pThis_->memberFxn(n_->pNMHDR, n_->pResult))
// (WORD) keeps the low 16 bits of the code, so a negative code such as -2 is stored as 0xFFFE.
// pExtra points to an AFX_NOTIFY, and the handler gets the ID, the header and the result pointer.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, idLast, AFX_NOTIFY* n_ = (AFX_NOTIFY*)call_.pExtra;              \
                  pThis_->memberFxn(call_.nID, n_->pNMHDR, n_->pResult))
// The handler's BOOL decides whether the notification counts as handled.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                                       \
    AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, id, AFX_NOTIFY* n_ = (AFX_NOTIFY*)call_.pExtra;                  \
                  return pThis_->memberFxn(call_.nID, n_->pNMHDR, n_->pResult))

// --- reflection: the control handles its own notification; the parent
// never sees one that a handler here took (the _EX forms decide by result)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, pThis_->memberFxn())
// Reflected entries add WM_REFLECT_BASE to the message and leave both IDs at zero; here the
// handler's BOOL becomes the thunk's result.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, return pThis_->memberFxn())
// pExtra holds an AFX_NOTIFY with the header and the result pointer the handler fills in.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(wNotifyCode), 0, 0, AFX_NOTIFY* n_ = (AFX_NOTIFY*)call_.pExtra;  \
                  pThis_->memberFxn(n_->pNMHDR, n_->pResult))
// Returning FALSE lets the notification go on as if nothing had taken it.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(wNotifyCode), 0, 0, AFX_NOTIFY* n_ = (AFX_NOTIFY*)call_.pExtra;  \
                  return pThis_->memberFxn(n_->pNMHDR, n_->pResult))
