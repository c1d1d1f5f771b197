// CClipboardScope: opening the clipboard with a few bounded retries.
#include "framework/Clipboard.h"

namespace
{
const int kOpenAttempts = 10;
const DWORD kRetryWaitMillis = 50;

// Waits dwMillis, answering the messages other threads send to this one
// (also those that came before the wait began).
void WaitAnsweringSentMessages(DWORD dwMillis)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        // Delivers the sent messages only: this filter removes nothing else.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwMillis ||
            ::MsgWaitForMultipleObjectsEx(0, nullptr, dwMillis - dwElapsed, QS_SENDMESSAGE, 0) != WAIT_OBJECT_0)
            return;
    }
}
} // namespace

CClipboardScope::CClipboardScope(HWND hWnd)
{
    for (int nAttempt = 1;; ++nAttempt)
    {
        m_bOpen = ::OpenClipboard(hWnd) != FALSE;
        if (m_bOpen || nAttempt == kOpenAttempts)
            return;
        WaitAnsweringSentMessages(kRetryWaitMillis);
    }
}

CClipboardScope::~CClipboardScope()
{
    Close();
}

void CClipboardScope::Close()
{
    if (m_bOpen)
        ::CloseClipboard();
    m_bOpen = false;
}

CClipboardTextLock::CClipboardTextLock() : m_bOffered(::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE)
{
    m_hData = m_bOffered ? ::GetClipboardData(CF_UNICODETEXT) : nullptr;
    m_pBlock = m_hData != nullptr ? static_cast<const WCHAR*>(::GlobalLock(m_hData)) : nullptr;
}

CClipboardTextLock::~CClipboardTextLock()
{
    if (m_pBlock != nullptr)
        ::GlobalUnlock(m_hData);
}

std::wstring_view CClipboardTextLock::GetText() const
{
    return m_pBlock != nullptr ? GetClipboardBlockText(m_pBlock, ::GlobalSize(m_hData)) : std::wstring_view();
}

std::wstring_view GetClipboardBlockText(const WCHAR* pBlock, size_t nBytes)
{
    if (pBlock == nullptr)
        return {};
    return {pBlock, wcsnlen(pBlock, nBytes / sizeof(WCHAR))};
}
