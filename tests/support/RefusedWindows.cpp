// Refusing the creation of chosen windows through a CBT hook.
#include "support/RefusedWindows.h"

#include <utility>

// Static because the hook callback gets no object pointer; a second live object would replace the
// first one's predicate, and either destructor clears it.
CRefusedWindows::Predicate CRefusedWindows::s_refuse;

CRefusedWindows::CRefusedWindows(Predicate refuse)
{
    s_refuse = std::move(refuse);
    m_hHook = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
}

CRefusedWindows::~CRefusedWindows()
{
    ::UnhookWindowsHookEx(m_hHook);
    s_refuse = nullptr;
}

LRESULT CALLBACK CRefusedWindows::Hook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Only window creation is judged; returning nonzero for HCBT_CREATEWND makes the creation
    // fail, and an empty predicate lets everything through.
    if (nCode == HCBT_CREATEWND && s_refuse)
    {
        const CREATESTRUCTW* pcs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (pcs != nullptr && s_refuse(reinterpret_cast<HWND>(wParam), *pcs))
            return 1;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
