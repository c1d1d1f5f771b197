// Reading a module's version resource, and the version line of the About box.
#pragma once

#include <windows.h>
#include "framework/Strings.h"

// The fixed version fields of a module's version resource, plus the whole
// version block they were read from.
class CModuleVersion : public VS_FIXEDFILEINFO
{
public:
    CModuleVersion();
    virtual ~CModuleVersion();

    CModuleVersion(const CModuleVersion&) = delete;
    CModuleVersion& operator=(const CModuleVersion&) = delete;

    // Reads the version resource of the loaded module of that name (NULL:
    // the program itself). TRUE when the block was read whole and its fixed
    // part carries the version signature.
    BOOL ReadVersionInfo(LPCWSTR lpszModuleName);

    BYTE* m_pVersionInfo;
};

// "1.0.3" from the file version 1.0.3.x when bRead, else "Unknown file version".
CString FormatModuleVersion(BOOL bRead, DWORD dwFileVersionMS, DWORD dwFileVersionLS);

// The About box's line, "TarvixCSV Version: <version> (32 bit)".
CString FormatAboutVersionLine(const CString& strVersion);

// The version line of the program's own module (hModule), read from its file.
CString ReadAboutVersionLine(HMODULE hModule);
