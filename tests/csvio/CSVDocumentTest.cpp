// Opening and saving through the editor's document and view in a real main
// frame: what the user sees, the messages, and the modified flag.
#include "CSVDocumentFixture.h"

#include "app/TextFile.h"
#include "res/resource.h"
#include "support/MessageBoxes.h"

#include <gtest/gtest.h>

namespace
{
TEST_F(CSVDocumentTest, OpensAFileIntoSizedColumnsAndSavesItBackUnchanged)
{
    const std::wstring path = m_folder.Path(L"people.csv");
    const std::string bytes = Bytes("\xFF\xFE"
                                    "n\0a\0m\0e\0,\0\xE9\0\r\0\n\0\"\0a\0,\0b\0\"\0,\0\r\0\n\0");
    WriteFileBytes(path, bytes);
    Grid().m_bFirstRowHeader = TRUE;
    CMessageBoxCapture boxes;
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_FALSE(Grid().m_bFirstRowHeader);
    EXPECT_EQ((std::vector<CString>{L"Column 1", L"Column 2"}), GetColumnNames(Grid()));
    EXPECT_EQ((GridTexts{{L"name", L"\u00E9"}, {L"a,b", L""}}), GetGridTexts(Grid()));
    EXPECT_EQ(CTextFileBase::EncodingUtf16LE, View()->m_nEncoding);
    // Sized to the list: at least 100 pixels each, and the list filled.
    const int nWidth0 = Grid().m_Columns.GetColumnWidth(0);
    const int nWidth1 = Grid().m_Columns.GetColumnWidth(1);
    EXPECT_GE(nWidth0, 100);
    EXPECT_EQ(nWidth0, nWidth1);
    EXPECT_NEAR(Grid().m_rectList.Width() - 15, nWidth0 + nWidth1, 2);

    m_pDoc->SetModifiedFlag(TRUE);
    const std::wstring saved = m_folder.Path(L"saved.csv");
    EXPECT_TRUE(m_pDoc->DoSave(saved.c_str()));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(HexBytes(bytes), HexBytes(ReadFileBytes(saved)));
}

TEST_F(CSVDocumentTest, TheAutoSizeCommandSizesTheColumnsAgain)
{
    const std::wstring path = m_folder.Path(L"sizes.csv");
    WriteFileBytes(path, "a,b,c\r\n");
    ASSERT_TRUE(Open(path));
    const int nWidth = Grid().m_Columns.GetColumnWidth(0);
    for (int i = 0; i < 3; ++i)
        Grid().m_Columns.SetColumnWidth(i, 20);
    Grid().RecalcLayout();
    m_pApp->m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_AUTOSIZE_COLUMNS, 0), 0);
    EXPECT_EQ(nWidth, Grid().m_Columns.GetColumnWidth(0));
    EXPECT_EQ(nWidth, Grid().m_Columns.GetColumnWidth(2));
}

TEST_F(CSVDocumentTest, AFailedSaveIsReportedAndTheDocumentStaysModified)
{
    const std::wstring path = m_folder.Path(L"data.csv");
    WriteFileBytes(path, "a,b\r\n");
    ASSERT_TRUE(Open(path));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    m_pDoc->SetModifiedFlag(TRUE);

    CMessageBoxCapture boxes;
    EXPECT_FALSE(m_pDoc->DoSave(path.c_str()));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::wstring::npos, boxes.LastText().find(L"Access denied"));
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ("a,b\r\n", ReadFileBytes(path));

    // Saved as a file in a folder that does not exist: the same, and the
    // document keeps the name of the file it came from.
    EXPECT_FALSE(m_pDoc->DoSave(m_folder.Path(L"no such folder\\data.csv").c_str()));
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_NE(std::wstring::npos, boxes.LastText().find(L"Bad file path"));
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(CString(path.c_str()), m_pDoc->GetPathName());
    EXPECT_EQ("a,b\r\n", ReadFileBytes(path));
}

TEST_F(CSVDocumentTest, AFileThatCannotBeReadIsReportedOnceAndLeavesAnUntitledDocument)
{
    const std::wstring path = m_folder.Path(L"first.csv");
    WriteFileBytes(path, "a,b\r\n");
    ASSERT_TRUE(Open(path));

    // Another program writes the file: it cannot be read meanwhile.
    const std::wstring locked = m_folder.Path(L"locked.csv");
    WriteFileBytes(locked, "c,d\r\n");
    HANDLE hLock = ::CreateFileW(locked.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
    CMessageBoxCapture boxes;
    EXPECT_FALSE(Open(locked));
    ::CloseHandle(hLock);
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_NE(std::wstring::npos, boxes.LastText().find(L"sharing violation"));
    EXPECT_TRUE(m_pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(0, Grid().GetRowCount());
    EXPECT_EQ(0, Grid().m_Columns.GetColumnCount());
}
} // namespace
