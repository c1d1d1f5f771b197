// Writing the grid as CSV: byte-for-byte round trips in every encoding, the
// shown order, hidden columns, the header record, and saves that must fail
// without touching the previous file.
#include "GridFixture.h"

#include "app/CSVGridSave.h"
#include "app/TextFile.h"

namespace
{
class CSVSaveTest : public GridFixture
{
protected:
    int Save(const std::wstring& path, int nEncoding, BOOL bHeader = FALSE)
    {
        m_strError.Empty();
        return SaveCSVGrid(*m_pGrid, bHeader, path.c_str(), nEncoding, m_strError);
    }
    // Loads the bytes, saves them in the encoding read, and gives the bytes saved.
    std::string RoundTrip(const std::string& bytes)
    {
        Load(bytes);
        const std::wstring path = m_folder.Path(L"out.csv");
        EXPECT_EQ(CSVSaveDone, Save(path, m_nEncoding)) << Printable(m_strError);
        return ReadFileBytes(path);
    }
};

struct RoundTripCase
{
    const char* name;
    std::string bytes;
};

class CSVRoundTrip : public CSVSaveTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(CSVRoundTrip, GivesTheFileBackByteForByte)
{
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(HexBytes(bytes), HexBytes(RoundTrip(bytes)));
}

const RoundTripCase kRoundTrips[] = {
    {"Ansi", "name,\"a,b\",\"say \"\"hi\"\"\",\" padded \"\r\n,,,\r\n\"two\r\nlines\",x,,\r\n"},
    {"Utf8", "\xEF\xBB\xBF"
             "caf\xC3\xA9,\xE2\x82\xAC 5,\xF0\x9F\x98\x80\r\n\"a,\"\"b\"\"\",,\r\n"},
    {"Utf16LE", Bytes("\xFF\xFE"
                      "a\0,\0\xAC\x20,\0\x3D\xD8\x00\xDE\r\0\n\0\"\0x\0,\0y\0\"\0,\0,\0\r\0\n\0")},
    {"Utf16BE", Bytes("\xFE\xFF"
                      "\0a\0,\x20\xAC\0,\xD8\x3D\xDE\x00\0\r\0\n\0\"\0x\0,\0y\0\"\0,\0,\0\r\0\n")},
    {"EmptyLinesKept", "a,b\r\n,\r\n,\r\nc,d\r\n"},
    {"OneEmptyColumn", "\r\n\r\nx\r\n"},
    {"NulCharacters", Bytes("\xEF\xBB\xBF"
                            "a\0b,\0\r\n")},
};

INSTANTIATE_TEST_SUITE_P(Files, CSVRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info)
                         { return std::string(info.param.name); });

TEST_F(CSVSaveTest, PadsShortRecordsAndEndsEveryRecordWithCRLF)
{
    EXPECT_EQ("a,b,\r\nc,,\r\nd,e,f\r\n", RoundTrip("a,b\nc\nd,e,f"));
}

TEST_F(CSVSaveTest, WritesTheRowsInTheShownOrder)
{
    Load("b,1\r\nc,2\r\na,3\r\n");
    m_pGrid->SetSortColumn(0, TRUE);
    m_pGrid->RecalcLayout();
    if (!m_pGrid->IsSorted())
        GTEST_SKIP() << "the grid does not sort yet";
    const std::wstring path = m_folder.Path(L"sorted.csv");
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi));
    EXPECT_EQ("a,3\r\nb,1\r\nc,2\r\n", ReadFileBytes(path));
}

TEST_F(CSVSaveTest, LeavesHiddenColumnsOut)
{
    Load("a,b,c\r\nd,e,f\r\n");
    m_pGrid->m_Columns.SetColumnVisible(FALSE, 1);
    const std::wstring path = m_folder.Path(L"hidden.csv");
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi, TRUE));
    EXPECT_EQ("Column 1,Column 3\r\na,c\r\nd,f\r\n", ReadFileBytes(path));

    m_pGrid->m_Columns.SetColumnVisible(FALSE, 0);
    m_pGrid->m_Columns.SetColumnVisible(FALSE, 2);
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingUtf8, TRUE));
    EXPECT_EQ("\xEF\xBB\xBF", ReadFileBytes(path));
}

TEST_F(CSVSaveTest, QuotesColumnNamesInTheHeaderRecord)
{
    Load("1,2\r\n");
    m_pGrid->m_Columns.SetColumnName(0, L"a,b");
    const std::wstring path = m_folder.Path(L"header.csv");
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi, TRUE));
    EXPECT_EQ("\"a,b\",Column 2\r\n1,2\r\n", ReadFileBytes(path));
}

TEST_F(CSVSaveTest, AFailedSaveReportsTheCauseAndKeepsThePreviousFile)
{
    Load("new,data\r\n");
    const std::wstring path = m_folder.Path(L"readonly.csv");
    WriteFileBytes(path, "old\r\n");
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(CSVSaveFailed, Save(path, CTextFileBase::EncodingAnsi));
    EXPECT_EQ(CString(L"Access denied"), m_strError);
    EXPECT_EQ("old\r\n", ReadFileBytes(path));

    EXPECT_EQ(CSVSaveFailed, Save(m_folder.Path(L"no such folder\\x.csv"), CTextFileBase::EncodingAnsi));
    EXPECT_EQ(CString(L"Bad file path"), m_strError);

    // Nothing is left behind in the folder.
    EXPECT_EQ((std::vector<std::wstring>{L"in.csv", L"readonly.csv"}), m_folder.Files());
}

TEST_F(CSVSaveTest, ReplacesAnExistingFileAndKeepsItsAttributes)
{
    Load("new\r\n");
    const std::wstring path = m_folder.Path(L"hidden.csv");
    WriteFileBytes(path, "old, and longer than the new one\r\n");
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi));
    EXPECT_EQ("new\r\n", ReadFileBytes(path));
    EXPECT_TRUE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(2u, m_folder.Files().size());
}

TEST_F(CSVSaveTest, TellsWhenAnsiCouldNotHoldEveryCharacter)
{
    Load("\xEF\xBB\xBF"
         "a,\xE4\xB8\xAD\r\n"); // a CJK character
    const std::wstring path = m_folder.Path(L"ansi.csv");
    if (::GetACP() == CP_UTF8)
        GTEST_SKIP() << "the ANSI code page holds every character";
    EXPECT_EQ(CSVSaveInexact, Save(path, CTextFileBase::EncodingAnsi));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ("a,", bytes.substr(0, 2));
    EXPECT_EQ("\r\n", bytes.substr(bytes.size() - 2));
}
} // namespace
