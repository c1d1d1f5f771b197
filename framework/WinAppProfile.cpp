// CWinApp: the application object, its start and its registry profile.
#include "framework/WinApp.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/Wnd.h"

#include <shlwapi.h>

#include <cstring>
#include <vector>

// Owns the application object's strings and its start. The constructor makes the object current,
// SetCurrentHandles fills in the handles and names, and AfxWinMain runs InitApplication, then
// InitInstance, then Run or ExitInstance. Profile sections are subkeys of
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>. Until SetRegistryKey runs, every key
// lookup returns null, so reads give their defaults and writes fail. Reads never create keys,
// writes create missing ones, and deletions count an absent value or section as success.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace
{

// Returns a heap copy that FreeString releases with delete[]; null stays null, so optional names
// can be copied without a check.
LPWSTR DupString(LPCWSTR psz)
{
    if (psz == nullptr)
        return nullptr;
    const size_t n = wcslen(psz) + 1;
    auto* p = new wchar_t[n];
    memcpy(p, psz, n * sizeof(wchar_t));
    return p;
}

// The pointer is reset after freeing, so a second FreeString on the same field deletes nothing.
void FreeString(LPCWSTR& psz)
{
    delete[] psz;
    psz = nullptr;
}

} // namespace

// The application registry shared with WinApp.cpp.
extern CWinApp* AfxSetCurrentApp(CWinApp* pApp);

CWinApp::CWinApp(LPCWSTR lpszAppName)
{
    m_pszAppName = DupString(lpszAppName);
    m_pPrevApp = AfxSetCurrentApp(this);
}

CWinApp::~CWinApp()
{
    FreeDocuments();
    // The previous application is restored only while this object is still current; a newer
    // application object stays current.
    if (AfxGetApp() == this)
        AfxSetCurrentApp(m_pPrevApp);
    FreeString(m_pszAppName);
    FreeString(m_pszExeName);
    FreeString(m_pszRegistryKey);
    FreeString(m_pszProfileName);
}

void CWinApp::SetCurrentHandles(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    // A name that is already set is kept. The executable name is the module path without its
    // folder and extension; for example, C:\Apps\Edit.exe gives Edit.
    if (m_pszExeName == nullptr)
    {
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(hInstance, path, MAX_PATH);
        LPWSTR pName = ::PathFindFileNameW(path);
        ::PathRemoveExtensionW(pName);
        m_pszExeName = DupString(pName);
    }
    if (m_pszAppName == nullptr)
    {
        CString title;
        // The application name comes from resource string 57344; when that string is missing or
        // empty, the executable name is used.
        if (title.LoadString(hInstance, 57344) && !title.IsEmpty())
            m_pszAppName = DupString(title);
        else
            m_pszAppName = DupString(m_pszExeName);
    }
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    ExitDocuments();
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    // With no main window, WM_QUIT is queued first, so the loop pumps it at once and ends through
    // ExitInstance with code 0.
    if (m_pMainWnd == nullptr)
    {
        // Nothing to run the loop for.
        ::PostQuitMessage(0);
    }
    return CWinThread::Run();
}

int CWinApp::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndTop = nullptr;
    CWnd::GetSafeOwner(nullptr, &hWndTop);
    // An icon is added only when the caller chose none: exclamation for OK and OK/Cancel, question
    // for Yes/No and Yes/No/Cancel; other button sets get no icon.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    return AfxShowMessageBox(hWndTop, lpszPrompt, m_pszAppName, nType);
}

// --- profile

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey)
{
    FreeString(m_pszRegistryKey);
    FreeString(m_pszProfileName);
    m_pszRegistryKey = DupString(lpszRegistryKey);
    // The profile name copies the application name as it is now, so the name must be set before
    // this call; with no name it is empty.
    m_pszProfileName = DupString(m_pszAppName != nullptr ? m_pszAppName : L"");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey(BOOL bCreate)
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    CString path;
    // For example, registry key MyKey and profile name MyApp give Software\MyKey\MyApp under
    // HKEY_CURRENT_USER.
    path.Format(L"Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
    HKEY hKey = nullptr;
    LONG lResult;
    if (bCreate)
        lResult = ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                    nullptr, &hKey, nullptr);
    else
        lResult = ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &hKey);
    return lResult == ERROR_SUCCESS ? hKey : nullptr;
}

HKEY CWinApp::GetSectionKey(LPCWSTR lpszSection, BOOL bCreate)
{
    if (lpszSection == nullptr)
        return nullptr;
    // The application key is opened only to reach the section and is closed again, so the caller
    // owns only the returned section key.
    HKEY hAppKey = GetAppRegistryKey(bCreate);
    if (hAppKey == nullptr)
        return nullptr;
    HKEY hKey = nullptr;
    LONG lResult;
    if (bCreate)
        lResult = ::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                    nullptr, &hKey, nullptr);
    else
        lResult = ::RegOpenKeyExW(hAppKey, lpszSection, 0, KEY_READ | KEY_WRITE, &hKey);
    ::RegCloseKey(hAppKey);
    return lResult == ERROR_SUCCESS ? hKey : nullptr;
}

namespace
{

// The bytes of a value of the given type; FALSE when the section, the value
// or that type is missing. Reading never creates keys.
BOOL QueryValue(CWinApp* pApp, LPCWSTR lpszSection, LPCWSTR lpszEntry, DWORD dwType, std::vector<BYTE>& bytes)
{
    HKEY hKey = pApp->GetSectionKey(lpszSection, FALSE);
    if (hKey == nullptr)
        return FALSE;
    DWORD dwActual = 0;
    DWORD cb = 0;
    // The first query passes no buffer, to learn the type and size; a value of any other type
    // counts as missing.
    LONG lResult = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwActual, nullptr, &cb);
    if (lResult == ERROR_SUCCESS && dwActual == dwType)
    {
        bytes.assign(cb, 0);
        // A zero-size value skips the second query and yields an empty vector; resize keeps only
        // the bytes the second query reported.
        lResult = cb == 0 ? ERROR_SUCCESS : ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwActual, bytes.data(), &cb);
        bytes.resize(cb);
    }
    else
    {
        lResult = ERROR_FILE_NOT_FOUND;
    }
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

BOOL SetValue(CWinApp* pApp, LPCWSTR lpszSection, LPCWSTR lpszEntry, DWORD dwType, const void* pData, DWORD cb)
{
    if (lpszEntry == nullptr)
        return FALSE;
    HKEY hKey = pApp->GetSectionKey(lpszSection);
    if (hKey == nullptr)
        return FALSE;
    const LONG lResult = ::RegSetValueExW(hKey, lpszEntry, 0, dwType, static_cast<const BYTE*>(pData), cb);
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

// TRUE also when there was nothing to delete.
BOOL DeleteValue(CWinApp* pApp, LPCWSTR lpszSection, LPCWSTR lpszEntry)
{
    // Because the key is opened without creating it, deleting from a missing section changes
    // nothing and reports success.
    HKEY hKey = pApp->GetSectionKey(lpszSection, FALSE);
    if (hKey == nullptr)
        return TRUE;
    const LONG lResult = ::RegDeleteValueW(hKey, lpszEntry);
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
}

} // namespace

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault)
{
    std::vector<BYTE> bytes;
    // Any other type or size gives the default; values come back unsigned, so -1 written by
    // WriteProfileInt reads back as 0xFFFFFFFF.
    if (!QueryValue(this, lpszSection, lpszEntry, REG_DWORD, bytes) || bytes.size() != sizeof(DWORD))
        return static_cast<UINT>(nDefault);
    DWORD dwValue = 0;
    memcpy(&dwValue, bytes.data(), sizeof dwValue);
    return static_cast<UINT>(dwValue);
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue)
{
    const DWORD dwValue = static_cast<DWORD>(nValue);
    return SetValue(this, lpszSection, lpszEntry, REG_DWORD, &dwValue, sizeof dwValue);
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault)
{
    std::vector<BYTE> bytes;
    if (!QueryValue(this, lpszSection, lpszEntry, REG_SZ, bytes))
        return CString(lpszDefault);
    // Trailing nulls are trimmed so that the length is exact; for example, 8 bytes holding "abc"
    // and a null give 4 characters, trimmed to 3.
    int nChars = static_cast<int>(bytes.size() / sizeof(wchar_t));
    const wchar_t* p = reinterpret_cast<const wchar_t*>(bytes.data());
    while (nChars > 0 && p[nChars - 1] == 0)
        nChars--;
    return CString(p, nChars);
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue)
{
    if (lpszSection == nullptr)
        return FALSE;
    if (lpszEntry == nullptr)
    {
        // The whole section goes.
        HKEY hAppKey = GetAppRegistryKey(FALSE);
        if (hAppKey == nullptr)
            return FALSE;
        const LONG lResult = ::SHDeleteKeyW(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    if (lpszValue == nullptr)
        return DeleteValue(this, lpszSection, lpszEntry);
    // The stored size includes the terminating null, so "abc" is written as 8 bytes.
    return SetValue(this, lpszSection, lpszEntry, REG_SZ, lpszValue,
                    static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t)));
}

BOOL CWinApp::GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    std::vector<BYTE> bytes;
    if (!QueryValue(this, lpszSection, lpszEntry, REG_BINARY, bytes))
        return FALSE;
    *ppData = new BYTE[bytes.empty() ? 1 : bytes.size()];
    if (!bytes.empty())
        memcpy(*ppData, bytes.data(), bytes.size());
    *pBytes = static_cast<UINT>(bytes.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    // Unlike WriteProfileString, a null entry here fails instead of deleting the section.
    if (lpszEntry == nullptr)
        return FALSE;
    if (pData == nullptr)
        return DeleteValue(this, lpszSection, lpszEntry);
    return SetValue(this, lpszSection, lpszEntry, REG_BINARY, pData, nBytes);
}

// --- resources

HCURSOR CWinApp::LoadCursor(LPCWSTR lpszResourceName) const
{
    return ::LoadCursorW(AfxGetResourceHandle(), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCEW(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCWSTR lpszCursorName) const
{
    return ::LoadCursorW(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(LPCWSTR lpszResourceName) const
{
    return ::LoadIconW(AfxGetResourceHandle(), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCEW(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCWSTR lpszIconName) const
{
    return ::LoadIconW(nullptr, lpszIconName);
}

// --- the process

HINSTANCE AfxGetInstanceHandle()
{
    // Falls back to the executable's module when there is no application or its handles are not
    // set yet.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_hInstance != nullptr)
        return pApp->m_hInstance;
    return ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

LPCWSTR AfxGetAppName()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pszAppName != nullptr)
        return pApp->m_pszAppName;
    return L"";
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr)
        pApp->SetCurrentHandles(hInstance, lpCmdLine, nCmdShow);
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    // Without a current application object there is nothing to start, and the result is -1.
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    int nReturnCode = -1;
    try
    {
        if (!pApp->InitApplication())
            return -1;
        if (!pApp->InitInstance())
        {
            // A failed InitInstance destroys any main window it made and still runs ExitInstance,
            // whose code is returned.
            if (pApp->m_pMainWnd != nullptr)
                pApp->m_pMainWnd->DestroyWindow();
            nReturnCode = pApp->ExitInstance();
        }
        else
        {
            nReturnCode = pApp->Run();
        }
    }
    catch (CException* e)
    {
        // An exception escaping start-up or the loop is reported, and nReturnCode stays -1.
        AfxProcessWndProcException(e, nullptr);
        e->Delete();
    }
    catch (...)
    {
        AfxProcessWndProcException(nullptr, nullptr);
    }
    return nReturnCode;
}
