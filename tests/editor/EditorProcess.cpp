// Running TarvixCSV.exe as its own process with a clean profile and real input.
#include "EditorProcess.h"

#include <gtest/gtest.h>

#include "support/HtmlTable.h"
#include "support/Input.h"

#include <vector>
#include <wchar.h>

#include "support/Pump.h"

namespace editortest
{

const wchar_t kProfileKey[] = L"Software\\Veldra Technologies, Inc.\\TarvixCSV Community Edition";

namespace
{

CString SectionPath(LPCWSTR lpszSection)
{
    CString strPath(kProfileKey);
    if (lpszSection != nullptr && lpszSection[0] != 0)
        strPath += CString(L"\\") + lpszSection;
    return strPath;
}

struct FindData
{
    DWORD dwProcessId;
    HWND hExclude;
    const wchar_t* pszTitle; // NULL: the main frame (title ends with the application)
    HWND hFound;
};

BOOL CALLBACK FindProc(HWND hWnd, LPARAM lParam)
{
    FindData* pData = reinterpret_cast<FindData*>(lParam);
    DWORD dwPid = 0;
    ::GetWindowThreadProcessId(hWnd, &dwPid);
    if (dwPid != pData->dwProcessId || hWnd == pData->hExclude || !::IsWindowVisible(hWnd))
        return TRUE;
    wchar_t szTitle[512] = {};
    ::GetWindowTextW(hWnd, szTitle, 512);
    const CString strTitle(szTitle);
    if (pData->pszTitle == nullptr)
    {
        if (strTitle.Find(L"TarvixCSV Community Edition") >= 0 && ::GetMenu(hWnd) != nullptr)
        {
            pData->hFound = hWnd;
            return FALSE;
        }
    }
    else if (strTitle == pData->pszTitle)
    {
        pData->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void ResetProfile(BOOL bPageNotDue)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    if (bPageNotDue)
    {
        WriteProfileDword(L"Settings", L"NM", 12);
        WriteProfileDword(L"Settings", L"NY", 2999);
    }
}

LONG ReadProfileDword(LPCWSTR lpszSection, LPCWSTR lpszEntry)
{
    DWORD dwValue = 0, cb = sizeof(dwValue), dwType = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, SectionPath(lpszSection), lpszEntry, RRF_RT_REG_DWORD, &dwType, &dwValue,
                       &cb) != ERROR_SUCCESS)
        return -1;
    return static_cast<LONG>(dwValue);
}

CString ReadProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry)
{
    wchar_t buf[1024] = {};
    DWORD cb = sizeof(buf);
    if (::RegGetValueW(HKEY_CURRENT_USER, SectionPath(lpszSection), lpszEntry, RRF_RT_REG_SZ, nullptr, buf, &cb) !=
        ERROR_SUCCESS)
        return CString();
    return CString(buf);
}

void WriteProfileDword(LPCWSTR lpszSection, LPCWSTR lpszEntry, DWORD dwValue)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(lpszSection), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
                          nullptr) == ERROR_SUCCESS)
    {
        ::RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
        ::RegCloseKey(hKey);
    }
}

std::vector<BYTE> ReadProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry)
{
    DWORD cb = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, SectionPath(lpszSection), lpszEntry, RRF_RT_REG_BINARY, nullptr, nullptr,
                       &cb) != ERROR_SUCCESS)
        return {};
    std::vector<BYTE> bytes(cb);
    if (::RegGetValueW(HKEY_CURRENT_USER, SectionPath(lpszSection), lpszEntry, RRF_RT_REG_BINARY, nullptr, bytes.data(),
                       &cb) != ERROR_SUCCESS)
        return {};
    bytes.resize(cb);
    return bytes;
}

bool WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, const std::vector<BYTE>& bytes)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(lpszSection), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
                          nullptr) != ERROR_SUCCESS)
        return false;
    const bool bWritten = ::RegSetValueExW(hKey, lpszEntry, 0, REG_BINARY, bytes.data(),
                                           static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
    ::RegCloseKey(hKey);
    return bWritten;
}

CString ReadClassesRootDefault(LPCWSTR lpszKey)
{
    wchar_t buf[1024] = {};
    LONG cb = sizeof(buf);
    if (::RegQueryValueW(HKEY_CLASSES_ROOT, lpszKey, buf, &cb) != ERROR_SUCCESS)
        return CString(L"<missing>");
    return CString(buf);
}

namespace
{
// A key that nothing handles, held down until the key state is brought in
// line with the X server's (see WaitForKeyStateSync).
const WORD kProbeKey = VK_F24;
// How long Wine answers a thread's reads of a key's state from the state
// that thread read last, when the key was up then (with a margin for the
// tick's granularity).
const DWORD kKeyStateCacheMillis = 50 + 20;

BOOL CALLBACK FindGridProc(HWND hwnd, LPARAM lParam)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hwnd, szClass, 64);
    if (wcsncmp(szClass, L"VDRGridCtrl", 11) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hwnd;
    return FALSE;
}
} // namespace

HWND FindGridWindow(HWND hMain)
{
    HWND hFound = nullptr;
    ::EnumChildWindows(hMain, FindGridProc, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

namespace
{
struct ProcessWindowSearch
{
    DWORD dwProcess;
    const std::function<bool(HWND)>* pMatch;
    HWND hFound;
};

BOOL CALLBACK FindProcessWindowProc(HWND hWnd, LPARAM lParam)
{
    auto& search = *reinterpret_cast<ProcessWindowSearch*>(lParam);
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess != search.dwProcess || !::IsWindowVisible(hWnd) || !(*search.pMatch)(hWnd))
        return TRUE;
    search.hFound = hWnd;
    return FALSE;
}
} // namespace

HWND FindProcessWindow(HWND hWnd, const std::function<bool(HWND)>& match)
{
    ProcessWindowSearch search{0, &match, nullptr};
    ::GetWindowThreadProcessId(hWnd, &search.dwProcess);
    ::EnumWindows(FindProcessWindowProc, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

namespace
{
GUITHREADINFO ThreadInfoOf(HWND hWnd)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, nullptr), &info))
        info = GUITHREADINFO{};
    return info;
}
} // namespace

HWND FocusOf(HWND hWnd)
{
    return ThreadInfoOf(hWnd).hwndFocus;
}

HWND CaptureOf(HWND hWnd)
{
    return ThreadInfoOf(hWnd).hwndCapture;
}

bool IsMenuOpen(HWND hWnd)
{
    return FindProcessWindow(hWnd,
                             [](HWND hFound)
                             {
                                 wchar_t szClass[16] = {};
                                 ::GetClassNameW(hFound, szClass, 16);
                                 return wcscmp(szClass, L"#32768") == 0;
                             }) != nullptr;
}

bool InMenuMode(HWND hWnd)
{
    return (ThreadInfoOf(hWnd).flags & GUI_INMENUMODE) != 0;
}

CString TextOf(HWND hWnd)
{
    wchar_t sz[1024] = {};
    ::SendMessageW(hWnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(sz));
    return CString(sz);
}

std::wstring MessageBoxText(HWND hBox)
{
    std::wstring text;
    for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        wchar_t szClass[32] = L"";
        ::GetClassNameW(hChild, szClass, 32);
        if (::lstrcmpiW(szClass, L"Static") != 0)
            continue;
        wchar_t szText[1024] = L"";
        ::GetWindowTextW(hChild, szText, 1024);
        text += szText;
    }
    return text;
}

FileStamp FileStamp::Of(const std::wstring& path)
{
    FileStamp stamp;
    HANDLE h = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(h, &info))
    {
        stamp.ftWrite = info.ftLastWriteTime;
        stamp.dwIndexHigh = info.nFileIndexHigh;
        stamp.dwIndexLow = info.nFileIndexLow;
    }
    ::CloseHandle(h);
    return stamp;
}

bool FileStamp::operator==(const FileStamp& o) const
{
    return ::CompareFileTime(&ftWrite, &o.ftWrite) == 0 && dwIndexHigh == o.dwIndexHigh && dwIndexLow == o.dwIndexLow;
}

SaveWatch::SaveWatch(std::wstring path) : m_path(std::move(path)), m_before(FileStamp::Of(m_path)) {}

bool SaveWatch::Done() const
{
    if (FileStamp::Of(m_path) == m_before)
        return false;
    WIN32_FIND_DATAW data{};
    const HANDLE hFind = ::FindFirstFileW((m_path + L".tvx-save*.tmp").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return true;
    ::FindClose(hFind);
    return false;
}

bool SaveWatch::Wait(DWORD dwTimeout) const
{
    return WaitUntil([this] { return Done(); }, dwTimeout);
}

bool PressDialogButton(HWND hDialog, WORD idButton)
{
    ::PostMessageW(hDialog, WM_COMMAND, idButton, 0);
    return WaitUntil([&] { return !::IsWindow(hDialog); });
}

std::wstring ClipboardText()
{
    if (!::OpenClipboard(nullptr))
        return std::wstring();
    std::wstring strText;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT))
    {
        if (const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(hData)))
        {
            strText = p;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    return strText;
}

std::function<bool()> ClipboardChanged()
{
    // The number moves at the writer's EmptyClipboard, while it still holds
    // the clipboard open and has put no text on it yet: the write is through
    // once no window holds it open.
    const DWORD dwBefore = ::GetClipboardSequenceNumber();
    return [dwBefore] { return ::GetClipboardSequenceNumber() != dwBefore && ::GetOpenClipboardWindow() == nullptr; };
}

CString EditorProcess::ProgramPath()
{
    // The test program lives in build/tests, the editor in build.
    wchar_t szPath[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    CString strPath(szPath);
    strPath = strPath.Left(strPath.ReverseFind(L'\\'));
    strPath = strPath.Left(strPath.ReverseFind(L'\\'));
    return strPath + L"\\TarvixCSV.exe";
}

EditorProcess::~EditorProcess()
{
    if (m_pi.hProcess != nullptr)
    {
        if (IsRunning())
        {
            ::TerminateProcess(m_pi.hProcess, 99);
            ::WaitForSingleObject(m_pi.hProcess, 5000);
        }
        ::CloseHandle(m_pi.hProcess);
        ::CloseHandle(m_pi.hThread);
    }
}

bool EditorProcess::Start(LPCWSTR lpszFile)
{
    return Launch(lpszFile) && WaitForMainWindow();
}

bool EditorProcess::Launch(LPCWSTR lpszFile)
{
    ProbeKeyDown();
    CString strCommand = L"\"" + ProgramPath() + L"\"";
    if (lpszFile != nullptr)
        strCommand += CString(L" \"") + lpszFile + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    std::vector<wchar_t> command(strCommand.GetString(), strCommand.GetString() + strCommand.GetLength() + 1);
    return ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi) != FALSE;
}

bool EditorProcess::WaitForMainWindow()
{
    if (m_pi.hProcess == nullptr)
        return false;
    WaitUntil(
        [this]
        {
            FindData data = {m_pi.dwProcessId, nullptr, nullptr, nullptr};
            ::EnumWindows(FindProc, reinterpret_cast<LPARAM>(&data));
            m_hWnd = data.hFound;
            return m_hWnd != nullptr || !IsRunning();
        },
        20000);
    if (m_hWnd == nullptr)
        return false;
    // The window shows before start-up ends (the product page, the stored
    // settings): a message sent to it is handled once the program's thread
    // waits in its message loop again.
    return SyncWithProgram() && WaitForKeyStateSync();
}

CString EditorProcess::Title() const
{
    wchar_t szTitle[512] = {};
    ::GetWindowTextW(m_hWnd, szTitle, 512);
    return CString(szTitle);
}

bool EditorProcess::IsRunning() const
{
    return m_pi.hProcess != nullptr && ::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

int EditorProcess::Close(DWORD dwTimeout)
{
    if (m_hWnd != nullptr)
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    if (!WaitUntil([this] { return !IsRunning(); }, dwTimeout))
        return -1;
    DWORD dwCode = 0;
    ::GetExitCodeProcess(m_pi.hProcess, &dwCode);
    return static_cast<int>(dwCode);
}

HWND EditorProcess::FindWindowTitled(LPCWSTR lpszTitle, DWORD dwTimeout) const
{
    HWND hFound = nullptr;
    WaitUntil(
        [&]
        {
            FindData data = {m_pi.dwProcessId, m_hWnd, lpszTitle, nullptr};
            ::EnumWindows(FindProc, reinterpret_cast<LPARAM>(&data));
            hFound = data.hFound;
            return hFound != nullptr;
        },
        dwTimeout);
    return hFound;
}

bool EditorProcess::Activate()
{
    const DWORD dwThread = ::GetWindowThreadProcessId(m_hWnd, nullptr);
    const auto active = [&]
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        return ::GetForegroundWindow() == m_hWnd && ::GetGUIThreadInfo(dwThread, &info) && info.hwndActive == m_hWnd &&
               info.hwndFocus != nullptr;
    };
    if (active())
        return true;
    ProbeKeyDown();
    ::SetForegroundWindow(m_hWnd);
    return WaitUntil(active, 20000) && WaitForKeyStateSync();
}

void EditorProcess::ProbeKeyDown()
{
    KeyDown(kProbeKey);
}

bool EditorProcess::WaitForKeyStateSync()
{
    const bool bSynced = WaitUntil([] { return ::GetAsyncKeyState(kProbeKey) >= 0; }, 20000);
    if (!bSynced)
        KeyUp(kProbeKey);
    return bSynced;
}

bool EditorProcess::PressKeys(std::initializer_list<WORD> modifiers, std::initializer_list<WORD> keys,
                              const std::function<bool()>& handled)
{
    const auto held = [&]
    {
        for (WORD vk : modifiers)
        {
            if (::GetAsyncKeyState(vk) >= 0)
                return false;
        }
        return true;
    };
    std::vector<INPUT> inputs;
    for (WORD vk : modifiers)
        inputs.push_back(KeyInput(vk, false));
    // Wine's X11 driver brings the key state in line with the X server's,
    // which knows nothing of SendInput, when the program handles the focus
    // it was given (on start-up or through Activate), and that can come
    // after the window is active: a modifier down by then is let go, and
    // the keys after it arrive without it. So the modifiers go down alone
    // first, the program runs its message loop (where it handles that)
    // twice over, and they go down again until they stay down.
    for (int nTry = 0; nTry < 5 && !inputs.empty(); nTry++)
    {
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        if (!SyncWithProgram() || !SyncWithProgram())
            return false;
        if (held())
            break;
    }
    // A focus change that the program handles only now (a dialog just
    // closed, say) lets the modifiers go all the same; so they go down once
    // more in the same call as the keys, and a key state brought in line
    // behind them comes after the keys, not between.
    inputs.clear();
    for (WORD vk : modifiers)
        inputs.push_back(KeyInput(vk, false));
    for (WORD vk : keys)
    {
        inputs.push_back(KeyInput(vk, false));
        inputs.push_back(KeyInput(vk, true));
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    const bool bHandled = WaitUntil(handled, 20000);
    inputs.clear();
    for (WORD vk : modifiers)
        inputs.push_back(KeyInput(vk, true));
    if (!inputs.empty())
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return bHandled;
}

bool EditorProcess::MainWindowHasKeyboard() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(m_hWnd, nullptr), &info) && info.hwndActive == m_hWnd &&
           info.hwndFocus != nullptr && (info.hwndFocus == m_hWnd || ::IsChild(m_hWnd, info.hwndFocus));
}

bool EditorProcess::CloseDialog(HWND hDialog, WORD idButton)
{
    // The main window takes the X focus back when the program activates
    // it; the program's X11 driver then brings the key state in line, which
    // lets the probe key go once the program has handled that focus.
    ProbeKeyDown();
    ::PostMessageW(hDialog, WM_COMMAND, idButton, 0);
    const bool bClosed = WaitUntil(
        [&] { return (!::IsWindow(hDialog) || !::IsWindowVisible(hDialog)) && ::IsWindowEnabled(m_hWnd); }, 20000);
    const bool bSynced = WaitForKeyStateSync();
    return bClosed && bSynced && WaitUntil([this] { return MainWindowHasKeyboard(); });
}

bool EditorProcess::SyncWithProgram() const
{
    DWORD_PTR dwResult = 0;
    return ::SendMessageTimeoutW(m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &dwResult) != 0;
}

bool EditorProcess::SaveWithCtrlS(const std::wstring& path)
{
    const SaveWatch save(path);
    return PressKeys({VK_CONTROL}, {'S'}, [&] { return save.Done(); });
}

namespace
{
// A menu left open (a key the menu did not take) is closed with Esc, the
// way a user leaves it; false.
bool LeaveMenu(HWND hWnd)
{
    for (int nTry = 0; nTry < 3 && InMenuMode(hWnd); nTry++)
        KeyPress(VK_ESCAPE);
    return false;
}
} // namespace

bool EditorProcess::OpenMenu(WORD vkMenu)
{
    // F10 goes to the window with the keyboard focus: the main window's menu
    // bar opens only from a window of it.
    if (!WaitUntil([this] { return MainWindowHasKeyboard(); }, 20000))
        return false;
    KeyPress(VK_F10);
    if (!WaitUntil([this] { return InMenuMode(m_hWnd); }))
        return LeaveMenu(m_hWnd);
    KeyPress(vkMenu);
    if (!WaitUntil([this] { return IsMenuOpen(m_hWnd); }))
        return LeaveMenu(m_hWnd);
    return true;
}

bool EditorProcess::ChooseMenuItem(WORD vkMenu, WORD vkItem)
{
    if (!OpenMenu(vkMenu))
        return false;
    KeyPress(vkItem);
    if (!WaitUntil([this] { return !IsMenuOpen(m_hWnd) && !InMenuMode(m_hWnd); }))
        return LeaveMenu(m_hWnd);
    // The menu posts its command as it closes: the program has taken it
    // once it has been back in its message loop twice.
    return WaitForInputTaken();
}

std::string EditorProcess::ExportHtmlTable(LPCWSTR lpszPage, std::vector<std::vector<std::wstring>>& table)
{
    // x is the first item of the File menu with that key.
    if (!ChooseMenuItem('F', 'X'))
        return "the File menu did not open";
    if (!AnswerSaveAs(lpszPage).IsEmpty())
        return "the save dialog did not take the name";
    const std::wstring pageFile = std::wstring(lpszPage) + L".html";
    if (!WaitUntil([&] { return ::GetFileAttributesW(pageFile.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return "no page written";
    std::wstring text;
    std::string error;
    if (!ReadUtf16Page(pageFile, text, error) || !ParseHtmlTable(text, table, error))
        return error;
    return std::string();
}

bool EditorProcess::Click(HWND hWnd, POINT ptClient, const std::function<bool()>& pressed,
                          const std::function<bool()>& released)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    // Pressed as PressMouse presses: sent right after a release the program
    // handled (the end of a header drag, say), the press would read up.
    MouseMoveTo(pt);
    if (!WaitOutButtonReadUp())
        return false;
    MouseDown();
    const bool bPressed = WaitUntil(pressed);
    MouseUp();
    return bPressed && WaitUntil(released) && SyncWithProgram();
}

bool EditorProcess::WaitForInputTaken() const
{
    // A message sent to the program is handled as it next looks for
    // messages, ahead of the input; the input is handled as a rule before it
    // looks again (see the header).
    return SyncWithProgram() && SyncWithProgram();
}

bool EditorProcess::MoveMouse(POINT ptScreen)
{
    MouseMoveTo(ptScreen);
    return WaitForInputTaken();
}

bool EditorProcess::PressMouse(HWND hWnd, const std::function<bool()>& pressed, DWORD dwTimeout)
{
    // Wine answers a thread's read of a button's state from the state it
    // read last, for 50 ms after that read, when the button was up then: a
    // press that the program handles within 50 ms of reading the button up
    // (as it handles a release or a move) reads it up, and starts no drag.
    // So the press waits until the program has handled the input before it
    // and that time has run out.
    if (!WaitOutButtonReadUp())
        return false;
    MouseDown();
    return WaitUntil([&] { return CaptureOf(hWnd) != nullptr || (pressed && pressed()); }, dwTimeout);
}

bool EditorProcess::WaitOutButtonReadUp() const
{
    if (!SyncWithProgram())
        return false;
    const DWORD dwHandled = ::GetTickCount();
    WaitUntil([&] { return ::GetTickCount() - dwHandled > kKeyStateCacheMillis; }, 1000);
    return true;
}

bool EditorProcess::ReleaseMouse(HWND hWnd)
{
    MouseUp();
    // A window lets the capture go first and then handles the click: done
    // once the program is back in its message loop.
    return WaitUntil([&] { return CaptureOf(hWnd) == nullptr; }, 20000) && SyncWithProgram();
}

bool EditorProcess::Click(HWND hWnd, POINT ptClient, const std::function<bool()>& pressed)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    if (!MoveMouse(pt))
        return false;
    const bool bPressed = PressMouse(hWnd, pressed);
    // Let go in any case, so that no button stays down.
    const bool bReleased = ReleaseMouse(hWnd);
    return bPressed && bReleased;
}

bool EditorProcess::ClickCell(HWND hGrid, POINT ptClient)
{
    // The grid lets the capture go first and then handles the click, which
    // may open an editor that the grid takes the mouse back for: done once
    // the program is back in its message loop.
    if (!Click(
            hGrid, ptClient, [&] { return CaptureOf(hGrid) != nullptr; },
            [&] { return CaptureOf(hGrid) == nullptr || ::GetDlgItem(hGrid, 1) != nullptr; }))
        return false;
    if (::GetDlgItem(hGrid, 1) == nullptr)
        return true;
    return PressKeys({}, {VK_ESCAPE}, [&] { return ::GetDlgItem(hGrid, 1) == nullptr; });
}

} // namespace editortest

namespace editortest
{

CString EditorProcess::AnswerSaveAs(LPCWSTR lpszName) const
{
    return AnswerFileDialog(L"Save As", lpszName);
}

CString EditorProcess::AnswerFileDialog(LPCWSTR lpszTitle, LPCWSTR lpszName) const
{
    const HWND hDialog = FindWindowTitled(lpszTitle, 10000);
    if (hDialog == nullptr)
        return CString(L"no dialog ") + lpszTitle;
    HWND hName = nullptr;
    if (!WaitUntil(
            [&]
            {
                hName = FocusOf(hDialog);
                return hName != nullptr && ::IsChild(hDialog, hName);
            }))
        return CString(L"no focus in the dialog ") + lpszTitle;
    TypeText(lpszName);
    if (!WaitUntil([&] { return TextOf(hName) == lpszName; }))
        return L"the name typed reads " + TextOf(hName);
    KeyPress(VK_RETURN);
    return CString();
}

void StartWithTheGridFocused(EditorProcess& editor, const std::wstring& path)
{
    ASSERT_TRUE(editor.Start(path.c_str()));
    const HWND hMain = editor.MainWindow();
    ::SetWindowPos(hMain, HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
    ASSERT_TRUE(editor.Activate());
    const HWND hGrid = FindGridWindow(hMain);
    ASSERT_NE(nullptr, hGrid);
    RECT rectClient{};
    ::GetClientRect(hGrid, &rectClient);
    ASSERT_TRUE(editor.ClickCell(hGrid, POINT{rectClient.right / 5, rectClient.bottom / 3}));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(hMain) == hGrid; }));
}

} // namespace editortest
