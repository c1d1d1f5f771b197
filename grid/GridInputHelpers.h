// Internal to the grid's input handlers: the state of the modifier keys and
// buttons, and presses that the grid's mouse capture took from the window
// they were meant for.
#pragma once

#include <windows.h>

// The grid reads Shift, Ctrl and Alt as they were when the message it
// handles was sent: keys typed ahead of a busy grid, a modifier let go
// before the key pressed with it is handled, still count with it.
inline BOOL IsKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// The primary button is physically down: the right one when the system
// swaps the buttons.
inline BOOL IsPrimaryButtonDown()
{
    return (::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
}

// Releases the mouse capture when the window holds it, and only then.
template <class TWnd>
void ReleaseCaptureOf(const TWnd* pWnd)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (hWnd != nullptr && ::GetCapture() == hWnd)
        ::ReleaseCapture();
}

// A press of any mouse button, a double click included.
bool IsButtonPress(UINT message);

// Hands a press that the mouse capture brought to another window to the
// window that was under the pointer, as the system does when nothing holds
// the mouse: its top-level window is activated unless it declines
// (WM_MOUSEACTIVATE), and the press is posted to it in its client or
// non-client form by its hit test. A window of another thread, or one in a
// disabled window, gets nothing.
void DeliverPress(HWND hTarget, const MSG& msg);
