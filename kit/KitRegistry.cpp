// CKitRegistry: opening keys and reading and writing typed values.
#include "kit/KitRegistry.h"

#include <shlwapi.h>

IMPLEMENT_DYNCREATE(CKitRegistry, CObject)

CKitRegistry::CKitRegistry() = default;

// The root hive is fixed here for the object's life; the default constructor keeps the field
// defaults, the current user's hive and writable.
CKitRegistry::CKitRegistry(BOOL bAdmin, BOOL bReadOnly)
    : m_hRoot(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_bReadOnly(bReadOnly)
{
}

CKitRegistry::~CKitRegistry()
{
    Close();
}

BOOL CKitRegistry::CreateKey(LPCWSTR lpszPath)
{
    if (m_bReadOnly || lpszPath == nullptr)
        return FALSE;
    // An object holds one key handle at a time, so a key already open is closed before another is
    // created or opened.
    Close();
    return ::RegCreateKeyExW(m_hRoot, lpszPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                             &m_hKey, nullptr) == ERROR_SUCCESS;
}

BOOL CKitRegistry::Open(LPCWSTR lpszPath)
{
    if (lpszPath == nullptr)
        return FALSE;
    Close();
    // A read-only object asks only for KEY_READ; the Write methods also refuse on m_bReadOnly
    // before reaching the API.
    const REGSAM sam = m_bReadOnly ? KEY_READ : (KEY_READ | KEY_WRITE);
    if (::RegOpenKeyExW(m_hRoot, lpszPath, 0, sam, &m_hKey) != ERROR_SUCCESS)
    {
        // Cleared so IsOpen reports FALSE after a failed open.
        m_hKey = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CKitRegistry::Close()
{
    if (m_hKey != nullptr)
    {
        ::RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
}

BOOL CKitRegistry::DeleteValue(LPCWSTR lpszValue)
{
    if (m_hKey == nullptr || m_bReadOnly)
        return FALSE;
    return ::RegDeleteValueW(m_hKey, lpszValue) == ERROR_SUCCESS;
}

BOOL CKitRegistry::DeleteKey(LPCWSTR lpszPath)
{
    if (m_bReadOnly || lpszPath == nullptr)
        return FALSE;
    // SHDeleteKeyW removes the key with all its subkeys; the path is taken from the root, so no
    // key needs to be open.
    return ::SHDeleteKeyW(m_hRoot, lpszPath) == ERROR_SUCCESS;
}

namespace
{

// Shared by every Write overload: FALSE with no open key or on a read-only object, otherwise the
// result of RegSetValueExW.
BOOL SetValue(HKEY hKey, BOOL bReadOnly, LPCWSTR lpszName, DWORD dwType, const void* pData, DWORD cb)
{
    if (hKey == nullptr || bReadOnly)
        return FALSE;
    return ::RegSetValueExW(hKey, lpszName, 0, dwType, static_cast<const BYTE*>(pData), cb) == ERROR_SUCCESS;
}

// The value's bytes when it has the type; FALSE otherwise.
BOOL GetValue(HKEY hKey, LPCWSTR lpszName, DWORD dwType, CByteArray& bytes)
{
    if (hKey == nullptr)
        return FALSE;
    DWORD dwActual = 0;
    DWORD cb = 0;
    // The first query passes no buffer, so it learns only the type and size; a value of any other
    // type, such as REG_EXPAND_SZ when REG_SZ is asked for, fails here.
    if (::RegQueryValueExW(hKey, lpszName, nullptr, &dwActual, nullptr, &cb) != ERROR_SUCCESS || dwActual != dwType)
        return FALSE;
    bytes.SetSize(cb);
    // An empty value succeeds with an empty array; Read of a DWORD then fails its size check, and
    // Read of a string gives an empty string.
    if (cb == 0)
        return TRUE;
    return ::RegQueryValueExW(hKey, lpszName, nullptr, &dwActual, bytes.GetData(), &cb) == ERROR_SUCCESS;
}

} // namespace

BOOL CKitRegistry::Write(LPCWSTR lpszValueName, int nValue)
{
    // The int is stored as its DWORD bits: -1 becomes 0xFFFFFFFF, and Read of an int casts it back
    // to -1.
    return Write(lpszValueName, static_cast<DWORD>(nValue));
}

BOOL CKitRegistry::Write(LPCWSTR lpszValueName, DWORD dwValue)
{
    return SetValue(m_hKey, m_bReadOnly, lpszValueName, REG_DWORD, &dwValue, sizeof dwValue);
}

BOOL CKitRegistry::Write(LPCWSTR lpszValueName, LPCWSTR lpszValue)
{
    // A null string is written as an empty one, and the size counts the terminating null: L"abc"
    // takes (3 + 1) * 2 = 8 bytes.
    if (lpszValue == nullptr)
        lpszValue = L"";
    return SetValue(m_hKey, m_bReadOnly, lpszValueName, REG_SZ, lpszValue,
                    static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t)));
}

BOOL CKitRegistry::Write(LPCWSTR lpszValueName, const CRect& rect)
{
    // Four LONGs, 16 bytes, in the exact layout and size that Read of a CRect requires.
    const LONG values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return SetValue(m_hKey, m_bReadOnly, lpszValueName, REG_BINARY, values, sizeof values);
}

BOOL CKitRegistry::Write(LPCWSTR lpszValueName, const BYTE* pData, UINT nBytes)
{
    return SetValue(m_hKey, m_bReadOnly, lpszValueName, REG_BINARY, pData, nBytes);
}

BOOL CKitRegistry::Write(LPCWSTR lpszValueName, CObject& obj)
{
    if (m_hKey == nullptr || m_bReadOnly)
        return FALSE;
    BOOL bResult = FALSE;
    try
    {
        CMemFile file;
        {
            // The archive is closed and destroyed in this inner scope, so all its buffered bytes
            // reach the memory file before its length is read.
            CArchive ar(&file, CArchive::store);
            obj.Serialize(ar);
            ar.Close();
        }
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        // Detach hands the file's buffer over here; it is released with free after the write,
        // whether or not the write succeeded.
        BYTE* pData = file.Detach();
        bResult = Write(lpszValueName, pData, nBytes);
        free(pData);
    }
    catch (CException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    return bResult;
}

BOOL CKitRegistry::Read(LPCWSTR lpszValueName, int& nValue)
{
    DWORD dw = 0;
    if (!Read(lpszValueName, dw))
        return FALSE;
    nValue = static_cast<int>(dw);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCWSTR lpszValueName, DWORD& dwValue)
{
    CByteArray bytes;
    if (!GetValue(m_hKey, lpszValueName, REG_DWORD, bytes) || bytes.GetSize() != sizeof(DWORD))
        return FALSE;
    memcpy(&dwValue, bytes.GetData(), sizeof(DWORD));
    return TRUE;
}

BOOL CKitRegistry::Read(LPCWSTR lpszValueName, CString& strValue)
{
    CByteArray bytes;
    if (!GetValue(m_hKey, lpszValueName, REG_SZ, bytes))
        return FALSE;
    // Trailing nulls are dropped: 8 bytes holding "abc" and its terminator give 4 characters, then
    // 3. An odd byte count loses its last byte to the division.
    int nChars = static_cast<int>(bytes.GetSize() / sizeof(wchar_t));
    const wchar_t* p = reinterpret_cast<const wchar_t*>(bytes.GetData());
    while (nChars > 0 && p[nChars - 1] == 0)
        nChars--;
    strValue = CString(p, nChars);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCWSTR lpszValueName, CRect& rect)
{
    CByteArray bytes;
    // Only a binary value of exactly 16 bytes is accepted; anything else leaves rect as it was.
    if (!GetValue(m_hKey, lpszValueName, REG_BINARY, bytes) || bytes.GetSize() != 4 * sizeof(LONG))
        return FALSE;
    LONG values[4];
    memcpy(values, bytes.GetData(), sizeof values);
    rect = CRect(values[0], values[1], values[2], values[3]);
    return TRUE;
}

BOOL CKitRegistry::Read(LPCWSTR lpszValueName, BYTE** ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    CByteArray bytes;
    if (!GetValue(m_hKey, lpszValueName, REG_BINARY, bytes))
        return FALSE;
    const UINT n = static_cast<UINT>(bytes.GetSize());
    *ppData = new BYTE[n > 0 ? n : 1];
    if (n > 0)
        memcpy(*ppData, bytes.GetData(), n);
    *pBytes = n;
    return TRUE;
}

BOOL CKitRegistry::Read(LPCWSTR lpszValueName, CObject& obj)
{
    CByteArray bytes;
    if (!GetValue(m_hKey, lpszValueName, REG_BINARY, bytes))
        return FALSE;
    try
    {
        // The memory file reads the array's buffer in place; bytes is declared before the file and
        // archive, so it outlives both.
        CMemFile file(bytes.GetData(), static_cast<UINT>(bytes.GetSize()));
        CArchive ar(&file, CArchive::load);
        obj.Serialize(ar);
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        // Serialization and memory errors arrive as CException pointers; each is deleted here and
        // reported as FALSE.
        return FALSE;
    }
    return TRUE;
}

CKitRegistrySP::~CKitRegistrySP()
{
    delete m_pRegistry;
}

CKitRegistry& CKitRegistrySP::Create(BOOL bAdmin, BOOL bReadOnly)
{
    // Any earlier object is deleted first, so a reference returned by an earlier Create must not
    // be used after this call.
    delete m_pRegistry;
    m_pRegistry = new CKitRegistry(bAdmin, bReadOnly);
    return *m_pRegistry;
}
