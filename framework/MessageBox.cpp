// The one way every message box is shown, and the handler tests replace it with.
#include "framework/MessageBox.h"
#include "framework/Strings.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <utility>

namespace
{

// Allocated once and never deleted. It stays empty until a handler is set, and while empty
// AfxShowMessageBox falls back to MessageBoxW.
AfxMessageBoxHandler& Handler()
{
    static auto* handler = new AfxMessageBoxHandler;
    return *handler;
}

} // namespace

AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler)
{
    // The old handler is moved out before the new one goes in, and it is returned so the caller
    // can restore it later.
    AfxMessageBoxHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

int AfxShowMessageBox(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType)
{
    // A null text shows as an empty box rather than reaching the handler as null, and a null
    // caption takes the application's name.
    if (lpszText == nullptr)
        lpszText = L"";
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    // Held for the whole box, handler included.
    const CModalLoopScope modal;
    if (Handler())
        return Handler()(hWndOwner, lpszText, lpszCaption, nType);
    return ::MessageBoxW(hWndOwner, lpszText, lpszCaption, nType);
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    HWND hWndTop = nullptr;
    CWnd::GetSafeOwner(nullptr, &hWndTop);
    return AfxShowMessageBox(hWndTop, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    // A missing string resource still shows a box: prompt 42 gives "Message 42".
    if (!text.LoadString(nIDPrompt))
        text.Format(L"Message %u", nIDPrompt);
    // The default of -1 makes the prompt's ID serve as the help ID.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}
