// File, Export as HTML without the dialog: the page of a grid byte for byte,
// the escaping, the name's extension, files that cannot be written, and a
// loaded CSV file read back from its page.
#include "GridFixture.h"

#include "app/HTMLExport.h"
#include "support/HtmlTable.h"
#include "support/MessageBoxes.h"
#include "support/TextValue.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// The page as the export writes it: the mark, then the text in UTF-16 LE.
std::string Utf16Bytes(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (const wchar_t ch : text)
    {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

// A golden page, kept as UTF-8 so that it reads as text.
std::wstring GoldenPage(const char* pszName)
{
    const CString strPath = CString(TARVIX_TEST_DATA) + L"\\html\\" + CString(pszName);
    const std::string utf8 = ReadFileBytes(strPath.GetString());
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                          text.data(), static_cast<int>(text.size()))));
    return text;
}

// A cell whose text cannot be made: the write fails half-way through the
// page, the way a full disk would.
class CFailingItem : public CVDRGridItem
{
public:
    explicit CFailingItem(const VARIANT& value) : CVDRGridItem(value) {}
    CString FormatValue() override
    {
        CFileException::ThrowOsError(ERROR_DISK_FULL, L"page");
        return CString();
    }
};

class HTMLExportTest : public GridFixture
{
protected:
    void AddColumns(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* psz : names)
            m_pGrid->GetColumnsInfo().InsertColumn(m_pGrid->GetColumnsInfo().GetColumnCount(), psz, 100);
    }
    CVDRGridRow* AddRow(std::initializer_list<const wchar_t*> texts)
    {
        CVDRGridRow* pRow = m_pGrid->CreateRow(static_cast<int>(texts.size()));
        int c = 0;
        for (const wchar_t* psz : texts)
            pRow->GetItem(c++)->SetValue(TextValue(psz), FALSE);
        m_pGrid->AddRow(pRow, FALSE);
        return pRow;
    }
    // Exports to the scratch folder; the boxes shown go to m_boxes.
    BOOL Export(const wchar_t* pszName) { return m_pGrid->ExportHTML(m_folder.Path(pszName).c_str()); }

    CMessageBoxCapture m_boxes;
};

TEST_F(HTMLExportTest, WritesThePageOfEveryColumnInTheOrderShown)
{
    // The last column moved to the front, a hidden column (written after the
    // shown ones), an empty name, texts that need entities, a check box cell
    // and a row shorter than the others.
    AddColumns({L"Name", L"", L"Hidden", L"Notes & more"});
    m_pGrid->GetColumnsInfo().SetColumnVisible(FALSE, 2);
    ASSERT_TRUE(m_pGrid->GetColumnsInfo().MoveColumn(0, 3));
    AddRow({L"<a &>", L"\u00E9", L"in hidden", L""});
    CVDRGridRow* pRow = AddRow({L"it's \u20AC 5", L"", L"\"x\""});
    VARIANT check;
    ::VariantInit(&check);
    check.vt = VT_BOOL;
    check.boolVal = VARIANT_TRUE;
    pRow->AddItem(new CVDRGridItem(check));
    m_pGrid->SetBoolTexts(L"Yes", m_pGrid->GetFalseText()); // the page says True whatever the grid shows
    AddRow({L"short", L"row"});
    m_pGrid->RecalcLayout();

    ASSERT_TRUE(Export(L"page.html"));
    EXPECT_EQ(0u, m_boxes.Count()) << "no message on success";
    EXPECT_EQ(Utf16Bytes(GoldenPage("export.html")), ReadFileBytes(m_folder.Path(L"page.html")));
    EXPECT_EQ(std::vector<std::wstring>{L"page.html"}, m_folder.Files()) << "no temporary file left";
}
TEST_F(HTMLExportTest, RowsWithoutColumnsGiveAnEmptyHeaderRow)
{
    m_pGrid->AddRow(m_pGrid->CreateRow(0), FALSE);
    m_pGrid->RecalcLayout();
    ASSERT_TRUE(Export(L"bare.html"));
    const std::wstring page = GoldenPage("export.html");
    const std::wstring head = page.substr(0, page.find(L"\t\t\t<TR>"));
    const std::wstring foot = page.substr(page.find(L"\t\t</TABLE>"));
    EXPECT_EQ(Utf16Bytes(head + L"\t\t\t<TR>\r\n\t\t\t</TR>\r\n" + L"\t\t\t<TR>\r\n\t\t\t</TR>\r\n\r\n" + foot),
              ReadFileBytes(m_folder.Path(L"bare.html")));
}

TEST(HTMLEncode, ReplacesEveryCharacterWithAnEntityAndNothingElse)
{
    const struct
    {
        const wchar_t* pszText;
        const wchar_t* pszEncoded;
    } cases[] = {
        {L"", L""},
        {L"< &>", L"&lt; &amp;&gt;"},
        {L"\u00E9", L"&eacute;"},
        {L"\"\u00FF", L"&quot;&yuml;"}, // two entities side by side
        {L"&amp;", L"&amp;amp;"},       // an entity's ampersand is not escaped again
        {L"it's \u20AC \u0100 \u009F", L"it's \u20AC \u0100 \u009F"},
        {L"\u00A0\u00A9\u00D7\u00DF\u00F7", L"&nbsp;&copy;&times;&szlig;&divide;"},
        {L"a\r\nb\t", L"a\r\nb\t"},
    };
    for (const auto& c : cases)
    {
        CString str(c.pszText);
        EXPECT_TRUE(HTMLEncode(str));
        EXPECT_EQ(CString(c.pszEncoded), str) << Printable(c.pszText);
    }

    // However many characters need entities, the whole text is escaped.
    CString strLong(L'\u00E9', 5000);
    HTMLEncode(strLong);
    CString strExpected;
    for (int i = 0; i < 5000; ++i)
        strExpected += L"&eacute;";
    EXPECT_EQ(strExpected, strLong);
}

TEST(HTMLEncode, EscapesInPlaceWhenTheBufferHasRoom)
{
    const struct
    {
        const wchar_t* pszText;
        int nCapacity;
        int nResult;
        const wchar_t* pszBuffer; // what the buffer then holds
    } cases[] = {
        {L"< &>", 15, 14, L"&lt; &amp;&gt;"}, // the escaped text and its NUL, exactly
        {L"< &>", 14, -1, L"< &>"},           // one short: nothing changes
        {L"\u00E9x\u00FF", 16, 15, L"&eacute;x&yuml;"},
        {L"plain", 6, 5, L"plain"},
        {L"", 1, 0, L""},
        {L"", 0, -1, L""},
    };
    for (const auto& c : cases)
    {
        std::vector<wchar_t> buffer(32, L'#');
        const size_t nLength = wcslen(c.pszText);
        std::copy(c.pszText, c.pszText + nLength + 1, buffer.begin());
        EXPECT_EQ(c.nResult, HTMLEncodeBuffer(buffer.data(), static_cast<int>(nLength), c.nCapacity))
            << Printable(c.pszText) << " in " << c.nCapacity;
        EXPECT_EQ(std::wstring(c.pszBuffer), std::wstring(buffer.data())) << Printable(c.pszText);
    }
}

TEST(HTMLEncode, EnsuresTheHtmlExtension)
{
    const struct
    {
        const wchar_t* pszPath;
        const wchar_t* pszResult;
    } cases[] = {
        {L"C:\\pages\\a", L"C:\\pages\\a.html"},       {L"C:\\pages\\a.HTML", L"C:\\pages\\a.HTML"},
        {L"C:\\pages\\a.html", L"C:\\pages\\a.html"},  {L"C:\\pages\\a.htm", L"C:\\pages\\a.htm.html"},
        {L"C:\\my.pages\\a", L"C:\\my.pages\\a.html"},
    };
    for (const auto& c : cases)
    {
        CString str(c.pszPath);
        EnsureHTMLExtension(str);
        EXPECT_EQ(CString(c.pszResult), str);
    }
}

TEST_F(HTMLExportTest, AFileThatCannotBeOpenedIsReportedWithTheSystemsError)
{
    AddColumns({L"A"});
    AddRow({L"a"});
    m_pGrid->RecalcLayout();
    const std::wstring path = m_folder.Path(L"missing\\page.html");
    EXPECT_FALSE(m_pGrid->ExportHTML(path.c_str()));
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(std::wstring(L"Could not open file (error 3)"), m_boxes.LastText());
    EXPECT_TRUE(m_folder.Files().empty());
}

TEST_F(HTMLExportTest, APageThatCannotTakeItsNameLeavesTheOldFileWhole)
{
    AddColumns({L"A"});
    AddRow({L"a"});
    m_pGrid->RecalcLayout();
    const std::wstring path = m_folder.Path(L"locked.html");
    WriteFileBytes(path, "the old page");
    // Another program holds the file open and shares it with nobody.
    HANDLE hLock = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
    const BOOL bExported = Export(L"locked.html");
    ::CloseHandle(hLock);

    EXPECT_FALSE(bExported);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(std::wstring(L"Could not open file (error 32)"), m_boxes.LastText()) << "a sharing violation";
    EXPECT_EQ("the old page", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"locked.html"}, m_folder.Files()) << "no half page anywhere";
}

TEST_F(HTMLExportTest, AWriteThatFailsHalfWayIsReportedAndLeavesTheOldFileWhole)
{
    AddColumns({L"A"});
    // Enough rows before the failing cell that part of the page is on disk.
    for (int r = 0; r < 5000; ++r)
        AddRow({L"a row of the page"});
    VARIANT number;
    ::VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 7;
    CVDRGridRow* pRow = m_pGrid->CreateRow(0);
    pRow->AddItem(new CFailingItem(number));
    m_pGrid->AddRow(pRow, FALSE);
    m_pGrid->RecalcLayout();
    const std::wstring path = m_folder.Path(L"page.html");
    WriteFileBytes(path, "the old page");

    EXPECT_FALSE(Export(L"page.html"));
    // The failure's own message, as the file exception words it.
    WCHAR szExpected[260] = {};
    CFileException(CFileException::OsErrorToException(ERROR_DISK_FULL), ERROR_DISK_FULL, L"page")
        .GetErrorMessage(szExpected, 260);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(std::wstring(szExpected), m_boxes.LastText());
    EXPECT_EQ("the old page", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"page.html"}, m_folder.Files()) << "no half page anywhere";
}

TEST_F(HTMLExportTest, ThePageOfALoadedFileReadsBackAsItsGrid)
{
    // Quotes, line breaks and markup in fields, and a short record.
    Load("\xEF\xBB\xBF"
         "id,\"say \"\"hi\"\"\",<b>bold</b>\r\n"
         "1,\"two\r\nlines\",a & b\r\n"
         "2,\"<tr><td>\",\"caf\xC3\xA9, \xC3\xBC\"\r\n"
         "3\r\n");
    m_pGrid->RecalcLayout();
    ASSERT_TRUE(Export(L"loaded.html"));

    std::wstring page;
    std::string error;
    ASSERT_TRUE(ReadUtf16Page(m_folder.Path(L"loaded.html"), page, error)) << error;
    std::vector<std::vector<std::wstring>> table;
    ASSERT_TRUE(ParseHtmlTable(page, table, error)) << error;

    std::vector<std::vector<std::wstring>> expected;
    std::vector<std::wstring> header;
    for (const CString& name : GetColumnNames(*m_pGrid))
        header.push_back(name.GetString());
    expected.push_back(header);
    for (const std::vector<CString>& row : GetGridTexts(*m_pGrid))
    {
        std::vector<std::wstring> cells;
        for (const CString& text : row)
            cells.push_back(text.GetString());
        expected.push_back(cells);
    }
    ASSERT_EQ(5u, expected.size());
    EXPECT_EQ(std::wstring(L"two\r\nlines"), expected[2][1]) << "the fixture holds a line break";
    EXPECT_EQ(expected, table);
}
TEST_F(HTMLExportTest, APageOfManyBlocksReadsBackWhole)
{
    // The page goes to the file in blocks: many rows cross their borders,
    // some with an entity on the border.
    AddColumns({L"N", L"Text"});
    const int nRows = 4000;
    for (int r = 0; r < nRows; ++r)
        AddRow({std::to_wstring(r).c_str(), r % 7 == 0 ? L"<&\u00E9>" : L"plain text"});
    m_pGrid->RecalcLayout();
    ASSERT_TRUE(Export(L"large.html"));

    std::wstring page;
    std::string error;
    ASSERT_TRUE(ReadUtf16Page(m_folder.Path(L"large.html"), page, error)) << error;
    EXPECT_GT(page.size(), 3u * 64 * 1024) << "more than a few blocks";
    std::vector<std::vector<std::wstring>> table;
    ASSERT_TRUE(ParseHtmlTable(page, table, error)) << error;
    ASSERT_EQ(static_cast<size_t>(nRows) + 1, table.size());
    for (int r = 0; r < nRows; ++r)
    {
        const std::vector<std::wstring> expected = {std::to_wstring(r), r % 7 == 0 ? L"<&\u00E9>" : L"plain text"};
        ASSERT_EQ(expected, table[static_cast<size_t>(r) + 1]) << "row " << r;
    }
}
} // namespace
