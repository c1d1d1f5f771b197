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

void PumpFor(DWORD dwMillis)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwMillis)
    {
        bool bAny = false;
        if (!DrainQueue(bAny))
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    PumpUntilIdle();
}
