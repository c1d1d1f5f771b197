// The real clipboard from a test's side.
#include "support/TestClipboard.h"

#include "support/Pump.h"

#include <cstring>
#include <utility>

COpenedClipboard::COpenedClipboard()
{
    // Retries OpenClipboard while pumping this thread's messages for up to five seconds; m_bOpen
    // lets the destructor close only a clipboard that was really opened.
    m_bOpen = WaitUntil([] { return ::OpenClipboard(nullptr) != FALSE; }, 5000);
}

COpenedClipboard::~COpenedClipboard()
{
    if (m_bOpen)
        ::CloseClipboard();
}

bool PutClipboardBytes(UINT uFormat, const void* pBytes, size_t nBytes)
{
    const COpenedClipboard clipboard;
    if (!clipboard.IsOpen() || !::EmptyClipboard())
        return false;
    // SetClipboardData needs moveable memory; once it succeeds the system owns the block, so it is
    // freed here only when the call fails.
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    if (hBlock == nullptr)
        return false;
    memcpy(::GlobalLock(hBlock), pBytes, nBytes);
    ::GlobalUnlock(hBlock);
    if (::SetClipboardData(uFormat, hBlock) == nullptr)
    {
        ::GlobalFree(hBlock);
        return false;
    }
    return true;
}

bool PutClipboardText(const std::wstring& strText)
{
    // The byte count includes the terminating NUL, so the text goes on the clipboard with it.
    return PutClipboardBytes(CF_UNICODETEXT, strText.c_str(), (strText.size() + 1) * sizeof(wchar_t));
}

// By default the other thread holds the clipboard until the destructor sets m_hRelease, or for 30
// seconds at most.
CClipboardHeldElsewhere::CClipboardHeldElsewhere()
    : CClipboardHeldElsewhere([this] { ::WaitForSingleObject(m_hRelease, 30000); })
{
}

CClipboardHeldElsewhere::CClipboardHeldElsewhere(std::function<void()> whileHeld)
    : m_hOpened(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_hRelease(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_hReleased(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    // The thread opens the clipboard, signals m_hOpened so that the constructor returns with
    // m_bHeld settled, runs whileHeld only when the open worked, closes it when the inner scope
    // ends, and then signals m_hReleased.
    m_thread = std::thread(
        [this, whileHeld = std::move(whileHeld)]
        {
            {
                const COpenedClipboard clipboard;
                m_bHeld = clipboard.IsOpen();
                ::SetEvent(m_hOpened);
                if (m_bHeld)
                    whileHeld();
            }
            ::SetEvent(m_hReleased);
        });
    ::WaitForSingleObject(m_hOpened, 30000);
}

CClipboardHeldElsewhere::~CClipboardHeldElsewhere()
{
    ::SetEvent(m_hRelease);
    // The other thread may still wait for this one to answer a message.
    WaitUntil([this] { return IsReleased(); }, 30000);
    m_thread.join();
    ::CloseHandle(m_hOpened);
    ::CloseHandle(m_hRelease);
    ::CloseHandle(m_hReleased);
}

bool CClipboardHeldElsewhere::IsReleased() const
{
    // A zero time-out only polls; the event is manual-reset, so once set it stays signalled.
    return ::WaitForSingleObject(m_hReleased, 0) == WAIT_OBJECT_0;
}
