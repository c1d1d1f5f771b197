// Commands that take out or put in more than one column, or one column
// again and again: a cut of two whole columns that runs out of memory after
// both were taken out puts both back, each cell, name, the display order and
// the sort as they were; column commands that complete keep no memory for
// the cells they took out.
#include "EditCommandFixture.h"

#include "support/CommittedMemory.h"
#include "support/MemoryLimit.h"

#include <string>
#include <vector>

namespace
{
// The column indexes in display order.
std::vector<int> DisplayOrder(CVDRGridCtrl& grid)
{
    std::vector<int> order;
    for (int i = 0; i < grid.GetColumnsInfo().GetColumnCount(TRUE); i++)
        order.push_back(grid.GetColumnsInfo().GetColumnAtDisplayPos(i));
    return order;
}

// Whether every cell stands in its row at the index of its column.
::testing::AssertionResult CellsInPlace(CVDRGridCtrl& grid)
{
    for (int r = 0; r < grid.GetRowCount(); r++)
    {
        CVDRGridRow* pRow = grid.GetRow(r);
        if (pRow == nullptr)
            return ::testing::AssertionFailure() << "no row " << r;
        for (int c = 0; c < pRow->GetItemCount(); c++)
        {
            CVDRGridItem* pItem = pRow->GetItem(c);
            if (pItem == nullptr || pItem->GetColumn() != c || pItem->GetParentRow() != pRow)
                return ::testing::AssertionFailure() << "cell " << c << " of row " << r << " is out of place";
        }
    }
    return ::testing::AssertionSuccess();
}

using ColumnStepsTest = EditCommandTest;
} // namespace

TEST_F(ColumnStepsTest, ACutOfTwoColumnsThatRunsOutOfMemoryPutsBothBack)
{
    // Sorted by a column of long texts, whose sort keys the layout pass
    // after the columns went needs far more memory than is left to it.
    const int nRows = 300;
    std::string text;
    for (int r = 0; r < nRows; r++)
    {
        const std::string n = std::to_string(r);
        text += std::string(40000, static_cast<char>('a' + r * 7 % 26)) + n + ",b" + n + ",c" + n + ",d" + n + ",e" +
                n + "\n";
    }
    ASSERT_NO_FATAL_FAILURE(OpenText(text.c_str()));
    MakeColumnCurrent(0);
    Command(ID_SORT_ASCENDING);
    ASSERT_EQ(0, Grid().GetSortColumn());
    // The last column shown second: the two cut columns are shown third
    // and fourth.
    ASSERT_TRUE(Grid().GetColumnsInfo().MoveColumn(1, 4));
    Grid().RecalcLayout();
    m_pDoc->SetModifiedFlag(FALSE);
    const GridTexts texts = GetGridTexts(Grid());
    const std::vector<CString> names = GetColumnNames(Grid());
    const std::vector<int> order = DisplayOrder(Grid());
    ASSERT_EQ((std::vector<int>{0, 4, 1, 2, 3}), order);

    // The second and third columns as a header click and a Shift click on
    // the next header select them.
    const auto selectColumns = [&]
    {
        Grid().SelectCells(CVDRGridItemRef(-1, 1), GSEL_NEW | GSEL_STEP, FALSE);
        Grid().SelectCells(CVDRGridItemRef(-1, 2), GSEL_CONTINUE | GSEL_STEP, FALSE);
        ASSERT_TRUE(Grid().IsWholeColumnSelected(1));
        ASSERT_TRUE(Grid().IsWholeColumnSelected(2));
    };
    ASSERT_NO_FATAL_FAILURE(selectColumns());
    CMessageBoxCapture boxes;
    {
        const CMemoryBudget budget(16 << 20);
        Command(ID_EDIT_CUT);
    }
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(L"There is not enough memory to cut the selection. It was copied, and nothing was removed.",
              boxes.LastText());
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(names, GetColumnNames(Grid()));
    EXPECT_EQ(order, DisplayOrder(Grid()));
    EXPECT_EQ(0, Grid().GetSortColumn());
    EXPECT_TRUE(texts == GetGridTexts(Grid())) << "the cells changed";
    EXPECT_TRUE(CellsInPlace(Grid()));

    // With memory enough the same cut takes both out.
    ASSERT_NO_FATAL_FAILURE(selectColumns());
    Command(ID_EDIT_CUT);
    EXPECT_EQ(1u, boxes.Count()) << Printable(CString(boxes.LastText().c_str()));
    EXPECT_TRUE(m_pDoc->IsModified());
    ASSERT_EQ(3, Grid().GetColumnCount());
    EXPECT_EQ((std::vector<int>{0, 2, 1}), DisplayOrder(Grid()));
    GridTexts expected = texts;
    for (std::vector<CString>& row : expected)
        row.erase(row.begin() + 1, row.begin() + 3);
    EXPECT_TRUE(expected == GetGridTexts(Grid())) << "other cells than those of the cut columns changed";
    EXPECT_TRUE(CellsInPlace(Grid()));
}

TEST_F(ColumnStepsTest, InsertingAndDeletingAColumnAgainAndAgainHoldsNoMoreMemory)
{
    // 20,000 rows: a cell is 32 bytes, so the cells of five columns kept
    // after their commands would hold over 3 MB.
    const int nRows = 20000;
    std::string text;
    for (int r = 0; r < nRows; r++)
    {
        const std::string n = std::to_string(r);
        text += "a" + n + ",b" + n + ",c" + n + "\n";
    }
    ASSERT_NO_FATAL_FAILURE(OpenText(text.c_str()));
    const GridTexts texts = GetGridTexts(Grid());
    const auto insertAndDelete = [&]
    {
        // Inserted where the second column is shown, the new column has
        // the next index.
        MakeColumnCurrent(1);
        Command(ID_INSERT_COLUMN);
        ASSERT_EQ(4, Grid().GetColumnCount());
        ASSERT_EQ(3, Grid().GetColumnsInfo().GetColumnAtDisplayPos(1));
        MakeColumnCurrent(3);
        Command(ID_DELETE_COLUMN);
        ASSERT_EQ(3, Grid().GetColumnCount());
    };
    CMessageBoxCapture boxes;
    ASSERT_NO_FATAL_FAILURE(ExpectRoundsCommitNoMore(insertAndDelete));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_TRUE(texts == GetGridTexts(Grid()));
}
