// The texts that loading and saving keep for a file error, by the cause of
// the class library's CFileException.
#pragma once

#include "framework/Exceptions.h"

// The short text for a cause ("Access denied", "Bad file path", ...). A cause
// without a text of its own gives the exception's own message.
CString GetCSVFileErrorText(const CFileException& e);
// The same for a Win32 error code (GetLastError).
CString GetCSVFileErrorText(DWORD dwOsError, LPCTSTR lpszFileName);
// The text for any class-library exception caught while loading or saving.
CString GetCSVFileErrorText(const CException* pException);
