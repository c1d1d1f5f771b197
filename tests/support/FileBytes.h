// Files given or taken as plain byte strings, and readable forms of bytes
// and texts for failure messages.
#pragma once

#include "framework/Strings.h"

#include <windows.h>

#include <ostream>
#include <string>

void WriteFileBytes(const std::wstring& path, const std::string& bytes);
// The bytes of the file; empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

// The bytes as hex pairs.
std::string HexBytes(const std::string& bytes);
// The text as UTF-8 with line ends, quotes and other controls shown escaped.
std::string Printable(const CString& text);
// How GoogleTest shows a CString.
inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << Printable(text) << '"';
}

// A byte string from a literal that may hold NUL bytes.
template <size_t N>
std::string Bytes(const char (&s)[N])
{
    return std::string(s, N - 1);
}
