// Holding the grid's layout and paint: look settings and row changes made
// between BeginUpdate and EndUpdate cost one layout pass and one paint.
#include "GridTestWindow.h"

#include "grid/VDRGridRow.h"

#include <gtest/gtest.h>

namespace
{
// Counts the layout passes that ran (each calls OnLayoutChanged) and the
// paints.
class PassCountingGrid : public CVDRGridCtrl
{
public:
    int m_nPasses = 0;
    int m_nPaints = 0;
    void OnLayoutChanged() override { ++m_nPasses; }
    void OnDraw(CDC* pDC) override
    {
        ++m_nPaints;
        CVDRGridCtrl::OnDraw(pDC);
    }
    void ResetCounts()
    {
        m_nPasses = 0;
        m_nPaints = 0;
    }
};

struct HeldGrid : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(grid, host));
        grid.GetColumnsInfo().InsertColumn(0, L"A", 60);
        grid.GetColumnsInfo().InsertColumn(1, L"B", 60);
        grid.RecalcLayout();
        grid.ResetCounts();
    }
    void AddRows(int nRows)
    {
        for (int i = 0; i < nRows; ++i)
        {
            CVDRGridRow* pRow = grid.CreateRow(2);
            grid.AddRow(pRow, FALSE);
        }
        grid.RequestRowRebuild();
    }
    GridHostWindow host;
    PassCountingGrid grid;
};

TEST_F(HeldGrid, LookSettingsAndRowsInAHoldCostOnePassAndOnePaint)
{
    grid.BeginUpdate();
    grid.ShowRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    grid.ShowRowNumbers(TRUE);
    grid.ShowHeader();
    grid.HighlightSortedColumn(TRUE);
    grid.SetColorScheme(grid.GetColorScheme());
    AddRows(5);
    grid.RecalcLayout();
    EXPECT_EQ(0, grid.m_nPasses);
    EXPECT_EQ(0, grid.m_nPaints);

    grid.EndUpdate();
    EXPECT_EQ(1, grid.m_nPasses);
    EXPECT_EQ(1, grid.m_nPaints) << "painted at once, not left to the next WM_PAINT";
    ASSERT_NE(nullptr, grid.GetRow(4));
    EXPECT_GT(grid.GetRowHeaderRect().Width(), 0);
    EXPECT_EQ(grid.GetRowHeaderRect().right, grid.GetListRect().left);
    EXPECT_LT(grid.GetRow(0)->GetRect().top, grid.GetRow(4)->GetRect().top);
}

TEST_F(HeldGrid, HoldsNestAndOnlyTheOutermostEndLaysOut)
{
    grid.BeginUpdate();
    {
        CVDRGridUpdateScope inner(grid);
        grid.ShowRowHeader(TRUE, static_cast<DWORD>(-1), 30);
        inner.End();
    }
    EXPECT_EQ(0, grid.m_nPasses);
    EXPECT_EQ(0, grid.m_nPaints);
    grid.EndUpdate();
    EXPECT_EQ(1, grid.m_nPasses);
    EXPECT_EQ(1, grid.m_nPaints);
    grid.EndUpdate(); // unpaired: nothing
    EXPECT_EQ(1, grid.m_nPasses);
    EXPECT_FALSE(grid.IsUpdateHeld());
}

TEST_F(HeldGrid, AHeldLookThatChangesNothingIsNeitherLaidOutNorPainted)
{
    grid.ShowRowHeader(TRUE, 5, 30);
    grid.ShowHeader();
    grid.ResetCounts();
    {
        CVDRGridUpdateScope hold(grid);
        grid.ShowRowHeader(TRUE, 5, 30);
        grid.ShowHeader();
        grid.SetColorScheme(grid.GetColorScheme());
        hold.End();
    }
    EXPECT_EQ(0, grid.m_nPasses);
    EXPECT_EQ(0, grid.m_nPaints);

    // Without a hold a setter lays out and paints whether it changes or not.
    grid.ResetCounts();
    grid.ShowHeader();
    EXPECT_EQ(1, grid.m_nPasses);
    EXPECT_GE(grid.m_nPaints, 1);
}

TEST_F(HeldGrid, AHeldPassPlacesTheRowsWithoutPaintingAndIsNotRepeated)
{
    {
        CVDRGridUpdateScope hold(grid);
        AddRows(3);
        grid.RecalcLayout();
        grid.RecalcHeldLayout();
        EXPECT_EQ(1, grid.m_nPasses);
        EXPECT_EQ(0, grid.m_nPaints);
        ASSERT_NE(nullptr, grid.GetRow(2));
        EXPECT_LT(grid.GetRow(0)->GetRect().top, grid.GetRow(1)->GetRect().top);
        EXPECT_LT(grid.GetRow(1)->GetRect().top, grid.GetRow(2)->GetRect().top);
        grid.RecalcHeldLayout(); // nothing is due any more
        EXPECT_EQ(1, grid.m_nPasses);
        hold.End();
    }
    EXPECT_EQ(1, grid.m_nPasses);
    EXPECT_EQ(1, grid.m_nPaints);
}

// A hold left by an exception (out of memory while filling a large grid)
// lets go without a pass, which could throw again while the first exception
// is on its way; the next pass lays the grid out as usual.
TEST_F(HeldGrid, AHoldLeftByAnExceptionLetsGoWithoutAPass)
{
    try
    {
        CVDRGridUpdateScope hold(grid);
        AddRows(3);
        grid.RecalcLayout();
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_FALSE(grid.IsUpdateHeld());
    EXPECT_EQ(0, grid.m_nPasses);
    grid.RecalcLayout();
    EXPECT_EQ(1, grid.m_nPasses);
    ASSERT_NE(nullptr, grid.GetRow(2));
    EXPECT_LT(grid.GetRow(0)->GetRect().top, grid.GetRow(2)->GetRect().top);
}
} // namespace
