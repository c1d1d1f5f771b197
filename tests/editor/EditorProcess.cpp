// Running TarvixCSV.exe as its own process with a clean profile and real input.
#include "EditorProcess.h"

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

INPUT KeyInput(WORD vk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    return input;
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

CString ReadClassesRootDefault(LPCWSTR lpszKey)
{
    wchar_t buf[1024] = {};
    LONG cb = sizeof(buf);
    if (::RegQueryValueW(HKEY_CLASSES_ROOT, lpszKey, buf, &cb) != ERROR_SUCCESS)
        return CString(L"<missing>");
    return CString(buf);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeout)
{
    return PumpUntil(condition, dwTimeout);
}

namespace
{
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

CString TextOf(HWND hWnd)
{
    wchar_t sz[1024] = {};
    ::SendMessageW(hWnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(sz));
    return CString(sz);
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
    PumpUntil(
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
    DWORD_PTR dwResult = 0;
    return ::SendMessageTimeoutW(m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &dwResult) != 0;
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
    if (!PumpUntil([this] { return !IsRunning(); }, dwTimeout))
        return -1;
    DWORD dwCode = 0;
    ::GetExitCodeProcess(m_pi.hProcess, &dwCode);
    return static_cast<int>(dwCode);
}

HWND EditorProcess::FindWindowTitled(LPCWSTR lpszTitle, DWORD dwTimeout) const
{
    HWND hFound = nullptr;
    PumpUntil(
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

void EditorProcess::Activate()
{
    ::SetForegroundWindow(m_hWnd);
    const DWORD dwThread = ::GetWindowThreadProcessId(m_hWnd, nullptr);
    PumpUntil(
        [&]
        {
            GUITHREADINFO info = {};
            info.cbSize = sizeof(info);
            return ::GetForegroundWindow() == m_hWnd && ::GetGUIThreadInfo(dwThread, &info) &&
                   info.hwndActive == m_hWnd && info.hwndFocus != nullptr;
        });
}

bool EditorProcess::PressKeys(std::initializer_list<WORD> modifiers, std::initializer_list<WORD> keys,
                              const std::function<bool()>& handled)
{
    std::vector<INPUT> inputs;
    for (WORD vk : modifiers)
        inputs.push_back(KeyInput(vk, false));
    for (WORD vk : keys)
    {
        inputs.push_back(KeyInput(vk, false));
        inputs.push_back(KeyInput(vk, true));
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    const bool bHandled = PumpUntil(handled);
    inputs.clear();
    for (WORD vk : modifiers)
        inputs.push_back(KeyInput(vk, true));
    if (!inputs.empty())
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return bHandled;
}

} // namespace editortest

namespace editortest
{

CString EditorProcess::AnswerSaveAs(LPCWSTR lpszName) const
{
    const HWND hDialog = FindWindowTitled(L"Save As", 10000);
    if (hDialog == nullptr)
        return L"no save dialog";
    HWND hName = nullptr;
    if (!WaitUntil(
            [&]
            {
                hName = FocusOf(hDialog);
                return hName != nullptr && ::IsChild(hDialog, hName);
            }))
        return L"no focus in the save dialog";
    TypeText(lpszName);
    if (!WaitUntil([&] { return TextOf(hName) == lpszName; }))
        return L"the name typed reads " + TextOf(hName);
    KeyPress(VK_RETURN);
    return CString();
}

} // namespace editortest
