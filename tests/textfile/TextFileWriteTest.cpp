// Writing text files: texts to the exact bytes on disk, the buffer, an
// unwritable target, and ANSI conversions that lose characters.
#include "TestHelpers.h"

#include "app/TextFile.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One case: text passed to a single Write and the exact bytes expected on disk, mark included.
struct WriteCase
{
    const char* name;
    int encoding;
    std::wstring text;
    std::string bytes;
};

// The inner scope ends the writer, whose destructor puts the buffered bytes on disk before they
// are read back.
std::string WriteToBytes(int encoding, const std::wstring& text)
{
    const std::wstring path = TempFilePath(L"write.txt");
    {
        CTextFileWrite file(path.c_str(), encoding);
        EXPECT_TRUE(file.IsOpen());
        // The CString is built with an explicit length so embedded NUL characters reach Write; a
        // plain pointer would stop at the first NUL.
        file.Write(CString(text.data(), static_cast<int>(text.size())));
    }
    std::string bytes = ReadFileBytes(path);
    ::DeleteFileW(path.c_str());
    return bytes;
}

// What the system makes of valid UTF-16 as UTF-8.
std::string SystemUtf8(const std::wstring& text)
{
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// The 900 rows cycle through characters of 2, 3 and 4 UTF-8 bytes: 300 × (7 + 8 + 9) = 7200 bytes
// of UTF-8, and 300 × (6 + 6 + 7) = 5700 units, 11400 bytes, of UTF-16, so the 1024-byte buffer
// fills many times.
std::wstring LongMixedText()
{
    std::wstring text;
    for (int i = 0; i < 900; ++i)
    {
        text += L"ab";
        text += (i % 3 == 0) ? L"\u00E9" : (i % 3 == 1) ? L"\u20AC" : L"\U0001F600";
        text += L",\r\n";
    }
    return text;
}

// The size on disk, asked without opening the file.
unsigned FileSize(const std::wstring& path)
{
    // Zeroed first, so a failed query reads as size 0; only the low 32 bits are returned, enough
    // for these files.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.nFileSizeLow;
}

// TRUE when f raises the class library's file exception.
template <class F>
bool RaisesFileException(F f)
{
    // The class library throws file exceptions by pointer and Delete frees the object; any other
    // exception passes through to the test.
    try
    {
        f();
    }
    catch (CFileException* e)
    {
        e->Delete();
        return true;
    }
    return false;
}

const int A = CTextFileBase::EncodingAnsi;
const int BE = CTextFileBase::EncodingUtf16BE;
const int LE = CTextFileBase::EncodingUtf16LE;
const int U8 = CTextFileBase::EncodingUtf8;
} // namespace

TEST(TextFileWrite, TextsToBytes)
{
    const std::string bom8 = "\xEF\xBB\xBF";
    const std::wstring longText = LongMixedText();
    // Expected UTF-16LE, built unit by unit, low byte first, after the FF FE mark.
    std::string longUtf16Le = "\xFF\xFE";
    for (wchar_t c : longText)
    {
        longUtf16Le += static_cast<char>(c & 0xFF);
        longUtf16Le += static_cast<char>(c >> 8);
    }
    // Lone or misordered surrogates are written as one three-byte form each, NUL characters are
    // kept, ANSI writes no mark, and the unknown encoding 7 writes UTF-8 without a mark; the long
    // UTF-8 case relies on the system converter, which matches because LongMixedText holds only
    // whole pairs.
    const std::vector<WriteCase> cases = {
        {"UTF-8 mark only", U8, L"", bom8},
        {"UTF-16BE mark only", BE, L"", "\xFE\xFF"},
        {"UTF-16LE mark only", LE, L"", "\xFF\xFE"},
        {"ANSI writes no mark", A, L"", ""},
        {"UTF-8 two bytes", U8, L"\u00E9", bom8 + "\xC3\xA9"},
        {"UTF-8 three bytes", U8, L"\u20AC", bom8 + "\xE2\x82\xAC"},
        {"UTF-8 pair as four bytes", U8, L"\U0001F600", bom8 + "\xF0\x9F\x98\x80"},
        {"UTF-8 lone high surrogate", U8, std::wstring(1, wchar_t(0xD83D)) + L"x", bom8 + "\xED\xA0\xBDx"},
        {"UTF-8 lone low surrogate", U8, std::wstring(1, wchar_t(0xDE00)), bom8 + "\xED\xB8\x80"},
        {"UTF-8 surrogates in the wrong order", U8, std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)},
         bom8 + "\xED\xB8\x80\xED\xA0\xBD"},
        {"UTF-8 NUL kept", U8, std::wstring(L"a\0b", 3), bom8 + Bytes("a\0b")},
        {"UTF-16BE", BE, L"A\u20AC", "\xFE\xFF" + Bytes("\0A\x20\xAC")},
        {"UTF-16LE", LE, L"A\u20AC", "\xFF\xFE" + Bytes("A\0\xAC\x20")},
        {"UTF-16LE pair", LE, L"\U0001F600", Bytes("\xFF\xFE\x3D\xD8\x00\xDE")},
        {"ANSI code page", A, L"caf\u00E9 \u20AC\r\n", "caf\xE9 \x80\r\n"},
        {"ANSI NUL kept", A, std::wstring(L"a\0b", 3), Bytes("a\0b")},
        {"unknown encoding is UTF-8 without a mark", 7, L"\u00E9", "\xC3\xA9"},
        {"UTF-8 longer than the buffer", U8, longText, bom8 + SystemUtf8(longText)},
        {"UTF-16LE longer than the buffer", LE, longText, longUtf16Le},
        {"ANSI longer than the buffer", A, std::wstring(3000, L'\u00E9'), std::string(3000, '\xE9')},
    };
    for (const WriteCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = WriteToBytes(c.encoding, c.text);
        EXPECT_EQ(HexBytes(c.bytes), HexBytes(bytes));
    }
}

// Write of a C string stops at its terminating NUL, so cd never reaches the file; a null pointer
// writes nothing and raises nothing.
TEST(TextFileWrite, WriteStopsAtTheTerminatingNul)
{
    const std::wstring path = TempFilePath(L"nul.txt");
    {
        CTextFileWrite file(path.c_str(), U8);
        file.Write(L"ab\0cd");
        file.Write(static_cast<LPCTSTR>(nullptr));
    }
    EXPECT_EQ("\xEF\xBB\xBF"
              "ab",
              ReadFileBytes(path));
    ::DeleteFileW(path.c_str());
}

// The buffer holds 1024 bytes: 1024 x fill it yet stay in memory, size 0; the next byte sends the
// full buffer to disk, size 1024, before y is buffered; Close writes the y.
TEST(TextFileWrite, BufferGoesToDiskWhenFullAndOnClose)
{
    const std::wstring path = TempFilePath(L"buffer.txt");
    CTextFileWrite file(path.c_str(), A);
    file.Write(CString(L'x', 1024));
    EXPECT_EQ(0u, FileSize(path));
    file.Write(L"y");
    EXPECT_EQ(1024u, FileSize(path));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(std::string(1024, 'x') + "y", ReadFileBytes(path));
    ::DeleteFileW(path.c_str());
}

// Opening truncates: 5000 bytes shrink to the 3 written.
TEST(TextFileWrite, ExistingFileIsTruncated)
{
    const std::wstring path = TempFilePath(L"truncate.txt");
    WriteFileBytes(path, std::string(5000, 'o'));
    {
        CTextFileWrite file(path.c_str(), A);
        file.Write(L"new");
    }
    EXPECT_EQ("new", ReadFileBytes(path));
    ::DeleteFileW(path.c_str());
}

// The open fails, yet Write still fills the buffer; only emptying a full buffer into a file that
// is not open raises. ANSI: 1024 a fit, the 1025th byte raises, then 500 c and Close raise
// nothing. UTF-16LE: 2 mark bytes plus 3000 text bytes overflow at once.
TEST(TextFileWrite, UnwritableTargetRaisesOnlyWhenTheBufferIsWritten)
{
    const std::wstring path = TempFilePath(L"no such folder\\out.csv");
    {
        CTextFileWrite file(path.c_str(), U8);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), file.GetOpenError());
        // What fits into the buffer raises nothing, not even on destruction.
        EXPECT_NO_THROW(file.Write(CString(L'a', 100)));
    }
    {
        CTextFileWrite file(path.c_str(), A);
        EXPECT_NO_THROW(file.Write(CString(L'a', 1024)));
        EXPECT_TRUE(RaisesFileException([&] { file.Write(L"b"); })); // the 1025th byte
        EXPECT_NO_THROW(file.Write(CString(L'c', 500)));
        EXPECT_NO_THROW(file.Close());
    }
    {
        CTextFileWrite file(path.c_str(), LE);
        EXPECT_TRUE(RaisesFileException([&] { file.Write(CString(L'a', 1500)); }));
        // The object then goes out of scope with a full buffer: nothing raised.
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));
}

TEST(TextFileWrite, TargetHeldByAnotherProgram)
{
    // Another program holds the target without sharing: the open fails; once
    // closed, a write that fills the buffer still raises.
    const std::wstring path = TempFilePath(L"locked.csv");
    // Share mode 0 lets no other handle open the file while hLock is held.
    HANDLE hLock = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
    {
        CTextFileWrite file(path.c_str(), A);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), file.GetOpenError());
        file.Write(CString(L'z', 10));
        EXPECT_NO_THROW(file.Close()); // a file that is not open drops its buffer
        // The writer still buffers after Close; 2000 z overflow the 1024-byte buffer, and emptying
        // it into no file raises.
        EXPECT_TRUE(RaisesFileException([&] { file.Write(CString(L'z', 2000)); }));
    }
    ::CloseHandle(hLock);
    // Nothing reached the file: the dropped buffer and the failed write leave it at the 0 bytes
    // CREATE_ALWAYS gave it.
    EXPECT_EQ(0u, ReadFileBytes(path).size());
    ::DeleteFileW(path.c_str());
}

namespace
{
// A writer on a chosen ANSI code page, as on a system set up that way.
class CodePageWriter : public CTextFileWrite
{
public:
    // The base constructor opens the file as ANSI; m_nCodePage is set afterwards, and the bytes
    // written follow it, as the cases show.
    CodePageWriter(LPCTSTR lpszFileName, UINT nCodePage) : CTextFileWrite(lpszFileName, EncodingAnsi)
    {
        m_nCodePage = nCodePage;
    }
};

// lost is the IsDefaultCharUsed value expected after the first Write.
struct AnsiCase
{
    const char* name;
    UINT codePage;
    std::wstring text;
    std::string bytes;
    bool lost;
};
} // namespace

TEST(TextFileWrite, AnsiConversionsReportLostCharacters)
{
    // A literal question mark is no loss; U+0100 written as A by best fit counts as lost; with
    // UTF-8 as the code page, a lone surrogate becomes the three bytes shown and counts as lost
    // too.
    const std::vector<AnsiCase> cases = {
        {"exact in 1252", 1252, L"caf\u00E9 \u20AC", "caf\xE9 \x80", false},
        {"question mark of its own", 1252, L"why?", "why?", false},
        {"default character in 1252", 1252, L"\u4E2D", "?", true},
        {"look-alike in 1252", 1252, L"\u0100", "A", true},
        {"UTF-8 as the ANSI code page", CP_UTF8, L"\u00E9\U0001F600", "\xC3\xA9\xF0\x9F\x98\x80", false},
        {"lone surrogate in UTF-8", CP_UTF8, std::wstring(1, wchar_t(0xD83D)), "\xEF\xBF\xBD", true},
        {"system code page", CP_ACP, L"\u00E9", "\xE9", false},
    };
    for (const AnsiCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring path = TempFilePath(L"ansi.txt");
        {
            CodePageWriter file(path.c_str(), c.codePage);
            file.Write(CString(c.text.data(), static_cast<int>(c.text.size())));
            EXPECT_EQ(c.lost, file.IsDefaultCharUsed() != FALSE);
            file.Write(L"plain"); // the flag, once set, stays
            EXPECT_EQ(c.lost, file.IsDefaultCharUsed() != FALSE);
        }
        EXPECT_EQ(HexBytes(c.bytes + "plain"), HexBytes(ReadFileBytes(path)));
        ::DeleteFileW(path.c_str());
    }
}

// A failing write on an open handle raises from Write and then from Close; after that the writer
// is closed.
TEST(TextFileWrite, FailingWriteOfAnOpenFileReachesTheCallerOnceAndNotTheDestructor)
{
    // A pipe whose reading end is gone: it opens, but every write fails.
    const std::wstring name = L"\\\\.\\pipe\\tarvix_textfile_" + std::to_wstring(::GetCurrentProcessId());
    // An inbound byte pipe with one instance; the writer opens its client end, and closing the
    // server handle makes writes to that end fail.
    HANDLE hServer =
        ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hServer);
    {
        CTextFileWrite file(name.c_str(), A);
        ASSERT_TRUE(file.IsOpen()) << file.GetOpenError();
        ::CloseHandle(hServer);
        file.Write(CString(L'a', 1000));
        // 100 more overflow the 1024 bytes; emptying the buffer into the pipe fails and raises.
        EXPECT_TRUE(RaisesFileException([&] { file.Write(CString(L'b', 100)); }));
        // The bytes that failed are not tried again: more text fits once more.
        EXPECT_NO_THROW(file.Write(CString(L'c', 100)));
        // Close tries the 100 c, fails and raises, yet leaves the file closed; the second Close
        // has nothing to do.
        EXPECT_TRUE(RaisesFileException([&] { file.Close(); }));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_NO_THROW(file.Close());
    }
    {
        hServer = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                     nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hServer);
        CTextFileWrite file(name.c_str(), U8);
        ASSERT_TRUE(file.IsOpen());
        ::CloseHandle(hServer);
        // The destructor tries to write this text to the broken pipe; the test passes only if no
        // exception leaves it.
        file.Write(L"left in the buffer when the object goes");
    }
}
