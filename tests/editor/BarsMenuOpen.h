// The bars' context menu of an editor frame in this process, opened as the
// user opens it (a right click on the toolbar, real input), and a step run
// from within the menu's loop while the menu shows, where the messages that
// other programs send meanwhile (the end of the session, a close) are
// handled.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "app/MainFrm.h"
#include "support/Input.h"
#include "support/Pump.h"

namespace barsmenu
{

// The step to run, and whether it ran.
struct Pending
{
    std::function<void()> step;
    bool bRan = false;
    int nTicks = 0;
};
inline Pending& ThePending()
{
    static Pending pending;
    return pending;
}

inline BOOL CALLBACK FindShownMenu(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    if (wcscmp(szClass, L"#32768") != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
}

// A menu of this thread shows.
inline bool MenuShows()
{
    bool bShows = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindShownMenu, reinterpret_cast<LPARAM>(&bShows));
    return bShows;
}

inline void CALLBACK RunWhenTheMenuShows(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    Pending& pending = ThePending();
    if (MenuShows() && !pending.bRan)
    {
        ::KillTimer(nullptr, idEvent);
        pending.bRan = true;
        const std::function<void()> step = std::move(pending.step);
        step();
        // A step that left the menu open: it is closed.
        ::EndMenu();
        return;
    }
    // Never leave a menu open behind a failed test.
    if (++pending.nTicks > 200)
    {
        ::KillTimer(nullptr, idEvent);
        ::EndMenu();
    }
}

} // namespace barsmenu

// Right-clicks the toolbar of pFrame and, once the bars' context menu shows,
// runs step from a timer that fires in the menu's loop; the menu is ended
// after it. True once step has run and the menu's loop is over.
inline bool WhileTheBarsMenuShows(CMainFrame* pFrame, std::function<void()> step)
{
    barsmenu::Pending& pending = barsmenu::ThePending();
    pending = barsmenu::Pending();
    pending.step = std::move(step);
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 50, barsmenu::RunWhenTheMenuShows);
    RECT rect{};
    const HWND hToolBar = pFrame->m_wndToolBar.GetSafeHwnd();
    ::GetClientRect(hToolBar, &rect);
    // Right of the last button, where no button takes the click.
    ClickClient(hToolBar, POINT{rect.right - 10, (rect.top + rect.bottom) / 2}, 1);
    const bool bDone = WaitUntil([&] { return pending.bRan && !barsmenu::MenuShows(); });
    ::KillTimer(nullptr, idTimer);
    return bDone;
}
