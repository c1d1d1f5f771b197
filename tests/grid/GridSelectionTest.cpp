// The selection: SelectCells call sequences against the result, the current
// cell, the anchor and the ranges; the selected flags of rows and cells
// against the ranges; the owner's notifications; references out of range.
#include "GridInputFixture.h"

#include "grid/GridRanges.h"

#include <vector>

namespace
{
// The flag words of the grid's callers.
constexpr DWORD kSelectOne = GSEL_NEW | GSEL_STEP;  // a key, the editor's commands: one cell, row or column
// Each word joins how the selection is treated (GSEL_NEW, GSEL_CONTINUE or GSEL_ADD) with how the
// cell was reached (GSEL_STEP, GSEL_CLICK or GSEL_EXTEND). The cases below expect GSEL_NEW,
// GSEL_CONTINUE or GSEL_ADD alone on the anchor to return FALSE and change nothing.
constexpr DWORD kClick = GSEL_NEW | GSEL_CLICK;     // a plain click, the first cell of a pasted block
constexpr DWORD kExtendTo = GSEL_NEW | GSEL_EXTEND; // the last cell of a pasted block
constexpr DWORD kShiftClick = GSEL_CONTINUE | GSEL_CLICK;
constexpr DWORD kCtrlClick = GSEL_ADD | GSEL_CLICK;
constexpr DWORD kShiftStep = GSEL_CONTINUE | GSEL_STEP;  // Shift with a navigation key
constexpr DWORD kDragStep = GSEL_CONTINUE | GSEL_EXTEND; // a drag over the cells
// Built on kShiftStep, so it follows a step that set the far end. In the case below, a range from
// (2,1) to (4,3) becomes rows 2 to 4 over all five columns, {0, 2, 4, 4}.
constexpr DWORD kShiftSpace = kShiftStep | GSEL_ROWS;    // the last range as whole rows
constexpr DWORD kCtrlSpace = kShiftStep | GSEL_COLUMNS;  // the last range as whole columns

// One SelectCells call. The reference is (row, column), and -1 in one part names a whole column or
// a whole row, as the cases show with R(-1, 2) and R(4, -1).
struct Step
{
    CVDRGridItemRef id;
    DWORD dwFlags;
};

// The state expected after the last step. Each range is written as (left column, top row, right
// column, bottom row), in the order of the grid's range list; for example, the cell at row 3,
// column 2 is {2, 3, 2, 3}.
struct SelectCase
{
    const char* name;
    std::vector<Step> steps;
    BOOL bLastResult;
    CVDRGridItemRef idCur;
    CVDRGridItemRef idAnchor;
    std::vector<CVDRGridRange> ranges;
};

// A grid of 10 rows and 5 columns in a host window.
class Selection : public testing::Test
{
protected:
    // The ASSERT stops the test if the grid can't be created. The 10 rows and 5 columns are why a
    // whole column below spans rows 0 to 9 and a whole row spans columns 0 to 4.
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 10, 5);
    }
    // The steps from an empty selection, against the result of the last one,
    // the current cell, the anchor, the ranges and the selected flags.
    void RunCase(const SelectCase& c)
    {
        // All cases share one test, so the case name is attached to any failure message.
        SCOPED_TRACE(c.name);
        // The "clearing" case shows that (-1, -1) with no flags empties the selection, so each
        // case starts from nothing whatever the previous case left.
        m_grid.SelectCells(CVDRGridItemRef(-1, -1), 0);
        // Stays FALSE if a case has no steps. Only the last call's result is compared; earlier
        // steps may return either value.
        BOOL bResult = FALSE;
        for (const Step& step : c.steps)
            bResult = m_grid.SelectCells(step.id, step.dwFlags);
        EXPECT_EQ(c.bLastResult, bResult);
        EXPECT_EQ(c.idCur, m_grid.GetSelection().GetCurrent());
        EXPECT_EQ(c.idAnchor, m_grid.GetSelection().GetAnchor());
        EXPECT_EQ(c.ranges, Ranges(m_grid));
        // Checks that the selected flags kept on rows and cells agree with the range list after
        // the sequence, not just the ranges themselves.
        EXPECT_TRUE(FlagsMatchRanges(m_grid));
        // The pointers follow the references.
        EXPECT_EQ(c.idCur.m_nRow >= 0 ? m_grid.GetRow(c.idCur.m_nRow) : nullptr, m_grid.GetCurrentRow());
    }
    // Declared before m_grid, so the grid is destroyed first and its parent window outlives it.
    GridHostWindow m_host;
    InputGrid m_grid;
};
} // namespace

TEST_F(Selection, CallSequencesGiveResultCurrentCellAnchorAndRanges)
{
    using R = CVDRGridItemRef;
    // Current cell and anchor differ once a range is extended. Clicking (6,3) and dragging to
    // (2,1) keeps (6,3) as current, moves the anchor to (2,1), and stores the range with its
    // corners ordered as {1, 2, 3, 6}. A cell given with flags 0 returns FALSE and leaves the
    // previous one-cell range in place.
    const SelectCase cases[] = {
        {"one cell", {{R(3, 2), kSelectOne}}, TRUE, R(3, 2), R(3, 2), {{2, 3, 2, 3}}},
        {"a block from its first to its last cell",
         {{R(1, 1), kClick}, {R(4, 3), kExtendTo}},
         TRUE,
         R(1, 1),
         R(4, 3),
         {{1, 1, 3, 4}}},
        {"a block dragged up and left",
         {{R(6, 3), kClick}, {R(2, 1), kDragStep}},
         TRUE,
         R(6, 3),
         R(2, 1),
         {{1, 2, 3, 6}}},
        {"a Shift click keeps the current cell",
         {{R(2, 2), kClick}, {R(5, 4), kShiftClick}},
         TRUE,
         R(2, 2),
         R(5, 4),
         {{2, 2, 4, 5}}},
        {"a Ctrl click adds a range",
         {{R(1, 1), kSelectOne}, {R(3, 3), kCtrlClick}},
         TRUE,
         R(3, 3),
         R(3, 3),
         {{1, 1, 1, 1}, {3, 3, 3, 3}}},
        {"a Ctrl click on an existing one-cell range changes nothing",
         {{R(1, 1), kSelectOne}, {R(3, 3), kCtrlClick}, {R(3, 3), kCtrlClick}},
         TRUE,
         R(3, 3),
         R(3, 3),
         {{1, 1, 1, 1}, {3, 3, 3, 3}}},
        {"a new range drops the others",
         {{R(1, 1), kSelectOne}, {R(3, 3), kCtrlClick}, {R(7, 0), kSelectOne}},
         TRUE,
         R(7, 0),
         R(7, 0),
         {{0, 7, 0, 7}}},
        {"a whole row", {{R(4, -1), kSelectOne}}, TRUE, R(4, -1), R(4, -1), {{0, 4, 4, 4}}},
        {"a whole column", {{R(-1, 2), kSelectOne}}, TRUE, R(-1, 2), R(-1, 2), {{2, 0, 2, 9}}},
        {"extending from a cell to a row keeps the columns",
         {{R(5, 2), kSelectOne}, {R(9, -1), kShiftClick}},
         TRUE,
         R(5, 2),
         R(9, -1),
         {{2, 5, 2, 9}}},
        {"extending to a column makes whole columns",
         {{R(5, 2), kSelectOne}, {R(-1, 4), kShiftClick}},
         TRUE,
         R(5, 2),
         R(-1, 4),
         {{2, 0, 4, 9}}},
        {"Shift+Space makes the last range whole rows",
         {{R(2, 1), kSelectOne}, {R(4, 3), kShiftStep}, {R(4, 3), kShiftSpace}},
         TRUE,
         R(2, 1),
         R(4, 3),
         {{0, 2, 4, 4}}},
        {"select all keeps the current cell, the anchor goes",
         {{R(2, 3), kSelectOne}, {R(-1, -1), GSEL_ALL}},
         TRUE,
         R(2, 3),
         R(-1, -1),
         {{0, 0, 4, 9}}},
        {"Ctrl+A keeps the current cell as the anchor",
         {{R(2, 3), kSelectOne}, {R(2, 3), GSEL_ALL}},
         TRUE,
         R(2, 3),
         R(2, 3),
         {{0, 0, 4, 9}}},
        {"select all without a current cell", {{R(-1, -1), GSEL_ALL}}, TRUE, R(-1, -1), R(-1, -1), {{0, 0, 4, 9}}},
        {"clearing", {{R(2, 3), kSelectOne}, {R(-1, -1), 0}}, TRUE, R(-1, -1), R(-1, -1), {}},
        {"a cell without flags does nothing",
         {{R(2, 3), kSelectOne}, {R(5, 1), 0}},
         FALSE,
         R(2, 3),
         R(2, 3),
         {{3, 2, 3, 2}}},
        {"the anchor again with GSEL_NEW alone does nothing",
         {{R(2, 3), kSelectOne}, {R(2, 3), GSEL_NEW}},
         FALSE,
         R(2, 3),
         R(2, 3),
         {{3, 2, 3, 2}}},
        {"the anchor again with GSEL_CONTINUE alone does nothing",
         {{R(2, 3), kSelectOne}, {R(2, 3), GSEL_CONTINUE}},
         FALSE,
         R(2, 3),
         R(2, 3),
         {{3, 2, 3, 2}}},
        {"the anchor again with GSEL_ADD alone does nothing",
         {{R(2, 3), kSelectOne}, {R(2, 3), GSEL_ADD}},
         FALSE,
         R(2, 3),
         R(2, 3),
         {{3, 2, 3, 2}}},
        {"the anchor again with GSEL_MOVE_CURRENT does nothing",
         {{R(2, 3), kSelectOne}, {R(2, 3), GSEL_MOVE_CURRENT}},
         FALSE,
         R(2, 3),
         R(2, 3),
         {{3, 2, 3, 2}}},
        {"the anchor again as one cell selects again",
         {{R(2, 3), kSelectOne}, {R(2, 3), kSelectOne}},
         TRUE,
         R(2, 3),
         R(2, 3),
         {{3, 2, 3, 2}}},
        {"moving the current cell inside a range",
         {{R(1, 1), kClick}, {R(4, 3), kExtendTo}, {R(3, 2), GSEL_MOVE_CURRENT}},
         TRUE,
         R(3, 2),
         R(4, 3),
         {{1, 1, 3, 4}}},
        {"moving the current cell outside every range",
         {{R(1, 1), kClick}, {R(4, 3), kExtendTo}, {R(8, 4), GSEL_MOVE_CURRENT}},
         TRUE,
         R(1, 1),
         R(4, 3),
         {{1, 1, 3, 4}}},
        {"a whole row is inside only with both its ends",
         {{R(1, 1), kClick}, {R(4, 3), kExtendTo}, {R(2, -1), GSEL_MOVE_CURRENT}},
         TRUE,
         R(1, 1),
         R(4, 3),
         {{1, 1, 3, 4}}},
    };
    // Each case clears first inside RunCase, so the order of the cases doesn't matter.
    for (const SelectCase& c : cases)
        RunCase(c);
}

TEST_F(Selection, ARangeThatReachesAMergedBlockTakesAllOfIt)
{
    // Rows 3 to 5 of columns 1 and 2 are one merged block; the last cell
    // that lets go of the record deletes it.
    auto* pRecord = new CVDRGridMergeRecord;
    // Columns 1 to 2, rows 3 to 5. All six cells share this one record pointer.
    pRecord->m_range = CVDRGridRange(1, 3, 2, 5);
    // Every cell the record covers must point at it, so that a range reaching any one of them can
    // find the whole block.
    for (int r = 3; r <= 5; r++)
    {
        for (int c = 1; c <= 2; c++)
            m_grid.GetRow(r)->GetItem(c)->SetMergedRange(pRecord);
    }
    // The layout pass comes after all six cells name the record and before any selection is made.
    m_grid.RecalcLayout();

    using R = CVDRGridItemRef;
    // In the Shift step case, (8,4) to (5,2) alone would give columns 2 to 4 over rows 5 to 8.
    // Because (5,2) lies in the block, the range widens to the block's column 1 and top row 3,
    // giving {1, 3, 4, 8}.
    const SelectCase cases[] = {
        {"a click inside the block", {{R(4, 2), kClick}}, TRUE, R(4, 2), R(4, 2), {{1, 3, 2, 5}}},
        {"a block from above it to a cell inside it",
         {{R(1, 0), kClick}, {R(4, 1), kExtendTo}},
         TRUE,
         R(1, 0),
         R(4, 1),
         {{0, 1, 2, 5}}},
        {"a drag from the block's lower cell keeps the block's top",
         {{R(5, 1), kClick}, {R(8, 2), kDragStep}},
         TRUE,
         R(5, 1),
         R(8, 2),
         {{1, 3, 2, 8}}},
        {"a Shift step from below into the block",
         {{R(8, 4), kSelectOne}, {R(5, 2), kShiftStep}},
         TRUE,
         R(8, 4),
         R(5, 2),
         {{1, 3, 4, 8}}},
    };
    for (const SelectCase& c : cases)
        RunCase(c);
}

TEST_F(Selection, WholeColumnsAreOnlyThoseSelectedAsColumns)
{
    using R = CVDRGridItemRef;
    // whole lists, in ascending order, the columns that IsWholeColumnSelected reports after the
    // steps.
    struct WholeCase
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> whole;
    };
    // A block that happens to cover every row (0 to 9) does not count. Only ranges made from
    // headers, Ctrl+Space or select all do, and a later plain cell selection takes them away.
    const WholeCase cases[] = {
        {"a header click", {{R(-1, 2), kSelectOne}}, {2}},
        {"a Shift click from one header to another", {{R(-1, 1), kSelectOne}, {R(-1, 3), kShiftClick}}, {1, 2, 3}},
        {"a Shift click on a cell from a header", {{R(-1, 1), kSelectOne}, {R(4, 3), kShiftClick}}, {1, 2, 3}},
        {"a Shift click on a header from a cell", {{R(5, 2), kSelectOne}, {R(-1, 4), kShiftClick}}, {2, 3, 4}},
        {"Ctrl+Space", {{R(2, 1), kSelectOne}, {R(2, 1), kCtrlSpace}}, {1}},
        {"select all", {{R(2, 3), kSelectOne}, {R(2, 3), GSEL_ALL}}, {0, 1, 2, 3, 4}},
        {"a column beside a cell added with Ctrl", {{R(-1, 0), kSelectOne}, {R(3, 3), kCtrlClick}}, {0}},
        {"a block of cells over every row", {{R(0, 1), kClick}, {R(9, 2), kExtendTo}}, {}},
        {"a whole row", {{R(4, -1), kSelectOne}}, {}},
        {"Ctrl+Space, then a Shift step over cells",
         {{R(2, 1), kSelectOne}, {R(2, 1), kCtrlSpace}, {R(5, 1), kShiftStep}},
         {}},
        {"a header click, then a cell", {{R(-1, 2), kSelectOne}, {R(3, 3), kSelectOne}}, {}},
        {"select all, then a cell", {{R(-1, -1), GSEL_ALL}, {R(3, 3), kClick}}, {}},
    };
    for (const WholeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears before each case, as RunCase does, so earlier cases leave no whole columns
        // behind.
        m_grid.SelectCells(R(-1, -1), 0);
        for (const Step& step : c.steps)
            m_grid.SelectCells(step.id, step.dwFlags);
        std::vector<int> whole;
        // Walks every column by index, so a column wrongly reported outside the expected list
        // shows up in the comparison.
        for (int nColumn = 0; nColumn < m_grid.GetColumnCount(); nColumn++)
        {
            if (m_grid.IsWholeColumnSelected(nColumn))
                whole.push_back(nColumn);
        }
        EXPECT_EQ(c.whole, whole);
    }
}

TEST_F(Selection, AGridWithoutRowsOrColumnsOnlyClears)
{
    GridHostWindow host;
    // A plain CVDRGridCtrl with its own host, separate from the fixture's 10×5 grid.
    CVDRGridCtrl empty;
    ASSERT_TRUE(CreateGridIn(empty, host));
    // One column but no rows, so no cell can be current.
    empty.GetColumnsInfo().InsertColumn(0, L"A", 100);
    empty.RecalcLayout();
    // Each flag word still returns TRUE, yet it must leave no current cell, no anchor and no
    // range.
    for (DWORD dwFlags : std::vector<DWORD>{kSelectOne, kClick, kShiftClick, kCtrlClick, GSEL_ALL, kExtendTo})
    {
        EXPECT_TRUE(empty.SelectCells(CVDRGridItemRef(0, 0), dwFlags));
        EXPECT_EQ(CVDRGridItemRef(-1, -1), empty.GetSelection().GetCurrent());
        EXPECT_EQ(CVDRGridItemRef(-1, -1), empty.GetSelection().GetAnchor());
        EXPECT_TRUE(empty.GetSelectionRanges().IsEmpty());
    }
    // Rows without a visible column are no better.
    CVDRGridColumnArrangement arrangement = m_grid.GetColumnsInfo().GetArrangement();
    // Empties the display order before hiding each of the five columns, so the fixture's 10 rows
    // have no visible column to select in.
    arrangement.arrOrder.clear();
    m_grid.GetColumnsInfo().SetArrangement(arrangement);
    for (int c = 0; c < 5; c++)
        m_grid.GetColumnsInfo().SetColumnVisible(FALSE, c);
    // The call reports TRUE but selects nothing and sets no current cell.
    EXPECT_TRUE(m_grid.SelectCells(CVDRGridItemRef(2, 2), kSelectOne));
    EXPECT_EQ(CVDRGridItemRef(-1, -1), m_grid.GetSelection().GetCurrent());
    EXPECT_TRUE(m_grid.GetSelectionRanges().IsEmpty());
}

TEST_F(Selection, FlagsFollowTheRangesThroughOverlapsReorderedColumnsAndWholeRows)
{
    using R = CVDRGridItemRef;
    // The same sequence runs under each setup below. It mixes drags, Ctrl adds, Shift extends,
    // Ctrl+Space, whole rows and columns, and select all, so overlapping ranges add and take back
    // flags in many orders.
    const std::vector<Step> steps = {
        {R(2, 1), kSelectOne},
        {R(6, 3), kDragStep},
        {R(4, 0), kCtrlClick},
        {R(8, 2), kDragStep},
        {R(5, 4), kCtrlClick},
        {R(3, 4), kShiftClick},
        {R(7, 1), kShiftStep},
        {R(1, 2), kCtrlClick},
        {R(1, 2), kCtrlSpace},
        {R(9, 3), kCtrlClick},
        {R(0, 0), kShiftClick},
        {R(4, -1), kCtrlClick},
        {R(-1, 3), kCtrlClick},
        {R(6, 2), kSelectOne},
        // One range replaced by another: whole columns, a row, a block and a
        // cell inside it.
        {R(-1, 1), kSelectOne},
        {R(-1, 3), kSelectOne},
        {R(3, -1), kSelectOne},
        {R(2, 2), kClick},
        {R(5, 4), kDragStep},
        {R(4, 3), kClick},
        // Whole columns keep their flags per column, the others cell by cell:
        // a block over a whole column grows and shrinks, another column is
        // added, everything replaces them all without taking them back, and
        // one cell replaces everything.
        {R(-1, 1), kSelectOne},
        {R(2, 0), kCtrlClick},
        {R(5, 2), kDragStep},
        {R(3, 0), kDragStep},
        {R(-1, 4), kCtrlClick},
        {R(3, 3), GSEL_ALL},
        {R(7, 4), kSelectOne},
        // Whole columns widened and narrowed by Shift clicks on headers, a
        // cell added inside them, then a column in place of them all.
        {R(-1, 0), kSelectOne},
        {R(-1, 3), kShiftClick},
        {R(-1, 1), kShiftClick},
        {R(6, 1), kCtrlClick},
        {R(-1, 2), kSelectOne},
        {R(8, 0), kShiftClick},
        // A column added beside a cell, then widened by a Shift click on
        // another header: the cell keeps its flags.
        {R(6, 1), kSelectOne},
        {R(-1, 3), kCtrlClick},
        {R(-1, 4), kShiftClick},
        // A cell or a block replaced by one in rows of its own.
        {R(0, 3), kSelectOne},
        {R(9, 1), kSelectOne},
        {R(1, 1), kClick},
        {R(3, 2), kDragStep},
        {R(7, 4), kSelectOne},
    };
    // order is written into the arrangement's arrOrder. bWholeRows switches the grid to whole-row
    // selection.
    struct Setup
    {
        const char* name;
        std::vector<int> order; // display order of the columns; empty: natural
        BOOL bWholeRows;
    } setups[] = {
        {"natural order", {}, FALSE},
        {"reordered columns", {3, 0, 4, 1, 2}, FALSE},
        {"whole-row mode", {}, TRUE},
        {"whole-row mode with reordered columns", {2, 4, 0, 3, 1}, TRUE},
    };
    // Each setup clears the selection before changing the arrangement and mode, so flags from the
    // previous setup can't carry over.
    for (const Setup& setup : setups)
    {
        SCOPED_TRACE(setup.name);
        m_grid.SelectCells(CVDRGridItemRef(-1, -1), 0);
        CVDRGridColumnsInfo& columns = m_grid.GetColumnsInfo();
        CVDRGridColumnArrangement arrangement = columns.GetArrangement();
        arrangement.arrOrder = setup.order;
        columns.SetArrangement(arrangement);
        m_grid.SetWholeRowSelection(setup.bWholeRows);
        // The layout pass comes after both the column order and the mode have been set, and before
        // the first step.
        m_grid.RecalcLayout();
        for (size_t i = 0; i < steps.size(); i++)
        {
            SCOPED_TRACE(testing::Message() << "step " << i);
            m_grid.SelectCells(steps[i].id, steps[i].dwFlags);
            // Checked after every step rather than only at the end, so a step that leaves stale
            // flags is caught even if a later step happens to clear them.
            EXPECT_TRUE(FlagsMatchRanges(m_grid));
            // In whole-row mode the last range must run from the first to the last visible column
            // as the columns object reports them, which under a reordered arrangement are
            // display-order ends. The check is skipped when the list is empty, since GetTail has
            // no range to give.
            if (setup.bWholeRows && !m_grid.GetSelectionRanges().IsEmpty())
            {
                EXPECT_EQ(columns.GetFirstVisibleColumn(), m_grid.GetSelectionRanges().GetTail()->m_nLeft);
                EXPECT_EQ(columns.GetLastVisibleColumn(), m_grid.GetSelectionRanges().GetTail()->m_nRight);
            }
        }
    }
}

TEST_F(Selection, ARowUnderAWholeColumnCountsAsSelectedWhenItIsRemoved)
{
    // Selecting column 2 marks every row that was present, including row 6.
    m_grid.SelectCells(CVDRGridItemRef(-1, 2), kSelectOne);
    ASSERT_TRUE(m_grid.GetRow(6)->IsSelected());
    // Removing the selected row returns 1 and empties the selection, and the current cell goes
    // with it.
    EXPECT_EQ(1, m_grid.RemoveRow(6));
    EXPECT_TRUE(m_grid.GetSelectionRanges().IsEmpty());
    EXPECT_EQ(CVDRGridItemRef(-1, -1), m_grid.GetSelection().GetCurrent());
    EXPECT_TRUE(FlagsMatchRanges(m_grid));
}

TEST_F(Selection, ARowAddedAfterAColumnWasSelectedIsNotUnderIt)
{
    using R = CVDRGridItemRef;
    m_grid.SelectCells(R(-1, 2), kSelectOne);
    // Added without a layout pass: the selection stays as it was.
    CVDRGridRow* pAdded = m_grid.CreateRow(5);
    m_grid.AddRow(pAdded, FALSE);
    // 10 rows plus the added one.
    ASSERT_EQ(11, m_grid.GetRowCount());
    // The new row is not under the column that was selected before it existed, and column 2 is no
    // longer reported as whole.
    EXPECT_FALSE(pAdded->IsSelectedFlag());
    EXPECT_FALSE(pAdded->GetItem(2)->IsSelected());
    EXPECT_FALSE(m_grid.IsWholeColumnSelected(2));
    // A column selected now reaches the new row, the first one still not.
    m_grid.SelectCells(R(-1, 3), kCtrlClick);
    // A column added with Ctrl now covers all 11 rows, while column 2's range still leaves out the
    // new row; the flags must match both.
    EXPECT_TRUE(FlagsMatchRanges(m_grid));
    m_grid.SelectCells(R(4, 4), kSelectOne);
    EXPECT_TRUE(FlagsMatchRanges(m_grid));
}

TEST(SelectionButtons, AWholeColumnTakesBackTheButtonsItGaveAlsoFromRowsScrolledAway)
{
    GridHostWindow host;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    // 300 rows, so scrolling to the bottom leaves row 1 out of view.
    FillTextRows(grid, 300, 4);
    for (int r = 0; r < grid.GetRowCount(); r++)
        grid.GetRow(r)->GetItem(2)->SetFlags(GRID_ITEM_HAS_BUTTON);
    CVDRGridItem* pTop = grid.GetRow(1)->GetItem(2);
    CVDRGridItem* pBeside = grid.GetRow(1)->GetItem(1);

    // Selecting column 2 gives row 1's cell in view a button rectangle; column 1's cell in the
    // same row gets none.
    grid.SelectCells(CVDRGridItemRef(-1, 2), kSelectOne);
    ASSERT_FALSE(pTop->GetButtonRect().IsRectEmpty()) << "a selected cell in view shows its button";
    EXPECT_TRUE(pBeside->GetButtonRect().IsRectEmpty());

    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    // Confirms that row 1 has scrolled above the list area before the column is replaced.
    ASSERT_LT(grid.GetRow(1)->GetRect().bottom, grid.GetListRect().top);
    // A new one-cell selection on the last row drops the column. The button on row 1, now out of
    // view, must still be taken back.
    grid.SelectCells(CVDRGridItemRef(grid.GetRowCount() - 1, 0), kSelectOne);
    EXPECT_FALSE(pTop->IsSelected());
    EXPECT_TRUE(pTop->GetButtonRect().IsRectEmpty()) << "no button on a cell that is no longer selected";
    EXPECT_TRUE(FlagsMatchRanges(grid));
}

TEST_F(Selection, TheOwnerHearsEachRangeChangeInPairsThenTheSelectionMessage)
{
    struct Expected
    {
        UINT code;
        CVDRGridItemRef first;
        CVDRGridItemRef last;
        BOOL bSelect;
    };
    // Compares the WM_NOTIFY records in order with expected. It then requires exactly one
    // VDRM_GRID_SEL_CHANGED, carrying the grid's address, with a notification first and that
    // message last. Finally it clears the log so the next check sees only the next call. It can't
    // be used for a call that sends no notification.
    auto check = [&](const std::vector<Expected>& expected)
    {
        std::vector<RecordedMessage> notes = m_host.Received(WM_NOTIFY);
        ASSERT_EQ(expected.size(), notes.size());
        for (size_t i = 0; i < expected.size(); i++)
        {
            SCOPED_TRACE(testing::Message() << "notification " << i);
            EXPECT_EQ(expected[i].code, notes[i].selection.hdr.code);
            EXPECT_EQ(expected[i].first, notes[i].selection.idFirst);
            EXPECT_EQ(expected[i].last, notes[i].selection.idLast);
            EXPECT_EQ(expected[i].bSelect, notes[i].selection.bSelect);
        }
        const std::vector<RecordedMessage> changed = m_host.Received(VDRM_GRID_SEL_CHANGED);
        ASSERT_EQ(1u, changed.size());
        EXPECT_EQ(reinterpret_cast<LPARAM>(&m_grid), changed[0].lParam);
        EXPECT_EQ(WM_NOTIFY, m_host.m_messages.front().message);
        EXPECT_EQ(VDRM_GRID_SEL_CHANGED, m_host.m_messages.back().message);
        m_host.m_messages.clear();
    };
    const UINT kChanging = VDRGN_SELCHANGING;
    const UINT kChanged = VDRGN_SELCHANGED;
    using R = CVDRGridItemRef;
    m_grid.SelectCells(R(-1, -1), 0);
    // Drops the messages from the clearing call so the first check sees only the first selection.
    m_host.m_messages.clear();

    m_grid.SelectCells(R(1, 1), kSelectOne);
    check({{kChanging, R(1, 1), R(1, 1), TRUE}, {kChanged, R(1, 1), R(1, 1), TRUE}});

    // A new one-cell range in place of the one there.
    m_grid.SelectCells(R(2, 2), kSelectOne);
    // Replacing a range takes the old one back with a SELCHANGING/SELCHANGED pair before giving
    // the new one with another pair.
    check({{kChanging, R(1, 1), R(1, 1), FALSE},
           {kChanged, R(1, 1), R(1, 1), FALSE},
           {kChanging, R(2, 2), R(2, 2), TRUE},
           {kChanged, R(2, 2), R(2, 2), TRUE}});
    // Starts the drag from a one-cell range at (1,1); its messages are discarded.
    m_grid.SelectCells(R(1, 1), kSelectOne);
    m_host.m_messages.clear();

    // A drag step: the last range is taken back, then given again larger.
    m_grid.SelectCells(R(3, 2), kDragStep);
    check({{kChanging, R(1, 1), R(1, 1), FALSE},
           {kChanged, R(1, 1), R(1, 1), FALSE},
           {kChanging, R(1, 1), R(3, 2), TRUE},
           {kChanged, R(1, 1), R(3, 2), TRUE}});

    // A duplicate Ctrl click: no range changes, the message still comes.
    m_grid.SelectCells(R(6, 4), kCtrlClick);
    m_host.m_messages.clear();
    m_grid.SelectCells(R(6, 4), kCtrlClick);
    // Only the selection message is posted, with no WM_NOTIFY, so check can't be used here.
    ASSERT_EQ(1u, m_host.m_messages.size());
    EXPECT_EQ(VDRM_GRID_SEL_CHANGED, m_host.m_messages[0].message);
    m_host.m_messages.clear();

    // Clearing takes every range back, the last one first.
    m_grid.SelectCells(R(-1, -1), 0);
    // The Ctrl-added range (6,4) was last in the list and is taken back first, then the block
    // (1,1) to (3,2).
    check({{kChanging, R(6, 4), R(6, 4), FALSE},
           {kChanged, R(6, 4), R(6, 4), FALSE},
           {kChanging, R(1, 1), R(3, 2), FALSE},
           {kChanged, R(1, 1), R(3, 2), FALSE}});
}

TEST_F(Selection, ReferencesOutOfRangeAreTolerated)
{
    using R = CVDRGridItemRef;
    // A paste of nothing ends its block one row above its first cell; other
    // references name rows or columns that are not there.
    const std::vector<std::vector<Step>> sequences = {
        {{R(0, 0), kClick}, {R(-1, -1), kExtendTo}},
        {{R(0, 2), kClick}, {R(-1, 2), kExtendTo}},
        {{R(3, 1), kClick}, {R(-2, 1), kExtendTo}},
        {{R(25, 1), kSelectOne}},
        {{R(4, 57), kSelectOne}},
        {{R(-1, 57), kSelectOne}},
        {{R(-7, 2), kSelectOne}},
        {{R(3, -4), kSelectOne}},
        {{R(2, 2), kSelectOne}, {R(40, 9), kShiftClick}},
        {{R(2, 2), kSelectOne}, {R(40, 9), GSEL_MOVE_CURRENT}},
        {{R(40, 9), GSEL_ALL}},
    };
    // Each sequence starts from an empty selection, so only its own references are in play.
    for (size_t i = 0; i < sequences.size(); i++)
    {
        SCOPED_TRACE(testing::Message() << "sequence " << i);
        m_grid.SelectCells(R(-1, -1), 0);
        for (const Step& step : sequences[i])
            m_grid.SelectCells(step.id, step.dwFlags);
        // If the current cell's row is outside the grid, GetCurrentRow must still agree with the
        // reference: null for a negative row, otherwise the row pointer at that index.
        EXPECT_EQ(m_grid.GetSelection().GetCurrent().m_nRow >= 0
                      ? m_grid.GetRow(m_grid.GetSelection().GetCurrent().m_nRow)
                      : nullptr,
                  m_grid.GetCurrentRow());
        // Every lookup of the ranges and the keys copes.
        for (POSITION pos = m_grid.GetSelectionRanges().GetHeadPosition(); pos != nullptr;)
            m_grid.GetRangeRect(*m_grid.GetSelectionRanges().GetNext(pos));
        m_grid.CalcSelectionRect();
        // Every navigation key is sent after each sequence, so key handling must cope with
        // whatever current cell and anchor the bad references left.
        for (UINT vk : {VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT, VK_NEXT, VK_PRIOR, VK_HOME, VK_END})
            m_grid.SendMessage(WM_KEYDOWN, vk, 0);
        EXPECT_TRUE(FlagsMatchRanges(m_grid));
    }
}

TEST(GridRanges, CornersAreOrderedWhenRectanglesAreJoined)
{
    CRect dst;
    // The corners are given reversed, and the result comes out ordered as (10, 20, 30, 40).
    UnionNormalizedRect(CRect(30, 40, 10, 20), dst);
    EXPECT_EQ(CRect(10, 20, 30, 40), dst);
    // A rectangle with zero width leaves dst unchanged.
    UnionNormalizedRect(CRect(5, 5, 5, 50), dst); // no area
    EXPECT_EQ(CRect(10, 20, 30, 40), dst);
    // (50, 60, 35, 45) is ordered to (35, 45, 50, 60) before joining, so only the right and bottom
    // grow, to 50 and 60.
    UnionNormalizedRect(CRect(50, 60, 35, 45), dst);
    EXPECT_EQ(CRect(10, 20, 50, 60), dst);
}

TEST(GridRanges, AMergedBlockWidensARangeToTakeItIn)
{
    // Columns 1 to 2, rows 3 to 5, in the same (left, top, right, bottom) order as the ranges.
    const CVDRGridRange block(1, 3, 2, 5);
    // A block whose columns are -1 covers rows 2 to 6 only.
    const CVDRGridRange rowsOnly(-1, 2, -1, 6);
    struct
    {
        const char* name;
        CVDRGridRange range;
        const CVDRGridRange* pBlock;
        CVDRGridRange widened;
    } cases[] = {
        {"no block", {0, 0, 0, 0}, nullptr, {0, 0, 0, 0}},
        {"a cell inside the block", {2, 4, 2, 4}, &block, {1, 3, 2, 5}},
        {"a range over part of it", {0, 1, 1, 4}, &block, {0, 1, 2, 5}},
        {"a range around it", {0, 0, 4, 9}, &block, {0, 0, 4, 9}},
        // A whole column's -1 ends stay; its rows still take the block's.
        {"a range without columns", {-1, 4, -1, 4}, &block, {-1, 3, -1, 5}},
        {"a block without columns", {0, 4, 0, 4}, &rowsOnly, {0, 2, 0, 6}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Widens in place. A null block leaves the range as it was. For {0, 1, 1, 4} against the
        // block, the result is {0, 1, 2, 5}: the left and top stay, and the right and bottom take
        // the block's.
        WidenToMergedRange(c.range, c.pBlock);
        EXPECT_EQ(c.widened, c.range);
    }
}

TEST(GridRanges, ARangeCoversTheColumnsBetweenItsEndsInDisplayOrder)
{
    // Display order by column index: column 3 is shown first and column 2 last.
    const std::vector<int> order = {3, 0, 4, 1, 2};
    struct
    {
        int nLeft;
        int nRight;
        std::vector<int> covered;
    } cases[] = {
        {0, 1, {0, 4, 1}}, {1, 0, {0, 4, 1}},    {4, 4, {4}}, {3, 2, {3, 0, 4, 1, 2}},
        {2, 2, {2}},       {0, 7, {0, 4, 1, 2}}, // an end not shown leaves the walk open
        {7, 8, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nLeft << ".." << c.nRight);
        EXPECT_EQ(c.covered, CoveredColumns(order, c.nLeft, c.nRight));
    }
}

TEST(GridRanges, RangesOverEveryRowAreCountedPerColumnInDisplayOrder)
{
    // Counts, per column in display order, the ranges that span every row, so one column can be
    // held by several ranges at once.
    CVDRGridWholeColumns whole;
    auto covered = [&](int nRow)
    {
        std::vector<int> columns;
        // Starts at -1 and runs past the five columns, so the header index and unknown columns 5
        // and 6 are probed too.
        for (int nColumn = -1; nColumn < 7; nColumn++)
        {
            if (whole.Covers(nRow, nColumn))
                columns.push_back(nColumn);
        }
        return columns;
    };
    whole.SetOrder({3, 0, 4, 1, 2});
    // Columns 0 to 1 over rows 0 to 9. In display order that covers 0, 4, 1.
    const CVDRGridRange first(0, 0, 1, 9); // 0 4 1
    // Left 2 and right 4 sit at display positions 4 and 2, so this range covers 4, 1, 2 despite
    // its reversed rows.
    CVDRGridRange second(2, 9, 4, 0);      // 4 1 2, stored upside down
    // The second argument is passed as 9, the last row of both ranges; row 10 is then reported as
    // not covered.
    whole.Add(&first, 9);
    whole.Add(&second, 9);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 4}), covered(0));
    EXPECT_EQ(covered(0), covered(9));
    EXPECT_TRUE(covered(10).empty());
    EXPECT_TRUE(covered(-1).empty());
    EXPECT_TRUE(whole.CoversRow(9));
    EXPECT_FALSE(whole.CoversRow(10));

    // Taking one back leaves the columns the other covers as well.
    whole.Remove(&first);
    EXPECT_EQ((std::vector<int>{1, 2, 4}), covered(5));
    // Another display order counts the ranges held again in it.
    whole.SetOrder({4, 3, 0, 2, 1});
    EXPECT_EQ((std::vector<int>{0, 2, 3, 4}), covered(5));
    // A range whose end moved is counted again when it is given again.
    second.m_nLeft = 3;
    // Adding the same range again recounts it instead of counting it twice. Ends 3 and 4 now cover
    // only 4 and 3.
    whole.Add(&second, 9);
    EXPECT_EQ((std::vector<int>{3, 4}), covered(5));
    EXPECT_FALSE(whole.IsEmpty());

    whole.Remove(&second);
    EXPECT_TRUE(whole.IsEmpty());
    EXPECT_FALSE(whole.CoversRow(0));
    EXPECT_TRUE(covered(0).empty());
    // With nothing held, the last row is reported as -1.
    EXPECT_EQ(-1, whole.GetLastRow());
}
