// Answers a modal dialog of this process from a second thread: waits (with a
// deadline) for a visible window of the dialog class with the given caption,
// keeps the text of one of its controls, and clicks one of its buttons, as a
// user would. The modal loop on the test's own thread then ends the dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class CDialogAnswer
{
public:
    // nTextId: the control whose text is kept (0: none); nButtonId: the
    // button clicked.
    CDialogAnswer(LPCWSTR lpszCaption, int nTextId, int nButtonId, DWORD dwTimeoutMillis = 10000);
    // The same, and lpszNewText typed into the control nTextId (after its
    // text was kept) before the button is clicked.
    CDialogAnswer(LPCWSTR lpszCaption, int nTextId, LPCWSTR lpszNewText, int nButtonId);
    // The same, and meanwhile(hDialog) run on the answering thread once the
    // dialog shows, before its button is clicked: what another program does
    // while a dialog is open.
    CDialogAnswer(LPCWSTR lpszCaption, std::function<void(HWND)> meanwhile, int nButtonId);
    // Waits for the thread; a dialog that was never found is no error here:
    // ask Found().
    ~CDialogAnswer();
    CDialogAnswer(const CDialogAnswer&) = delete;
    CDialogAnswer& operator=(const CDialogAnswer&) = delete;

    // Waits for the answer: TRUE when the dialog was found and its button
    // clicked.
    bool Found();
    // Ends the wait at once (for a dialog that should not come): TRUE when it
    // came all the same and was answered.
    bool Stop();
    // The text of the control nTextId as the dialog showed it.
    const std::wstring& Text();

private:
    static DWORD WINAPI ThreadProc(LPVOID pParam);
    void Run();
    void Join();

    std::wstring m_caption;
    int m_nTextId;
    bool m_bNewText = false;
    std::wstring m_newText;
    std::function<void(HWND)> m_meanwhile;
    int m_nButtonId;
    DWORD m_dwTimeout;
    HANDLE m_hThread;
    HANDLE m_hStop; // set by Stop
    bool m_bFound;
    std::wstring m_text;
};
