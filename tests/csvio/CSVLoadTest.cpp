// Reading CSV files into the grid: records, padding, quoted line breaks,
// encodings and read errors.
#include "GridFixture.h"

#include "app/CSVGridLoad.h"
#include "app/TextFile.h"
#include "grid/VDRGridRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
// One file's bytes, the rows expected from it, and the column count the grid must reach.
struct LoadCase
{
    const char* name;
    std::string bytes;
    GridTexts rows;
    int nColumns;
};

// Lets gtest print a case by its name when a check fails.
std::ostream& operator<<(std::ostream& os, const LoadCase& c)
{
    return os << c.name;
}

class CSVLoadTable : public GridFixture, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(CSVLoadTable, GivesTheRowsOfTheFile)
{
    const LoadCase& c = GetParam();
    Load(c.bytes);
    EXPECT_EQ(c.nColumns, m_pGrid->GetColumnsInfo().GetColumnCount());
    const GridTexts rows = GetGridTexts(*m_pGrid);
    ASSERT_EQ(c.rows.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
    {
        // Every row must be padded to the column count, not just as long as its own record.
        ASSERT_EQ(static_cast<size_t>(c.nColumns), rows[r].size()) << "row " << r;
        for (size_t j = 0; j < rows[r].size(); ++j)
            EXPECT_EQ(c.rows[r][j], rows[r][j]) << "row " << r << " column " << j;
    }
}

// Rows are padded to the widest record. A final line end adds no row, but a file that is only a
// line end, or an empty line before the final one, gives an empty row.
const LoadCase kLoadCases[] = {
    {"ShortAndLongRecords", "a,b\r\nc\r\nd,e,f\r\n", {{L"a", L"b", L""}, {L"c", L"", L""}, {L"d", L"e", L"f"}}, 3},
    {"EmptyLineInTheMiddle", "a,b\r\n\r\nc,d\r\n", {{L"a", L"b"}, {L"", L""}, {L"c", L"d"}}, 2},
    {"EmptyLinesAtTheStart", "\r\n\r\na,b", {{L"", L""}, {L"", L""}, {L"a", L"b"}}, 2},
    {"EmptyLineBeforeTheFinalLineEnd", "a\n\n", {{L"a"}, {L""}}, 1},
    {"NoFinalLineEnd", "a,b\r\nc,d", {{L"a", L"b"}, {L"c", L"d"}}, 2},
    {"FinalLineEndGivesNoRow", "a,b\r\nc,d\r\n", {{L"a", L"b"}, {L"c", L"d"}}, 2},
    {"EmptyFile", "", {}, 0},
    {"MarkOnly", "\xEF\xBB\xBF", {}, 0},
    {"OnlyALineEnd", "\r\n", {{L""}}, 1},
    {"LeadingEmptyFields", ",,a\r\n", {{L"", L"", L"a"}}, 3},
    {"QuotedComma", "\"a,b\",c\r\n", {{L"a,b", L"c"}}, 2},
    {"QuotedFieldThenDelimiterAtTheEnd", "\"a\",\r\nb,\"c,d\",\r\n", {{L"a", L"", L""}, {L"b", L"c,d", L""}}, 3},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",x\r\n", {{L"say \"hi\"", L"x"}}, 2},
    {"QuotedLineBreakLF", "\"one\ntwo\",x\nnext,y\n", {{L"one\ntwo", L"x"}, {L"next", L"y"}}, 2},
    {"QuotedLineBreakCRLF", "\"one\r\ntwo\",x\r\nnext,y\r\n", {{L"one\r\ntwo", L"x"}, {L"next", L"y"}}, 2},
    {"QuotedEmptyLines", "\"a\r\n\r\nb\"\r\nc\r\n", {{L"a\r\n\r\nb"}, {L"c"}}, 1},
    {"UnclosedQuoteNearTheEnd", "a,b\r\n\"c,d\r\ne,f\r\n", {{L"a", L"b"}, {L"\"c,d", L""}, {L"e", L"f"}}, 2},
    {"LaterRecordWidensEarlierRows",
     "a\r\nb\r\nc,d,e,f",
     {{L"a", L"", L"", L""}, {L"b", L"", L"", L""}, {L"c", L"d", L"e", L"f"}},
     4},
    {"Utf8Text", "\xEF\xBB\xBF\xC3\xA9,\xE2\x82\xAC,\xF0\x9F\x98\x80\r\n", {{L"\u00E9", L"\u20AC", L"\U0001F600"}}, 3},
    {"Utf16LE",
     Bytes("\xFF\xFE"
           "a\0,\0b\0\r\0\n\0"),
     {{L"a", L"b"}},
     2},
    {"Utf16BE",
     Bytes("\xFE\xFF"
           "\0a\0,\0b"),
     {{L"a", L"b"}},
     2},
};

// Each case is named by its name field, so the test names show which file failed.
INSTANTIATE_TEST_SUITE_P(Files, CSVLoadTable, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

using CSVLoadTest = GridFixture;

TEST_F(CSVLoadTest, NamesTheColumnsByNumberAndKeepsTheEncoding)
{
    // Three fields in UTF-16 LE with no final line end.
    Load(Bytes("\xFF\xFE"
               "a\0,\0b\0,\0c\0"));
    EXPECT_EQ((std::vector<CString>{L"Column 1", L"Column 2", L"Column 3"}), GetColumnNames(*m_pGrid));
    EXPECT_EQ(CTextFileBase::EncodingUtf16LE, m_nEncoding);
    // Each new column starts 100 wide.
    EXPECT_EQ(100, m_pGrid->GetColumnsInfo().GetColumnWidth(0));

    // A second load replaces the columns, their names and the encoding.
    Load("x\r\n");
    EXPECT_EQ((std::vector<CString>{L"Column 1"}), GetColumnNames(*m_pGrid));
    EXPECT_EQ(CTextFileBase::EncodingAnsi, m_nEncoding);
    EXPECT_EQ(1, m_pGrid->GetRowCount());
}

TEST_F(CSVLoadTest, ReadsPastTheReadBufferAndKeepsLongFields)
{
    std::string bytes;
    // A 5000-character field, then a quoted one of 3000 y, a line break and 3000 z, outgrow the
    // read buffer. 2000 short records follow, so there are 2001 rows, the last numbered 1999.
    bytes += std::string(5000, 'x') + ",\"" + std::string(3000, 'y') + "\r\n" + std::string(3000, 'z') + "\"\r\n";
    for (int i = 0; i < 2000; ++i)
        bytes += std::to_string(i) + ",row\r\n";
    Load(bytes);
    const GridTexts rows = GetGridTexts(*m_pGrid);
    ASSERT_EQ(2001u, rows.size());
    EXPECT_EQ(CString(L'x', 5000), rows[0][0]);
    EXPECT_EQ(CString(L'y', 3000) + L"\r\n" + CString(L'z', 3000), rows[0][1]);
    EXPECT_EQ(CString(L"1999"), rows[2000][0]);
}

TEST_F(CSVLoadTest, KeepsEveryCharacterOfEachFieldByItsLength)
{
    // Quoted fields are unquoted one after another into a text that grows
    // while the record is read: each cell still gets exactly its own field,
    // NULs included, short or long, and an empty field gets no string.
    const std::wstring longest(300, L'r');
    // Fields of 61, 62 and 300 characters grow the text being unquoted. The fourth holds a NUL and
    // a doubled quote, and the fifth is empty.
    const std::string quoted = "\"" + std::string(61, 'p') + "\",\"" + std::string(62, 'q') + "\",\"" +
                               std::string(longest.size(), 'r') + "\",\"n" + std::string(1, '\0') + "\"\"l\",\"\"\r\n";
    Load(Bytes("\xEF\xBB\xBF") + quoted + Bytes("u\0v,,w\r\n"));
    ASSERT_EQ(2, m_pGrid->GetRowCount());
    const std::vector<std::vector<std::wstring>> expected = {
        {std::wstring(61, L'p'), std::wstring(62, L'q'), longest, std::wstring(L"n\0\"l", 4), L""},
        {std::wstring(L"u\0v", 3), L"", L"w", L"", L""},
    };
    for (int r = 0; r < 2; ++r)
    {
        CVDRGridRow* pRow = m_pGrid->GetRow(r);
        ASSERT_NE(nullptr, pRow);
        ASSERT_EQ(5, pRow->GetItemCount());
        for (int j = 0; j < 5; ++j)
        {
            const std::wstring_view text = pRow->GetItem(j)->GetTextValue();
            EXPECT_EQ(expected[static_cast<size_t>(r)][static_cast<size_t>(j)], text) << "row " << r << " column " << j;
            // An empty field holds no string, so its view's data pointer is null.
            if (text.empty())
                EXPECT_EQ(nullptr, text.data()) << "row " << r << " column " << j;
        }
    }
}

TEST_F(CSVLoadTest, AFileThatCannotBeReadIsReportedAndLeavesAnEmptyGrid)
{
    Load("a,b\r\n");
    const std::wstring path = m_folder.Path(L"locked.csv");
    WriteFileBytes(path, "c,d\r\n");
    // Share mode 0 keeps every other open out, so the load must fail with a sharing violation.
    HANDLE hLock = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
    EXPECT_FALSE(LoadFile(path));
    ::CloseHandle(hLock);
    EXPECT_EQ(CString(L"File sharing violation"), m_strError);
    // The failed load also clears the grid read before, its columns and names included.
    EXPECT_EQ(0, m_pGrid->GetRowCount());
    EXPECT_EQ(0, m_pGrid->GetColumnsInfo().GetColumnCount());
    EXPECT_EQ(0, m_arrNames.GetSize());

    // A missing file fails as well, with some message.
    EXPECT_FALSE(LoadFile(m_folder.Path(L"missing.csv")));
    EXPECT_FALSE(m_strError.IsEmpty());
}
} // namespace
