// Texts for file errors met while loading and saving CSV files.
#include "app/CSVFileError.h"

CString GetCSVFileErrorText(const CFileException& e)
{
    switch (e.m_cause)
    {
    case CFileException::genericException:
        return L"Generic (unknown error)";
    case CFileException::badPath:
        return L"Bad file path";
    case CFileException::tooManyOpenFiles:
        return L"Too many files are open";
    case CFileException::accessDenied:
        return L"Access denied";
    case CFileException::invalidFile:
        return L"Invalid file or name";
    case CFileException::directoryFull:
        return L"The destination directory is full";
    case CFileException::badSeek:
        return L"Bad seek on file";
    case CFileException::hardIO:
        return L"Hardware IO error";
    case CFileException::sharingViolation:
        return L"File sharing violation";
    case CFileException::lockViolation:
        return L"File locking violation";
    case CFileException::diskFull:
        return L"The destination disk is full";
    default:
        break;
    }
    CString strText = e.GetErrorMessage();
    return strText.IsEmpty() ? CString(L"Generic (unknown error)") : strText;
}

CString GetCSVFileErrorText(DWORD dwOsError, LPCTSTR lpszFileName)
{
    const LONG lOsError = static_cast<LONG>(dwOsError);
    int nCause = CFileException::OsErrorToException(lOsError);
    if (nCause == CFileException::none)
        nCause = CFileException::genericException;
    const CFileException e(nCause, lOsError, lpszFileName);
    return GetCSVFileErrorText(e);
}

CString GetCSVFileErrorText(const CException* pException)
{
    if (pException != nullptr && pException->IsKindOf(RUNTIME_CLASS(CFileException)))
        return GetCSVFileErrorText(*static_cast<const CFileException*>(pException));
    CString strText = pException != nullptr ? pException->GetErrorMessage() : CString();
    return strText.IsEmpty() ? CString(L"Generic (unknown error)") : strText;
}
