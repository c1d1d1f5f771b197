// A grid range, all of a grid and one row as the text of an HTML table: the
// columns a range names by its ends, the rows it takes, what is escaped, and
// the rows of virtual mode.
#include "GridRowsFixture.h"

#include "support/FileBytes.h"

#include <initializer_list>

namespace
{
// The lines, each ended by CR LF.
CString Lines(std::initializer_list<const wchar_t*> lines)
{
    CString str;
    for (const wchar_t* psz : lines)
        str += CString(psz) + L"\r\n";
    return str;
}

// A row of text cells, added without layout.
CVDRGridRow* AddRow(CVDRGridCtrl& grid, std::initializer_list<const wchar_t*> texts)
{
    CVDRGridRow* pRow = grid.CreateRow(static_cast<int>(texts.size()));
    int c = 0;
    for (const wchar_t* psz : texts)
        pRow->GetItem(c++)->SetValue(TextValue(psz), FALSE);
    grid.AddRow(pRow, FALSE);
    return pRow;
}

void AddColumns(CVDRGridCtrl& grid, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* psz : names)
        grid.GetColumnsInfo().InsertColumn(grid.GetColumnsInfo().GetColumnCount(), psz, 100);
}

// Four columns A to D of one row "a", "b", "c", "d".
void FillFourColumns(CVDRGridCtrl& grid)
{
    AddColumns(grid, {L"A", L"B", L"C", L"D"});
    AddRow(grid, {L"a", L"b", L"c", L"d"});
}

CString Range(CVDRGridCtrl& grid, int nLeft, int nTop, int nRight, int nBottom)
{
    CString str;
    grid.GetRangeAsHtml(str, CVDRGridRange(nLeft, nTop, nRight, nBottom));
    return str;
}

// Everything between each pair of the two tags, one after the other.
CString Between(const CString& str, LPCWSTR pszOpen, LPCWSTR pszClose)
{
    CString strFound;
    for (int i = str.Find(pszOpen); i >= 0; i = str.Find(pszOpen, i + 1))
    {
        const int nFirst = i + static_cast<int>(wcslen(pszOpen));
        strFound += str.Mid(nFirst, str.Find(pszClose, nFirst) - nFirst);
    }
    return strFound;
}

BOOL CALLBACK FilterOutDrop(CVDRGridRow* pRow, LPARAM)
{
    return pRow->GetItem(0)->GetDisplayText() == L"drop";
}
} // namespace

TEST(GridHtml, AllOfATwoColumnGridIsTheTenLineTable)
{
    CVDRGridCtrl grid;
    AddColumns(grid, {L"Name", L"Qty"});
    AddRow(grid, {L"a<b", L""});
    CString str;
    grid.GetAllAsHtml(str);
    EXPECT_EQ(Lines({L"<TABLE BORDER=1>", L" <TR>", L"  <TH>Name</TH>", L"  <TH>Qty</TH>", L"</TR>", L" <TR>",
                     L"  <TD>a&lt;b</TD>", L"  <TD>&nbsp;</TD>", L" </TR>", L"</TABLE>"}),
              str);
}

TEST(GridHtml, EmptyGridsGiveTheTableFrameAndHeader)
{
    CVDRGridCtrl noColumns;
    AddRow(noColumns, {L"x"});
    CString str;
    noColumns.GetAllAsHtml(str);
    EXPECT_EQ(Lines({L"<TABLE BORDER=1>", L" <TR>", L"</TR>", L"</TABLE>"}), str);

    CVDRGridCtrl noRows;
    AddColumns(noRows, {L"Name"});
    str.Empty();
    noRows.GetAllAsHtml(str);
    EXPECT_EQ(Lines({L"<TABLE BORDER=1>", L" <TR>", L"  <TH>Name</TH>", L"</TR>", L"</TABLE>"}), str);
}

TEST(GridHtml, OnlyAngleBracketsOfCellTextsAreEscapedAndTitlesNotAtAll)
{
    CVDRGridCtrl grid;
    AddColumns(grid, {L"<b>"});
    AddRow(grid, {L"\"Tom\" & <Jerry>"});
    CString str;
    grid.GetAllAsHtml(str);
    EXPECT_EQ(Lines({L"<TABLE BORDER=1>", L" <TR>", L"  <TH><b></TH>", L"</TR>", L" <TR>",
                     L"  <TD>\"Tom\" & &lt;Jerry&gt;</TD>", L" </TR>", L"</TABLE>"}),
              str);
}

TEST(GridHtml, ARangeTakesTheShownColumnsBetweenItsEndsInDisplayOrder)
{
    CVDRGridCtrl grid;
    FillFourColumns(grid);
    // Shown as D, A, C (B hidden).
    ASSERT_TRUE(grid.GetColumnsInfo().MoveColumn(0, 3));
    grid.GetColumnsInfo().SetColumnVisible(FALSE, 1);

    struct Case
    {
        int nLeft;
        int nRight;
        const wchar_t* pszColumns; // titles taken, in order
    };
    const Case cases[] = {
        {3, 2, L"DAC"}, {2, 3, L"DAC"}, // the ends in either order
        {0, 0, L"A"},   {3, 0, L"DA"},
        {0, 2, L"AC"},  {1, 2, L"C"}, // a hidden end: from the other end to the last column
        {1, 1, L""},                  // a hidden column alone: nothing
    };
    for (const Case& c : cases)
    {
        const CString str = Range(grid, c.nLeft, 0, c.nRight, 0);
        EXPECT_EQ(CString(c.pszColumns), Between(str, L"<TH>", L"</TH>")) << c.nLeft << "," << c.nRight;
        EXPECT_EQ(CString(c.pszColumns).MakeLower(), Between(str, L"<TD>", L"</TD>")) << c.nLeft << "," << c.nRight;
        if (c.pszColumns[0] == 0)
        {
            EXPECT_EQ(-1, str.Find(L"<TR>", str.Find(L"</TR>"))) << "a row without cells in the range adds nothing";
        }
    }
}

TEST(GridHtml, RowsAreTakenTopDownInEitherOrderAndCallsAppend)
{
    CVDRGridCtrl grid;
    AddColumns(grid, {L"N"});
    for (const wchar_t* psz : {L"r0", L"r1", L"r2", L"r3"})
        AddRow(grid, {psz});
    const CString strDown = Range(grid, 0, 1, 0, 2);
    EXPECT_EQ(Lines({L"<TABLE BORDER=1>", L" <TR>", L"  <TH>N</TH>", L"</TR>", L" <TR>", L"  <TD>r1</TD>", L" </TR>",
                     L" <TR>", L"  <TD>r2</TD>", L" </TR>", L"</TABLE>"}),
              strDown);
    EXPECT_EQ(strDown, Range(grid, 0, 2, 0, 1));
    // Rows past the end are no rows.
    EXPECT_EQ(Range(grid, 0, 3, 0, 3), Range(grid, 0, 3, 0, 9));

    CString str = L"before\r\n";
    grid.GetRangeAsHtml(str, CVDRGridRange(0, 1, 0, 2));
    grid.GetRangeAsHtml(str, CVDRGridRange(0, 1, 0, 2));
    EXPECT_EQ(L"before\r\n" + strDown + strDown, str);
}

TEST(GridHtml, HiddenRowsAreLeftOut)
{
    CVDRGridCtrl grid;
    AddColumns(grid, {L"N"});
    CVDRGridRow* pParent = AddRow(grid, {L"parent"});
    CVDRGridRow* pChild = AddRow(grid, {L"child"});
    AddRow(grid, {L"drop"});
    AddRow(grid, {L"kept"});
    pParent->AddSubRow(pChild);
    pParent->Expand(FALSE); // no window: only the flag changes
    grid.SetRowFilter(TRUE, FilterOutDrop);

    CString str;
    grid.GetAllAsHtml(str);
    EXPECT_NE(-1, str.Find(L"<TD>parent</TD>"));
    EXPECT_NE(-1, str.Find(L"<TD>kept</TD>"));
    EXPECT_EQ(-1, str.Find(L"child")) << "under a collapsed row";
    EXPECT_EQ(-1, str.Find(L"drop")) << "filtered out";
}

TEST(GridHtml, ARowsItemsAreAllItsCellsInIndexOrder)
{
    CVDRGridCtrl grid;
    FillFourColumns(grid);
    ASSERT_TRUE(grid.GetColumnsInfo().MoveColumn(0, 3));
    grid.GetColumnsInfo().SetColumnVisible(FALSE, 1);
    CString str = L"x";
    grid.GetItemsAsHtml(grid.GetRow(0), str);
    EXPECT_EQ(L"x" + Lines({L" <TR>", L"  <TD>a</TD>", L"  <TD>b</TD>", L"  <TD>c</TD>", L"  <TD>d</TD>", L" </TR>"}),
              str);

    CVDRGridRow* pEmpty = grid.CreateRow(0);
    str = L"x";
    grid.GetItemsAsHtml(pEmpty, str);
    EXPECT_EQ(CString(L"x"), str);
    delete pEmpty;
}

TEST(GridHtml, VirtualModeListsTheCachedRowsInIndexOrder)
{
    CForcedStateGrid grid;
    AddColumns(grid, {L"N"});
    grid.SetVirtualMode(TRUE, 10);
    // The cache as it stands after rows 1 to 3 were asked for, then rows 6
    // to 8: the newer page at the head, each page with an empty slot.
    auto addPage = [&](int nFirst, std::initializer_list<const wchar_t*> texts)
    {
        auto* pRows = new CArray<CVDRGridRow*, CVDRGridRow*>;
        for (const wchar_t* psz : texts)
        {
            CVDRGridRow* pRow = nullptr;
            if (psz != nullptr)
            {
                pRow = grid.CreateRow(1);
                pRow->GetItem(0)->SetValue(TextValue(psz), FALSE);
            }
            pRows->Add(pRow);
        }
        CVDRGridCachePageInfo page;
        page.m_nFirstRow = nFirst;
        page.m_nRows = static_cast<int>(texts.size());
        page.m_pRows = pRows;
        grid.RowCache().m_lstPages.AddHead(page);
    };
    addPage(1, {L"v1", L"v2", nullptr});
    addPage(6, {L"v6", nullptr, L"v8"});

    CString str;
    grid.GetAllAsHtml(str);
    EXPECT_EQ(Lines({L"<TABLE BORDER=1>", L" <TR>", L"  <TH>N</TH>", L"</TR>", L" <TR>", L"  <TD>v1</TD>", L" </TR>",
                     L" <TR>", L"  <TD>v2</TD>", L" </TR>", L" <TR>", L"  <TD>v6</TD>", L" </TR>", L" <TR>",
                     L"  <TD>v8</TD>", L" </TR>", L"</TABLE>"}),
              str);

    // A range cuts into the pages.
    const CString strPart = Range(grid, 0, 7, 0, 2);
    EXPECT_NE(-1, strPart.Find(L"v2"));
    EXPECT_NE(-1, strPart.Find(L"v6"));
    EXPECT_EQ(-1, strPart.Find(L"v1"));
    EXPECT_EQ(-1, strPart.Find(L"v8"));
}
