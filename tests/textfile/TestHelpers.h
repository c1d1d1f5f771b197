// Helpers of the text-file tests: scratch files in the temporary folder with
// their bytes given or taken as a plain byte string, and readable output.
#pragma once

#include "framework/Strings.h"

#include <windows.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// A path in the temporary folder, unique to this process and name; any file
// left there by an earlier run is deleted.
std::wstring TempFilePath(const wchar_t* pszName);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);
// The text as UTF-8 with line ends, quotes and other controls shown escaped.
std::string Printable(const CString& text);
// How GoogleTest shows a CString.
inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << Printable(text) << '"';
}

std::vector<CString> CStrings(std::initializer_list<const wchar_t*> texts);

// The bytes as hex pairs, for readable failure messages.
std::string HexBytes(const std::string& bytes);

// A byte string from a literal that may hold NUL bytes.
template <size_t N>
std::string Bytes(const char (&s)[N])
{
    return std::string(s, N - 1);
}
