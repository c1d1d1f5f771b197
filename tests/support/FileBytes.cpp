// Files as byte strings, and readable forms of bytes and texts.
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <stdio.h>

void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // An ASSERT in this void helper returns only from the helper, so callers need
    // ASSERT_NO_FATAL_FAILURE to stop.
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD written = 0;
    // For empty bytes the write is skipped and written stays 0, which matches the size in the
    // check below; the file is still created, empty.
    if (!bytes.empty())
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    // A partial or failed write fails this check, which comes after the handle is closed.
    ASSERT_EQ(bytes.size(), written);
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    // Because only read sharing is offered, the open fails, and the result is empty, while another
    // handle holds the file open for writing.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD got = 0;
    // The file is read in 4 KB chunks until ReadFile fails or reports zero bytes, which is the end
    // of the file.
    while (::ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    ::CloseHandle(h);
    return bytes;
}

std::string HexBytes(const std::string& bytes)
{
    std::string hex;
    char pair[4];
    for (unsigned char c : bytes)
    {
        // "%02X " makes three characters plus the terminating NUL, filling pair exactly; for
        // example, byte 10 gives "0A ".
        snprintf(pair, sizeof pair, "%02X ", c);
        hex += pair;
    }
    return hex;
}

std::string Printable(const CString& text)
{
    std::string out;
    char esc[12];
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t c = text.GetString()[i];
        if (c == L'\r')
            out += "\\r";
        else if (c == L'\n')
            out += "\\n";
        else if (c < 0x20 || c >= 0x7F)
        {
            snprintf(esc, sizeof esc, "\\u%04X", static_cast<unsigned>(c));
            out += esc;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}
