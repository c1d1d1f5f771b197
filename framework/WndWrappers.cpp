// CWnd: the wrappers of the Win32 window functions. Each does nothing, and
// answers 0/FALSE/NULL, when the object has no window.
#include "framework/Wnd.h"
#include "framework/Controls.h"
#include "framework/Dialogs.h"
#include "framework/FrameWnd.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"

#include <shellapi.h>

// The macro expands to an unbraced if that returns the given failure value. It must therefore
// stand as a whole statement of its own.
#define NEED_WND(fail)                                                                                                 \
    if (m_hWnd == nullptr)                                                                                             \
    return fail

// --- owner, parent, relatives

CWnd* CWnd::GetOwner() const
{
    NEED_WND(nullptr);
    // An owner stored by SetOwner takes precedence over the Win32 parent.
    if (m_hWndOwner != nullptr)
        return FromHandle(m_hWndOwner);
    return GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // Only the handle is stored, and the Win32 owner is not changed. A null or windowless owner
    // clears it, so GetOwner falls back to the parent.
    m_hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetParent() const
{
    NEED_WND(nullptr);
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    NEED_WND(nullptr);
    return FromHandle(::SetParent(m_hWnd, pWndNewParent != nullptr ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const
{
    NEED_WND(nullptr);
    HWND hWnd = m_hWnd;
    HWND hParent;
    // The climb continues while the window has WS_CHILD and a parent. It stops at the first popup
    // or overlapped window.
    while ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) && (hParent = ::GetParent(hWnd)) != nullptr)
        hWnd = hParent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    NEED_WND(nullptr);
    HWND hWnd = m_hWnd;
    HWND hOwner;
    // This follows the Win32 owner chain to a window that has no owner.
    while ((hOwner = ::GetWindow(hWnd, GW_OWNER)) != nullptr)
        hWnd = hOwner;
    return FromHandle(hWnd);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    NEED_WND(nullptr);
    // The search starts at the parent, so a frame never finds itself here.
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent())
    {
        if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    NEED_WND(nullptr);
    // The climb starts from this window when it is a frame itself, and ends at the outermost
    // frame.
    CFrameWnd* pFrame =
        IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    while (pFrame != nullptr)
    {
        CFrameWnd* pNext = pFrame->GetParentFrame();
        if (pNext == nullptr)
            break;
        pFrame = pNext;
    }
    return pFrame;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    NEED_WND(nullptr);
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const
{
    NEED_WND(nullptr);
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    NEED_WND(nullptr);
    // This is the same call as GetWindow. nFlag picks the next or previous sibling, for example.
    return FromHandle(::GetWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    NEED_WND(nullptr);
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// This overload hands back the raw handle, or null when this object has no window.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, nID) : nullptr;
}

// A matching direct child that has children of its own is searched first, so a deeper control with
// the same id wins. Otherwise the child itself is returned, if bOnlyPerm allows it. After that
// every child's subtree is searched in Z order. The first permanent match is returned, or null
// when there is none.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    NEED_WND(nullptr);
    // Direct children first, then each child's descendants.
    HWND hChild = ::GetDlgItem(m_hWnd, nID);
    if (hChild != nullptr)
    {
        if (::GetTopWindow(hChild) != nullptr)
        {
            // FromHandle is used here even with bOnlyPerm, because an object is needed to recurse.
            // The permanence test applies only to the window that is returned.
            CWnd* pWnd = FromHandle(hChild)->GetDescendantWindow(nID, bOnlyPerm);
            if (pWnd != nullptr)
                return pWnd;
        }
        CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hChild) : FromHandle(hChild);
        if (pWnd != nullptr)
            return pWnd;
    }
    for (hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (::GetTopWindow(hChild) != nullptr)
        {
            CWnd* pWnd = FromHandle(hChild)->GetDescendantWindow(nID, bOnlyPerm);
            if (pWnd != nullptr)
                return pWnd;
        }
    }
    return nullptr;
}

namespace
{

// With bOnlyPerm the message skips SendMessageW and goes through AfxCallWndProc directly, so only
// windows with a permanent CWnd receive it. With bDeep, each child's subtree is visited right
// after that child.
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (bOnlyPerm)
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
            if (pWnd != nullptr)
                AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
        }
        else
        {
            ::SendMessageW(hChild, message, wParam, lParam);
        }
        if (bDeep && ::GetTopWindow(hChild) != nullptr)
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    if (m_hWnd != nullptr)
        SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// This is FALSE when either window is missing, as well as when pWnd is not a descendant.
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    NEED_WND(FALSE);
    return pWnd != nullptr && pWnd->m_hWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    // The main window is used when no parent is given, or when the parent has no window.
    HWND hWnd = pParent != nullptr ? pParent->m_hWnd : nullptr;
    if (hWnd == nullptr)
    {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->m_hWnd : nullptr;
    }
    // The top-level window of that window owns the box or dialog; a popup
    // that is active on top of it is preferred (a modal dialog).
    HWND hWndTop = hWnd;
    while (hWndTop != nullptr && (::GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD))
        hWndTop = ::GetParent(hWndTop);
    // With no explicit parent, an enabled popup that was last active over the top-level window is
    // preferred, so a box opens over an open modal dialog.
    if (pParent == nullptr && hWndTop != nullptr)
    {
        HWND hLast = ::GetLastActivePopup(hWndTop);
        if (hLast != nullptr && ::IsWindowEnabled(hLast))
            hWndTop = hLast;
    }
    if (pWndTop != nullptr)
        *pWndTop = hWndTop;
    // An explicit parent is returned as given. pWndTop still receives the top-level window found
    // for it.
    return FromHandle(pParent != nullptr ? hWnd : hWndTop);
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    NEED_WND(nullptr);
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

// --- attributes

DWORD CWnd::GetStyle() const
{
    NEED_WND(0);
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    NEED_WND(0);
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace
{

// Nothing changes and FALSE is returned when the new style equals the old one. Otherwise the style
// is written. A non-zero nFlags, such as SWP_FRAMECHANGED, then makes SetWindowPos apply it
// without moving, sizing or activating the window. For example, style 0x30 with remove 0x10 and
// add 0 becomes 0x20.
BOOL ModifyStyleImpl(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, nStyleOffset));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, nStyleOffset, static_cast<LONG>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    NEED_WND(FALSE);
    return ModifyStyleImpl(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    NEED_WND(FALSE);
    return ModifyStyleImpl(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const
{
    NEED_WND(0);
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    NEED_WND(0);
    // SetWindowLongPtrW returns the previous id, which is passed back.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

void CWnd::SetWindowText(LPCWSTR lpszString)
{
    if (m_hWnd != nullptr)
        ::SetWindowTextW(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const
{
    if (m_hWnd == nullptr)
    {
        // The caller's buffer still gets an empty string when it has room for one.
        if (nMaxCount > 0)
            lpszStringBuf[0] = 0;
        return 0;
    }
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    rString.Empty();
    if (m_hWnd == nullptr)
        return;
    const int nLen = ::GetWindowTextLengthW(m_hWnd);
    // One extra character is reserved for the terminator. ReleaseBuffer takes the count actually
    // copied, which may be shorter than the length asked for.
    LPWSTR p = rString.GetBuffer(nLen + 1);
    const int n = ::GetWindowTextW(m_hWnd, p, nLen + 1);
    rString.ReleaseBuffer(n);
}

int CWnd::GetWindowTextLength() const
{
    NEED_WND(0);
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->m_hObject : nullptr),
                       bRedraw);
}

CFont* CWnd::GetFont() const
{
    NEED_WND(nullptr);
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    NEED_WND(nullptr);
    return reinterpret_cast<HICON>(
        ::SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    NEED_WND(nullptr);
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

CMenu* CWnd::GetMenu() const
{
    NEED_WND(nullptr);
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    NEED_WND(FALSE);
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar()
{
    if (m_hWnd != nullptr)
        ::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    NEED_WND(nullptr);
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

BOOL CWnd::IsWindowVisible() const
{
    NEED_WND(FALSE);
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    NEED_WND(FALSE);
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    NEED_WND(FALSE);
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsIconic() const
{
    NEED_WND(FALSE);
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    NEED_WND(FALSE);
    return ::IsZoomed(m_hWnd);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (m_hWnd != nullptr)
        ::DragAcceptFiles(m_hWnd, bAccept);
}

// --- size and position

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    // On any failure the rectangle is emptied, so callers never read uninitialised values.
    if (m_hWnd == nullptr || !::GetWindowRect(m_hWnd, lpRect))
        ::SetRectEmpty(lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (m_hWnd == nullptr || !::GetClientRect(m_hWnd, lpRect))
        ::SetRectEmpty(lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (m_hWnd != nullptr)
        ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    // A RECT is laid out as two POINTs, so mapping two points converts both corners.
    if (m_hWnd != nullptr)
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (m_hWnd != nullptr)
        ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (m_hWnd != nullptr)
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    if (m_hWnd != nullptr)
        ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    if (m_hWnd != nullptr)
        ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    if (m_hWnd != nullptr)
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // The rectangle's corners are turned into a width and height. For example, (10,20)-(110,70)
    // becomes x 10, y 20, 100 by 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    NEED_WND(FALSE);
    // The special positions (&CWnd::wndTop ...) are passed as handles cast
    // to pointers by callers; keep them as they are.
    const UINT_PTR u = reinterpret_cast<UINT_PTR>(pWndInsertAfter);
    HWND hWndAfter;
    // The values 0, 1, -1 and -2 are HWND_TOP, HWND_BOTTOM, HWND_TOPMOST and HWND_NOTOPMOST, and
    // they are passed through unchanged. Any other pointer is a real object whose handle is used.
    if (u <= 1 || u == static_cast<UINT_PTR>(-1) || u == static_cast<UINT_PTR>(-2))
        hWndAfter = reinterpret_cast<HWND>(u);
    else
        hWndAfter = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, hWndAfter, x, y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    NEED_WND(FALSE);
    return ::ShowWindow(m_hWnd, nCmdShow);
}

// A child window is centred in its parent's client area. Any other window is centred on its owner,
// or on an alternate owner, within that monitor's work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (m_hWnd == nullptr)
        return;
    const DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : nullptr;
    if (hWndCenter == nullptr)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    RECT rcArea;
    RECT rcCenter;
    if (!(dwStyle & WS_CHILD))
    {
        // Within the work area of the monitor of the window centred on.
        if (hWndCenter != nullptr)
        {
            const DWORD dwCenterStyle = static_cast<DWORD>(::GetWindowLongW(hWndCenter, GWL_STYLE));
            // An invisible or minimised window is not a useful centre, so the work area is used
            // instead.
            if (!(dwCenterStyle & WS_VISIBLE) || (dwCenterStyle & WS_MINIMIZE))
                hWndCenter = nullptr;
        }
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        // The monitor is taken from the centring window when there is one, else from this window.
        // The primary monitor is the fallback.
        HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTOPRIMARY);
        ::GetMonitorInfoW(hMonitor, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter != nullptr)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    else
    {
        // A child's position is given in its parent's client coordinates, so the centre rectangle
        // is mapped into that space.
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }
    const int cx = rcDlg.right - rcDlg.left;
    const int cy = rcDlg.bottom - rcDlg.top;
    // For example, a centre rectangle from 0 to 800 and a width of 300 give x = 400 - 150 = 250.
    int x = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
    // The far edge is clamped before the near edge, so a window larger than the area ends up
    // aligned to its left or top. For example, x 900 and width 300 in an area ending at 1000
    // becomes x 700.
    if (x + cx > rcArea.right)
        x = rcArea.right - cx;
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + cy > rcArea.bottom)
        y = rcArea.bottom - cy;
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    NEED_WND(FALSE);
    // The structure's length must be set before the Win32 call.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    NEED_WND(FALSE);
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::BringWindowToTop()
{
    if (m_hWnd != nullptr)
        ::BringWindowToTop(m_hWnd);
}

BOOL CWnd::SetForegroundWindow()
{
    NEED_WND(FALSE);
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::SetActiveWindow()
{
    NEED_WND(nullptr);
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    // The adjustment uses the window's current styles and assumes no menu bar.
    if (m_hWnd != nullptr)
        ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

// --- focus and capture

CWnd* CWnd::SetFocus()
{
    NEED_WND(nullptr);
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    NEED_WND(nullptr);
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

// --- painting

void CWnd::Invalidate(BOOL bErase)
{
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    if (m_hWnd != nullptr)
        ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    if (m_hWnd != nullptr)
        ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::ValidateRgn(CRgn* pRgn)
{
    if (m_hWnd != nullptr)
        ::ValidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    // Without a window this would repaint the whole desktop.
    NEED_WND(FALSE);
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, flags);
}

void CWnd::UpdateWindow()
{
    if (m_hWnd != nullptr)
        ::UpdateWindow(m_hWnd);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    NEED_WND(FALSE);
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

BOOL CWnd::LockWindowUpdate()
{
    NEED_WND(FALSE);
    return ::LockWindowUpdate(m_hWnd);
}

void CWnd::UnlockWindowUpdate()
{
    ::LockWindowUpdate(nullptr);
}

CDC* CWnd::GetDC()
{
    NEED_WND(nullptr);
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    NEED_WND(nullptr);
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (m_hWnd == nullptr || pDC == nullptr)
        return 0;
    // The device context must be released to the same window it came from.
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    NEED_WND(nullptr);
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    if (m_hWnd != nullptr)
        ::EndPaint(m_hWnd, lpPaint);
}

BOOL CWnd::FlashWindow(BOOL bInvert)
{
    NEED_WND(FALSE);
    return ::FlashWindow(m_hWnd, bInvert);
}

// --- timers and messages

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    NEED_WND(0);
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    NEED_WND(FALSE);
    return ::KillTimer(m_hWnd, nIDEvent);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    NEED_WND(0);
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    NEED_WND(FALSE);
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    NEED_WND(0);
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

// --- scrolling

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    // The default has no scroll bar controls. A derived class may name a control for a bar, and
    // the scrolling wrappers then act on that control instead of the window's own bar.
    return nullptr;
}

namespace
{

// The window and bar that serve nBar of pWnd: its scroll bar control when
// GetScrollBarCtrl names one, else its own bar.
HWND ScrollBarOwner(const CWnd* pWnd, int& nBar)
{
    // When a control serves the bar, nBar is rewritten to SB_CTL so the Win32 call addresses the
    // control itself.
    CScrollBar* pBar = nBar != SB_CTL ? pWnd->GetScrollBarCtrl(nBar) : nullptr;
    if (pBar == nullptr)
        return pWnd->m_hWnd;
    nBar = SB_CTL;
    return pBar->m_hWnd;
}

} // namespace

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    NEED_WND(FALSE);
    HWND hWnd = ScrollBarOwner(this, nBar);
    if (hWnd == nullptr)
        return FALSE;
    // The wrapper fills in cbSize. It reports TRUE whatever SetScrollInfo does.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    NEED_WND(FALSE);
    HWND hWnd = ScrollBarOwner(this, nBar);
    if (hWnd == nullptr)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Only the fields asked for in nMask are filled.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    NEED_WND(0);
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        return pBar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    NEED_WND(0);
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        return pBar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (m_hWnd == nullptr)
        return;
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    *lpMinPos = *lpMaxPos = 0;
    if (m_hWnd == nullptr)
        return;
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::GetScrollLimit(int nBar)
{
    NEED_WND(0);
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        return pBar->GetScrollLimit();
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nLimit = info.nMax;
    // One less than the page size is removed, so the position stops where the last page is fully
    // shown. For example, range 0 to 99 with a page of 10 gives 90. With no page the limit is
    // nMax, and it is never below nMin.
    if (info.nPage > 0)
        nLimit -= static_cast<int>(info.nPage) - 1;
    return nLimit < info.nMin ? info.nMin : nLimit;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    if (m_hWnd != nullptr)
        ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    if (m_hWnd == nullptr)
        return;
    // SB_BOTH is handled as the two bars in turn.
    if (nBar == SB_BOTH)
    {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
        return;
    }
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        pBar->EnableWindow(bEnable);
    else
        ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    NEED_WND(FALSE);
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    if (m_hWnd != nullptr)
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    // ERROR is the region-type failure value that ScrollWindowEx itself uses.
    NEED_WND(ERROR);
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                            prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, lpRectUpdate,
                            flags);
}

// --- dialog items

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString)
{
    if (m_hWnd != nullptr)
        ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (m_hWnd == nullptr)
        return 0;
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem == nullptr)
        return 0;
    // The item's text is read through a wrapper, so a CString of any length is filled.
    CWnd::FromHandle(hItem)->GetWindowText(rString);
    return rString.GetLength();
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    if (m_hWnd == nullptr)
    {
        // Callers that test lpTrans see a failed conversion.
        if (lpTrans != nullptr)
            *lpTrans = FALSE;
        return 0;
    }
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    if (m_hWnd != nullptr)
        ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (m_hWnd != nullptr)
        ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    NEED_WND(0);
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    if (m_hWnd != nullptr)
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    NEED_WND(nullptr);
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    NEED_WND(FALSE);
    // bSaveAndValidate TRUE moves control values into members and validates them. FALSE fills the
    // controls from members.
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        // Only CUserException is caught here, and any other exception passes on to the caller.
        DoDataExchange(&dx);
    }
    catch (CUserException* e)
    {
        // The user was told already; the focus is on the faulty control.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType)
{
    // A null caption is replaced by the application name. The handle is passed as it stands, even
    // when it is null.
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
