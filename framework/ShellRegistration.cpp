// Registering a document type and its open and print commands under HKEY_CLASSES_ROOT.
#include "framework/ShellRegistration.h"
#include "framework/Strings.h"

namespace
{

// Creates the key under HKEY_CLASSES_ROOT if needed and sets its unnamed value as REG_SZ; the byte
// count includes the terminating NUL. FALSE when the key cannot be created or the value cannot be
// set.
BOOL SetKeyDefault(LPCWSTR pszKey, const CString& value)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, pszKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    const LONG rc = ::RegSetValueExW(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                                     static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS;
}

// Empty when the key is missing or its unnamed value is not a non-empty REG_SZ. The first query
// only gets the byte size; the buffer gets one character more so a NUL can be written even when
// the stored data has none.
CString GetKeyDefault(LPCWSTR pszKey)
{
    CString value;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, pszKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return value;
    DWORD dwType = 0, cb = 0;
    if (::RegQueryValueExW(hKey, nullptr, nullptr, &dwType, nullptr, &cb) == ERROR_SUCCESS && dwType == REG_SZ &&
        cb > 0)
    {
        wchar_t* p = value.GetBuffer(static_cast<int>(cb / sizeof(wchar_t)) + 1);
        if (::RegQueryValueExW(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(p), &cb) == ERROR_SUCCESS)
            p[cb / sizeof(wchar_t)] = 0;
        else
            p[0] = 0;
        value.ReleaseBuffer();
    }
    ::RegCloseKey(hKey);
    return value;
}

} // namespace

BOOL AfxRegisterShellFileType(const CShellFileType& type)
{
    if (type.pszFileTypeId == nullptr || type.pszFileTypeId[0] == 0 || type.pszModulePath == nullptr)
        return FALSE;
    const CString id(type.pszFileTypeId);
    // The quoted module path keeps a path with spaces as one argument in the command lines below,
    // where %1 is the document and %2 to %4 are the print-to arguments.
    const CString program = CString(L"\"") + type.pszModulePath + L"\"";
    // Each later step calls SetKeyDefault before testing bOk, so every key is still tried after
    // one fails and the result reports any failure.
    BOOL bOk = SetKeyDefault(id, type.pszFileTypeName ? CString(type.pszFileTypeName) : id);

    CString icon;
    icon.Format(L"%s,%d", program.GetString(), type.nIconIndex);
    bOk = SetKeyDefault(id + L"\\DefaultIcon", icon) && bOk;
    bOk = SetKeyDefault(id + L"\\shell\\open\\command", program + L" \"%1\"") && bOk;
    if (type.bPrintCommands)
    {
        bOk = SetKeyDefault(id + L"\\shell\\print\\command", program + L" /p \"%1\"") && bOk;
        bOk = SetKeyDefault(id + L"\\shell\\printto\\command", program + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"") && bOk;
    }

    if (type.pszExtension != nullptr && type.pszExtension[0] != 0)
    {
        // Another program's binding of the extension stays.
        const CString current = GetKeyDefault(type.pszExtension);
        // The extension is bound only when it has no file type yet or already names this one.
        if (current.IsEmpty() || current == id)
            bOk = SetKeyDefault(type.pszExtension, id) && bOk;
    }
    return bOk;
}
