// A mouse press taken by the capture of one window but meant for the window
// under the pointer: handed on as the system would have delivered it.
#include "grid/GridInputHelpers.h"

namespace
{
// The press a button message stands for on another window: the system
// counts a double click only on the window of the first press.
UINT PressOf(UINT message)
{
    switch (message)
    {
    case WM_LBUTTONDBLCLK:
        return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK:
        return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK:
        return WM_MBUTTONDOWN;
    case WM_XBUTTONDBLCLK:
        return WM_XBUTTONDOWN;
    default:
        return message;
    }
}

// The window and every window it lies in take input: none is disabled.
bool IsEnabledWithItsParents(HWND hWnd)
{
    const HWND hDesktop = ::GetDesktopWindow();
    for (HWND h = hWnd; h != nullptr && h != hDesktop; h = ::GetAncestor(h, GA_PARENT))
    {
        if (!::IsWindowEnabled(h))
            return false;
    }
    return true;
}
} // namespace

bool IsButtonPress(UINT message)
{
    return PressOf(message) != message || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
           message == WM_MBUTTONDOWN || message == WM_XBUTTONDOWN;
}

void DeliverPress(HWND hTarget, const MSG& msg)
{
    if (hTarget == nullptr || !::IsWindow(hTarget) ||
        ::GetWindowThreadProcessId(hTarget, nullptr) != ::GetCurrentThreadId() || !IsEnabledWithItsParents(hTarget))
        return;
    const UINT nPress = PressOf(msg.message);
    const LPARAM lScreen = MAKELPARAM(msg.pt.x, msg.pt.y);
    const LRESULT lHit = ::SendMessageW(hTarget, WM_NCHITTEST, 0, lScreen);
    if (lHit == HTNOWHERE || lHit == HTERROR || lHit == HTTRANSPARENT)
        return;

    const HWND hTop = ::GetAncestor(hTarget, GA_ROOT);
    if (hTop != ::GetActiveWindow())
    {
        const LRESULT lActivate = ::SendMessageW(hTarget, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hTop),
                                                 MAKELPARAM(static_cast<WORD>(lHit), static_cast<WORD>(nPress)));
        if (lActivate != MA_NOACTIVATE && lActivate != MA_NOACTIVATEANDEAT)
            ::SetForegroundWindow(hTop);
        if (lActivate == MA_ACTIVATEANDEAT || lActivate == MA_NOACTIVATEANDEAT || !::IsWindow(hTarget))
            return;
    }

    // Posted, the press comes before the release that waits in the input
    // queue: a button or toolbar that takes the mouse for the press sees its
    // release as usual.
    if (lHit == HTCLIENT)
    {
        POINT pt = msg.pt;
        ::ScreenToClient(hTarget, &pt);
        ::PostMessageW(hTarget, nPress, msg.wParam, MAKELPARAM(pt.x, pt.y));
        return;
    }
    const WPARAM wHit =
        nPress == WM_XBUTTONDOWN ? MAKEWPARAM(static_cast<WORD>(lHit), HIWORD(msg.wParam)) : static_cast<WPARAM>(lHit);
    ::PostMessageW(hTarget, WM_NCLBUTTONDOWN + (nPress - WM_LBUTTONDOWN), wHit, lScreen);
}
