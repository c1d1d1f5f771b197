// Reading text files: byte fixtures to the encoding found and the lines read.
// Each expected line carries the line end it had in the file ("a\r\n"), so
// the table shows both what ReadLine returns and what GetLineEnd reports.
#include "TestHelpers.h"

#include "app/TextFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One fixture: the bytes put on disk, the encoding GetEncoding must report once all lines are
// read, and each line as ReadAll returns it, with its line end appended.
struct ReadCase
{
    const char* name;
    std::string bytes;
    int encoding;
    std::vector<std::wstring> lines;
};

// Every line with its line end, then checks that the end stays the end.
std::vector<std::wstring> ReadAll(const std::wstring& path, int* pEncoding = nullptr)
{
    CTextFileRead file(path.c_str());
    std::vector<std::wstring> lines;
    CString line;
    while (file.ReadLine(line))
    {
        std::wstring text(line.GetString(), static_cast<size_t>(line.GetLength()));
        // An empty last entry thus means the file ended right after a line end: "a\n" reads as
        // "a\n" and then "", while "a\nb" gives no empty entry.
        lines.push_back(text + CTextFileRead::GetLineEndText(file.GetLineEnd()));
        // The cap stops a reader that never reports the end, so the test fails instead of growing
        // the vector without bound.
        if (lines.size() > 100000)
            break;
    }
    CString untouched(L"untouched");
    // Three calls rather than one: each call after the end, not only the first, must return FALSE
    // and leave its argument untouched.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(file.ReadLine(untouched));
        EXPECT_EQ(CString(L"untouched"), untouched);
    }
    // Without a mark the lines decide, so the encoding is known at the end.
    if (pEncoding != nullptr)
        *pEncoding = file.GetEncoding();
    return lines;
}

std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

std::wstring WRepeat(wchar_t c, size_t n)
{
    return std::wstring(n, c);
}

// Spreads each 16-bit unit low byte first: L'x' (0x0078) becomes 78 00 and CR becomes 0D 00; the
// long UTF-16 refill fixture is built this way.
std::string Utf16LeUnits(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Short aliases for the encodings in the table; U8NM is what the reader reports for UTF-8
// recognised without a mark.
const int A = CTextFileBase::EncodingAnsi;
const int BE = CTextFileBase::EncodingUtf16BE;
const int LE = CTextFileBase::EncodingUtf16LE;
const int U8 = CTextFileBase::EncodingUtf8;
const int U8NM = CTextFileBase::EncodingUtf8NoMark;

// An empty file still yields one empty line, bytes that only begin a mark (EF BB, a lone FF) are
// read as ANSI characters, and a guess of UTF-8 needs at least one sequence longer than a byte, so
// pure ASCII stays ANSI.
std::vector<ReadCase> ReadCases()
{
    // The refill cases count these three bytes: 3 + 1020 x put the CR at byte 1023, last in the
    // first 1024-byte read, and the LF first in the next; 1023 x then CR LF split the same way
    // without a mark; 3 + 1020 x then E2 82 AC start the sequence at byte 1023; 1030 z leave a
    // second read of 6 bytes.
    const std::string bom8 = "\xEF\xBB\xBF";
    // Decoding rules fixed below: a lead byte cut short by CR, LF, comma or quote becomes one
    // U+FFFD and the byte that cut it is kept; each overlong form becomes one U+FFFD; two
    // three-byte surrogates join into one pair; an odd last UTF-16 byte is dropped.
    return {
        // Byte-order marks, and files too short to hold one.
        {"empty file", "", A, {L""}},
        {"UTF-8 mark only", bom8, U8, {L""}},
        {"UTF-16LE mark only", "\xFF\xFE", LE, {L""}},
        {"UTF-16BE mark only", "\xFE\xFF", BE, {L""}},
        {"EF BB then another byte",
         "\xEF\xBB"
         "A",
         A,
         {L"\u00EF\u00BBA"}},
        {"EF BB alone", "\xEF\xBB", A, {L"\u00EF\u00BB"}},
        {"EF alone", "\xEF", A, {L"\u00EF"}},
        {"lone FF", "\xFF", A, {L"\u00FF"}},
        {"FF then not FE",
         "\xFF"
         "A",
         A,
         {L"\u00FFA"}},
        {"lone FE", "\xFE", A, {L"\u00FE"}},
        {"FE then not FF", "\xFE\xFE", A, {L"\u00FE\u00FE"}},
        {"one plain byte", "x", A, {L"x"}},
        {"ANSI code page", "caf\xE9 \x80", A, {L"caf\u00E9 \u20AC"}},

        // Without a mark: UTF-8 when every byte is, and one sequence is
        // longer than a byte; ANSI otherwise.
        {"UTF-8 without a mark", "Z\xC3\xBCrich", U8NM, {L"Z\u00FCrich"}},
        {"UTF-8 without a mark after ASCII lines",
         "a\r\nvoil\xC3\xA0,x\r\n",
         U8NM,
         {L"a\r\n", L"voil\u00E0,x\r\n", L""}},
        {"four bytes without a mark", "\xF0\x9F\x98\x80", U8NM, {L"\U0001F600"}},
        {"UTF-8 without a mark split by the refill",
         Repeat('x', 1023) + "\xC3\xBC",
         U8NM,
         {WRepeat(L'x', 1023) + L"\u00FC"}},
        {"not UTF-8 after ASCII lines", "a\n\xE9", A, {L"a\n", L"\u00E9"}},
        {"overlong form without a mark", "\xC0\xAC", A, {L"\u00C0\u00AC"}},
        {"three-byte surrogate without a mark", "\xED\xA0\xBD", A, {L"\u00ED\u00A0\u00BD"}},
        {"sequence cut by the end without a mark", "a\xC3", A, {L"a\u00C3"}},

        // Line ends.
        {"CR LF", "a\r\nb", A, {L"a\r\n", L"b"}},
        {"CR", "a\rb", A, {L"a\r", L"b"}},
        {"LF", "a\nb", A, {L"a\n", L"b"}},
        {"CR CR", "a\r\rb", A, {L"a\r", L"\r", L"b"}},
        {"LF CR", "a\n\rb", A, {L"a\n", L"\r", L"b"}},
        {"CR LF CR LF", "a\r\n\r\nb", A, {L"a\r\n", L"\r\n", L"b"}},
        {"trailing CR LF", "a\r\n", A, {L"a\r\n", L""}},
        {"trailing CR", "a\r", A, {L"a\r", L""}},
        {"trailing LF", "a\n", A, {L"a\n", L""}},
        {"no trailing line end", "a\nb", A, {L"a\n", L"b"}},
        {"UTF-8 line ends", bom8 + "a\r\nb\rc\nd\n", U8, {L"a\r\n", L"b\r", L"c\n", L"d\n", L""}},
        {"UTF-16LE line ends",
         "\xFF\xFE" + Bytes("a\0\r\0\n\0b\0\r\0\r\0c\0\n\0"),
         LE,
         {L"a\r\n", L"b\r", L"\r", L"c\n", L""}},
        {"UTF-16BE line ends", "\xFE\xFF" + Bytes("\0a\0\r\0\n\0b\0\r\0c"), BE, {L"a\r\n", L"b\r", L"c"}},

        // UTF-8 decoding.
        {"two and three bytes", bom8 + "\xC3\xA9\xE2\x82\xAC", U8, {L"\u00E9\u20AC"}},
        {"four bytes give a pair", bom8 + "\xF0\x9F\x98\x80!", U8, {L"\U0001F600!"}},
        {"three-byte surrogates of older files", bom8 + "\xED\xA0\xBD\xED\xB8\x80", U8, {L"\U0001F600"}},
        {"lone three-byte surrogate", bom8 + "\xED\xA0\xBD", U8, {std::wstring(1, wchar_t(0xD83D))}},
        {"stray continuation byte",
         bom8 + "a\x80"
                "b",
         U8,
         {L"a\uFFFDb"}},
        {"lead byte before LF", bom8 + "\xC3\nA", U8, {L"\uFFFD\n", L"A"}},
        {"lead byte before CR LF", bom8 + "\xE2\x82\r\nA", U8, {L"\uFFFD\r\n", L"A"}},
        {"lead byte before comma", bom8 + "\xF0\x9F,x", U8, {L"\uFFFD,x"}},
        {"lead byte before quote", bom8 + "\xE2\"", U8, {L"\uFFFD\""}},
        {"lead byte before lead byte", bom8 + "\xC3\xC3\xA9", U8, {L"\uFFFD\u00E9"}},
        {"overlong LF",
         bom8 + "a\xC0\x8A"
                "b",
         U8,
         {L"a\uFFFDb"}},
        {"overlong CR", bom8 + "\xC0\x8D", U8, {L"\uFFFD"}},
        {"overlong comma", bom8 + "\xC0\xAC", U8, {L"\uFFFD"}},
        {"overlong quote", bom8 + "\xC0\xA2", U8, {L"\uFFFD"}},
        {"overlong NUL", bom8 + "\xC0\x80", U8, {L"\uFFFD"}},
        {"three-byte overlong LF", bom8 + "\xE0\x80\x8A", U8, {L"\uFFFD"}},
        {"four-byte overlong comma", bom8 + "\xF0\x80\x80\xAC", U8, {L"\uFFFD"}},
        {"past U+10FFFF", bom8 + "\xF4\x90\x80\x80", U8, {L"\uFFFD"}},
        {"five-byte lead",
         bom8 + "\xF8"
                "A",
         U8,
         {L"\uFFFDA"}},
        {"sequence cut by the end", bom8 + "a\xE2\x82", U8, {L"a\uFFFD"}},

        // UTF-16 units.
        {"UTF-16LE", "\xFF\xFE" + Bytes("A\0\xE9\0\xAC\x20"), LE, {L"A\u00E9\u20AC"}},
        {"UTF-16BE", "\xFE\xFF" + Bytes("\0A\0\xE9\x20\xAC"), BE, {L"A\u00E9\u20AC"}},
        {"UTF-16 pair", "\xFF\xFE" + Bytes("\x3D\xD8\x00\xDE"), LE, {L"\U0001F600"}},
        {"odd last byte of UTF-16LE", "\xFF\xFE" + Bytes("A\0B"), LE, {L"A"}},
        {"odd last byte of UTF-16BE", "\xFE\xFF" + Bytes("\0A\0"), BE, {L"A"}},
        {"odd byte after a line end", "\xFF\xFE" + Bytes("A\0\n\0B"), LE, {L"A\n", L""}},

        // NUL characters stay in the line.
        {"NUL in ANSI", Bytes("ab\0cd\r\ne"), A, {std::wstring(L"ab\0cd\r\n", 7), L"e"}},
        {"NUL in UTF-8", bom8 + Bytes("a\0b"), U8, {std::wstring(L"a\0b", 3)}},
        {"NUL in UTF-16", "\xFF\xFE" + Bytes("a\0\0\0b\0"), LE, {std::wstring(L"a\0b", 3)}},

        // The 1024-byte refill.
        {"CR LF split by the refill", Repeat('x', 1023) + "\r\ny", A, {WRepeat(L'x', 1023) + L"\r\n", L"y"}},
        {"UTF-8 CR LF split by the refill",
         bom8 + Repeat('x', 1020) + "\r\ny",
         U8,
         {WRepeat(L'x', 1020) + L"\r\n", L"y"}},
        {"UTF-8 CR last in the file", bom8 + Repeat('x', 1020) + "\r", U8, {WRepeat(L'x', 1020) + L"\r", L""}},
        {"UTF-8 sequence split by the refill",
         bom8 + Repeat('x', 1020) +
             "\xE2\x82\xAC"
             "y",
         U8,
         {WRepeat(L'x', 1020) + L"\u20ACy"}},
        // The mark, 510 units and the CR fill the first 1024 bytes.
        {"UTF-16 CR LF split by the refill",
         "\xFF\xFE" + Utf16LeUnits(WRepeat(L'x', 510) + L"\r\ny"),
         LE,
         {WRepeat(L'x', 510) + L"\r\n", L"y"}},
        {"line of 5000 characters",
         Repeat('q', 5000) + "\n" + Repeat('r', 3000),
         A,
         {WRepeat(L'q', 5000) + L"\n", WRepeat(L'r', 3000)}},
        {"short second read", Repeat('z', 1030), A, {WRepeat(L'z', 1030)}},
    };
}

} // namespace

// Every case reuses one scratch path; each is written, read to the end by ReadAll and compared on
// both encoding and lines, with SCOPED_TRACE naming the case on failure.
TEST(TextFileRead, ByteFixtures)
{
    for (const ReadCase& c : ReadCases())
    {
        SCOPED_TRACE(c.name);
        const std::wstring path = TempFilePath(L"read.txt");
        WriteFileBytes(path, c.bytes);
        int encoding = -1;
        const std::vector<std::wstring> lines = ReadAll(path, &encoding);
        EXPECT_EQ(c.encoding, encoding);
        EXPECT_EQ(c.lines, lines);
        ::DeleteFileW(path.c_str());
    }
}

TEST(TextFileRead, FileThatCannotBeOpenedReportsTheEndAtOnce)
{
    // TempFilePath does not create the missing subfolder, so the open fails: the reader then
    // reports ANSI and the end on the first read, leaving the line untouched.
    const std::wstring path = TempFilePath(L"missing\\nothing.txt");
    CTextFileRead file(path.c_str());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(CTextFileBase::EncodingAnsi, file.GetEncoding());
    CString line(L"kept");
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(CString(L"kept"), line);
}

// The reader's share mode admits other readers but not writers; once closed, it reads as a reader
// that never opened would.
TEST(TextFileRead, OthersMayReadButNotWriteUntilClosed)
{
    const std::wstring path = TempFilePath(L"shared.txt");
    WriteFileBytes(path, "a,b\r\n");
    CTextFileRead file(path.c_str());
    ASSERT_TRUE(file.IsOpen());
    HANDLE hRead = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, hRead);
    ::CloseHandle(hRead);
    // This open fails because the reader's handle does not share write access; asking
    // FILE_SHARE_WRITE here cannot change that.
    HANDLE hWrite = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hWrite);
    if (hWrite != INVALID_HANDLE_VALUE)
        ::CloseHandle(hWrite);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    CString line(L"kept");
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(CString(L"kept"), line);
    ::DeleteFileW(path.c_str());
}

// Trace: C3 A9 gives U+00E9, so the file is taken as UTF-8 without a mark; the 3000 x put the
// final E9 at offset 3004, past the first two 1024-byte reads; E9 there is not valid UTF-8, so the
// third ReadLine fails and asks for a restart.
TEST(TextFileRead, AFileThatStopsBeingUtf8IsReadAgainAsAnsi)
{
    const std::wstring path = TempFilePath(L"restart.txt");
    WriteFileBytes(path, "\xC3\xA9\n" + Repeat('x', 3000) + "\n\xE9");
    CTextFileRead file(path.c_str());
    CString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(CString(L"\u00E9"), line);
    EXPECT_EQ(U8NM, file.GetEncoding());
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_FALSE(file.IsRestartNeeded());
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_TRUE(file.IsRestartNeeded());

    // RestartAsAnsi reads from the start again: the first two bytes now give two characters,
    // U+00C3 and U+00A9, and the encoding stays ANSI to the end.
    file.RestartAsAnsi();
    EXPECT_FALSE(file.IsRestartNeeded());
    EXPECT_EQ(A, file.GetEncoding());
    std::vector<CString> lines;
    while (file.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ((std::vector<CString>{L"\u00C3\u00A9", CString(WRepeat(L'x', 3000).c_str()), L"\u00E9"}), lines);
    EXPECT_EQ(A, file.GetEncoding());
    file.Close();
    ::DeleteFileW(path.c_str());
}

// GetReplacedByteCount counts the file bytes that decoding dropped or replaced, not the U+FFFD
// characters it produced.
TEST(TextFileRead, CountsTheBytesThatASaveCannotGiveBack)
{
    const std::string bom8 = "\xEF\xBB\xBF";
    // Worked counts: E2 82 before CR LF gives one U+FFFD but counts 2; F8 and the C3 cut by the
    // end count 1 each, 2 in all; the odd byte after UTF-16LE A counts 1; valid UTF-8, ANSI and
    // unmarked UTF-8 count 0.
    const std::vector<std::pair<std::string, size_t>> cases = {
        {bom8 + "a\x80"
                "b",
         1},
        {bom8 + "\xE2\x82\r\nA", 2},
        {bom8 + "\xC0\x8A", 2},
        {bom8 + "\xF0\x80\x80\xAC", 4},
        {bom8 + "\xF4\x90\x80\x80", 4},
        {bom8 + "\xF8"
                "A\xC3",
         2},
        {bom8 + "\xF0\x9F\x98\x80\xC3\xA9", 0},
        {"\xFF\xFE" + Bytes("A\0B"), 1},
        {"\xFE\xFF" + Bytes("\0A"), 0},
        {"caf\xE9", 0},
        {"caf\xC3\xA9", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(HexBytes(c.first));
        const std::wstring path = TempFilePath(L"replaced.txt");
        WriteFileBytes(path, c.first);
        {
            CTextFileRead file(path.c_str());
            CString line;
            while (file.ReadLine(line))
            {
            }
            // Checked after the last ReadLine, once every byte has been decoded.
            EXPECT_EQ(c.second, file.GetReplacedByteCount());
        }
        ::DeleteFileW(path.c_str());
    }
}
