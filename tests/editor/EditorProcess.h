// Runs TarvixCSV.exe as its own process for the start-up tests: a clean
// registry profile, the main window found, real input sent to it, and a
// clean end through WM_CLOSE.
#pragma once

#include <windows.h>
#include <functional>
#include <initializer_list>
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

// Pumps this thread's messages while waiting (the test's own windows).
void Wait(DWORD dwMilliseconds);
// Pumps until the condition holds or the time is up; whether it held.
bool Poll(const std::function<bool()>& condition, DWORD dwTimeout = 10000);
// The program's grid window below its main window, or NULL.
HWND FindGrid(HWND hMain);

class EditorProcess
{
public:
    EditorProcess() = default;
    ~EditorProcess();
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    // Starts the program (with the file, when given) and waits for its
    // visible main window.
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

    // Real input to the program's focused window.
    void Activate();
    void PressKeys(std::initializer_list<WORD> modifiers, WORD key);
    // Lets the program handle what was sent.
    void Settle(DWORD dwMilliseconds = 300) const;

    static CString ProgramPath();

private:
    PROCESS_INFORMATION m_pi{};
    HWND m_hWnd = nullptr;
};

} // namespace editortest
