// Texts for file errors met while loading and saving CSV files.
#include "app/CSVFileError.h"

namespace
{
// One CFileException cause with its short text; the table is searched entry by entry.
struct CauseText
{
    int nCause;
    LPCWSTR pszText;
};

// The first entry is also the fallback text when no other message comes, so it has to stay first.
const CauseText kCauseTexts[] = {
    {CFileException::genericException, L"Generic (unknown error)"},
    {CFileException::badPath, L"Bad file path"},
    {CFileException::tooManyOpenFiles, L"Too many files are open"},
    {CFileException::accessDenied, L"Access denied"},
    {CFileException::invalidFile, L"Invalid file or name"},
    {CFileException::directoryFull, L"The destination directory is full"},
    {CFileException::badSeek, L"Bad seek on file"},
    {CFileException::hardIO, L"Hardware IO error"},
    {CFileException::sharingViolation, L"File sharing violation"},
    {CFileException::lockViolation, L"File locking violation"},
    {CFileException::diskFull, L"The destination disk is full"},
};
} // namespace

CString GetCSVFileErrorText(const CFileException& e)
{
    for (const CauseText& cause : kCauseTexts)
    {
        // A listed cause wins over the system's message; any other cause falls through to the
        // exception's own text.
        if (cause.nCause == e.m_cause)
            return cause.pszText;
    }
    CString strText = e.GetErrorMessage();
    return strText.IsEmpty() ? CString(kCauseTexts[0].pszText) : strText;
}

CString GetCSVFileErrorText(DWORD dwOsError, LPCTSTR lpszFileName)
{
    const LONG lOsError = static_cast<LONG>(dwOsError);
    // A code that maps to none is made genericException, so the lookup still finds a text.
    int nCause = CFileException::OsErrorToException(lOsError);
    if (nCause == CFileException::none)
        nCause = CFileException::genericException;
    // The exception carries the code and file name so that GetErrorMessage can describe a cause
    // the table lacks.
    const CFileException e(nCause, lOsError, lpszFileName);
    return GetCSVFileErrorText(e);
}

CString GetCSVFileErrorText(const CException* pException)
{
    // File exceptions go through the cause table; any other exception, or none, gives its own
    // message or the generic text.
    if (pException != nullptr && pException->IsKindOf(RUNTIME_CLASS(CFileException)))
        return GetCSVFileErrorText(*static_cast<const CFileException*>(pException));
    CString strText = pException != nullptr ? pException->GetErrorMessage() : CString();
    return strText.IsEmpty() ? CString(kCauseTexts[0].pszText) : strText;
}
