// One of the messages of the session's end (WM_QUERYENDSESSION, then
// WM_ENDSESSION with whether it ends), sent to a window of the program as
// the system sends it: the test goes on meanwhile (to answer what the
// program asks), and the answer comes in once the program has handled the
// message.
#pragma once

#include <windows.h>

#include <memory>

#include "support/Pump.h"

namespace editortest
{

class SessionMessage
{
public:
    SessionMessage(HWND hWnd, UINT nMsg, WPARAM wParam) : m_state(std::make_shared<State>())
    {
        // The callback may come after this object is gone: it holds the
        // state on its own.
        auto* pKeep = new std::shared_ptr<State>(m_state);
        if (!::SendMessageCallbackW(hWnd, nMsg, wParam, ENDSESSION_LOGOFF, &Answered,
                                    reinterpret_cast<ULONG_PTR>(pKeep)))
            delete pKeep;
    }
    bool IsAnswered() const { return m_state->bAnswered; }
    // Waits for the answer; false when none came in time.
    bool Wait(DWORD dwTimeout = 20000) const
    {
        return WaitUntil([this] { return m_state->bAnswered; }, dwTimeout);
    }
    LRESULT Result() const { return m_state->lResult; }

private:
    struct State
    {
        bool bAnswered = false;
        LRESULT lResult = 0;
    };
    static void CALLBACK Answered(HWND, UINT, ULONG_PTR dwData, LRESULT lResult)
    {
        auto* pKeep = reinterpret_cast<std::shared_ptr<State>*>(dwData);
        (*pKeep)->bAnswered = true;
        (*pKeep)->lResult = lResult;
        delete pKeep;
    }
    std::shared_ptr<State> m_state;
};

} // namespace editortest
