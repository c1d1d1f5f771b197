// The exception classes, their messages, and the AfxThrow functions.
#include "framework/Exceptions.h"

#include <new>
#include <stdlib.h>

// Gives each exception class its runtime type and user text, maps Win32 error codes to file
// causes, and throws exceptions as pointers. File and archive texts put the stored file name where
// %1 stands. Every AfxThrow function except the memory one allocates a new object that the catcher
// must release with Delete. The memory one throws a static object instead. The global operator new
// and delete forms sit on malloc and free and raise that static object when memory runs out.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace
{

// Raised when memory is short: it must not need memory itself.
CMemoryException g_memoryException(FALSE);

// "%1" in the text becomes the file name, or a neutral phrase without one.
CString WithFileName(LPCWSTR pszText, const CString& strFileName)
{
    // Example: "%1 was not found." with C:\a.txt becomes "C:\a.txt was not found."; with no name
    // it becomes "an unnamed file was not found."
    CString text(pszText);
    text.Replace(L"%1", strFileName.IsEmpty() ? L"an unnamed file" : strFileName.GetString());
    return text;
}

} // namespace

// ---------------------------------------------------------------- CException

void CException::Delete()
{
    // Only heap exceptions are freed; the static memory exception has m_bAutoDelete FALSE and
    // survives every throw and Delete.
    if (m_bAutoDelete)
        delete this;
}

// lstrcpynW copies at most nMaxError - 1 characters and then a NUL, so a long text is cut short
// yet still reported as TRUE; a missing or zero-sized buffer gives FALSE.
BOOL CException::CopyMessage(LPCWSTR pszText, LPWSTR lpszError, UINT nMaxError)
{
    if (!lpszError || nMaxError == 0)
        return FALSE;
    lstrcpynW(lpszError, pszText, static_cast<int>(nMaxError));
    return TRUE;
}

// The base class has no text: the buffer is emptied and FALSE returned, so ReportSaveLoadException
// then shows no cause line.
BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        *lpszError = 0;
    return FALSE;
}

// Texts longer than 1023 characters are cut at this buffer; a FALSE from the virtual call gives an
// empty string.
CString CException::GetErrorMessage() const
{
    wchar_t text[1024];
    if (!GetErrorMessage(text, 1024, nullptr))
        return CString();
    return CString(text);
}

BOOL CMemoryException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"Out of memory.", lpszError, nMaxError);
}

BOOL CInvalidArgException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"An invalid argument was encountered.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"The operation is not supported.", lpszError, nMaxError);
}

// ---------------------------------------------------------------- CFileException

int CFileException::OsErrorToException(LONG lOsError)
{
    // Each Win32 code falls into one cause group; any code not listed, including CFileException's
    // own genericException value, gives genericException. Example: ERROR_SHARING_VIOLATION gives
    // sharingViolation (11), and ERROR_FILE_EXISTS counts as accessDenied.
    switch (lOsError)
    {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
    case ERROR_OPEN_FAILED:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_WRONG_DISK:
    case ERROR_DUP_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BUFFER_OVERFLOW:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_PATHNAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED:
    case ERROR_TOO_MANY_NAMES:
    case ERROR_TOO_MANY_SESS:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_BUSY:
    case ERROR_BAD_NET_RESP:
    case ERROR_NETNAME_DELETED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_REQ_NOT_ACCEP:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_NOT_DOS_DISK:
    case ERROR_BAD_REM_ADAP:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY:
        return removeCurrentDir;
    case ERROR_NO_SPOOL_SPACE:
        return directoryFull;
    case ERROR_BAD_LENGTH:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
        return badSeek;
    case ERROR_BAD_UNIT:
    case ERROR_NOT_READY:
    case ERROR_BAD_COMMAND:
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_ADAP_HDW_ERR:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NET_WRITE_FAULT:
    case ERROR_IO_DEVICE:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_SHARING_PAUSED:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
        return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName)
{
    // Zero means no error and throws nothing; any other code is thrown with its mapped cause, and
    // the raw code is kept in m_lOsError.
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    LPCWSTR text;
    // genericException has no case of its own and, like any unknown cause, takes the default text.
    switch (m_cause)
    {
    case none:
        text = L"No error occurred while accessing %1.";
        break;
    case fileNotFound:
        text = L"%1 was not found.";
        break;
    case badPath:
        text = L"The path of %1 is not valid.";
        break;
    case tooManyOpenFiles:
        text = L"%1 could not be opened: too many files are open.";
        break;
    case accessDenied:
        text = L"Access to %1 was denied.";
        break;
    case invalidFile:
        text = L"%1 is not a valid open file.";
        break;
    case removeCurrentDir:
        text = L"%1 is the current directory and cannot be removed.";
        break;
    case directoryFull:
        text = L"%1 could not be created: the directory is full.";
        break;
    case badSeek:
        text = L"Seeking in %1 failed.";
        break;
    case hardIO:
        text = L"A hardware error occurred while accessing %1.";
        break;
    case sharingViolation:
        text = L"%1 is in use by another program (sharing violation).";
        break;
    case lockViolation:
        text = L"A locked region of %1 was accessed (locking violation).";
        break;
    case diskFull:
        text = L"The disk is full: %1 could not be written.";
        break;
    case endOfFile:
        text = L"An attempt was made to access %1 past its end.";
        break;
    default:
        text = L"An unknown error occurred while accessing %1.";
        break;
    }
    // The %1 in the chosen text is filled with m_strFileName before copying.
    return CopyMessage(WithFileName(text, m_strFileName), lpszError, nMaxError);
}

// ---------------------------------------------------------------- CArchiveException

BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    LPCWSTR text;
    // Archive causes get their own texts; genericException and unknown values fall to the default.
    switch (m_cause)
    {
    case none:
        text = L"No error occurred while reading or writing %1.";
        break;
    case readOnly:
        text = L"%1 was opened for reading and cannot be written.";
        break;
    case endOfFile:
        text = L"%1 ended unexpectedly: the data is incomplete or damaged.";
        break;
    case writeOnly:
        text = L"%1 was opened for writing and cannot be read.";
        break;
    case badIndex:
        text = L"%1 has an invalid format.";
        break;
    case badClass:
        text = L"%1 contains an unexpected object.";
        break;
    case badSchema:
        text = L"%1 was written by an incompatible version.";
        break;
    default:
        text = L"An unknown error occurred while reading or writing %1.";
        break;
    }
    return CopyMessage(WithFileName(text, m_strFileName), lpszError, nMaxError);
}

// ---------------------------------------------------------------- COleException

SCODE COleException::Process(const CException* pAnyException)
{
    // Checks run from the most specific code: m_sc of an OLE exception, then memory, not-supported
    // and invalid-argument exceptions; a null pointer or any other class gives E_UNEXPECTED.
    if (!pAnyException)
        return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    LPWSTR system = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address in
    // system, which must be released with LocalFree below.
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(m_sc), 0, reinterpret_cast<LPWSTR>(&system), 0, nullptr);
    CString text;
    if (n > 0 && system)
    {
        text = system;
        // System texts end in white space such as a line break, which TrimRight drops.
        text.TrimRight();
    }
    else
    {
        // Without a system text the code is shown as eight hex digits, for example error
        // 0x80004005 for E_FAIL.
        text.Format(L"The operation failed (error 0x%08lX).", static_cast<unsigned long>(m_sc));
    }
    if (system)
        ::LocalFree(system);
    return CopyMessage(text, lpszError, nMaxError);
}

// ---------------------------------------------------------------- throwing

void AfxThrowMemoryException()
{
    // Throws the address of the static object, so raising the exception needs no memory.
    throw &g_memoryException;
}

void AfxThrowInvalidArgException()
{
    // Heap objects thrown by pointer; the catcher owns them and must call Delete, which frees them
    // because m_bAutoDelete defaults to TRUE.
    throw new CInvalidArgException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}

// ---------------------------------------------------------------- operator new
//
// The program's allocations raise CMemoryException when memory is short,
// after the new handler (if any) has had its chance. The nothrow forms of
// the standard library catch it and give NULL.

namespace
{
void* AllocateOrThrow(size_t size)
{
    // A zero-byte request is turned into one byte, so each such new still returns a distinct
    // non-null pointer.
    if (size == 0)
        size = 1;
    for (;;)
    {
        if (void* p = malloc(size))
            return p;
        std::new_handler handler = std::get_new_handler();
        // With no new handler installed the static memory exception is thrown; otherwise the
        // handler runs and malloc is tried again, as often as the handler returns.
        if (!handler)
            AfxThrowMemoryException();
        handler();
    }
}
} // namespace

// Single objects and arrays share the same allocation path.
void* operator new(size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](size_t size)
{
    return AllocateOrThrow(size);
}
void operator delete(void* p) noexcept
{
    // Every delete form pairs with malloc above through free; the sized forms ignore the size.
    free(p);
}
void operator delete[](void* p) noexcept
{
    free(p);
}
void operator delete(void* p, size_t) noexcept
{
    free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    free(p);
}
