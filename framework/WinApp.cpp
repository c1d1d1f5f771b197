// CWinThread, the message loop, and the process start.
#include "framework/WinApp.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/TempMaps.h"
#include "framework/Wnd.h"

// Keeps the process-wide current application and runs the thread side of the loop. Run alternates
// idle calls with PumpMessage, and PumpMessage sends each message through PreTranslateMessage
// before translating and dispatching it. Exceptions raised while pre-translating or idling are
// reported and deleted, so the loop keeps going. The wait cursor is a nesting count on the current
// thread object, and accelerator tables are matched here by hand against the live modifier keys.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace
{

// A function-local static is initialised on first use, so the slot is valid even when a global
// application object's constructor calls AfxSetCurrentApp before other statics are set up.
CWinApp*& CurrentApp()
{
    static CWinApp* pApp = nullptr;
    return pApp;
}

// Reports an exception that reached the loop itself (a PreTranslateMessage
// or an idle handler).
void ReportLoopException(CException* e)
{
    // e is null when something other than a CException was caught; only a real CException is
    // deleted.
    AfxProcessWndProcException(e, nullptr);
    if (e != nullptr)
        e->Delete();
}

} // namespace

// The previous application is returned so that the constructor can remember it and the destructor
// can put it back.
CWinApp* AfxSetCurrentApp(CWinApp* pApp)
{
    CWinApp* pOld = CurrentApp();
    CurrentApp() = pApp;
    return pOld;
}

CWinApp* AfxGetApp()
{
    return CurrentApp();
}

CWinThread* AfxGetThread()
{
    // Falls back to a thread_local CWinThread made on first use in each thread, so AfxPumpMessage
    // and CWaitCursor also work without an application.
    if (CWinApp* pApp = CurrentApp())
        return pApp;
    // Without an application object (tests, tools) the thread still has a
    // loop of its own.
    static thread_local CWinThread* pThread = new CWinThread;
    return pThread;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

BOOL AfxPumpMessage()
{
    return AfxGetThread()->PumpMessage();
}

// --- CWinThread

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After the loop ends, the last message pumped is WM_QUIT, so the exit code is the value given
    // to PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = GetMainWnd();
    HWND hWndMain = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg))
        return TRUE;
    // A message of another top-level window (a modeless dialog that did
    // not take it): the main window's accelerators still apply.
    if (hWndMain != nullptr && pMsg->hwnd != nullptr)
    {
        HWND hWndTop = pMsg->hwnd;
        // Climbs from child windows to the top-level window that holds the message; a window
        // without WS_CHILD, or one without a parent, ends the climb.
        while ((::GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD) && ::GetParent(hWndTop) != nullptr)
            hWndTop = ::GetParent(hWndTop);
        // Only windows owned by the main window forward to it; the main window itself is skipped
        // because the tree walk already offered the message there.
        if (hWndTop != hWndMain && ::GetWindow(hWndTop, GW_OWNER) == hWndMain)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    BOOL bHandled = FALSE;
    try
    {
        bHandled = PreTranslateMessage(&m_msgCur);
    }
    catch (CException* e)
    {
        ReportLoopException(e);
    }
    catch (...)
    {
        ReportLoopException(nullptr);
    }
    // A message eaten by pre-translation is neither translated nor dispatched; after an exception
    // bHandled stays FALSE, so the message is still dispatched.
    if (!bHandled)
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        const CPoint pt(pMsg->pt);
        // Repeated moves of the same kind to the same point do not restart idle work, so a mouse
        // that stays still stops triggering the update handlers.
        if (pt == m_ptCursorLast && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118; // caret blink timer
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    try
    {
        if (lCount <= 0)
        {
            // The bars of the main window update their items.
            CWnd* pMainWnd = GetMainWnd();
            if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible())
            {
                AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
                pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            }
            return TRUE;
        }
        if (lCount == 1)
        {
            if (AfxGetThreadState()->m_nTempMapLock == 0)
                AfxDeleteTempMaps();
            return FALSE;
        }
    }
    catch (CException* e)
    {
        ReportLoopException(e);
    }
    catch (...)
    {
        ReportLoopException(nullptr);
    }
    return FALSE;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        // Only peeks, so idle calls run with counts 0, 1, ... until OnIdle returns FALSE or a
        // message waits; the base OnIdle returns TRUE for 0 and FALSE for 1, which gives two
        // calls.
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            // Only idle messages re-arm idle processing with the count back at 0; the inner loop
            // empties the queue before idling again.
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void CWinThread::DoWaitCursor(int nCode)
{
    // Counts nest: two constructions and one destruction leave the count at 1 and the wait cursor
    // showing; a negative count clamps to 0.
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount < 0)
        m_nWaitCursorCount = 0;
    if (m_nWaitCursorCount > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // Only the first nested call saves the previous cursor; later calls would otherwise save
        // the wait cursor itself.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    }
    else if (nCode != 0)
    {
        ::SetCursor(m_hcurWaitCursorRestore != nullptr ? m_hcurWaitCursorRestore : ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

// --- accelerators

BOOL AfxTranslateAccelerator(HWND hWnd, HACCEL hAccel, const MSG* pMsg)
{
    if (hWnd == nullptr || hAccel == nullptr)
        return FALSE;
    const UINT message = pMsg->message;
    const bool bKey = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool bChar = message == WM_CHAR || message == WM_SYSCHAR;
    if (!bKey && !bChar)
        return FALSE;
    // A null buffer asks for the entry count; up to 64 entries fit the stack array, and more go on
    // the heap, which is freed below.
    const int nCount = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
    if (nCount <= 0)
        return FALSE;
    ACCEL stackEntries[64];
    ACCEL* pEntries = nCount <= 64 ? stackEntries : new ACCEL[nCount];
    ::CopyAcceleratorTableW(hAccel, pEntries, nCount);

    // The modifiers as they are while this message is handled.
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool bAlt = ::GetKeyState(VK_MENU) < 0 || (message == WM_SYSKEYDOWN && (pMsg->lParam & 0x20000000));
    int nCmd = -1;
    // The first matching entry wins. Virtual-key entries match key-down messages only and need
    // Shift, Ctrl and Alt to equal the live state. Character entries match char messages only and
    // check only that FALT agrees with WM_SYSCHAR.
    for (int i = 0; i < nCount && nCmd < 0; i++)
    {
        const ACCEL& a = pEntries[i];
        if (a.fVirt & FVIRTKEY)
        {
            if (!bKey || a.key != static_cast<WORD>(pMsg->wParam))
                continue;
            if (((a.fVirt & FSHIFT) != 0) != bShift || ((a.fVirt & FCONTROL) != 0) != bCtrl ||
                ((a.fVirt & FALT) != 0) != bAlt)
                continue;
        }
        else
        {
            if (!bChar || a.key != static_cast<WORD>(pMsg->wParam))
                continue;
            if (((a.fVirt & FALT) != 0) != (message == WM_SYSCHAR))
                continue;
        }
        nCmd = a.cmd;
    }
    if (pEntries != stackEntries)
        delete[] pEntries;
    if (nCmd < 0)
        return FALSE;
    // A disabled frame (a modal dialog is up) takes no commands.
    if (::IsWindowEnabled(hWnd))
        ::SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(nCmd, 1), 0);
    // The key is reported as eaten even when the window was disabled and got no command.
    return TRUE;
}

// --- CWaitCursor

CWaitCursor::CWaitCursor()
{
    AfxGetThread()->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    AfxGetThread()->DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    AfxGetThread()->DoWaitCursor(0);
}
