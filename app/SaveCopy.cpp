// The copy a save writes first, and how its content reaches the file.
#include "app/SaveCopy.h"

#include "framework/Exceptions.h"
#include "framework/Files.h"

#include <memory>

namespace
{
struct CHandleCloser
{
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using CScopedHandle = std::unique_ptr<void, CHandleCloser>;

CScopedHandle OpenHandle(LPCTSTR lpszPath, DWORD dwAccess, DWORD dwShare, DWORD dwCreation)
{
    HANDLE h = ::CreateFileW(lpszPath, dwAccess, dwShare, nullptr, dwCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
    return CScopedHandle(h != INVALID_HANDLE_VALUE ? h : nullptr);
}

CString GetFullPath(LPCTSTR lpszPath)
{
    const DWORD nSize = ::GetFullPathNameW(lpszPath, 0, nullptr, nullptr);
    if (nSize == 0)
        return lpszPath;
    CString strFull;
    const DWORD n = ::GetFullPathNameW(lpszPath, nSize, strFull.GetBuffer(static_cast<int>(nSize)), nullptr);
    strFull.ReleaseBuffer(n < nSize ? static_cast<int>(n) : 0);
    return strFull.IsEmpty() ? CString(lpszPath) : strFull;
}

// The path of the file itself that an existing lpszPath names, through any
// symbolic links on the way; lpszPath when the system cannot tell.
CString GetRealPath(LPCTSTR lpszPath)
{
    CScopedHandle file = OpenHandle(lpszPath, FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (!file)
        return lpszPath;
    const DWORD nSize = ::GetFinalPathNameByHandleW(file.get(), nullptr, 0, FILE_NAME_NORMALIZED);
    if (nSize == 0)
        return lpszPath;
    CString strReal;
    const DWORD n = ::GetFinalPathNameByHandleW(file.get(), strReal.GetBuffer(static_cast<int>(nSize)), nSize,
                                                FILE_NAME_NORMALIZED);
    strReal.ReleaseBuffer(n < nSize ? static_cast<int>(n) : 0);
    // The name comes back as \\?\C:\... or \\?\UNC\server\share\...
    if (strReal.Left(8).CompareNoCase(L"\\\\?\\UNC\\") == 0)
        return L"\\\\" + strReal.Mid(8);
    if (strReal.Left(4) == L"\\\\?\\")
        return strReal.Mid(4);
    return strReal.IsEmpty() ? CString(lpszPath) : strReal;
}

DWORD GetFileExceptionError(const CException* e)
{
    if (e->IsKindOf(RUNTIME_CLASS(CFileException)))
    {
        const LONG lOsError = static_cast<const CFileException*>(e)->m_lOsError;
        if (lOsError > 0)
            return static_cast<DWORD>(lOsError);
    }
    return ERROR_WRITE_FAULT;
}
} // namespace

CSaveCopy::~CSaveCopy()
{
    if (!m_strCopy.IsEmpty() && !m_bKept)
        ::DeleteFileW(m_strCopy);
}

BOOL CSaveCopy::Create(LPCTSTR lpszPath, DWORD& dwError)
{
    m_strTarget = GetFullPath(lpszPath);
    m_bExisting = ::GetFileAttributesW(m_strTarget) != INVALID_FILE_ATTRIBUTES;
    // Beside the file itself: where the user finds a copy left behind, and
    // on the same volume, so a new file can take it by a rename.
    const CString strReal = m_bExisting ? GetRealPath(m_strTarget) : m_strTarget;
    const int nSlash = strReal.ReverseFind(L'\\');
    if (nSlash < 0 || nSlash == strReal.GetLength() - 1)
    {
        dwError = ERROR_BAD_PATHNAME;
        return FALSE;
    }

    // A copy that a save which died left behind may be all that is left of
    // its content: it is never overwritten.
    for (int nTry = 1; nTry <= 100; ++nTry)
    {
        CString strCopy = strReal;
        if (nTry == 1)
            strCopy += L".tvx-save.tmp";
        else
            strCopy.AppendFormat(L".tvx-save-%d.tmp", nTry);
        if (OpenHandle(strCopy, GENERIC_WRITE, 0, CREATE_NEW))
        {
            m_strCopy = strCopy;
            return TRUE;
        }
        dwError = ::GetLastError();
        if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS)
            return FALSE;
    }
    return FALSE;
}

BOOL CSaveCopy::Commit(DWORD& dwError)
{
    if (!m_bExisting)
    {
        if (::MoveFileExW(m_strCopy, m_strTarget, MOVEFILE_WRITE_THROUGH))
        {
            m_strCopy.Empty();
            return TRUE;
        }
        dwError = ::GetLastError();
        // Another program made the file meanwhile: it is written into like
        // any existing file, and stays the file it is.
        if (dwError != ERROR_ALREADY_EXISTS && dwError != ERROR_FILE_EXISTS)
            return FALSE;
    }
    return CopyIntoFile(dwError);
}

BOOL CSaveCopy::CopyIntoFile(DWORD& dwError)
{
    CFile copy;
    CFile target;
    CFileException error;
    // The new content is on the disk before the old one is overwritten.
    if (!copy.Open(m_strCopy, CFile::modeReadWrite | CFile::shareExclusive, &error) ||
        !target.Open(m_strTarget, CFile::modeWrite | CFile::shareExclusive, &error))
    {
        dwError = error.m_lOsError > 0 ? static_cast<DWORD>(error.m_lOsError) : ERROR_OPEN_FAILED;
        return FALSE;
    }
    try
    {
        const UINT nBufferSize = 64 * 1024;
        std::unique_ptr<BYTE[]> buffer(new BYTE[nBufferSize]);
        copy.Flush();
        // From here on the file is no longer the old one until the copy is
        // through: the copy holds the only complete content.
        m_bKept = TRUE;
        target.SetLength(0);
        for (UINT n; (n = copy.Read(buffer.get(), nBufferSize)) != 0;)
            target.Write(buffer.get(), n);
        target.Flush();
        target.Close();
        m_bKept = FALSE;
        return TRUE;
    }
    catch (CException* e)
    {
        dwError = GetFileExceptionError(e);
        e->Delete();
        return FALSE;
    }
}
