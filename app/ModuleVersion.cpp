// CModuleVersion: reading the version resource of a module and the About box's version line.
#include "app/ModuleVersion.h"

#include <cstring>

// The VS_FIXEDFILEINFO base is zeroed, so every version field reads 0 until ReadVersionInfo
// succeeds.
CModuleVersion::CModuleVersion() : m_pVersionInfo(nullptr)
{
    std::memset(static_cast<VS_FIXEDFILEINFO*>(this), 0, sizeof(VS_FIXEDFILEINFO));
}

CModuleVersion::~CModuleVersion()
{
    delete[] m_pVersionInfo;
}

// Every call starts from zeroed fields and no buffer, so a failure at any step leaves the fields
// at 0. A buffer allocated before a failure stays until the next call or the destructor.
BOOL CModuleVersion::ReadVersionInfo(LPCWSTR lpszModuleName)
{
    std::memset(static_cast<VS_FIXEDFILEINFO*>(this), 0, sizeof(VS_FIXEDFILEINFO));
    delete[] m_pVersionInfo;
    m_pVersionInfo = nullptr;

    // A NULL name gives the handle of the running executable, so only a named module that is not
    // loaded fails here.
    HMODULE hModule = ::GetModuleHandleW(lpszModuleName);
    if (hModule == nullptr && lpszModuleName != nullptr)
        return FALSE;

    // A path that does not fit is a failure, not a shorter path.
    wchar_t szFileName[MAX_PATH];
    const DWORD nLength = ::GetModuleFileNameW(hModule, szFileName, MAX_PATH);
    if (nLength == 0 || nLength >= MAX_PATH)
        return FALSE;

    DWORD dwHandle = 0;
    const DWORD dwSize = ::GetFileVersionInfoSizeW(szFileName, &dwHandle);
    if (dwSize == 0)
        return FALSE;
    m_pVersionInfo = new BYTE[dwSize];
    if (!::GetFileVersionInfoW(szFileName, 0, dwSize, m_pVersionInfo))
        return FALSE;

    void* pFixed = nullptr;
    UINT nFixed = 0;
    // The root block "\\" is the fixed info. A block shorter than VS_FIXEDFILEINFO is refused so
    // that the memcpy below never reads past it.
    if (!::VerQueryValueW(m_pVersionInfo, L"\\", &pFixed, &nFixed) || pFixed == nullptr ||
        nFixed < sizeof(VS_FIXEDFILEINFO))
        return FALSE;
    std::memcpy(static_cast<VS_FIXEDFILEINFO*>(this), pFixed, sizeof(VS_FIXEDFILEINFO));

    void* pTranslation = nullptr;
    UINT nTranslation = 0;
    ::VerQueryValueW(m_pVersionInfo, L"\\VarFileInfo\\Translation", &pTranslation, &nTranslation);

    return dwSignature == VS_FFI_SIGNATURE;
}

// Shows major.minor.build taken from the two halves. For example, MS 0x00020005 and LS 0x00070000
// give "2.5.7". The low word of dwFileVersionLS is left out.
CString FormatModuleVersion(BOOL bRead, DWORD dwFileVersionMS, DWORD dwFileVersionLS)
{
    CString strVersion;
    if (bRead)
        strVersion.Format(L"%d.%d.%d", HIWORD(dwFileVersionMS), LOWORD(dwFileVersionMS), HIWORD(dwFileVersionLS));
    else
        strVersion = L"Unknown file version";
    return strVersion;
}

CString FormatAboutVersionLine(const CString& strVersion)
{
    return CString(L"TarvixCSV Version: ") + strVersion + L" (32 bit)";
}

CString ReadAboutVersionLine(HMODULE hModule)
{
    CModuleVersion version;
    wchar_t szFileName[MAX_PATH];
    const DWORD nLength = ::GetModuleFileNameW(hModule, szFileName, MAX_PATH);
    // When the path cannot be read, ReadVersionInfo is never called. The zeroed fields then go
    // along with bRead FALSE, giving "Unknown file version".
    const BOOL bRead = nLength != 0 && nLength < MAX_PATH && version.ReadVersionInfo(szFileName);
    return FormatAboutVersionLine(FormatModuleVersion(bRead, version.dwFileVersionMS, version.dwFileVersionLS));
}
