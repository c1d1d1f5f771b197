// CFile over a Win32 handle and CMemFile over a block of memory.
#include "framework/Files.h"

#include <stdlib.h>
#include <string.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

// ---------------------------------------------------------------- CFile

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags)
{
    // Open fills this local record instead of failing silently, so a failed open leaves the
    // constructor with a CFileException carrying the cause, OS error and name.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Only a handle that Open obtained sets m_bCloseOnDelete, so a CFile built around a caller's
    // HANDLE leaves that handle open; Abort is used so that no exception leaves the destructor.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening drops any current handle first, without raising.
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = lpszFileName;

    DWORD dwAccess;
    // The low two bits choose the access; the value 3 matches no mode and fails with
    // ERROR_INVALID_PARAMETER before any call to the system.
    switch (nOpenFlags & 3)
    {
    case modeRead:
        dwAccess = GENERIC_READ;
        break;
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    case modeReadWrite:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        if (pError)
        {
            pError->m_cause = CFileException::genericException;
            pError->m_lOsError = ERROR_INVALID_PARAMETER;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }

    DWORD dwShare;
    // Bits 0x10 to 0x70 choose the sharing; shareCompat, shareExclusive and any value not listed
    // give no sharing at all.
    switch (nOpenFlags & 0x70)
    {
    case shareDenyWrite:
        dwShare = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShare = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        dwShare = 0;
        break; // shareCompat, shareExclusive
    }

    DWORD dwCreate;
    // modeCreate alone gives CREATE_ALWAYS, which truncates an existing file; with modeNoTruncate
    // it gives OPEN_ALWAYS, which keeps its contents; without modeCreate the file must already
    // exist.
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    else
        dwCreate = OPEN_EXISTING;

    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;

    // The handle is inheritable by child processes unless modeNoInherit is set.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (nOpenFlags & modeNoInherit) == 0};
    HANDLE h = ::CreateFileW(lpszFileName ? lpszFileName : L"", dwAccess, dwShare, &sa, dwCreate, dwFlags, nullptr);
    if (h == INVALID_HANDLE_VALUE)
    {
        // The error is read at once, because the string assignments below may run code that
        // changes the thread's last error; it is restored afterwards so the caller still sees
        // CreateFileW's error.
        const DWORD err = ::GetLastError();
        if (pError)
        {
            pError->m_cause = CFileException::OsErrorToException(static_cast<LONG>(err));
            pError->m_lOsError = static_cast<LONG>(err);
            pError->m_strFileName = lpszFileName;
        }
        ::SetLastError(err);
        return FALSE;
    }
    m_hFile = h;
    // This marks the handle as this object's, so the destructor closes it.
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// This must run straight after the failing call, before anything else can reset the thread's last
// error.
void CFile::ThrowLastError() const
{
    const LONG err = static_cast<LONG>(::GetLastError());
    AfxThrowFileException(CFileException::OsErrorToException(err), err, m_strFileName);
}

void CFile::CheckOpen() const
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    CheckOpen();
    // A zero count returns before the buffer check, so a null buffer with zero bytes is accepted.
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD dwRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &dwRead, nullptr))
        ThrowLastError();
    // Fewer bytes than asked come back near the end of the file, and 0 at the end.
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    CheckOpen();
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD dwWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &dwWritten, nullptr))
        ThrowLastError();
    if (dwWritten != nCount) // a short write: no room left
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckOpen();
    // begin, current and end equal FILE_BEGIN, FILE_CURRENT and FILE_END, so nFrom passes straight
    // through; anything above end is refused.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER dist, pos;
    dist.QuadPart = lOff;
    if (!::SetFilePointerEx(m_hFile, dist, &pos, nFrom))
        ThrowLastError();
    return static_cast<ULONGLONG>(pos.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    LARGE_INTEGER zero, pos;
    zero.QuadPart = 0;
    // Moving by zero from the current point reports the position without changing it.
    if (!::SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        ThrowLastError();
    return static_cast<ULONGLONG>(pos.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // Seek also checks that the file is open; the file pointer stays at the new length afterwards.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile))
        ThrowLastError();
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!::FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::Close()
{
    BOOL bOk = TRUE;
    if (m_hFile != hFileNull)
        bOk = ::CloseHandle(m_hFile);
    // The handle is marked closed before any throw, so a failed close does not leave the
    // destructor to close it a second time.
    const DWORD err = ::GetLastError();
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (!bOk)
    {
        ::SetLastError(err);
        ThrowLastError();
    }
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
    {
        ::CloseHandle(m_hFile);
        m_hFile = hFileNull;
    }
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const
{
    // The cut is the last backslash, slash or colon: for "C:\dir\a.txt" the last backslash is at
    // 6, giving "a.txt", and for "C:a.txt" the colon at 1 gives "a.txt"; with none, cut stays -1
    // and the whole name is returned.
    int cut = -1;
    static const wchar_t separators[] = {L'\\', L'/', L':'};
    for (const wchar_t sep : separators)
    {
        const int at = m_strFileName.ReverseFind(sep);
        if (at > cut)
            cut = at;
    }
    return m_strFileName.Mid(cut + 1);
}

void CFile::Remove(LPCWSTR lpszFileName)
{
    if (!::DeleteFileW(lpszFileName))
    {
        const LONG err = static_cast<LONG>(::GetLastError());
        AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszFileName);
    }
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName)
{
    if (!::MoveFileW(lpszOldName, lpszNewName))
    {
        const LONG err = static_cast<LONG>(::GetLastError());
        // The exception names the old file, not the new one.
        AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszOldName);
    }
}

// ---------------------------------------------------------------- CMemFile

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

// Attach runs Close first, which finds no buffer yet and frees nothing.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // The base destructor finds no handle here, so the memory is released only by this call.
    Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    // A buffer owned from before is freed before the new one is taken.
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    // A fixed buffer holds its bytes as data; a growing one starts empty.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nPosition = 0;
    m_nGrowBytes = nGrowBytes;
    // Only a growing buffer is owned: it is later resized with realloc and freed with free.
    m_bAutoDelete = nGrowBytes != 0;
}

BYTE* CMemFile::Detach()
{
    BYTE* p = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    // After Detach the file grows memory of its own from empty, even if it had been a fixed one.
    if (m_nGrowBytes == 0)
        m_nGrowBytes = 1024;
    return p;
}

BOOL CMemFile::Open(LPCWSTR, UINT, CFileException* pError)
{
    // A memory file has no name to open.
    if (pError)
    {
        pError->m_cause = CFileException::genericException;
        pError->m_lOsError = ERROR_NOT_SUPPORTED;
    }
    return FALSE;
}

void CMemFile::GrowFile(SIZE_T nNewLen)
{
    if (nNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException(); // a fixed buffer
    // The new capacity is the largest of half again, one grow step, and the length needed: for a
    // buffer of 1000, a step of 1024 and a need of 1100, 1500 loses to 2024.
    SIZE_T nNew = m_nBufferSize + m_nBufferSize / 2;
    if (nNew < m_nBufferSize + m_nGrowBytes)
        nNew = m_nBufferSize + m_nGrowBytes;
    if (nNew < nNewLen)
        nNew = nNewLen;
    BYTE* p = static_cast<BYTE*>(realloc(m_lpBuffer, nNew));
    if (!p)
    {
        // If the roomier block cannot be had, the old block is still valid and only the exact
        // length is tried.
        p = static_cast<BYTE*>(realloc(m_lpBuffer, nNewLen));
        if (!p)
            AfxThrowMemoryException();
        nNew = nNewLen;
    }
    m_lpBuffer = p;
    m_nBufferSize = nNew;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // A position at or past the end (after a seek) reads nothing.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const SIZE_T nLeft = m_nFileSize - m_nPosition;
    const UINT n = nCount < nLeft ? nCount : static_cast<UINT>(nLeft);
    memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    // This keeps position plus count from wrapping past SIZE_MAX.
    if (nCount > SIZE_MAX - m_nPosition)
        AfxThrowMemoryException();
    const SIZE_T nEnd = m_nPosition + nCount;
    GrowFile(nEnd);
    // GrowFile has already made room up to nEnd, so the gap fits in the buffer.
    if (m_nPosition > m_nFileSize) // written past the end after a seek: zeros between
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (nEnd > m_nFileSize)
        m_nFileSize = nEnd;
}

// A position past the end is allowed; memory grows only when a write or SetLength needs it.
ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base;
    switch (nFrom)
    {
    case begin:
        base = 0;
        break;
    case current:
        base = static_cast<LONGLONG>(m_nPosition);
        break;
    case end:
        base = static_cast<LONGLONG>(m_nFileSize);
        break;
    default:
        AfxThrowInvalidArgException();
    }
    const LONGLONG pos = base + lOff;
    // With a length of 10, Seek(-11, end) gives -1 and raises badSeek; the position is left
    // unchanged.
    if (pos < 0 || static_cast<ULONGLONG>(pos) > SIZE_MAX)
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    m_nPosition = static_cast<SIZE_T>(pos);
    return static_cast<ULONGLONG>(pos);
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > SIZE_MAX)
        AfxThrowMemoryException();
    const SIZE_T n = static_cast<SIZE_T>(dwNewLen);
    // A larger length is zero-filled; a smaller one keeps the capacity, and the position is pulled
    // back to the new end.
    GrowFile(n);
    if (n > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
    m_nFileSize = n;
    if (m_nPosition > n)
        m_nPosition = n;
}

void CMemFile::Close()
{
    // A buffer that is not owned is left to the caller; the grow step and ownership flag stay as
    // they were.
    if (m_lpBuffer && m_bAutoDelete)
        free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}
