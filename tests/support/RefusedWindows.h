// Makes the creation of chosen windows fail, as the system lets a window
// fail to open: while the object lives, every window that this thread starts
// to create and that the test's predicate picks is refused (a CBT hook).
#pragma once

#include <windows.h>

#include <functional>

class CRefusedWindows
{
public:
    // refuse(hwnd, cs): TRUE refuses the window being made; hwnd has its
    // class already, so GetClassName tells it.
    using Predicate = std::function<bool(HWND hwnd, const CREATESTRUCTW& cs)>;
    explicit CRefusedWindows(Predicate refuse);
    ~CRefusedWindows();
    CRefusedWindows(const CRefusedWindows&) = delete;
    CRefusedWindows& operator=(const CRefusedWindows&) = delete;

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam);
    static Predicate s_refuse;
    HHOOK m_hHook = nullptr;
};
