// Internal to the grid's input handlers: the state of the modifier keys and
// buttons, and a member given a value for the length of a scope.
#pragma once

#include <windows.h>

// The grid reads Shift, Ctrl, Alt and the buttons when it handles a message.
inline BOOL IsKeyDown(int nVirtKey)
{
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

// The primary button is physically down: the right one when the system
// swaps the buttons.
inline BOOL IsPrimaryButtonDown()
{
    return IsKeyDown(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON);
}

// Releases the mouse capture when the window holds it, and only then.
template <class TWnd>
void ReleaseCaptureOf(const TWnd* pWnd)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (hWnd != nullptr && ::GetCapture() == hWnd)
        ::ReleaseCapture();
}

// A member set for a scope (m_pClickedItem around a selection step,
// m_bNoImmediateUpdate around a press), back to its empty value on every way
// out.
template <class T>
class CGridValueScope
{
public:
    CGridValueScope(T& value, T scoped) : m_value(value) { m_value = scoped; }
    ~CGridValueScope() { m_value = T(); }
    CGridValueScope(const CGridValueScope&) = delete;
    CGridValueScope& operator=(const CGridValueScope&) = delete;

private:
    T& m_value;
};
