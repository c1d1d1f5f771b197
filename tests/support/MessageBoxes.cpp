// The test main's answers to message boxes and the capture of the boxes shown.
#include "support/MessageBoxes.h"

#include <cstdio>

namespace
{

// One pointer for the process: each capture links to the one before it, so the captures form a
// stack and the newest one answers.
CMessageBoxCapture*& ActiveCapture()
{
    static CMessageBoxCapture* pCapture = nullptr;
    return pCapture;
}

} // namespace

CMessageBoxCapture::CMessageBoxCapture(int nAnswer) : m_nAnswer(nAnswer), m_pPrevious(ActiveCapture())
{
    ActiveCapture() = this;
}

CMessageBoxCapture::~CMessageBoxCapture()
{
    // Restores the capture that was active before, so the chain stays right only when captures end
    // in the reverse order of their making.
    ActiveCapture() = m_pPrevious;
}

int DefaultMessageBoxAnswer(UINT nType)
{
    // MB_DEFBUTTON2 is 0x100 and gives 1, so MB_YESNO|MB_DEFBUTTON2 answers yesNo[1], IDNO.
    const UINT nDefButton = (nType & MB_DEFMASK) >> 8; // 0, 1, 2 ...
    static const int ok[] = {IDOK};
    static const int okCancel[] = {IDOK, IDCANCEL};
    static const int abortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
    static const int yesNoCancel[] = {IDYES, IDNO, IDCANCEL};
    static const int yesNo[] = {IDYES, IDNO};
    static const int retryCancel[] = {IDRETRY, IDCANCEL};
    const int* buttons = ok;
    UINT nButtons = 1;
    switch (nType & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        buttons = okCancel;
        nButtons = 2;
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = abortRetryIgnore;
        nButtons = 3;
        break;
    case MB_YESNOCANCEL:
        buttons = yesNoCancel;
        nButtons = 3;
        break;
    case MB_YESNO:
        buttons = yesNo;
        nButtons = 2;
        break;
    case MB_RETRYCANCEL:
        buttons = retryCancel;
        nButtons = 2;
        break;
    default:
        break;
    }
    // A default button beyond the box's buttons falls back to the first: MB_OK|MB_DEFBUTTON3
    // answers IDOK.
    return buttons[nDefButton < nButtons ? nDefButton : 0];
}

int TestMessageBoxAnswer(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType)
{
    CMessageBoxCapture* pCapture = ActiveCapture();
    if (pCapture == nullptr)
    {
        fwprintf(stderr, L"[message box answered by the test main] %ls\n", lpszText);
        return DefaultMessageBoxAnswer(nType);
    }
    // A null caption is stored as empty.
    pCapture->m_boxes.push_back({hWndOwner, lpszText, lpszCaption != nullptr ? lpszCaption : L"", nType});
    // An answer of 0 means the box's own default button.
    return pCapture->m_nAnswer != 0 ? pCapture->m_nAnswer : DefaultMessageBoxAnswer(nType);
}
