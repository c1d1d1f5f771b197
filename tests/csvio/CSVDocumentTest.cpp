// Opening and saving through the editor's document and view in a real main
// frame: what the user sees, the messages, and the modified flag.
#include "CSVDocumentFixture.h"

#include "app/TextFile.h"
#include "res/resource.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"
#include "support/TextValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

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
    const int nWidth0 = Grid().GetColumnsInfo().GetColumnWidth(0);
    const int nWidth1 = Grid().GetColumnsInfo().GetColumnWidth(1);
    EXPECT_GE(nWidth0, 100);
    EXPECT_EQ(nWidth0, nWidth1);
    EXPECT_NEAR(Grid().GetListRect().Width() - 15, nWidth0 + nWidth1, 2);

    m_pDoc->SetModifiedFlag(TRUE);
    const std::wstring saved = m_folder.Path(L"saved.csv");
    EXPECT_TRUE(m_pDoc->DoSave(saved.c_str()));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(HexBytes(bytes), HexBytes(ReadFileBytes(saved)));
}

// The colour of a brush the grid made; -1 without one.
COLORREF BrushColor(const CBrush& brush)
{
    LOGBRUSH lb = {};
    if (brush.GetSafeHandle() == nullptr || !::GetObjectW(brush.GetSafeHandle(), sizeof lb, &lb))
        return static_cast<COLORREF>(-1);
    return lb.lbColor;
}

TEST_F(CSVDocumentTest, NewAndOpenGiveTheGridTheViewsLookAgain)
{
    const std::wstring path = m_folder.Path(L"look.csv");
    WriteFileBytes(path, "a,b\r\n");
    // Both ways of starting a document, each after the look was undone.
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"New", [&] { ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(nullptr)); }},
        {"Open", [&] { ASSERT_TRUE(Open(path)); }},
    };
    for (const auto& [name, start] : starts)
    {
        SCOPED_TRACE(name);
        CTarvixGridCtrl& grid = Grid();
        grid.ShowRowHeader(FALSE, 0, 5);
        grid.ShowRowNumbers(FALSE);
        grid.SetHeaderShown(FALSE);
        grid.SetHeaderFlags(0xFFFFFFFF);
        grid.HighlightSortedColumn(FALSE);
        grid.SetColorScheme(CVDRGridColorScheme());
        grid.RecalcLayout();
        ASSERT_EQ(0, grid.GetListRect().left);

        start();
        PumpUntilIdle();
        ASSERT_EQ(&grid, &Grid()) << "the view and its grid serve every document";
        EXPECT_TRUE(grid.IsRowHeaderShown());
        EXPECT_EQ(0xFFFFFFFFu, grid.GetRowHeaderFlags());
        EXPECT_EQ(30, grid.GetRowHeaderWidth());
        EXPECT_GE(grid.GetListRect().left, 30) << "laid out with the row header";
        EXPECT_TRUE(grid.AreRowNumbersShown());
        EXPECT_TRUE(grid.IsHeaderShown());
        EXPECT_EQ(1u, grid.GetHeaderFlags()) << "header items move columns, nothing more";
        EXPECT_TRUE(grid.IsSortedColumnHighlighted());
        EXPECT_EQ(0, std::memcmp(&CTarvixCSVView::m_Colors, &grid.GetColorScheme(), sizeof grid.GetColorScheme()));
        EXPECT_EQ(RGB(210, 230, 249), BrushColor(grid.GetGroupRowBrush())) << "the colours applied";
        EXPECT_EQ(RGB(255, 229, 153), BrushColor(grid.GetSelectionBrush()));
    }
}

TEST_F(CSVDocumentTest, NewKeepsTheEncodingOfTheLastFileForSaving)
{
    const std::wstring path = m_folder.Path(L"wide.csv");
    WriteFileBytes(path, Bytes("\xFE\xFF\0a\0,\0b\0\r\0\n"));
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(CTextFileBase::EncodingUtf16BE, View()->m_nEncoding);

    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(nullptr));
    PumpUntilIdle();
    EXPECT_TRUE(m_pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(0, Grid().GetRowCount());
    EXPECT_EQ(CTextFileBase::EncodingUtf16BE, View()->m_nEncoding);
    const std::wstring saved = m_folder.Path(L"new.csv");
    CMessageBoxCapture boxes;
    EXPECT_TRUE(m_pDoc->DoSave(saved.c_str()));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(HexBytes("\xFE\xFF"), HexBytes(ReadFileBytes(saved))) << "UTF-16BE, as the file opened before";
}

TEST_F(CSVDocumentTest, NewAndOpenStartAtTheFirstRowAndColumn)
{
    // Wider and longer than the window: the grid scrolls both ways.
    std::string text;
    for (int r = 0; r < 200; ++r)
    {
        for (int c = 0; c < 16; ++c)
            text += (c > 0 ? "," : "") + std::string("row ") + std::to_string(r) + " field " + std::to_string(c);
        text += "\r\n";
    }
    const std::wstring first = m_folder.Path(L"first.csv");
    const std::wstring second = m_folder.Path(L"second.csv");
    WriteFileBytes(first, text);
    WriteFileBytes(second, text);
    const std::pair<const char*, std::function<BOOL()>> starts[] = {
        {"Open", [&] { return Open(second); }},
        {"New", [&] { return m_pTemplate->OpenDocumentFile(nullptr) != nullptr; }},
    };
    for (const auto& [name, start] : starts)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Open(first));
        CTarvixGridCtrl& grid = Grid();
        grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
        ASSERT_GT(grid.GetVertScrollPos(), 0);
        ASSERT_GT(grid.GetHorzScrollPos(), 0);

        ASSERT_TRUE(start());
        PumpUntilIdle();
        EXPECT_EQ(0, grid.GetVertScrollPos());
        EXPECT_EQ(0, grid.GetHorzScrollPos());
        EXPECT_EQ(CVDRGridItemRef(-1, -1), grid.GetSelection().GetCurrent());
        if (grid.GetRowCount() > 0)
        {
            // The first row and column are placed at the top left of the list.
            const CRect rect = grid.GetRow(0)->GetItemRect(0);
            EXPECT_EQ(grid.GetListRect().top - 1, grid.GetRow(0)->GetRect().top);
            EXPECT_EQ(grid.GetListRect().left, rect.left);
        }
    }
}

TEST_F(CSVDocumentTest, TheAutoSizeCommandSizesTheColumnsAgain)
{
    const std::wstring path = m_folder.Path(L"sizes.csv");
    WriteFileBytes(path, "a,b,c\r\n");
    ASSERT_TRUE(Open(path));
    const int nWidth = Grid().GetColumnsInfo().GetColumnWidth(0);
    for (int i = 0; i < 3; ++i)
        Grid().GetColumnsInfo().SetColumnWidth(i, 20);
    Grid().RecalcLayout();
    m_pApp->m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_AUTOSIZE_COLUMNS, 0), 0);
    EXPECT_EQ(nWidth, Grid().GetColumnsInfo().GetColumnWidth(0));
    EXPECT_EQ(nWidth, Grid().GetColumnsInfo().GetColumnWidth(2));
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
    EXPECT_EQ(0, Grid().GetColumnsInfo().GetColumnCount());
}

TEST_F(CSVDocumentTest, AQuoteNeverClosedIsToldOnceNamingItsLine)
{
    // Line 3 opens a quote that no later line closes. The quoted field of
    // lines 1 and 2 closes, and counts as two lines.
    const std::wstring path = m_folder.Path(L"unclosed.csv");
    WriteFileBytes(path, "a,\"b\r\nb\",c\r\n1,\"open,3\r\nx,y,z\r\n");
    CMessageBoxCapture boxes;
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::wstring::npos, boxes.LastText().find(L"Line 3 of the file")) << boxes.LastText();
    EXPECT_NE(std::wstring::npos, boxes.LastText().find(path)) << boxes.LastText();
    // Read as before: the rest of the line is one cell, quote included.
    EXPECT_EQ((GridTexts{{L"a", L"b\r\nb", L"c"}, {L"1", L"\"open,3", L""}, {L"x", L"y", L"z"}}), GetGridTexts(Grid()));
    EXPECT_FALSE(m_pDoc->IsModified());

    // Saved as shown.
    m_pDoc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(m_pDoc->DoFileSave());
    EXPECT_EQ("a,\"b\r\nb\",c\r\n1,\"\"\"open,3\",\r\nx,y,z\r\n", ReadFileBytes(path));
    EXPECT_EQ(1u, boxes.Count());

    // A file whose quotes all close says nothing.
    const std::wstring closed = m_folder.Path(L"closed.csv");
    WriteFileBytes(closed, "a,\"b\r\nb\",c\r\n\"\"\"q\"\"\",d\r\n");
    ASSERT_TRUE(Open(closed));
    EXPECT_EQ((GridTexts{{L"a", L"b\r\nb", L"c"}, {L"\"q\"", L"d", L""}}), GetGridTexts(Grid()));
    EXPECT_EQ(1u, boxes.Count());
}

// The path of the file itself that path names, through its links.
std::wstring GetFinalPath(const std::wstring& path)
{
    wchar_t szFinal[MAX_PATH * 2] = {};
    HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE)
    {
        ::GetFinalPathNameByHandleW(h, szFinal, MAX_PATH * 2, FILE_NAME_NORMALIZED);
        ::CloseHandle(h);
    }
    return szFinal;
}

// Files on the host side that Wine shows under Z:, made by the CTest entry
// csvio_host_files (tests/csvio/host-files.sh), which names their folder in
// TARVIX_HOST_FILES and afterwards checks what Windows cannot see: that the
// link is still a link, and the owners and modes.
TEST_F(CSVDocumentTest, SavesIntoTheFileALinkNamesAndKeepsOwnersAndModes)
{
    const std::wstring folder = FolderNamedIn(L"TARVIX_HOST_FILES");
    if (folder.empty())
        GTEST_SKIP() << "runs from the CTest entry csvio_host_files";
    for (const wchar_t* pszName : {L"links\\link.csv", L"private.csv", L"others.csv"})
    {
        SCOPED_TRACE(Printable(pszName));
        const std::wstring path = folder + L"\\" + pszName;
        ASSERT_TRUE(Open(path));
        ASSERT_EQ((GridTexts{{L"old", L"data"}}), GetGridTexts(Grid()));
        Grid().GetRow(0)->GetItem(1)->SetValue(TextValue(L"new"), FALSE);
        m_pDoc->SetModifiedFlag(TRUE);
        CMessageBoxCapture boxes;
        EXPECT_TRUE(m_pDoc->DoSave(path.c_str()));
        EXPECT_EQ(0u, boxes.Count()) << Printable(boxes.LastText().c_str());
        EXPECT_EQ("old,new\r\n", ReadFileBytes(path));
    }
    // The link still names the file in the other folder, which got the
    // content; neither folder holds anything else.
    const std::wstring link = GetFinalPath(folder + L"\\links\\link.csv");
    EXPECT_EQ(L"\\data\\real.csv", link.substr(link.size() < 14 ? 0 : link.size() - 14));
    EXPECT_EQ("old,new\r\n", ReadFileBytes(folder + L"\\data\\real.csv"));
    EXPECT_EQ((std::vector<std::wstring>{L"link.csv"}), ListFiles(folder + L"\\links"));
    EXPECT_EQ((std::vector<std::wstring>{L"real.csv"}), ListFiles(folder + L"\\data"));
    EXPECT_EQ((std::vector<std::wstring>{L"others.csv", L"private.csv"}), ListFiles(folder));
}

// A save whose last write fails, under the file-size limit of 4,096 bytes
// that the CTest entry csvio_size_limit (tests/csvio/size-limit.sh) gives
// this program. The script makes data.csv of 4,500 bytes in the folder it
// names in TARVIX_SIZE_LIMIT_FILES: the save's four full buffers reach the
// limit, and the rest, written as the file is closed, fails.
TEST_F(CSVDocumentTest, ASaveWhoseLastWriteFailsIsReportedAndKeepsTheOldFile)
{
    const std::wstring folder = FolderNamedIn(L"TARVIX_SIZE_LIMIT_FILES");
    if (folder.empty())
        GTEST_SKIP() << "runs from the CTest entry csvio_size_limit";
    const std::wstring path = folder + L"\\data.csv";
    const std::string old = ReadFileBytes(path);
    ASSERT_EQ(4500u, old.size());
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(250, Grid().GetRowCount());
    SetCellText(0, 1, L"new data");
    m_pDoc->SetModifiedFlag(TRUE);

    CMessageBoxCapture boxes;
    EXPECT_FALSE(m_pDoc->DoFileSave());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::wstring::npos, boxes.LastText().find(L"was not saved")) << Printable(boxes.LastText().c_str());
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(old, ReadFileBytes(path));
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv"}), ListFiles(folder));
}
} // namespace
