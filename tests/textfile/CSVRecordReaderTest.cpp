// Records that run over several lines: saved cells with line breaks come
// back, and a quote that never closes does not swallow the file.
#include "TestHelpers.h"
#include "TextGenerator.h"

#include "app/CSVFieldCodec.h"
#include "app/CSVRecordReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The records of the file; *pnUnclosedLine, when given, receives the
// reader's first line with a quote that never closes.
std::vector<CString> ReadRecords(const std::wstring& path, int* pnUnclosedLine = nullptr)
{
    CTextFileRead file(path.c_str());
    CCSVRecordReader reader(file, L',');
    std::vector<CString> records;
    CString record;
    while (reader.ReadRecord(record) && records.size() < 1000000)
        records.push_back(record);
    CString untouched(L"untouched");
    EXPECT_FALSE(reader.ReadRecord(untouched));
    EXPECT_EQ(CString(L"untouched"), untouched);
    if (pnUnclosedLine != nullptr)
        *pnUnclosedLine = reader.GetFirstUnclosedQuoteLine();
    return records;
}

std::vector<CString> RecordsOf(const std::string& bytes, int* pnUnclosedLine = nullptr)
{
    const std::wstring path = TempFilePath(L"records.csv");
    WriteFileBytes(path, bytes);
    std::vector<CString> records = ReadRecords(path, pnUnclosedLine);
    ::DeleteFileW(path.c_str());
    return records;
}
} // namespace

TEST(CSVRecordReader, JoinsLinesOfAQuotedFieldWithTheirOwnLineEnds)
{
    EXPECT_EQ(CStrings({L"h1,h2", L"\"a\rb\nc\r\nd\",e", L"f,\"\"\"\r\n\"", L""}),
              RecordsOf("h1,h2\r\n\"a\rb\nc\r\nd\",e\nf,\"\"\"\r\n\"\r\n"));
    EXPECT_EQ(CStrings({L"a", L"", L"\"\r\n\r\n\"", L"b"}), RecordsOf("a\r\n\r\n\"\r\n\r\n\"\r\nb"));
}

TEST(CSVRecordReader, UnclosedQuoteFallsBackToOneRecordPerLine)
{
    // The quote on the second line never closes: that line is a record by
    // itself, and so is every line after it.
    EXPECT_EQ(CStrings({L"a,b", L"\"c,d", L"e,\"\"f", L"g", L""}), RecordsOf("a,b\r\n\"c,d\r\ne,\"\"f\rg\n"));
    EXPECT_EQ(CStrings({L"x", L"\"y"}), RecordsOf("x\n\"y"));
}

TEST(CSVRecordReader, TellsTheFirstLineWhoseQuoteNeverCloses)
{
    const struct
    {
        const char* bytes;
        int nLine;
    } files[] = {
        {"a,b\r\n\"c\r\nd\",e\r\n", 0},    // closed on the next line
        {"a,\"b\r\n", 1},                  // open to the end of the file
        {"a\r\n1,\"open,3\r\nx,y\r\n", 2}, // the lines after it are read alone
        {"\"a\r\nb\",c\r\nd\r\ne,\"f", 4}, // after a record of two lines
        {"\"a\"x,\"b\n", 1},               // behind a field that is not quoted
        {"\"\"\"a\"\",\"\"\r\n", 1},       // a doubled quote closes nothing
        {"a,\"b\r\nc\r\nd\"e\r\n", 0},     // closed by a quote inside a field
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.bytes);
        int nLine = -1;
        RecordsOf(f.bytes, &nLine);
        EXPECT_EQ(f.nLine, nLine);
    }
}

TEST(CSVRecordReader, StrayQuoteAtTheTopOfALongFile)
{
    // Every line is looked at a bounded number of times, so this is quick.
    std::string bytes = "head\r\n\"stray\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "ab\"\"c\r\n";
    const std::vector<CString> records = RecordsOf(bytes);
    ASSERT_EQ(100003u, records.size());
    EXPECT_EQ(CString(L"\"stray"), records[1]);
    EXPECT_EQ(CString(L"ab\"\"c"), records[2]);
    EXPECT_EQ(CString(L"ab\"\"c"), records[100001]);
    EXPECT_EQ(CString(), records[100002]);
}

TEST(CSVRecordReader, SavedCellsComeBackInEveryEncoding)
{
    const int encodings[] = {CTextFileBase::EncodingUtf8, CTextFileBase::EncodingUtf16LE,
                             CTextFileBase::EncodingUtf16BE, CTextFileBase::EncodingAnsi};
    for (int encoding : encodings)
    {
        SCOPED_TRACE(encoding);
        TextGenerator gen(7 + static_cast<unsigned>(encoding), encoding != CTextFileBase::EncodingAnsi);
        std::vector<std::vector<CString>> rows(400);
        const std::wstring path = TempFilePath(L"saved.csv");
        {
            CTextFileWrite file(path.c_str(), encoding);
            for (auto& row : rows)
            {
                CString record;
                for (int i = 0; i < 4; ++i)
                {
                    row.push_back(gen.Next());
                    CString field = row.back();
                    QuoteCSVField(field);
                    record += (i > 0 ? L"," : L"") + field;
                }
                file.Write(record + L"\r\n");
            }
            EXPECT_FALSE(file.IsDefaultCharUsed());
        }
        const std::vector<CString> records = ReadRecords(path);
        ::DeleteFileW(path.c_str());
        ASSERT_EQ(rows.size() + 1, records.size());
        EXPECT_EQ(CString(), records.back());
        for (size_t r = 0; r < rows.size(); ++r)
        {
            std::vector<CString> cells;
            for (int i = 0; i <= records[r].GetLength();)
            {
                cells.push_back(GetNextCSVField(records[r], L',', i));
                UnquoteCSVField(cells.back());
            }
            ASSERT_EQ(rows[r], cells) << "record " << Printable(records[r]);
        }
    }
}
