// CCommandLineInfo: parsing the program's command line into a shell command.
#include "framework/CommandLine.h"

#include <shellapi.h>

// By default a run creates a new document and shows the splash screen.
CCommandLineInfo::CCommandLineInfo()
    : m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE), m_nShellCommand(FileNew)
{
}

void CCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseFlag(pszParam);
    else
        ParseFile(pszParam);
    // Once the last parameter is parsed, a file name given with no other command turns FileNew
    // into FileOpen; e.g. "app doc.txt" opens doc.txt, while "app /p doc.txt" stays FilePrint.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseFlag(LPCWSTR pszParam)
{
    // Flags compare case-insensitively against whole words, and unrecognised flags are ignored.
    const CString flag(pszParam);
    if (flag.CompareNoCase(L"pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (flag.CompareNoCase(L"p") == 0)
        m_nShellCommand = FilePrint;
    else if (flag.CompareNoCase(L"dde") == 0)
        m_nShellCommand = FileDDE;
    else if (flag.CompareNoCase(L"register") == 0 || flag.CompareNoCase(L"regserver") == 0)
        m_nShellCommand = AppRegister;
    else if (flag.CompareNoCase(L"unregister") == 0 || flag.CompareNoCase(L"unregserver") == 0)
        m_nShellCommand = AppUnregister;
    else if (flag.CompareNoCase(L"embedding") == 0)
    {
        m_bRunEmbedded = TRUE;
        // Embedded and automated runs both turn the splash screen off.
        m_bShowSplash = FALSE;
    }
    else if (flag.CompareNoCase(L"automation") == 0)
    {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseFile(LPCWSTR pszParam)
{
    // Print-to takes the file, then the printer, the driver and the port.
    if (m_nShellCommand == FilePrintTo)
    {
        // Each extra argument fills the first empty slot in order; anything after the port is
        // dropped.
        if (m_strFileName.IsEmpty())
            m_strFileName = pszParam;
        else if (m_strPrinterName.IsEmpty())
            m_strPrinterName = pszParam;
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = pszParam;
        else if (m_strPortName.IsEmpty())
            m_strPortName = pszParam;
        return;
    }
    // Only the first file argument is kept; later ones are ignored.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
}

void CCommandLineInfo::ParseCommandLine(LPCWSTR pszCommandLine)
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(pszCommandLine, &argc);
    // If the line cannot be split, nothing is parsed and the defaults stay.
    if (argv == nullptr)
        return;
    // Starts at 1 to skip argv[0], the program name.
    for (int i = 1; i < argc; ++i)
    {
        LPCWSTR pszParam = argv[i];
        BOOL bFlag = FALSE;
        if (pszParam[0] == L'-' || pszParam[0] == L'/')
        {
            bFlag = TRUE;
            // Drops the leading '-' or '/', so "/P" and "-p" both reach ParseFlag as a flag.
            ++pszParam;
        }
        ParseParam(pszParam, bFlag, i == argc - 1);
    }
    ::LocalFree(argv);
}
