// Runs TarvixCSV.exe as its own process for the start-up tests: a clean
// registry profile, the main window found, real input sent to it, and a
// clean end through WM_CLOSE.
#pragma once

#include <windows.h>
#include <functional>
#include <initializer_list>
#include <vector>
#include "framework/Strings.h"

namespace editortest
{

// The profile key of the program below HKEY_CURRENT_USER.
extern const wchar_t kProfileKey[];

// Deletes the program's profile, then stores a product-page month far in
// the future so that no start opens a browser.
void ResetProfile(BOOL bPageNotDue = TRUE);
// A DWORD of the profile (section below the profile key); -1 when absent.
LONG ReadProfileDword(LPCWSTR lpszSection, LPCWSTR lpszEntry);
CString ReadProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry);
void WriteProfileDword(LPCWSTR lpszSection, LPCWSTR lpszEntry, DWORD dwValue);
CString ReadClassesRootDefault(LPCWSTR lpszKey);

// Polls, pumping, until the condition holds or the time is up; the last
// answer.
bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeout = 10000);

// Windows of the program: its grid control below the main window, the
// window with the keyboard focus in the thread of hWnd, the window that
// holds the mouse capture there, a window's text.
HWND FindGridWindow(HWND hMain);
HWND FocusOf(HWND hWnd);
HWND CaptureOf(HWND hWnd);
CString TextOf(HWND hWnd);

class EditorProcess
{
public:
    EditorProcess() = default;
    ~EditorProcess();
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    // Starts the program (with the file, when given) and waits for its
    // visible main window and for its start-up to end (the program back in
    // its message loop).
    bool Start(LPCWSTR lpszFile = nullptr);
    // The two halves of Start, for a test that answers what the program
    // shows before its main window.
    bool Launch(LPCWSTR lpszFile = nullptr);
    bool WaitForMainWindow();
    HWND MainWindow() const { return m_hWnd; }
    CString Title() const;
    // WM_CLOSE to the main window; the exit code, or -1 when it did not end.
    int Close(DWORD dwTimeout = 15000);
    bool IsRunning() const;
    // A visible top-level window of the program with that title (other than
    // the main window), waiting up to dwTimeout.
    HWND FindWindowTitled(LPCWSTR lpszTitle, DWORD dwTimeout = 5000) const;
    // Answers the "Save As" dialog the program shows: the name typed where
    // the dialog puts the focus, then Enter. An empty string when that was
    // done, else what went wrong.
    CString AnswerSaveAs(LPCWSTR lpszName) const;

    // Brings the main window to the front and waits until the program has
    // made it active with a focus window.
    void Activate();
    // Real input to the program's focused window: the modifiers down, each
    // key down and up, and the modifiers up again once handled() holds (the
    // keys' effect). The program reads a modifier's state when it handles a
    // key, and Wine may bring that state in line with the current one at
    // any message: a modifier let go too early is lost. False when
    // handled() did not come true in time.
    bool PressKeys(std::initializer_list<WORD> modifiers, std::initializer_list<WORD> keys,
                   const std::function<bool()>& handled);

    static CString ProgramPath();

private:
    PROCESS_INFORMATION m_pi{};
    HWND m_hWnd = nullptr;
};

} // namespace editortest
