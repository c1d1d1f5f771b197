// Answering a modal dialog of this process from a second thread, by its caption and a button.
#include "support/DialogAnswer.h"

// The thread starts last, after every member it reads is set. The stop event is manual-reset, so
// once Stop sets it, every later wait sees it.
CDialogAnswer::CDialogAnswer(LPCWSTR lpszCaption, int nTextId, int nButtonId, DWORD dwTimeoutMillis)
    : m_caption(lpszCaption), m_nTextId(nTextId), m_nButtonId(nButtonId), m_dwTimeout(dwTimeoutMillis),
      m_hThread(nullptr), m_hStop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_bFound(false)
{
    m_hThread = ::CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
}

CDialogAnswer::CDialogAnswer(LPCWSTR lpszCaption, int nTextId, LPCWSTR lpszNewText, int nButtonId)
    : m_caption(lpszCaption), m_nTextId(nTextId), m_bNewText(true), m_newText(lpszNewText), m_nButtonId(nButtonId),
      m_dwTimeout(10000), m_hThread(nullptr), m_hStop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_bFound(false)
{
    m_hThread = ::CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
}

CDialogAnswer::CDialogAnswer(LPCWSTR lpszCaption, std::function<void(HWND)> meanwhile, int nButtonId)
    : m_caption(lpszCaption), m_nTextId(0), m_meanwhile(std::move(meanwhile)), m_nButtonId(nButtonId),
      m_dwTimeout(10000), m_hThread(nullptr), m_hStop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_bFound(false)
{
    m_hThread = ::CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
}

// The destructor joins before closing the event, because the thread may still be waiting on it.
CDialogAnswer::~CDialogAnswer()
{
    Join();
    ::CloseHandle(m_hStop);
}

bool CDialogAnswer::Found()
{
    // Joining first means the thread has finished writing m_bFound and m_text before either is
    // read.
    Join();
    return m_bFound;
}

bool CDialogAnswer::Stop()
{
    ::SetEvent(m_hStop);
    // Setting the event makes the thread's next 10 ms wait return at once. A dialog found before
    // that is still answered, and Found reports it.
    return Found();
}

const std::wstring& CDialogAnswer::Text()
{
    Join();
    return m_text;
}

void CDialogAnswer::Join()
{
    // Found, Text, Stop and the destructor may each call Join; after the first call the handle is
    // null and later calls return at once.
    if (m_hThread == nullptr)
        return;
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
}

DWORD WINAPI CDialogAnswer::ThreadProc(LPVOID pParam)
{
    static_cast<CDialogAnswer*>(pParam)->Run();
    return 0;
}

void CDialogAnswer::Run()
{
    const DWORD dwStart = ::GetTickCount();
    // Each pass walks every visible top-level window of the standard dialog class with the
    // caption, continuing from the last match.
    for (;;)
    {
        HWND hWnd = nullptr;
        while ((hWnd = ::FindWindowExW(nullptr, hWnd, L"#32770", m_caption.c_str())) != nullptr)
        {
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(hWnd, &dwProcess);
            HWND hButton = ::GetDlgItem(hWnd, m_nButtonId);
            // The scan skips windows of other processes, hidden ones and dialogs without the
            // button; continue resumes the search after that window.
            if (dwProcess != ::GetCurrentProcessId() || !::IsWindowVisible(hWnd) || hButton == nullptr)
                continue;
            if (m_nTextId != 0)
            {
                wchar_t szText[2048] = L"";
                ::GetDlgItemTextW(hWnd, m_nTextId, szText, 2048);
                m_text = szText;
                // The old text is kept before the new text replaces it.
                if (m_bNewText)
                    ::SetDlgItemTextW(hWnd, m_nTextId, m_newText.c_str());
            }
            if (m_meanwhile)
                m_meanwhile(hWnd);
            // The flag is set before the click is posted, and the thread ends right after, so a
            // Join sees it.
            m_bFound = true;
            // Posted: the button handles the click in the dialog's own thread.
            ::PostMessageW(hButton, BM_CLICK, 0, 0);
            // Only the first matching dialog is answered.
            return;
        }
        // Nothing tells another thread that a dialog came: look again every
        // few milliseconds until the deadline, or until told to stop.
        if (::GetTickCount() - dwStart > m_dwTimeout || ::WaitForSingleObject(m_hStop, 10) == WAIT_OBJECT_0)
            return;
    }
}
