// Rows on their own and in a grid: texts, captions, hierarchy, replacing a
// cell, and what a row without an owner grid does.
#include "GridRowsFixture.h"

namespace
{
// Builds a row with no owner grid, one text cell per entry in the given order. The caller owns the
// row and must delete it.
CVDRGridRow* TextRow(std::initializer_list<const wchar_t*> texts)
{
    CVDRGridRow* pRow = new CVDRGridRow;
    for (const wchar_t* psz : texts)
    {
        TextValue value(psz);
        pRow->AddItem(new CVDRGridItem(value));
    }
    return pRow;
}
} // namespace

// Shows three behaviours. By default the row text joins the cells with ", ". With an owner grid,
// the grid's list delimiter is used instead. An empty row gives a fixed message. Cells are
// numbered from 0, so the third cell reports column 2. Indexes past the last cell (3 of three
// cells) and negative indexes both give null.
TEST(GridRow, RowTextJoinsTheCellsWithTheListDelimiter)
{
    CVDRGridRow* pRow = TextRow({L"a", L"b", L"c"});
    EXPECT_STREQ(L"a, b, c", pRow->GetRowText().GetString());
    EXPECT_EQ(2, pRow->GetItem(2)->GetColumn());
    EXPECT_EQ(pRow, pRow->GetItem(0)->GetParentRow());
    EXPECT_EQ(nullptr, pRow->GetItem(3));
    EXPECT_EQ(nullptr, pRow->GetItem(-1));
    // The row was never added to a grid, so the test deletes it itself.
    delete pRow;

    CVDRGridCtrl grid;
    grid.SetListDelimiter(L';');
    CVDRGridRow* pGridRow = TextRow({L"x", L"y"});
    // The row is given an owner but not added to the grid's rows. This is enough for the grid's
    // ';' delimiter to replace the default: "x; y".
    pGridRow->SetOwnerGrid(&grid);
    EXPECT_STREQ(L"x; y", pGridRow->GetRowText().GetString());
    delete pGridRow;

    CVDRGridRow empty;
    EXPECT_STREQ(L"There is no items in this row.", empty.GetRowText().GetString());
}

// A caption row made by the grid is a group row with exactly one cell. That cell holds the caption
// text and is disabled. GetCaption on the row reports "Group" rather than that text.
TEST(GridRow, CaptionOfGroupAndValueRows)
{
    CVDRGridCtrl grid;
    CVDRGridRow* pCaption = grid.CreateCaptionRow(CString(L"Totals"));
    EXPECT_TRUE(pCaption->IsGroup());
    ASSERT_EQ(1, pCaption->GetItemCount());
    EXPECT_STREQ(L"Totals", pCaption->GetItem(0)->GetDisplayText().GetString());
    EXPECT_FALSE(pCaption->GetItem(0)->IsEnabled());
    EXPECT_STREQ(L"Group", pCaption->GetCaption().GetString());
    delete pCaption;

    // A plain row built by hand has an empty caption and an empty tooltip.
    CVDRGridRow value;
    EXPECT_STREQ(L"", value.GetCaption().GetString());
    EXPECT_STREQ(L"", value.GetCaptionTooltip().GetString());
}

// The ids are set by hand and do not follow tree order: grandchild is 2 while the later sibling
// child2 is 3. FindSubRowById(2) therefore has to search below child1, not only the direct
// children.
TEST(GridRow, HierarchyQueries)
{
    CVDRGridRow root, child1, child2, grandchild;
    root.AddSubRow(&child1);
    root.AddSubRow(&child2);
    child1.AddSubRow(&grandchild);
    root.SetId(0);
    child1.SetId(1);
    grandchild.SetId(2);
    child2.SetId(3);

    EXPECT_EQ(0, root.GetHierarchyLevel());
    EXPECT_EQ(2, grandchild.GetHierarchyLevel());
    CList<CVDRGridRow*, CVDRGridRow*> lst;
    // GetSubRows collects every descendant, not only the direct children. It lists them depth
    // first: child1, then its grandchild, then child2.
    root.GetSubRows(lst);
    ASSERT_EQ(3, lst.GetCount());
    EXPECT_EQ(&child1, lst.GetAt(lst.FindIndex(0)));
    EXPECT_EQ(&grandchild, lst.GetAt(lst.FindIndex(1))) << "depth first";
    EXPECT_EQ(&child2, lst.GetAt(lst.FindIndex(2)));
    EXPECT_TRUE(root.IsSubRow(&grandchild));
    // IsSubRow looks only inside the caller's own subtree, so a sibling's child is not found.
    EXPECT_FALSE(child2.IsSubRow(&grandchild));
    EXPECT_EQ(&grandchild, root.FindSubRowById(2));
    EXPECT_EQ(nullptr, root.FindSubRowById(7));

    CVDRGridCtrl grid;
    root.SetOwnerGrid(&grid);
    EXPECT_EQ(&grid, grandchild.GetOwnerGrid()) << "the whole subtree gets the owner";

    // Collapsing hides the descendants.
    EXPECT_TRUE(grandchild.IsVisible());
    // Collapsing child1 hides only the rows below it. Its sibling child2 stays visible.
    child1.Expand(FALSE);
    EXPECT_FALSE(grandchild.IsVisible());
    EXPECT_TRUE(child2.IsVisible());
    // The grid is declared after the rows, so it is destroyed before them. Clearing the owner
    // first leaves no row pointing at a destroyed grid while the rows are destroyed.
    root.SetOwnerGrid(nullptr);
}

// The OnExpand hook runs only when the row has child rows and the expanded state actually changes.
// A new row starts expanded, so Expand(TRUE) is not a change.
TEST(GridRow, ExpandWithoutChildrenOrUnchangedCallsNoHook)
{
    class HookRow : public CVDRGridRow
    {
    public:
        int m_nCalls = 0;
        void OnExpand(BOOL) override { ++m_nCalls; }
    };
    HookRow row;
    row.Expand(FALSE);
    EXPECT_EQ(0, row.m_nCalls) << "no child rows";
    CVDRGridRow child;
    row.AddSubRow(&child);
    row.Expand(TRUE);
    EXPECT_EQ(0, row.m_nCalls) << "already expanded";
    row.Expand(FALSE);
    EXPECT_EQ(1, row.m_nCalls);
    EXPECT_FALSE(row.IsExpanded());
}

// Each grid-dependent call on a row with no owner grid either returns nothing or leaves its data
// untouched.
TEST(GridRow, WithoutAnOwnerGridRowOperationsDoNothing)
{
    CVDRGridRow* pRow = TextRow({L"a"});
    EXPECT_EQ(nullptr, pRow->CreateItem(0, 0));
    pRow->Redraw();
    pRow->OnItemChanged(pRow->GetItem(0), 0, 0);
    pRow->GetItem(0)->NotifyChanged();
    pRow->UpdateItemButtons();
    // Reposition takes y by reference. With no grid it leaves y at 5 and gives the row no
    // rectangle.
    int y = 5;
    pRow->Reposition(y);
    EXPECT_EQ(5, y);
    EXPECT_TRUE(pRow->GetRect().IsRectEmpty());
    EXPECT_TRUE(pRow->GetItem(0)->GetRect().IsRectEmpty());
    EXPECT_TRUE(pRow->GetItem(0)->IsEditingAllowed());
    delete pRow;
}

// A CForcedStateGrid lets the test plant the clicked item. The selection is set so that the
// current cell and the anchor are both the cell about to be replaced. A successful replace must
// then drop all three references to it.
TEST(GridRow, ReplaceItemRefusesBadArgumentsAndForgetsTheOldCell)
{
    CForcedStateGrid grid;
    GridWindow window(grid);
    FillGrid(grid, 3, 2);
    CVDRGridRow* pRow = grid.GetRow(1);
    ASSERT_NE(nullptr, pRow);
    CVDRGridItem* pOld = pRow->GetItem(1);
    grid.SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_STEP);
    ASSERT_EQ(pOld, grid.GetSelection().GetCurrentItemPtr());
    ASSERT_EQ(pOld, grid.GetSelection().GetAnchorItemPtr());
    grid.ForceClickedItem(pOld);

    // A null cell is refused and the old cell stays in place.
    EXPECT_FALSE(pRow->ReplaceItem(1, nullptr, TRUE, TRUE));
    EXPECT_EQ(pOld, pRow->GetItem(1));
    TextValue value(L"new");
    CVDRGridItem* pNew = new CVDRGridItem(value);
    // The new cell is refused here and then reused at the successful replace below. A refused
    // replace therefore leaves the cell with the caller.
    EXPECT_FALSE(pRow->ReplaceItem(2, pNew, TRUE, TRUE)) << "the cell count is no valid index";
    EXPECT_FALSE(pRow->ReplaceItem(-1, pNew, TRUE, TRUE));
    // Passing the cell that is already there counts as success and leaves the selection alone.
    EXPECT_TRUE(pRow->ReplaceItem(1, pOld, TRUE, TRUE)) << "the same cell: nothing happens";
    EXPECT_EQ(pOld, grid.GetSelection().GetCurrentItemPtr());

    // The old rectangle is kept so the test can check that the new cell takes the same place.
    const CRect rectBefore = pOld->GetRect();
    EXPECT_TRUE(pRow->ReplaceItem(1, pNew, TRUE, TRUE));
    EXPECT_EQ(pNew, pRow->GetItem(1));
    EXPECT_EQ(pRow, pNew->GetParentRow());
    EXPECT_EQ(1, pNew->GetColumn());
    EXPECT_EQ(nullptr, grid.GetSelection().GetCurrentItemPtr());
    EXPECT_EQ(nullptr, grid.GetClickedItem());
    EXPECT_EQ(nullptr, grid.GetSelection().GetAnchorItemPtr());
    EXPECT_EQ(1, pRow->GetId()) << "the row keeps its id";
    EXPECT_EQ(rectBefore, pNew->GetRect()) << "and its place";
}

// Replacing cell 0 must also remove it from the grid's queue of merged items. Cell 1 remains as
// the only entry. RemoveAllRows then empties the queue entirely.
TEST(GridRow, DeletedCellLeavesTheMergeQueue)
{
    CForcedStateGrid grid;
    CVDRGridRow* pRow = grid.CreateRow(2);
    grid.AddRow(pRow, FALSE);
    CVDRGridItem* pItem = pRow->GetItem(0);
    grid.ForceMergeQueue(pItem);
    grid.ForceMergeQueue(pRow->GetItem(1));
    EXPECT_TRUE(pRow->ReplaceItem(0, new CVDRGridItem, FALSE, FALSE));
    ASSERT_EQ(1, grid.GetMergedItemQueue().GetCount());
    EXPECT_EQ(pRow->GetItem(1), grid.GetMergedItemQueue().GetHead());
    grid.RemoveAllRows();
    EXPECT_TRUE(grid.GetMergedItemQueue().IsEmpty());
}

// The record's count covers distinct cells only, so attaching a record a cell already holds adds
// nothing. SetMergedRange returns the record it was given.
TEST(GridRow, MergeRecordIsSharedAndReleased)
{
    CVDRGridMergeRecord* pRecord = new CVDRGridMergeRecord;
    {
        CVDRGridItem a, b;
        EXPECT_EQ(pRecord, a.SetMergedRange(pRecord));
        b.SetMergedRange(pRecord);
        a.SetMergedRange(pRecord);
        EXPECT_EQ(2, pRecord->m_nRefCount) << "attaching the record held already counts nothing";
        // With auto-delete off, the count can fall to 0 when a and b are destroyed without the
        // record being freed. This lets the test read the count and delete the record itself.
        pRecord->m_bAutoDelete = FALSE;
    }
    EXPECT_EQ(0, pRecord->m_nRefCount);
    delete pRecord;
}

TEST(GridRow, MergedBlockTakesItsRectangleFromTheFirstCellLaidOut)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 5, 4);
    CVDRGridMergeRecord* pRecord = new CVDRGridMergeRecord;
    pRecord->m_range = CVDRGridRange(0, 1, 2, 3); // columns 0..2, rows 1..3
    // All nine cells in the block share one record, so its count reaches 9.
    for (int r = 1; r <= 3; r++)
    {
        for (int c = 0; c <= 2; c++)
            grid.GetRow(r)->GetItem(c)->SetMergedRange(pRecord);
    }
    // Layout sets the record's first cell and clean state, fills in its rectangle, and empties the
    // merge queue.
    grid.RecalcLayout();

    const CRect rectMain = grid.GetRow(1)->GetItem(0)->GetRect();
    const int h = rectMain.Height();
    EXPECT_EQ(CVDRGridItemRef(1, 0), pRecord->m_idFirst);
    EXPECT_FALSE(pRecord->m_bDirty);
    // The block's rectangle starts at the main cell's top-left corner. Its right edge lies 200
    // pixels past the main cell's right edge, and it is three row heights tall. For example, with
    // h = 20 the block spans top to top + 60.
    EXPECT_EQ(CRect(rectMain.left, rectMain.top, rectMain.right + 200, rectMain.top + 3 * h), pRecord->m_rect);
    EXPECT_TRUE(grid.GetMergedItemQueue().IsEmpty());

    CVDRGridItem* pInside = grid.GetRow(2)->GetItem(1);
    EXPECT_EQ(grid.GetRow(1)->GetItem(0), pInside->GetMergedMainItem());
    // A cell inside the block formats the main cell's value, not its own.
    EXPECT_STREQ(L"r1c0", pInside->FormatValue().GetString()) << "a merged cell shows the main cell's text";
    CVDRGridRange range;
    // For a merged cell, GetMergedRangeOf fills the caller's range and returns its address. For a
    // cell outside any block it returns null.
    EXPECT_EQ(&range, grid.GetMergedRangeOf(pInside, 2, 1, range));
    EXPECT_EQ(3, range.m_nBottom);
    EXPECT_EQ(nullptr, grid.GetMergedRangeOf(grid.GetRow(0)->GetItem(0), 0, 0, range));
    EXPECT_EQ(9, pRecord->m_nRefCount);
    grid.RemoveAllRows(); // the last cell lets the record go
}
