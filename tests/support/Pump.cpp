// Running the message loop from a test: until idle, or for a given time.
#include "support/Pump.h"

#include "framework/WinApp.h"

namespace
{

// Pumps what is queued now; FALSE when WM_QUIT came (it is posted again so
// that the owner of the loop still sees it).
bool DrainQueue(bool& bAny)
{
    MSG msg;
    CWinThread* pThread = AfxGetThread();
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
    {
        if (!pThread->PumpMessage())
        {
            ::PostQuitMessage(static_cast<int>(pThread->m_msgCur.wParam));
            return false;
        }
        // Caret blinks and repeated mouse moves are no activity.
        if (pThread->IsIdleMessage(&pThread->m_msgCur))
            bAny = true;
    }
    return true;
}

} // namespace

void PumpUntilIdle(DWORD dwTimeoutMillis)
{
    const DWORD dwStart = ::GetTickCount();
    int nQuiet = 0;
    while (nQuiet < 3 && ::GetTickCount() - dwStart < dwTimeoutMillis)
    {
        bool bAny = false;
        if (!DrainQueue(bAny))
            return;
        if (bAny)
        {
            nQuiet = 0;
            CWinThread* pThread = AfxGetThread();
            for (LONG lCount = 0; pThread->OnIdle(lCount); lCount++)
            {
            }
        }
        else
        {
            nQuiet++;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

namespace
{

// Handles the key and mouse messages queued now; false when there were none.
bool DispatchInput()
{
    MSG msg;
    bool bAny = false;
    for (UINT nFirst : {static_cast<UINT>(WM_KEYFIRST), static_cast<UINT>(WM_MOUSEFIRST)})
    {
        const UINT nLast = nFirst == WM_KEYFIRST ? WM_KEYLAST : WM_MOUSELAST;
        while (::PeekMessageW(&msg, nullptr, nFirst, nLast, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            bAny = true;
        }
    }
    return bAny;
}

bool WaitHandlingInput(const std::function<bool()>& condition, DWORD dwTimeoutMillis)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        if (condition())
            return true;
        if (::GetTickCount() - dwStart > dwTimeoutMillis)
            return false;
        if (!DispatchInput())
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_INPUT);
    }
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeoutMillis, Pumping pumping)
{
    if (pumping == Pumping::InputOnly)
        return WaitHandlingInput(condition, dwTimeoutMillis);
    // A WM_QUIT that an earlier window left behind must not end the wait:
    // it is kept aside and posted again at the end.
    bool bQuit = false;
    WPARAM wQuitCode = 0;
    const DWORD dwStart = ::GetTickCount();
    bool bHeld = false;
    for (;;)
    {
        bool bAny = false;
        while (!DrainQueue(bAny))
        {
            MSG msg;
            ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            bQuit = true;
            wQuitCode = msg.wParam;
        }
        if (condition())
        {
            bHeld = true;
            break;
        }
        if (::GetTickCount() - dwStart >= dwTimeoutMillis)
            break;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    if (bQuit)
        ::PostQuitMessage(static_cast<int>(wQuitCode));
    return bHeld;
}
