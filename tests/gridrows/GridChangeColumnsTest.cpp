// The record of a command's changes with more than one column step: a
// command that fails after inserting or taking out several columns leaves
// every column, name, cell, the display order and the sort as they were;
// a completed one frees the cells it took out.
#include "GridRowsFixture.h"
#include "grid/VDRGridChange.h"
#include "support/CommittedMemory.h"

#include <algorithm>
#include <climits>
#include <functional>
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
    const int nShown = columns.GetColumnCount(TRUE);
    for (int i = 0; i < nShown; i++)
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

namespace
{
// A paste that fails once it has made its columns: nColumns columns
// appended to the grid in one step and named, the first row's new cells
// given a text each, the rows brought up to date, then the failure that
// puts it all back.
void FailedPaste(CVDRGridCtrl& grid, int nColumns)
{
    try
    {
        CVDRGridChange change(grid);
        const int nOld = grid.GetColumnCount();
        change.AppendColumns(nColumns);
        CVDRGridRow* pFirst = grid.GetStorageRows().GetHead();
        for (int c = nOld; c < grid.GetColumnCount(); c++)
        {
            grid.GetColumnsInfo().SetColumnName(c, L"pasted");
            ASSERT_TRUE(change.SetText(pFirst->GetItem(c), L"x"));
        }
        grid.RebuildRows();
        throw std::runtime_error("out of memory");
    }
    catch (const std::runtime_error&)
    {
    }
}

// A cut that fails once it has taken its columns out: every other column,
// from the second on, in one step (each row keeps a cell between two taken
// out), the rows brought up to date, then the failure.
void FailedCut(CVDRGridCtrl& grid)
{
    std::vector<int> taken;
    for (int c = 1; c < grid.GetColumnCount(); c += 2)
        taken.push_back(c);
    try
    {
        CVDRGridChange change(grid);
        ASSERT_TRUE(change.DeleteColumns(taken));
        grid.RebuildRows();
        throw std::runtime_error("out of memory");
    }
    catch (const std::runtime_error&)
    {
    }
}

// The ticks of the performance counter that fn takes.
LONGLONG Ticks(const std::function<void()>& fn)
{
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    ::QueryPerformanceCounter(&start);
    fn();
    ::QueryPerformanceCounter(&end);
    return end.QuadPart - start.QuadPart;
}
} // namespace

// A failed command of many columns is put back in time that grows with its
// cells, not with their square (a paste of 30,000 columns that ran out of
// memory once froze the editor for seconds while it was undone): one paste
// or cut of 32,000 columns takes about as long as 128 of 250, which do the
// same work on as many cells, where a rollback that moves (and renumbers)
// the later cells of a row for each cell it takes out or puts back takes
// fifty times as long and more. Both are timed in each round, so a busy
// machine slows both alike, and the least of five rounds counts.
TEST(GridChangeColumns, AFailedCommandOfManyColumnsIsPutBackInTimeThatGrowsWithItsCells)
{
    const int nNarrow = 250;
    const int nTimes = 128;
    const int nWide = nNarrow * nTimes;
    // Four times the ratio of a rollback that grows with its cells (about
    // 1, up to 2.5 where the wide one leaves the processor's caches), a
    // sixth of one that grows with their square (60 and more).
    const double dMaxRatio = 10;

    // Grids without a window, whose rollback brings the rows up to date
    // and lays out nothing: a window's layout pass costs a narrow command
    // as much as a wide one and would hide what the rollback takes.
    // Pastes into one grid of three rows and three columns, which each
    // leaves as it was.
    CVDRGridCtrl pasteGrid;
    FillGrid(pasteGrid, 3, 3);
    pasteGrid.RebuildRows();
    const GridState pasteBefore = StateOf(pasteGrid);
    // Cuts of as many columns, every other one, from grids of three rows.
    CVDRGridCtrl narrowGrid;
    FillGrid(narrowGrid, 3, 1);
    narrowGrid.AppendColumns(2 * nNarrow - 1);
    CVDRGridCtrl wideGrid;
    FillGrid(wideGrid, 3, 1);
    wideGrid.AppendColumns(2 * nWide - 1);
    wideGrid.RebuildRows();
    const GridState wideBefore = StateOf(wideGrid);

    struct Least
    {
        LONGLONG nNarrow = LLONG_MAX;
        LONGLONG nWide = LLONG_MAX;
        double Ratio() const { return static_cast<double>(nWide) / static_cast<double>(std::max(nNarrow, 1LL)); }
    } paste, cut;
    for (int nRound = 0; nRound < 5; nRound++)
    {
        paste.nNarrow = std::min(paste.nNarrow, Ticks(
                                                    [&]
                                                    {
                                                        for (int i = 0; i < nTimes; i++)
                                                            FailedPaste(pasteGrid, nNarrow);
                                                    }));
        paste.nWide = std::min(paste.nWide, Ticks([&] { FailedPaste(pasteGrid, nWide); }));
        cut.nNarrow = std::min(cut.nNarrow, Ticks(
                                                [&]
                                                {
                                                    for (int i = 0; i < nTimes; i++)
                                                        FailedCut(narrowGrid);
                                                }));
        cut.nWide = std::min(cut.nWide, Ticks([&] { FailedCut(wideGrid); }));
    }
    EXPECT_EQ(pasteBefore, StateOf(pasteGrid));
    EXPECT_TRUE(wideBefore == StateOf(wideGrid)) << "the cuts of " << nWide << " columns did not put back every one";
    EXPECT_LT(paste.Ratio(), dMaxRatio) << "one failed paste of " << nWide << " columns against " << nTimes << " of "
                                        << nNarrow;
    EXPECT_LT(cut.Ratio(), dMaxRatio) << "one failed cut of " << nWide << " columns against " << nTimes << " of "
                                      << nNarrow;
}
