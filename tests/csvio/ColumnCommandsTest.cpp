// The column and row commands in the editor's frame: inserting, deleting,
// filling and renaming columns, inserting and deleting rows, with their
// dialogs, the names they give and the document's modified flag.
#include "EditCommandFixture.h"

#include "support/DialogAnswer.h"

namespace
{
using ColumnCommandsTest = EditCommandTest;

const UINT kColumnCommands[] = {ID_INSERT_COLUMN, ID_DELETE_COLUMN, ID_FILL_COLUMN, ID_RENAME_COLUMN};

// The column indexes in display order.
std::vector<int> DisplayOrder(CVDRGridCtrl& grid)
{
    std::vector<int> order;
    for (int i = 0; i < grid.GetColumnsInfo().GetColumnCount(TRUE); i++)
        order.push_back(grid.GetColumnsInfo().GetColumnAtDisplayPos(i));
    return order;
}

TEST_F(ColumnCommandsTest, EachCommandNeedsItsKindOfCurrentCell)
{
    OpenText("a,b\r\nc,d\r\n");
    for (UINT nID : kColumnCommands)
        EXPECT_FALSE(IsEnabled(nID)) << nID;
    EXPECT_FALSE(IsEnabled(ID_INSERT_ROW));
    EXPECT_FALSE(IsEnabled(ID_DELETE_ROW));

    MakeRowCurrent(1);
    for (UINT nID : kColumnCommands)
        EXPECT_FALSE(IsEnabled(nID)) << nID;
    EXPECT_TRUE(IsEnabled(ID_INSERT_ROW));
    EXPECT_TRUE(IsEnabled(ID_DELETE_ROW));

    MakeColumnCurrent(1);
    for (UINT nID : kColumnCommands)
        EXPECT_TRUE(IsEnabled(nID)) << nID;
    EXPECT_FALSE(IsEnabled(ID_DELETE_ROW));
}

TEST_F(ColumnCommandsTest, InsertColumnPutsAnEmptyColumnAtTheCurrentPlace)
{
    for (BOOL bFirstRowHeader : {FALSE, TRUE})
    {
        OpenText("a,b,c\r\nd,e,f\r\n");
        Grid().m_bFirstRowHeader = bFirstRowHeader;
        MakeColumnCurrent(1);
        Command(ID_INSERT_COLUMN);
        EXPECT_TRUE(m_pDoc->IsModified());
        EXPECT_EQ((std::vector<int>{0, 3, 1, 2}), DisplayOrder(Grid()));
        EXPECT_EQ((GridTexts{{L"a", L"b", L"c", L""}, {L"d", L"e", L"f", L""}}), GetGridTexts(Grid()));
        if (bFirstRowHeader)
            EXPECT_EQ((std::vector<CString>{L"Column 1", L"Column 2", L"Column 3", L""}), GetColumnNames(Grid()));
        else
            EXPECT_EQ((std::vector<CString>{L"Column  1", L"Column  3", L"Column  4", L"Column  2"}),
                      GetColumnNames(Grid()));
        m_pDoc->SetModifiedFlag(FALSE);
    }
}

TEST_F(ColumnCommandsTest, DeleteColumnKeepsTheOtherCellsUnderTheirHeadersAndTheSort)
{
    OpenText("a,2,z\r\nb,1,y\r\nc,3,x\r\n");
    // Sorted by the third column; the grid still points at a cell of the
    // second one (the last one clicked, with Shift from its header) when
    // that column is deleted.
    MakeColumnCurrent(2);
    Command(ID_SORT_ASCENDING);
    MakeColumnCurrent(1);
    Grid().SelectCells(CVDRGridItemRef(0, 1), GSEL_CONTINUE | GSEL_CLICK, TRUE);
    ASSERT_EQ(Grid().GetRow(0)->GetItem(1), Grid().GetSelection().GetAnchorItemPtr());
    m_pDoc->SetModifiedFlag(FALSE);

    Command(ID_DELETE_COLUMN);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(nullptr, Grid().GetSelection().GetCurrentItemPtr()) << "the deleted cell is forgotten";
    EXPECT_EQ(nullptr, Grid().GetSelection().GetAnchorItemPtr()) << "the deleted cell is forgotten";
    EXPECT_EQ(1, Grid().GetSortColumn());
    EXPECT_EQ((GridTexts{{L"c", L"x"}, {L"b", L"y"}, {L"a", L"z"}}), GetGridTexts(Grid()));
    EXPECT_EQ((std::vector<CString>{L"Column  1", L"Column  2"}), GetColumnNames(Grid()));
    for (int r = 0; r < Grid().GetRowCount(); r++)
        EXPECT_EQ(1, Grid().GetRow(r)->GetItem(1)->GetColumn());
}

// The columns moved, as a header drag leaves them: the first column shown
// last (b, c, a) or the last one shown first (c, a, b).
void ShowFirstLast(CVDRGridCtrl& grid)
{
    ASSERT_TRUE(grid.GetColumnsInfo().MoveColumn(grid.GetColumnsInfo().GetColumnCount(TRUE) - 1, 0));
}
void ShowLastFirst(CVDRGridCtrl& grid)
{
    ASSERT_TRUE(grid.GetColumnsInfo().MoveColumn(0, grid.GetColumnsInfo().GetColumnCount() - 1));
}

// The whole column current and selected alone, as a header click leaves it.
void ClickHeaderOf(CVDRGridCtrl& grid, int nColumn)
{
    grid.SelectCells(CVDRGridItemRef(-1, nColumn), GSEL_NEW | GSEL_STEP, TRUE);
}

// The column that is current as a whole and selected alone; -1 when none
// is, or when anything else is selected.
int SelectedWholeColumn(CVDRGridCtrl& grid)
{
    if (grid.GetSelection().GetCurrent().m_nRow != -1 || grid.GetSelectionRanges().GetCount() != 1)
        return -1;
    const CVDRGridRange& range = *grid.GetSelectionRanges().GetHead();
    const int nColumn = grid.GetSelection().GetCurrent().m_nColumn;
    const bool bWhole = range.m_nLeft == nColumn && range.m_nRight == nColumn && range.m_nTop == 0 &&
                        range.m_nBottom == grid.GetRowCount() - 1;
    return bWhole ? nColumn : -1;
}

TEST_F(ColumnCommandsTest, InsertColumnGoesWhereTheCurrentColumnIsShownAndKeepsItCurrent)
{
    OpenText("a,b,c\r\nd,e,f\r\n");
    ShowLastFirst(Grid()); // c, a, b
    ClickHeaderOf(Grid(), 0);
    Command(ID_INSERT_COLUMN);
    EXPECT_EQ((std::vector<int>{2, 3, 0, 1}), DisplayOrder(Grid()));
    EXPECT_EQ(0, SelectedWholeColumn(Grid())) << "a, one place further right";
    EXPECT_TRUE(IsEnabled(ID_INSERT_COLUMN));

    // Again at a's place; the names follow the order shown.
    Command(ID_INSERT_COLUMN);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 0, 1}), DisplayOrder(Grid()));
    EXPECT_EQ(0, SelectedWholeColumn(Grid()));
    EXPECT_EQ((std::vector<CString>{L"Column  4", L"Column  5", L"Column  1", L"Column  2", L"Column  3"}),
              GetColumnNames(Grid()));
    EXPECT_EQ((GridTexts{{L"a", L"b", L"c", L"", L""}, {L"d", L"e", L"f", L"", L""}}), GetGridTexts(Grid()));
}

TEST_F(ColumnCommandsTest, DeleteColumnKeepsTheOrderShownAndMakesTheNextColumnShownCurrent)
{
    OpenText("a,b,c,d\r\ne,f,g,h\r\n");
    ShowLastFirst(Grid()); // d, a, b, c
    ClickHeaderOf(Grid(), 1);
    Command(ID_DELETE_COLUMN);
    EXPECT_EQ((GridTexts{{L"a", L"c", L"d"}, {L"e", L"g", L"h"}}), GetGridTexts(Grid()));
    EXPECT_EQ((std::vector<int>{2, 0, 1}), DisplayOrder(Grid())) << "d, a, c";
    EXPECT_EQ((std::vector<CString>{L"Column  2", L"Column  3", L"Column  1"}), GetColumnNames(Grid()));
    EXPECT_EQ(1, SelectedWholeColumn(Grid())) << "c, which followed b";

    // c was shown last: nothing follows it, and nothing is current.
    Command(ID_DELETE_COLUMN);
    EXPECT_EQ((std::vector<int>{1, 0}), DisplayOrder(Grid())) << "d, a";
    EXPECT_EQ(CVDRGridItemRef(-1, -1), Grid().GetSelection().GetCurrent());
    EXPECT_TRUE(Grid().GetSelectionRanges().IsEmpty());
    EXPECT_FALSE(IsEnabled(ID_DELETE_COLUMN));
}

TEST_F(ColumnCommandsTest, FillAndRenameActOnTheCurrentColumnWhereverItIsShown)
{
    OpenText("a,b,c\r\nd,e,f\r\n");
    ShowFirstLast(Grid()); // b, c, a
    ClickHeaderOf(Grid(), 1);
    {
        CDialogAnswer answer(L"Fill Column", IDC_COLUMN_VALUE, L"zz", IDOK);
        Command(ID_FILL_COLUMN);
        EXPECT_TRUE(answer.Found());
    }
    EXPECT_EQ((GridTexts{{L"a", L"zz", L"c"}, {L"d", L"zz", L"f"}}), GetGridTexts(Grid()));

    ClickHeaderOf(Grid(), 1);
    CDialogAnswer answer(L"Rename Column", IDC_COLUMN_NAME, L"Price", IDOK);
    Command(ID_RENAME_COLUMN);
    EXPECT_EQ(L"Column 2", answer.Text());
    EXPECT_EQ((std::vector<CString>{L"Column 1", L"Price", L"Column 3"}), GetColumnNames(Grid()));
    EXPECT_EQ((std::vector<int>{1, 2, 0}), DisplayOrder(Grid())) << "nothing moved";
}

TEST_F(ColumnCommandsTest, FillColumnWritesTheValueIntoEveryRow)
{
    struct Case
    {
        const wchar_t* pszTyped;
        int nButton;
        GridTexts expected;
    };
    const Case cases[] = {
        {L"zz", IDOK, {{L"a", L"zz"}, {L"c", L"zz"}, {L"e", L"zz"}}},
        {L"", IDOK, {{L"a", L""}, {L"c", L""}, {L"e", L""}}},
        {L"zz", IDCANCEL, {{L"a", L"b"}, {L"c", L"d"}, {L"e", L"f"}}},
    };
    for (const Case& c : cases)
    {
        OpenText("a,b\r\nc,d\r\ne,f\r\n");
        MakeColumnCurrent(1);
        CDialogAnswer answer(L"Fill Column", IDC_COLUMN_VALUE, c.pszTyped, c.nButton);
        Command(ID_FILL_COLUMN);
        EXPECT_TRUE(answer.Found());
        EXPECT_EQ(L"", answer.Text()) << "the dialog starts empty";
        EXPECT_EQ(c.expected, GetGridTexts(Grid())) << c.pszTyped << " " << c.nButton;
        EXPECT_EQ(c.nButton == IDOK, m_pDoc->IsModified() != FALSE);
        m_pDoc->SetModifiedFlag(FALSE);
    }
}

TEST_F(ColumnCommandsTest, RenameColumnShowsTheNameAndTakesTheTypedOne)
{
    OpenText("a,b\r\n");
    MakeColumnCurrent(1);
    {
        CDialogAnswer answer(L"Rename Column", IDC_COLUMN_NAME, L"Price", IDCANCEL);
        Command(ID_RENAME_COLUMN);
        EXPECT_TRUE(answer.Found());
        EXPECT_EQ(L"Column 2", answer.Text());
    }
    EXPECT_EQ(CString(L"Column 2"), Grid().GetColumnName(1));
    EXPECT_FALSE(m_pDoc->IsModified());

    CDialogAnswer answer(L"Rename Column", IDC_COLUMN_NAME, L"Price", IDOK);
    Command(ID_RENAME_COLUMN);
    EXPECT_TRUE(answer.Found());
    EXPECT_EQ(CString(L"Price"), Grid().GetColumnName(1));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ColumnCommandsTest, InsertRowGoesBeforeTheCurrentRowAndDeleteRowTakesIt)
{
    OpenText("r0\r\nr1\r\nr2\r\nr3\r\nr4\r\nr5\r\nr6\r\n");
    MakeRowCurrent(5);
    Command(ID_INSERT_ROW);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ((std::vector<CString>{L"r0", L"r1", L"r2", L"r3", L"r4", L"", L"r5", L"r6"}), FirstColumn());

    m_pDoc->SetModifiedFlag(FALSE);
    MakeRowCurrent(6);
    Command(ID_DELETE_ROW);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ((std::vector<CString>{L"r0", L"r1", L"r2", L"r3", L"r4", L"", L"r6"}), FirstColumn());
    EXPECT_EQ(nullptr, Grid().GetCurrentRow());

    // The only row deleted leaves an empty grid and nothing current.
    m_pDoc->SetModifiedFlag(FALSE);
    OpenText("only\r\n");
    MakeRowCurrent(0);
    Command(ID_DELETE_ROW);
    EXPECT_EQ(0, Grid().GetRowCount());
    EXPECT_EQ(nullptr, Grid().GetCurrentRow());
    EXPECT_FALSE(IsEnabled(ID_DELETE_ROW));
}

TEST_F(ColumnCommandsTest, InsertRowInASortedGridGoesBeforeTheCurrentRowAndIsTheRowSelected)
{
    OpenText("b\r\nc\r\na\r\n");
    MakeColumnCurrent(0);
    Command(ID_SORT_DESCENDING);
    MakeRowCurrent(1);
    ASSERT_EQ(CString(L"b"), FirstColumn()[1]);
    Command(ID_INSERT_ROW);
    // The empty text sorts last in descending order, and the new row is the
    // current, wholly selected one there.
    EXPECT_EQ((std::vector<CString>{L"c", L"b", L"a", L""}), FirstColumn());
    EXPECT_EQ(CVDRGridItemRef(3, -1), Grid().GetSelection().GetCurrent());
    ASSERT_NE(nullptr, Grid().GetCurrentRow());
    EXPECT_EQ(Grid().GetRow(3), Grid().GetCurrentRow());
    EXPECT_TRUE(Grid().GetRow(3)->IsSelectedFlag());
    EXPECT_FALSE(Grid().GetRow(2)->IsSelectedFlag());
    Command(ID_CANCEL_SORT);
    // In the file's order it went directly before b, the row current then.
    EXPECT_EQ((std::vector<CString>{L"", L"b", L"c", L"a"}), FirstColumn());
}

TEST_F(ColumnCommandsTest, InsertRowInASortedGridScrollsTheNewRowIntoView)
{
    std::string text;
    for (int r = 0; r < 300; r++)
        text += "r" + std::to_string(1000 + r) + "\r\n";
    OpenText(text.c_str());
    MakeColumnCurrent(0);
    Command(ID_SORT_ASCENDING);
    CVDRGridRow* pLow = Grid().GetRow(250);
    Grid().EnsureVisible(pLow);
    MakeRowCurrent(250);
    CRect rectClient;
    Grid().GetClientRect(&rectClient);
    ASSERT_TRUE(CRect().IntersectRect(pLow->GetRect(), rectClient));

    // The empty row sorts first, far above what is shown: the grid scrolls
    // to it.
    Command(ID_INSERT_ROW);
    CVDRGridRow* pNew = Grid().GetCurrentRow();
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(0, pNew->GetId());
    EXPECT_TRUE(CRect().IntersectRect(pNew->GetRect(), rectClient));
    EXPECT_FALSE(CRect().IntersectRect(pLow->GetRect(), rectClient));
}
} // namespace
