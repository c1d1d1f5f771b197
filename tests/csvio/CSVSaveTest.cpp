// Writing the grid as CSV: byte-for-byte round trips in every encoding, the
// shown order, hidden columns, the header record, saves that must fail
// without touching the previous file or leaving one behind, hard links, and
// a save killed half-way.
#include "GridFixture.h"
#include "ObjectValue.h"

#include "app/CSVGridSave.h"
#include "app/TextFile.h"
#include "grid/VDRGridRow.h"

namespace
{
// How many names the file has.
DWORD GetLinkCount(const std::wstring& path)
{
    BY_HANDLE_FILE_INFORMATION info = {};
    HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE)
    {
        ::GetFileInformationByHandle(h, &info);
        ::CloseHandle(h);
    }
    return info.nNumberOfLinks;
}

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
    // Appends a row whose last cell holds the object.
    void AddObjectRow(CObjectValue& object)
    {
        const int nColumns = m_pGrid->GetColumnsInfo().GetColumnCount();
        CVDRGridRow* pRow = m_pGrid->CreateRow(nColumns);
        pRow->GetItem(nColumns - 1)->SetValue(object.AsValue(), FALSE);
        m_pGrid->AddRow(pRow, FALSE);
        m_pGrid->RecalcLayout();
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
    // The widest records end in a quoted field and a delimiter: the empty
    // field after it is a column of its own.
    {"EmptyFieldAfterAQuotedOne", "\"a,b\",\r\n\"c\"\"d\",\r\n"},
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
    ASSERT_TRUE(m_pGrid->IsSorted());
    const std::wstring path = m_folder.Path(L"sorted.csv");
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi));
    EXPECT_EQ("a,3\r\nb,1\r\nc,2\r\n", ReadFileBytes(path));
}

TEST_F(CSVSaveTest, LeavesHiddenColumnsOut)
{
    Load("a,b,c\r\nd,e,f\r\n");
    m_pGrid->GetColumnsInfo().SetColumnVisible(FALSE, 1);
    const std::wstring path = m_folder.Path(L"hidden.csv");
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi, TRUE));
    EXPECT_EQ("Column 1,Column 3\r\na,c\r\nd,f\r\n", ReadFileBytes(path));

    m_pGrid->GetColumnsInfo().SetColumnVisible(FALSE, 0);
    m_pGrid->GetColumnsInfo().SetColumnVisible(FALSE, 2);
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingUtf8, TRUE));
    EXPECT_EQ("\xEF\xBB\xBF", ReadFileBytes(path));
}

TEST_F(CSVSaveTest, QuotesColumnNamesInTheHeaderRecord)
{
    Load("1,2\r\n");
    m_pGrid->GetColumnsInfo().SetColumnName(0, L"a,b");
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

TEST_F(CSVSaveTest, AFailedSaveLeavesNoFileBehind)
{
    Load("new,data\r\n");
    const std::wstring path = m_folder.Path(L"data.csv");
    WriteFileBytes(path, "old\r\n");

    // Another program has the file open when the written copy is to go into it.
    HANDLE hOther = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hOther);
    EXPECT_EQ(CSVSaveFailed, Save(path, CTextFileBase::EncodingAnsi));
    ::CloseHandle(hOther);
    EXPECT_EQ(CString(L"File sharing violation"), m_strError);
    EXPECT_EQ("old\r\n", ReadFileBytes(path));
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv", L"in.csv"}), m_folder.Files());

    // A value without a text form ends the writing of the copy half-way,
    // over an existing file and as a new one. (The object outlives the
    // grid, which releases it.)
    static CObjectValue failing;
    AddObjectRow(failing);
    EXPECT_EQ(CSVSaveFailed, Save(path, CTextFileBase::EncodingUtf8));
    EXPECT_EQ("old\r\n", ReadFileBytes(path));
    EXPECT_EQ(CSVSaveFailed, Save(m_folder.Path(L"new.csv"), CTextFileBase::EncodingUtf8));
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv", L"in.csv"}), m_folder.Files());
}

TEST_F(CSVSaveTest, WritesIntoTheFileSoThatItsOtherHardLinkSeesTheNewContent)
{
    Load("new,data\r\n");
    const std::wstring path = m_folder.Path(L"data.csv");
    const std::wstring other = m_folder.Path(L"other name.csv");
    WriteFileBytes(path, "old content, longer than the new one\r\n");
    ASSERT_TRUE(::CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi)) << Printable(m_strError);
    EXPECT_EQ("new,data\r\n", ReadFileBytes(other));
    EXPECT_EQ(2u, GetLinkCount(path));
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv", L"in.csv", L"other name.csv"}), m_folder.Files());
}

// The killed save: the child process saves these records, then a cell whose
// text it waits for forever, into the file the parent names.
const wchar_t kKilledSaveTarget[] = L"TARVIX_KILLED_SAVE_TARGET";
const wchar_t kKilledSaveEvent[] = L"TARVIX_KILLED_SAVE_EVENT";

std::string KilledSaveRecords()
{
    std::string records;
    for (int i = 0; i < 2000; ++i)
        records += "record " + std::to_string(i) + ",more than a buffer of text in all\r\n";
    return records;
}

// Runs only as the child of the test below.
TEST_F(CSVSaveTest, DISABLED_KilledSaveChild)
{
    wchar_t szTarget[MAX_PATH] = {};
    wchar_t szEvent[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(kKilledSaveTarget, szTarget, MAX_PATH) == 0 ||
        ::GetEnvironmentVariableW(kKilledSaveEvent, szEvent, MAX_PATH) == 0)
        GTEST_SKIP() << "runs as the child of ASaveKilledHalfWayLeavesTheOldFileAndACopyNamedAfterIt";
    HANDLE hSignal = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, szEvent);
    ASSERT_NE(nullptr, hSignal);
    Load(KilledSaveRecords());
    static CObjectValue holding(hSignal);
    AddObjectRow(holding);
    Save(szTarget, CTextFileBase::EncodingAnsi);
    ADD_FAILURE() << "the save was not held";
}

TEST_F(CSVSaveTest, ASaveKilledHalfWayLeavesTheOldFileAndACopyNamedAfterIt)
{
    const std::wstring path = m_folder.Path(L"data.csv");
    WriteFileBytes(path, "old,data\r\n");
    const std::wstring event = L"TarvixKilledSave" + std::to_wstring(::GetCurrentProcessId());
    HANDLE hSignal = ::CreateEventW(nullptr, TRUE, FALSE, event.c_str());
    ASSERT_NE(nullptr, hSignal);

    wchar_t szProgram[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
    std::wstring command = std::wstring(L"\"") + szProgram +
                           L"\" --gtest_filter=CSVSaveTest.DISABLED_KilledSaveChild --gtest_also_run_disabled_tests";
    ::SetEnvironmentVariableW(kKilledSaveTarget, path.c_str());
    ::SetEnvironmentVariableW(kKilledSaveEvent, event.c_str());
    // The child's own report would only interleave with this one.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE hNul =
        ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = hNul;
    PROCESS_INFORMATION pi = {};
    const BOOL bStarted =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    ::CloseHandle(hNul);
    ::SetEnvironmentVariableW(kKilledSaveTarget, nullptr);
    ::SetEnvironmentVariableW(kKilledSaveEvent, nullptr);
    ASSERT_TRUE(bStarted);
    // Killed once it is held in the middle of its save; a child that ends by
    // itself was never held there.
    const HANDLE waits[] = {hSignal, pi.hProcess};
    const DWORD dwWait = ::WaitForMultipleObjects(2, waits, FALSE, 120000);
    ::TerminateProcess(pi.hProcess, 9);
    ::WaitForSingleObject(pi.hProcess, 60000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(hSignal);
    ASSERT_EQ(WAIT_OBJECT_0, dwWait);

    // The file is complete and old; beside it, named after it, the part of
    // the new content that had reached the disk.
    const std::wstring leftover = m_folder.Path(L"data.csv.tvx-save.tmp");
    EXPECT_EQ("old,data\r\n", ReadFileBytes(path));
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv", L"data.csv.tvx-save.tmp"}), m_folder.Files());
    const std::string partial = ReadFileBytes(leftover);
    const std::string written = KilledSaveRecords() + ",";
    EXPECT_GE(partial.size(), 1024u);
    EXPECT_EQ(written.substr(0, partial.size()), partial);

    // The next save leaves that copy alone: it may be all that is left of
    // some save.
    Load("new,data\r\n");
    ASSERT_EQ(CSVSaveDone, Save(path, CTextFileBase::EncodingAnsi)) << Printable(m_strError);
    EXPECT_EQ("new,data\r\n", ReadFileBytes(path));
    EXPECT_EQ(partial, ReadFileBytes(leftover));
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv", L"data.csv.tvx-save.tmp", L"in.csv"}), m_folder.Files());
}
} // namespace
