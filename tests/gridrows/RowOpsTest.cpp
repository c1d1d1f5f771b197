// The grid's row operations: ids handed out by adding and inserting, removal
// with child rows, finding rows after deletions, and inserting a column.
#include "GridRowsFixture.h"

#include <algorithm>
#include <cwchar>

namespace
{
// Reads the rows from head to tail of the storage list, not the display list, and collects each
// row's id. The window cases below compare these ids with the positions 0..n-1.
std::vector<int> Ids(CVDRGridCtrl& grid)
{
    std::vector<int> ids;
    for (POSITION pos = grid.GetStorageRows().GetHeadPosition(); pos != nullptr;)
        ids.push_back(grid.GetStorageRows().GetNext(pos)->GetId());
    return ids;
}

// Collects the display text of each row's first cell in storage order. FirstColumnById gives the
// same texts by id, so comparing the two shows whether storage and numbering agree.
std::vector<std::wstring> StorageFirstColumn(CVDRGridCtrl& grid)
{
    std::vector<std::wstring> texts;
    for (POSITION pos = grid.GetStorageRows().GetHeadPosition(); pos != nullptr;)
        texts.push_back(grid.GetStorageRows().GetNext(pos)->GetItem(0)->GetDisplayText().GetString());
    return texts;
}

using Texts = std::vector<std::wstring>;
} // namespace

// AddRow gives each row the next id at once, without waiting for a layout pass. GetRow returns
// nullptr for ids past either end, and a null row is refused with -1.
TEST(GridRowOps, AddRowHandsOutIdsBeforeAnyLayout)
{
    CVDRGridCtrl grid; // no window: nothing lays out
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(i, grid.AddRow(grid.CreateRow(1), FALSE));
    EXPECT_EQ(4, grid.GetRowCount());
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(i, grid.GetRow(i)->GetId());
    EXPECT_EQ(nullptr, grid.GetRow(4));
    EXPECT_EQ(nullptr, grid.GetRow(-1));
    EXPECT_EQ(-1, grid.AddRow(nullptr, FALSE));
}

// AddNewRow creates one cell per column, so a grid with no columns gets a row with no cells.
TEST(GridRowOps, AddNewRowAppendsARowOfOneEmptyCellPerColumn)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    EXPECT_EQ(0, grid.AddNewRow());
    EXPECT_EQ(0, grid.GetRow(0)->GetItemCount()) << "no columns, no cells";
    // Clearing the rows here means FillGrid's two rows take ids 0 and 1, so the new row comes back
    // as 2.
    grid.RemoveAllRows();

    FillGrid(grid, 2, 3);
    EXPECT_EQ(2, grid.AddNewRow());
    CVDRGridRow* pRow = grid.GetRow(2);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(&grid, pRow->GetOwnerGrid());
    // Each cell must know its column index and its parent row, and it must hold no value
    // (VT_EMPTY).
    ASSERT_EQ(3, pRow->GetItemCount());
    for (int j = 0; j < 3; ++j)
    {
        CVDRGridItem* pItem = pRow->GetItem(j);
        ASSERT_NE(nullptr, pItem);
        EXPECT_EQ(j, pItem->GetColumn());
        EXPECT_EQ(pRow, pItem->GetParentRow());
        EXPECT_EQ(VT_EMPTY, pItem->GetType());
    }
}

// After SetId(0), two rows carry id 0: the adopted row at the head and the old r0. GetRow(0) must
// return the one at the head, even though no layout pass has run.
TEST(GridRowOps, RowPutAtTheHeadOfTheListIsFoundBeforeTheNextLayout)
{
    // A row put straight into the list, as a derived grid may.
    CForcedStateGrid grid;
    for (int i = 0; i < 3; i++)
        AddTextRow(grid, 1, i);
    CVDRGridRow* pRow = grid.CreateRow(1);
    pRow->SetOwnerGrid(&grid);
    grid.AdoptRowAtHead(pRow);
    pRow->SetId(0);
    EXPECT_EQ(pRow, grid.GetRow(0));
    EXPECT_EQ(4, grid.GetRowCount());
}

// Each case runs twice, once without a window and once with one, because only a shown grid lays
// out after the insertion.
TEST(GridRowOps, InsertRowIdsAndOrder)
{
    struct Case
    {
        int nPos;
        int nExpectedId;
        Texts order; // first cells in storage order afterwards
    };
    const Case cases[] = {
        {0, 0, {L"new", L"r0c0", L"r1c0", L"r2c0"}},
        {1, 1, {L"r0c0", L"new", L"r1c0", L"r2c0"}},
        {2, 2, {L"r0c0", L"r1c0", L"new", L"r2c0"}},
        {3, 0, {L"new", L"r0c0", L"r1c0", L"r2c0"}}, // the row count inserts at the head
        {-5, 0, {L"new", L"r0c0", L"r1c0", L"r2c0"}},
    };
    for (const Case& c : cases)
    {
        for (BOOL bWindow : {FALSE, TRUE})
        {
            CForcedStateGrid grid;
            std::unique_ptr<GridWindow> window;
            if (bWindow)
                window = std::make_unique<GridWindow>(grid);
            FillGrid(grid, 3, 1);
            CVDRGridRow* pRow = grid.CreateRow(1);
            TextValue value(L"new");
            pRow->GetItem(0)->SetValue(value, FALSE);
            // The id is returned and also stored in the row. It is checked again after the storage
            // order, so both must agree.
            EXPECT_EQ(c.nExpectedId, grid.InsertRow(pRow, c.nPos)) << c.nPos;
            EXPECT_EQ(c.order, StorageFirstColumn(grid)) << c.nPos;
            EXPECT_EQ(c.nExpectedId, pRow->GetId());
            grid.RequestRowRebuild();
            // With a window the insertion renumbers the rows. Storage order then reads 0..3 by id,
            // and reading by id gives the same texts as storage order.
            if (bWindow)
            {
                // Laid out by the insertion: ids are display positions again.
                EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Ids(grid)) << c.nPos;
                EXPECT_EQ(c.order, FirstColumnById(grid)) << c.nPos;
            }
        }
    }
}

TEST(GridRowOps, InsertRowRefusedInVirtualMode)
{
    CVDRGridCtrl grid;
    grid.SetVirtualMode(TRUE, 0);
    CVDRGridRow* pRow = grid.CreateRowObject();
    // Virtual mode refuses both operations. InsertRow returns -1 and RemoveRow reports 0 rows
    // deleted.
    EXPECT_EQ(-1, grid.InsertRow(pRow, 0));
    EXPECT_EQ(0, grid.RemoveRow(0));
    grid.SetVirtualMode(FALSE, 0);
    // The refused row was never taken by the grid, so the test still owns it and deletes it here.
    delete pRow;
}

// RemoveRow returns how many rows it deleted, counting every descendant at any depth. Removing r1
// takes r2, r3 and r2's child r4, so it returns 4.
TEST(GridRowOps, RemoveRowTakesTheChildRowsAlong)
{
    struct Case
    {
        int nPos;
        int nDeleted;
        Texts remaining;
    };
    // Rows r0..r4; r1 has the children r2 and r3, r2 has the child r4.
    const Case cases[] = {
        {1, 4, {L"r0c0"}},
        {2, 2, {L"r0c0", L"r1c0", L"r3c0"}},
        {0, 1, {L"r1c0", L"r2c0", L"r3c0", L"r4c0"}},
        {5, 0, {L"r0c0", L"r1c0", L"r2c0", L"r3c0", L"r4c0"}},
        {-1, 0, {L"r0c0", L"r1c0", L"r2c0", L"r3c0", L"r4c0"}},
    };
    for (const Case& c : cases)
    {
        CVDRGridCtrl grid;
        GridWindow window(grid);
        std::vector<CVDRGridRow*> rows;
        for (int i = 0; i < 5; i++)
            rows.push_back(AddTextRow(grid, 1, i));
        rows[1]->AddSubRow(rows[2]);
        rows[1]->AddSubRow(rows[3]);
        rows[2]->AddSubRow(rows[4]);
        grid.RecalcLayout();
        // Positions outside 0..4, such as 5 and -1, delete nothing, return 0 and leave all five
        // rows.
        EXPECT_EQ(c.nDeleted, grid.RemoveRow(c.nPos)) << c.nPos;
        EXPECT_EQ(c.remaining, StorageFirstColumn(grid)) << c.nPos;
        EXPECT_EQ(c.remaining, FirstColumnById(grid)) << c.nPos;
    }
}

// Both orders are tried: storage order, and a reversed display order as a sort would leave it. In
// each, GetRow, the selection and the display list must drop the deleted row immediately.
TEST(GridRowOps, DeletedRowIsNeverReturnedBeforeTheNextLayout)
{
    // Unsorted and sorted, with and without a window: a deleted row leaves
    // the display order at once.
    for (BOOL bSorted : {FALSE, TRUE})
    {
        for (BOOL bWindow : {FALSE, TRUE})
        {
            CForcedStateGrid grid;
            std::unique_ptr<GridWindow> window;
            if (bWindow)
                window = std::make_unique<GridWindow>(grid);
            for (int i = 0; i < 6; i++)
                AddTextRow(grid, 2, i);
            if (bSorted)
            {
                // A display order as a sort leaves it (reversed), laid out.
                grid.GetColumnsInfo().SetColumnSortOrder(0, -1);
                // The display list is forced to the reversed storage order and marked as rebuilt.
                // In this case GetRow(2) is r3 (r5 r4 r3 r2 r1 r0), not the third stored row.
                grid.ForceDisplayOrderOfStorage(true);
                grid.MarkRowsRebuilt();
            }
            grid.RebuildRows();
            CVDRGridRow* pVictim = grid.GetRow(2);
            ASSERT_NE(nullptr, pVictim);
            const std::wstring victim = pVictim->GetItem(0)->GetDisplayText().GetString();
            // Makes the victim both the current row and the anchor row, so the deletion must clear
            // both pointers.
            grid.SelectCells(CVDRGridItemRef(2, -1), GSEL_NEW | GSEL_STEP);
            ASSERT_EQ(pVictim, grid.GetSelection().GetCurrentRowPtr());
            ASSERT_EQ(pVictim, grid.GetSelection().GetAnchorRowPtr());

            // DeleteRowAt takes a position in the storage list, not an id.
            EXPECT_TRUE(grid.DeleteRowAt(grid.GetStorageRows().Find(pVictim)));
            // The loop runs from one past each end (-1 and 6) as well as over the valid ids.
            for (int i = -1; i <= 6; i++)
            {
                CVDRGridRow* pRow = grid.GetRow(i);
                if (pRow != nullptr)
                {
                    EXPECT_NE(victim, pRow->GetItem(0)->GetDisplayText().GetString()) << i;
                }
            }
            // The remaining rows keep their ids until a layout pass, so id 2 finds no row rather
            // than a neighbour that would slide into its place.
            EXPECT_EQ(nullptr, grid.GetRow(2));
            EXPECT_EQ(nullptr, grid.GetSelection().GetCurrentRowPtr());
            EXPECT_EQ(nullptr, grid.GetSelection().GetAnchorRowPtr());
            EXPECT_EQ(5, grid.GetRowCount());
            // The victim must be unlinked from the display list itself. A null entry left in its
            // place would also fail the loop below.
            EXPECT_EQ(nullptr, grid.GetSortedOrGroupedRows().Find(pVictim));
            for (POSITION p = grid.GetSortedOrGroupedRows().GetHeadPosition(); p != nullptr;)
                EXPECT_NE(nullptr, grid.GetSortedOrGroupedRows().GetNext(p));
            grid.GetColumnsInfo().RemoveAllSortColumns();
        }
    }
}

TEST(GridRowOps, GetRowWalksTheRowsAsDisplayed)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 50, 3);
    for (int i = 0; i < 50; i++)
    {
        CVDRGridRow* pRow = grid.GetRow(i);
        ASSERT_NE(nullptr, pRow);
        EXPECT_EQ(i, pRow->GetId());
    }
    // Appended without a layout pass: found by the id it was given.
    CVDRGridRow* pAdded = AddTextRow(grid, 3, 50);
    EXPECT_EQ(pAdded, grid.GetRow(50));
    // Removing everything leaves nothing to find.
    grid.RemoveAllRows();
    EXPECT_EQ(nullptr, grid.GetRow(0));
    EXPECT_EQ(0, grid.GetRowCount());
    EXPECT_EQ(CVDRGridItemRef(-1, -1), grid.GetSelection().GetCurrent());
}

// Three columns with column 1 hidden leave two visible display positions. A position of 0 to 2 is
// accepted and returned, while 3 or more gives -1.
TEST(GridRowOps, InsertColumnGivesEveryRowOneEmptyTextCell)
{
    struct Case
    {
        int nPos;
        int nResult;
    };
    // Three columns, column 1 hidden: two visible display positions.
    const Case cases[] = {{0, 0}, {2, 2}, {3, -1}, {7, -1}};
    for (const Case& c : cases)
    {
        CVDRGridCtrl grid;
        GridWindow window(grid);
        FillGrid(grid, 4, 3);
        CVDRGridRow* pChild = AddTextRow(grid, 3, 4);
        grid.GetRow(0)->AddSubRow(pChild);
        grid.GetColumnsInfo().SetColumnVisible(FALSE, 1);
        grid.RecalcLayout();

        // Even when the position is refused, the column is still created and every row gets its
        // cell. Only the returned display position differs.
        EXPECT_EQ(c.nResult, grid.InsertColumn(c.nPos)) << c.nPos;
        EXPECT_EQ(4, grid.GetColumnCount()) << "the column exists either way";
        EXPECT_TRUE(grid.IsRowRebuildPending());
        // This walks every row in storage, including the child row under row 0, and expects the
        // new cell at storage index 3.
        for (POSITION pos = grid.GetStorageRows().GetHeadPosition(); pos != nullptr;)
        {
            CVDRGridRow* pRow = grid.GetStorageRows().GetNext(pos);
            ASSERT_EQ(4, pRow->GetItemCount());
            CVDRGridItem* pItem = pRow->GetItem(3);
            EXPECT_EQ(VT_BSTR, pItem->GetType());
            EXPECT_EQ(nullptr, pItem->GetTextValue().data()) << "an empty text allocates no string";
            EXPECT_EQ(3, pItem->GetColumn());
            EXPECT_EQ(pRow, pItem->GetParentRow());
        }
        // When accepted, the new column (storage index 3) sits at the returned display position.
        if (c.nResult >= 0)
        {
            EXPECT_EQ(c.nResult, grid.GetColumnsInfo().GetColumnDisplayPos(3));
        }
    }
}

TEST(GridRowOps, ColumnSelectionQueries)
{
    CVDRGridCtrl grid;
    FillGrid(grid, 3, 4);
    grid.RebuildRows();
    using R = CVDRGridItemRef;
    // A click on (0,1), extended to (0,2), spans columns 1 and 2 of row 0. Both are reported as
    // selected, column 0 is not, and column 4 does not exist.
    grid.SelectCells(R(0, 1), GSEL_NEW | GSEL_CLICK);
    grid.SelectCells(R(0, 2), GSEL_NEW | GSEL_EXTEND);
    EXPECT_FALSE(grid.IsColumnSelected(0));
    EXPECT_TRUE(grid.IsColumnSelected(1));
    EXPECT_TRUE(grid.IsColumnSelected(2));
    EXPECT_FALSE(grid.IsColumnSelected(4));
    grid.GetColumnsInfo().SetColumnVisible(FALSE, 2);
    EXPECT_FALSE(grid.IsColumnSelected(2)) << "a hidden column has no display position";
    EXPECT_FALSE(grid.IsAllSelected());
    grid.GetColumnsInfo().SetColumnVisible(TRUE, 2);
    grid.SelectCells(R(0, 0), GSEL_NEW | GSEL_CLICK);
    // Only a range from (0,0) to (2,3), covering all 3 rows and all 4 columns, counts as all
    // selected.
    grid.SelectCells(R(2, 3), GSEL_NEW | GSEL_EXTEND);
    EXPECT_TRUE(grid.IsAllSelected());
}

TEST(GridRowOps, SortColumnQueries)
{
    CVDRGridCtrl grid;
    EnsureColumns(grid, 3);
    EXPECT_EQ(-1, grid.GetSortColumn());
    grid.GetColumnsInfo().SetColumnSortOrder(2, 1);
    EXPECT_EQ(2, grid.GetSortColumn());
    grid.GetColumnsInfo().SetMultipleSort(TRUE);
    // While multiple sort is on, GetSortColumn reports -1 even though column 2 still has a sort
    // order.
    EXPECT_EQ(-1, grid.GetSortColumn());
    grid.GetColumnsInfo().SetMultipleSort(FALSE);
    grid.RemoveSortColumn(2);
    EXPECT_EQ(-1, grid.GetSortColumn());
    // Index 1 is named "Column 2", and an index past the last column gives an empty name rather
    // than failing.
    EXPECT_STREQ(L"Column 2", grid.GetColumnName(1).GetString());
    EXPECT_STREQ(L"", grid.GetColumnName(9).GetString());
}

namespace
{
// A grid sorted by its first column, descending: every layout pass with the
// rows to rebuild orders the display list that way.
class DescendingGrid : public CVDRGridCtrl
{
public:
    // Column 0 is marked descending, so every layout pass that rebuilds the rows calls
    // SortAndGroupRows.
    DescendingGrid() { m_Columns.SetColumnSortOrder(0, -1); }
    void SortAndGroupRows() override
    {
        std::vector<CVDRGridRow*> rows;
        for (POSITION pos = m_lstRows.GetHeadPosition(); pos != nullptr;)
            rows.push_back(m_lstRows.GetNext(pos));
        // The comparison is b against a, so a comes first when its text is greater. The sort is
        // stable, so equal texts keep their storage order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](CVDRGridRow* a, CVDRGridRow* b)
                         { return b->GetItem(0)->GetDisplayText().Compare(a->GetItem(0)->GetDisplayText()) < 0; });
        for (CVDRGridRow* pRow : rows)
            m_lstDisplayRows.AddTail(pRow);
    }
};

// Rows "r00c0" .. in storage order, shown in descending order.
void FillSorted(DescendingGrid& grid, int nRows)
{
    EnsureColumns(grid, 2);
    for (int i = 0; i < nRows; i++)
    {
        CVDRGridRow* pRow = grid.CreateRow(2);
        wchar_t text[16];
        // Two-digit padding makes text order match number order: "r09" sorts before "r10", whereas
        // "r9" would sort after it.
        swprintf(text, 16, L"r%02d", i);
        pRow->GetItem(0)->SetValue(TextValue(text), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    // This layout pass builds the descending display order that the tests below assert.
    grid.RecalcLayout();
}

Texts DisplayFirstColumn(CVDRGridCtrl& grid)
{
    Texts texts;
    for (POSITION pos = grid.GetSortedOrGroupedRows().GetHeadPosition(); pos != nullptr;)
        texts.push_back(grid.GetSortedOrGroupedRows().GetNext(pos)->GetItem(0)->GetDisplayText().GetString());
    return texts;
}

Texts Numbered(std::initializer_list<int> numbers)
{
    Texts texts;
    for (int n : numbers)
    {
        wchar_t text[16];
        swprintf(text, 16, L"r%02d", n);
        texts.push_back(text);
    }
    return texts;
}
} // namespace

TEST(GridRowOps, RemoveRowOfASortedGridDeletesTheRowShownThere)
{
    struct Case
    {
        const char* name;
        int nPos; // display position
        Texts shown;
        Texts stored;
    };
    const Case cases[] = {
        {"first", 0, Numbered({4, 3, 2, 1, 0}), Numbered({0, 1, 2, 3, 4})},
        {"middle", 2, Numbered({5, 4, 2, 1, 0}), Numbered({0, 1, 2, 4, 5})},
        {"last", 5, Numbered({5, 4, 3, 2, 1}), Numbered({1, 2, 3, 4, 5})},
        {"past the end", 6, Numbered({5, 4, 3, 2, 1, 0}), Numbered({0, 1, 2, 3, 4, 5})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DescendingGrid grid;
        GridWindow window(grid);
        FillSorted(grid, 6);
        ASSERT_EQ(Numbered({5, 4, 3, 2, 1, 0}), DisplayFirstColumn(grid));
        // One row is deleted exactly when the position falls inside 0..5. Position 6 is past the
        // end and deletes nothing.
        EXPECT_EQ(c.shown.size() < 6 ? 1 : 0, grid.RemoveRow(c.nPos));
        EXPECT_EQ(c.shown, DisplayFirstColumn(grid));
        EXPECT_EQ(c.shown, FirstColumnById(grid));
        // RemoveRow takes a display position. Position 2 of r05 r04 r03 r02 r01 r00 is r03, so r03
        // is also the row that leaves storage.
        EXPECT_EQ(c.stored, StorageFirstColumn(grid));
    }
}

TEST(GridRowOps, RemovingManyRowsOfASortedGrid)
{
    // A row with descendants goes with all of them at once, wherever they
    // stand in the sorted order.
    {
        DescendingGrid grid;
        GridWindow window(grid);
        FillSorted(grid, 12);
        std::vector<CVDRGridRow*> rows;
        for (POSITION pos = grid.GetStorageRows().GetHeadPosition(); pos != nullptr;)
            rows.push_back(grid.GetStorageRows().GetNext(pos));
        // r03 gets the children r00 and r11, and r11 gets r07. These sit at positions 11, 0 and 4
        // of the descending order, far from r03 at position 8.
        rows[3]->AddSubRow(rows[0]);
        rows[3]->AddSubRow(rows[11]);
        rows[11]->AddSubRow(rows[7]);
        grid.RecalcLayout();
        const int nPos = 8; // r03 in descending order
        ASSERT_EQ(rows[3], grid.GetRow(nPos));
        // The 4 counts r03, r00, r11 and r07. All of them leave the display list, the ids and
        // storage in one call.
        EXPECT_EQ(4, grid.RemoveRow(nPos));
        const Texts left = Numbered({10, 9, 8, 6, 5, 4, 2, 1});
        EXPECT_EQ(left, DisplayFirstColumn(grid));
        EXPECT_EQ(left, FirstColumnById(grid));
        EXPECT_EQ(Numbered({1, 2, 4, 5, 6, 8, 9, 10}), StorageFirstColumn(grid));
    }
    // The rows deleted one after another, as the editor's Delete row does,
    // from the middle until none is left.
    {
        DescendingGrid grid;
        GridWindow window(grid);
        FillSorted(grid, 9);
        Texts shown = Numbered({8, 7, 6, 5, 4, 3, 2, 1, 0});
        while (!shown.empty())
        {
            // The middle position changes as the rows go. With 9 rows, position 4 is r04. With the
            // 8 rows left (r08 r07 r06 r05 r03 r02 r01 r00), position 4 is r03.
            const int nPos = static_cast<int>(shown.size()) / 2;
            ASSERT_EQ(1, grid.RemoveRow(nPos)) << nPos;
            shown.erase(shown.begin() + nPos);
            ASSERT_EQ(shown, DisplayFirstColumn(grid));
            ASSERT_EQ(shown, FirstColumnById(grid));
            // Storage must shrink by one on each call, in step with the display list and the ids.
            ASSERT_EQ(static_cast<INT_PTR>(shown.size()), grid.GetStorageRows().GetCount());
        }
        EXPECT_EQ(0, grid.GetRowCount());
    }
}
