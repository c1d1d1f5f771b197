// Running TarvixCSV.exe as its own process with a clean profile and real input.
#include "EditorProcess.h"

#include <vector>
#include <wchar.h>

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

void SendKey(WORD vk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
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

void Wait(DWORD dwMilliseconds)
{
    const DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
    for (;;)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        const LONG nLeft = static_cast<LONG>(dwEnd - ::GetTickCount());
        if (nLeft <= 0)
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<LONG>(nLeft, 20)), QS_ALLINPUT);
    }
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

bool Poll(const std::function<bool()>& condition, DWORD dwTimeout)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition())
    {
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        Wait(20);
    }
    return true;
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

HWND FindGrid(HWND hMain)
{
    HWND hFound = nullptr;
    ::EnumChildWindows(hMain, FindGridProc, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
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
    ::WaitForInputIdle(m_pi.hProcess, 20000);
    for (int i = 0; i < 400 && m_hWnd == nullptr && IsRunning(); ++i)
    {
        FindData data = {m_pi.dwProcessId, nullptr, nullptr, nullptr};
        ::EnumWindows(FindProc, reinterpret_cast<LPARAM>(&data));
        m_hWnd = data.hFound;
        if (m_hWnd == nullptr)
            Wait(50);
    }
    Settle(500);
    return m_hWnd != nullptr;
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
    const DWORD dwEnd = ::GetTickCount() + dwTimeout;
    while (IsRunning() && static_cast<LONG>(dwEnd - ::GetTickCount()) > 0)
        Wait(50);
    if (IsRunning())
        return -1;
    DWORD dwCode = 0;
    ::GetExitCodeProcess(m_pi.hProcess, &dwCode);
    return static_cast<int>(dwCode);
}

HWND EditorProcess::FindWindowTitled(LPCWSTR lpszTitle, DWORD dwTimeout) const
{
    const DWORD dwEnd = ::GetTickCount() + dwTimeout;
    for (;;)
    {
        FindData data = {m_pi.dwProcessId, m_hWnd, lpszTitle, nullptr};
        ::EnumWindows(FindProc, reinterpret_cast<LPARAM>(&data));
        if (data.hFound != nullptr || static_cast<LONG>(dwEnd - ::GetTickCount()) <= 0)
            return data.hFound;
        Wait(50);
    }
}

void EditorProcess::Activate()
{
    ::SetForegroundWindow(m_hWnd);
    Settle(200);
}

void EditorProcess::PressKeys(std::initializer_list<WORD> modifiers, WORD key)
{
    // Modifiers are read when the key is handled: press them, then the key,
    // let the program see it, then let go.
    for (WORD vk : modifiers)
        SendKey(vk, false);
    Settle(100);
    SendKey(key, false);
    SendKey(key, true);
    Settle(200);
    for (WORD vk : modifiers)
        SendKey(vk, true);
    Settle(200);
}

void EditorProcess::Settle(DWORD dwMilliseconds) const
{
    if (m_pi.hProcess != nullptr)
        ::WaitForInputIdle(m_pi.hProcess, 2000);
    Wait(dwMilliseconds);
}

} // namespace editortest
