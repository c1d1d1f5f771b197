// The record of a command's changes: every kind of cell value comes back
// exactly when the command fails, and stays changed when it completes.
#include "GridRowsFixture.h"
#include "grid/VDRGridChange.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
VARIANT Decimal(LONG n, BYTE scale)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_DECIMAL;
    DECIMAL d{};
    d.scale = scale;
    d.sign = n < 0 ? DECIMAL_NEG : 0;
    d.Lo32 = static_cast<ULONG>(n < 0 ? -n : n);
    v.decVal = d;
    v.vt = VT_DECIMAL; // the decimal's first field lies on the type
    return v;
}

// Whether the cell holds the value: same type, and equal as the system
// compares variants.
bool Holds(CVDRGridItem* pItem, const VARIANT& expected)
{
    const CVDRGridValue value = pItem->GetValue();
    if (value.GetType() != expected.vt)
        return false;
    if (expected.vt == VT_BSTR)
    {
        const UINT nLength = ::SysStringLen(expected.bstrVal);
        return pItem->GetTextValue() == std::wstring_view(expected.bstrVal, nLength);
    }
    return ::VarCmp(const_cast<VARIANT*>(&value.Get()), const_cast<VARIANT*>(&expected), LOCALE_USER_DEFAULT, 0) ==
           VARCMP_EQ;
}
} // namespace

TEST(GridChange, EveryKindOfValueComesBackWhenTheCommandFailsAndStaysWhenItCompletes)
{
    const std::wstring strLong(100, L'x'); // longer than the grid's own strings hold
    const TextValue shortText(L"short"), otherText(L"other"), longText(strLong.c_str()), empty(L"");
    struct Case
    {
        const char* pszName;
        VARIANT before;
        VARIANT after;
    };
    const Case cases[] = {
        {"short text", shortText, otherText},
        {"short to long text", shortText, longText},
        {"long to short text", longText, shortText},
        {"empty to text", empty, shortText},
        {"decimal", Decimal(-12345, 2), Decimal(678, 1)},
        {"real", Real(1.5), Real(-2.25)},
    };
    for (const Case& c : cases)
    {
        for (const bool bCommit : {false, true})
        {
            CVDRGridCtrl grid;
            GridWindow window(grid);
            CVDRGridRow* pRow = AddTextRow(grid, 2, 0);
            grid.RecalcLayout();
            // A fresh cell, which takes the type of its first value.
            CVDRGridItem* pItem = grid.CreateItem(0, 1);
            pRow->ReplaceItem(1, pItem, FALSE, FALSE);
            pItem->SetValue(c.before, FALSE);
            try
            {
                CVDRGridChange change(grid);
                ASSERT_TRUE(change.SetValue(pItem, c.after)) << c.pszName;
                EXPECT_TRUE(Holds(pItem, c.after)) << c.pszName << ": the change is made at once";
                if (!bCommit)
                    throw std::runtime_error("the command failed");
                change.Commit();
            }
            catch (const std::runtime_error&)
            {
            }
            EXPECT_TRUE(Holds(pItem, bCommit ? c.after : c.before)) << c.pszName << (bCommit ? " kept" : " put back");
            EXPECT_TRUE(Holds(pRow->GetItem(0), TextValue(L"r0c0"))) << c.pszName << ": another cell changed";
        }
    }
}

TEST(GridChange, ALongCommandThatFailsPutsEveryCellBackAsItWasBeforeItsFirstChange)
{
    // More cell changes than one block of the record holds, every cell
    // changed in three rounds: the cells of the first block come back too,
    // each to its value before the first round.
    const int nRows = 3000;
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, nRows, 1);
    const std::vector<std::wstring> before = FirstColumnById(grid);
    try
    {
        CVDRGridChange change(grid);
        for (int nRound = 0; nRound < 3; nRound++)
            for (int r = 0; r < nRows; r++)
                ASSERT_TRUE(change.SetText(grid.GetRow(r)->GetItem(0), L"round " + std::to_wstring(nRound)));
        EXPECT_EQ(L"round 2", FirstColumnById(grid).front());
        throw std::runtime_error("the command failed");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_TRUE(before == FirstColumnById(grid)) << "a cell was not put back";
}

namespace
{
// What a column step may change: the columns with their names, visibility
// and display order, the sort and the grouping, and every row's cells with
// the column each names.
struct ColumnState
{
    std::vector<std::wstring> names;
    std::vector<bool> visible;
    std::vector<int> order;
    std::vector<std::pair<int, int>> sort;
    std::vector<int> groups;
    std::vector<std::vector<std::wstring>> cells; // storage order
    bool bCellsInPlace = true;

    bool operator==(const ColumnState&) const = default;
};

ColumnState StateOf(CVDRGridCtrl& grid)
{
    ColumnState state;
    const CVDRGridColumnsInfo& info = std::as_const(grid).GetColumnsInfo();
    for (int c = 0; c < info.GetColumnCount(); c++)
    {
        state.names.emplace_back(info.GetColumnName(c).GetString());
        state.visible.push_back(info.IsColumnVisible(c) != FALSE);
    }
    for (INT_PTR i = 0; i < info.GetColumnOrder().GetSize(); i++)
        state.order.push_back(info.GetColumnOrder()[i]);
    const CVDRGridColumnArrangement arrangement = info.GetArrangement();
    state.sort = arrangement.arrSort;
    std::sort(state.sort.begin(), state.sort.end());
    state.groups = arrangement.arrGroups;
    for (POSITION pos = grid.GetStorageRows().GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = grid.GetStorageRows().GetNext(pos);
        std::vector<std::wstring>& row = state.cells.emplace_back();
        for (int c = 0; c < pRow->GetItemCount(); c++)
        {
            CVDRGridItem* pItem = pRow->GetItem(c);
            if (pItem == nullptr)
            {
                row.emplace_back(L"(no cell)");
                continue;
            }
            row.emplace_back(pItem->GetTextValue());
            state.bCellsInPlace = state.bCellsInPlace && pItem->GetColumn() == c && pItem->GetParentRow() == pRow;
        }
    }
    return state;
}

// Six columns "c0".."c5" over four rows, then a row of four cells and one
// without a cell at column 3; shown in the order 5 0 3 1 4 2 (or in their
// own, or with column 2 hidden), sorted by column 5 and grouped by column 2.
void MakeColumnsGrid(CVDRGridCtrl& grid, bool bReordered, bool bHidden)
{
    const int nColumns = 6;
    EnsureColumns(grid, nColumns);
    for (int c = 0; c < nColumns; c++)
        grid.GetColumnsInfo().SetColumnName(c, (L"c" + std::to_wstring(c)).c_str());
    for (int r = 0; r < 4; r++)
        AddTextRow(grid, nColumns, r);
    AddTextRow(grid, 4, 4);
    CVDRGridRow* pGap = AddTextRow(grid, 3, 5);
    pGap->AddItem(nullptr);
    for (int c = 4; c < nColumns; c++)
    {
        CVDRGridItem* pItem = grid.CreateItem(5, c);
        pItem->SetText(L"r5c" + std::to_wstring(c), FALSE);
        pGap->AddItem(pItem);
    }
    CVDRGridColumnsInfo& info = grid.GetColumnsInfo();
    if (bReordered)
    {
        const int order[] = {5, 0, 3, 1, 4, 2};
        for (int i = 0; i < nColumns; i++)
            ASSERT_TRUE(info.MoveColumn(i, order[i]));
    }
    if (bHidden)
        ASSERT_TRUE(info.SetColumnVisible(FALSE, 2));
    info.SetColumnSortOrder(5, 1);
    ASSERT_EQ(0, info.InsertGroupColumn(0, 2));
    grid.RecalcLayout();
}
} // namespace

TEST(GridChange, ColumnsAppendedOrTakenOutManyAtOnceComeBackOrStayAsOneByOneWouldLeaveThem)
{
    struct Layout
    {
        const char* pszName;
        bool bReordered;
        bool bHidden;
    };
    const Layout layouts[] = {
        {"natural order", false, false},
        {"reordered", true, false},
        {"natural order, one hidden", false, true},
        {"reordered, one hidden", true, true},
    };
    // Taken out together, and one by one: the same columns. The row with a
    // gap at column 3 has it between two columns taken out, as the first
    // one taken out (where its cells cannot name the row they go back to),
    // and as the last.
    const std::vector<int> takenSets[] = {{1, 3, 4}, {3, 4, 5}, {2, 3}};
    for (const Layout& layout : layouts)
    {
        for (const bool bCommit : {false, true})
        {
            // Three columns appended at once, against three InsertColumn
            // calls, each to the display position of its own index.
            CVDRGridCtrl grid;
            GridWindow window(grid);
            ASSERT_NO_FATAL_FAILURE(MakeColumnsGrid(grid, layout.bReordered, layout.bHidden));
            const ColumnState before = StateOf(grid);
            CVDRGridCtrl twin;
            GridWindow twinWindow(twin);
            ASSERT_NO_FATAL_FAILURE(MakeColumnsGrid(twin, layout.bReordered, layout.bHidden));
            for (int c = 6; c < 9; c++)
                twin.InsertColumn(c);
            try
            {
                CVDRGridChange change(grid);
                change.AppendColumns(3);
                EXPECT_EQ(StateOf(twin), StateOf(grid)) << layout.pszName << ": appended";
                if (!bCommit)
                    throw std::runtime_error("the command failed");
                change.Commit();
            }
            catch (const std::runtime_error&)
            {
            }
            EXPECT_EQ(bCommit ? StateOf(twin) : before, StateOf(grid))
                << layout.pszName << (bCommit ? ": appended, kept" : ": appended, put back");
        }
        for (const std::vector<int>& taken : takenSets)
            for (const bool bCommit : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "columns " << testing::PrintToString(taken) << " taken out");
                CVDRGridCtrl grid;
                GridWindow window(grid);
                ASSERT_NO_FATAL_FAILURE(MakeColumnsGrid(grid, layout.bReordered, layout.bHidden));
                const ColumnState before = StateOf(grid);
                CVDRGridCtrl twin;
                GridWindow twinWindow(twin);
                ASSERT_NO_FATAL_FAILURE(MakeColumnsGrid(twin, layout.bReordered, layout.bHidden));
                // The twin loses them one by one, from the last, through the
                // collection and each row.
                for (auto it = taken.rbegin(); it != taken.rend(); ++it)
                {
                    ASSERT_TRUE(twin.GetColumnsInfo().DeleteColumn(*it, TRUE));
                    for (POSITION pos = twin.GetStorageRows().GetHeadPosition(); pos != nullptr;)
                        delete twin.GetStorageRows().GetNext(pos)->TakeItem(*it);
                }
                try
                {
                    CVDRGridChange change(grid);
                    ASSERT_TRUE(change.DeleteColumns(taken));
                    EXPECT_EQ(StateOf(twin), StateOf(grid)) << layout.pszName << ": taken out";
                    if (!bCommit)
                        throw std::runtime_error("the command failed");
                    change.Commit();
                }
                catch (const std::runtime_error&)
                {
                }
                EXPECT_EQ(bCommit ? StateOf(twin) : before, StateOf(grid))
                    << layout.pszName << (bCommit ? ": taken out, kept" : ": taken out, put back");
            }
    }
}
