// The record of a command's changes with more than one column step: a
// command that fails after inserting or taking out several columns leaves
// every column, name, cell, the display order and the sort as they were;
// a completed one frees the cells it took out.
#include "GridRowsFixture.h"
#include "grid/VDRGridChange.h"
#include "support/CommittedMemory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
const int kColumns = 5;
const int kRows = 8;

// Everything a failed command must leave as it was.
struct GridState
{
    std::vector<std::wstring> names;
    std::vector<int> order;                         // the columns in display order
    std::vector<int> sort;                          // each column's sort order
    std::vector<std::vector<std::wstring>> storage; // each row's texts, rows in storage order
    std::vector<std::wstring> shown;                // the first cell of each row as shown

    bool operator==(const GridState&) const = default;
};

GridState StateOf(CVDRGridCtrl& grid)
{
    GridState state;
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    for (int c = 0; c < columns.GetColumnCount(); c++)
    {
        state.names.push_back(columns.GetColumnName(c).GetString());
        state.sort.push_back(columns.GetColumnSortOrder(c));
    }
    for (int i = 0; i < columns.GetColumnCount(TRUE); i++)
        state.order.push_back(columns.GetColumnAtDisplayPos(i));
    const CList<CVDRGridRow*, CVDRGridRow*>& rows = grid.GetStorageRows();
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = rows.GetNext(pos);
        std::vector<std::wstring> texts;
        for (int c = 0; c < pRow->GetItemCount(); c++)
        {
            CVDRGridItem* pItem = pRow->GetItem(c);
            // A cell that lost its place shows as such.
            if (pItem == nullptr || pItem->GetColumn() != c || pItem->GetParentRow() != pRow)
                texts.push_back(L"<misplaced>");
            else
                texts.push_back(pItem->GetDisplayText().GetString());
        }
        state.storage.push_back(texts);
    }
    state.shown = FirstColumnById(grid);
    return state;
}

void PrintTo(const GridState& state, std::ostream* os)
{
    *os << "\n  names:";
    for (const std::wstring& s : state.names)
        *os << " " << testing::PrintToString(s);
    *os << "\n  order:";
    for (int n : state.order)
        *os << " " << n;
    *os << "\n  sort:";
    for (int n : state.sort)
        *os << " " << n;
    for (const std::vector<std::wstring>& row : state.storage)
    {
        *os << "\n  row:";
        for (const std::wstring& s : row)
            *os << " " << testing::PrintToString(s);
    }
}

// A step of a command: a column inserted at a display position or taken
// out by index; before it, one cell of the first row that stays gets a
// new text.
struct ColumnStep
{
    bool bInsert;
    int n;
};
} // namespace

TEST(GridChangeColumns, ACommandThatFailsAfterSeveralColumnStepsPutsEveryColumnBack)
{
    const struct
    {
        const char* pszName;
        std::vector<ColumnStep> steps;
    } cases[] = {
        {"two columns taken out, the later one first (a cut)", {{false, 3}, {false, 1}}},
        {"two columns taken out, the earlier one first", {{false, 1}, {false, 1}}},
        {"three columns taken out, the sorted one among them", {{false, 4}, {false, 2}, {false, 0}}},
        {"two columns inserted", {{true, 1}, {true, 3}}},
        {"a column inserted, then one taken out", {{true, 0}, {false, 2}}},
        {"a column taken out, then one inserted", {{false, 2}, {true, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CVDRGridCtrl grid;
        GridWindow window(grid);
        FillGrid(grid, kRows, kColumns);
        // Shown in another order than the storage's, sorted by the column
        // shown first, descending.
        CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
        ASSERT_TRUE(columns.MoveColumn(0, 4));
        ASSERT_TRUE(columns.MoveColumn(3, 1));
        grid.SetSortColumn(4, FALSE);
        grid.RequestRowRebuild();
        grid.RecalcLayout();
        const GridState before = StateOf(grid);
        ASSERT_EQ(L"r7c0", before.shown.front()) << "sorted descending";

        try
        {
            CVDRGridChange change(grid);
            for (const ColumnStep& step : c.steps)
            {
                ASSERT_TRUE(change.SetText(grid.GetRow(0)->GetItem(0), L"changed"));
                if (step.bInsert)
                    ASSERT_LE(0, change.InsertColumn(step.n));
                else
                    ASSERT_TRUE(change.DeleteColumn(step.n));
            }
            grid.RequestRowRebuild();
            grid.RecalcLayout();
            int nExpected = kColumns;
            for (const ColumnStep& step : c.steps)
                nExpected += step.bInsert ? 1 : -1;
            ASSERT_EQ(nExpected, grid.GetColumnCount());
            throw std::runtime_error("the command failed");
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(before, StateOf(grid));
        EXPECT_EQ(4, grid.GetSortColumn());
    }
}

TEST(GridChangeColumns, ACompletedCommandFreesTheCellsOfTheColumnItTookOut)
{
    // A column inserted and deleted again, each a command of its own, on a
    // grid of 20,000 rows: a cell is 32 bytes, so five such columns kept
    // would hold over 3 MB.
    const int nRows = 20000;
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, nRows, 3);
    const GridState before = StateOf(grid);
    const auto insertAndDelete = [&]
    {
        {
            CVDRGridChange change(grid);
            ASSERT_LE(0, change.InsertColumn(1));
            grid.RequestRowRebuild();
            grid.RecalcLayout();
            change.Commit();
        }
        ASSERT_EQ(4, grid.GetColumnCount());
        {
            CVDRGridChange change(grid);
            ASSERT_TRUE(change.DeleteColumn(3));
            grid.RecalcLayout();
            change.Commit();
        }
    };
    ASSERT_NO_FATAL_FAILURE(ExpectRoundsCommitNoMore(insertAndDelete));
    EXPECT_EQ(before, StateOf(grid));
}
