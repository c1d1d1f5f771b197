// CCommandLineInfo: what the program's command line asks the application to
// do at start-up (CWinApp::ParseCommandLine fills it, ProcessShellCommand
// carries it out).
#pragma once

#include "framework/Strings.h"

class CCommandLineInfo
{
public:
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };

    CCommandLineInfo();
    virtual ~CCommandLineInfo() = default;

    // One argument: bFlag when it started with '-' or '/', which is then
    // left out of pszParam; bLast for the final argument.
    virtual void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast);

    // Splits a whole command line (program name first, as GetCommandLineW
    // gives it) and calls ParseParam for every argument after the program.
    void ParseCommandLine(LPCWSTR pszCommandLine);

    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    int m_nShellCommand;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

private:
    void ParseFlag(LPCWSTR pszParam);
    void ParseFile(LPCWSTR pszParam);
};
