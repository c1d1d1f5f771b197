// Runs TarvixCSV.exe as its own process for the start-up tests: a clean
// registry profile, the main window found, real input sent to it, and a
// clean end through WM_CLOSE.
#pragma once

#include <windows.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
#include "framework/Strings.h"
#include "support/Pump.h"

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
// A binary value of the profile; empty when absent.
std::vector<BYTE> ReadProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry);
// Stores a binary value of the profile; false when it could not.
bool WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, const std::vector<BYTE>& bytes);
CString ReadClassesRootDefault(LPCWSTR lpszKey);

// Windows of the program: its grid control below the main window, the
// window with the keyboard focus in the thread of hWnd, the window that
// holds the mouse capture there, a window's text.
HWND FindGridWindow(HWND hMain);
// The first visible top-level window of the process of hWnd that match()
// accepts; NULL when none.
HWND FindProcessWindow(HWND hWnd, const std::function<bool(HWND)>& match);
HWND FocusOf(HWND hWnd);
HWND CaptureOf(HWND hWnd);
// A drop-down menu of the process of hWnd shows.
bool IsMenuOpen(HWND hWnd);
// The thread of hWnd is in menu mode: its menu bar or a menu of it has the
// keyboard.
bool InMenuMode(HWND hWnd);
CString TextOf(HWND hWnd);
// The texts of a message box's static controls, one after the other.
std::wstring MessageBoxText(HWND hBox);
// Presses a button of a dialog or message box the program shows, by its
// command (IDOK, IDCANCEL, IDYES, IDNO); true once the window is gone.
bool PressDialogButton(HWND hDialog, WORD idButton);
// The clipboard's Unicode text; empty when it cannot be read now.
std::wstring ClipboardText();
// True once the clipboard has been written since the call that made it and
// the writer has closed it again, told without opening the clipboard: while a test holds it open, however
// briefly, a copy in the program finds it in use and fails. Wait for this
// before reading the text with ClipboardText.
std::function<bool()> ClipboardChanged();

// What changes when a file is written again: its last write time, or the
// file itself where a save puts a new one in its place. Read without
// opening the file's content.
struct FileStamp
{
    FILETIME ftWrite{};
    DWORD dwIndexHigh = 0;
    DWORD dwIndexLow = 0;

    static FileStamp Of(const std::wstring& path);
    bool operator==(const FileStamp& o) const;
};

// A save of the program into a file, watched from the moment before the
// keys that start it. The file is never opened to find out: the save opens
// it for itself alone, and a reader at that moment makes the save fail. The
// file changes before its content is complete (it is emptied, then
// written); the save's copy beside it ("<name>.tvx-save*.tmp") is there
// until the file is closed again, so the save is through once the file has
// changed and no copy is left.
class SaveWatch
{
public:
    explicit SaveWatch(std::wstring path);
    bool Done() const;
    // Polls for Done with a deadline; false when it never came true.
    bool Wait(DWORD dwTimeout = 20000) const;

private:
    std::wstring m_path;
    FileStamp m_before;
};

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
    // The program's process, with every access.
    HANDLE Process() const { return m_pi.hProcess; }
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
    // The same for the file dialog with that title ("Open", "Save As").
    CString AnswerFileDialog(LPCWSTR lpszTitle, LPCWSTR lpszName) const;

    // Brings the main window to the front and waits until the program has
    // made it active with a focus window; false when it did not in time.
    bool Activate();
    // Real input to the program's focused window: the modifiers down (until
    // they stay down, see the .cpp), each key down and up, and the modifiers
    // up again once handled() holds (the keys' effect). The program reads a
    // modifier's state when it handles a key, and Wine may bring that state
    // in line with the current one at any message: a modifier let go too
    // early is lost. False when handled() did not come true in time.
    bool PressKeys(std::initializer_list<WORD> modifiers, std::initializer_list<WORD> keys,
                   const std::function<bool()>& handled);
    // The main window is active and a window of it has the keyboard focus.
    bool MainWindowHasKeyboard() const;
    // Closes a dialog or message box of the program with one of its buttons
    // (IDOK, IDCANCEL, IDYES, IDNO): true once it has gone, the main window
    // takes input again and has the keyboard, and the program has handled
    // the focus the system gave back to it (see ProbeKeyDown). Until then a
    // menu opened with the keyboard may close again as the program takes
    // that focus, and a key sent may go elsewhere.
    bool CloseDialog(HWND hDialog, WORD idButton);
    // Ctrl+S into the file the program has open at path; true once the save
    // is through (see SaveWatch).
    bool SaveWithCtrlS(const std::wstring& path);
    // A command of the menu bar chosen with the keyboard: F10 enters the
    // menu bar, the menu's access key opens the menu and the item's chooses
    // the item, once the main window has the keyboard (a dialog closed
    // with CloseDialog has it). No modifier is held, so none can be let go
    // on the way (a window appearing or going from under the mouse, as a
    // header drag's image does, has Wine bring the key state in line with
    // the X server's when the program gets round to it). True once the menu
    // has closed and the program has handled what the item posted (a
    // command that shows a dialog is then showing it); false when a step did
    // not come in time (a menu left open is closed).
    bool ChooseMenuItem(WORD vkMenu, WORD vkItem);
    // The first half of it: the menu of the menu bar with that access key
    // opened with the keyboard; true once it shows (false and closed again
    // when it did not in time).
    bool OpenMenu(WORD vkMenu);
    // File, Export as HTML into lpszPage, a name without its extension (the
    // program adds ".html"), and the table of the page once it has taken
    // its name (it does so complete): its rows of cell texts. An empty
    // string when that was done, else what went wrong.
    std::string ExportHtmlTable(LPCWSTR lpszPage, std::vector<std::vector<std::wstring>>& table);
    // Real mouse input to the program, each step taken by the program before
    // the test goes on; false when a step did not come in time.
    // The cursor to a point of the screen, then WaitForInputTaken: as a rule
    // the program has handled the move by then, but not surely.
    bool MoveMouse(POINT ptScreen);
    // The left button down where the cursor is, once the program has handled
    // the press: the thread of hWnd holds the mouse capture for it, or
    // pressed() holds (what a press that takes no capture shows). The grid
    // starts a resize, a header drag or a selection only while the button
    // reads down when it handles the press, so the release waits for that:
    // sent earlier, the press is taken for one whose button is up again.
    // Wine answers a read of the button from the thread's last read for
    // 50 ms after it, when the button was up then, so the press is sent
    // only once the program has handled the input before it and those
    // 50 ms have run out. False when neither came within dwTimeout.
    bool PressMouse(HWND hWnd, const std::function<bool()>& pressed = nullptr, DWORD dwTimeout = 20000);
    // The left button up, once the capture is let go and the program has
    // handled the release.
    bool ReleaseMouse(HWND hWnd);
    // A left click at a point of hWnd's client area, taken whole as above.
    bool Click(HWND hWnd, POINT ptClient, const std::function<bool()>& pressed = nullptr);
    // The program has answered two messages sent one after the other, which
    // as a rule comes after it has handled the input sent before. Not
    // surely: a program handles a sent message ahead of the input waiting
    // in its queue, and when the second message comes before it looks for
    // its next one (on a busy machine), it handles both ahead of the input.
    // A step that needs the effect of input waits for that effect.
    bool WaitForInputTaken() const;
    // A left click at a point of the grid's client area that the grid has
    // taken whole: the press is sent, and the release only once the grid
    // holds the capture for it (a release sent earlier may be taken for
    // one before the press); done once the capture is let go (or the grid
    // holds it again for an editor the click opened) and the program has
    // handled the release, that is when the click has made its cell
    // current and maybe opened its editor. An
    // editor the click opened is closed again with Esc, so the grid itself
    // has the keyboard. False when a step did not come in time.
    bool ClickCell(HWND hGrid, POINT ptClient);
    // A left click at a point of the client area of a window of the
    // program: the press is sent as PressMouse sends it (once the program
    // reads the button down), and the release once pressed() tells that
    // the program has taken the press (or the time for it is up); done once
    // released() holds and the program is back in its message loop. False
    // when a step did not come in time.
    bool Click(HWND hWnd, POINT ptClient, const std::function<bool()>& pressed, const std::function<bool()>& released);

    static CString ProgramPath();

private:
    // Wine's X11 driver brings the key state in line with the X server's,
    // which knows nothing of SendInput, whenever a window of the program
    // takes the X focus: a modifier held by then is let go, and the keys
    // after it arrive without it. That comes when the program gets round to
    // it, after its window is active. So before a window of the program
    // takes the focus (on start-up, in Activate) a key that nothing handles
    // goes down, and input waits until the program has let it go.
    void ProbeKeyDown();
    bool WaitForKeyStateSync();
    // A message sent to the main window and handled: the program's thread
    // has been back in its message loop since the call. False when it did
    // not answer in time.
    bool SyncWithProgram() const;
    // The program has handled the input sent so far, and the time in which
    // Wine answers its reads of the button from a read of it up has run out:
    // a press sent now reads down (see PressMouse).
    bool WaitOutButtonReadUp() const;

    PROCESS_INFORMATION m_pi{};
    HWND m_hWnd = nullptr;
};

// Starts the program on the file, its main window 900 by 600 in front, and
// clicks a cell a fifth across and a third down its grid, which then has
// the keyboard. The file needs rows enough that the click lands on one.
void StartWithTheGridFocused(EditorProcess& editor, const std::wstring& path);

} // namespace editortest
