// Resizing a column by dragging its header divider with real input: live and
// with tracking lines, from the header and from the grid line in the list,
// limited by the width hooks, and cancelled by the right button or Esc.
#include "GridInputFixture.h"

#include "support/Input.h"
#include "support/Pump.h"

namespace
{
// Counts the layout notices and can raise the smallest width.
class ResizeGrid : public CVDRGridCtrl
{
public:
    int m_nLayoutChanged = 0;
    int m_nMinWidth = -1;
    void OnLayoutChanged() override { ++m_nLayoutChanged; }
    int GetMinColumnWidth(int nColumn) override
    {
        return m_nMinWidth >= 0 ? m_nMinWidth : CVDRGridCtrl::GetMinColumnWidth(nColumn);
    }
};

// 200 rows of four columns 100 pixels wide: far more than the window shows.
class ColumnResize : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 200, 4);
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
    }
    void TearDown() override
    {
        MouseUp();
        MouseUp(1);
        PumpUntilIdle();
    }

    CPoint ToScreen(CPoint point)
    {
        m_grid.ClientToScreen(&point);
        return point;
    }
    // The divider right of a column, on the header or at the same x in a
    // row of the list.
    CPoint Divider(int nColumn, bool bInList = false)
    {
        CRect rect;
        m_grid.GetColumnsInfo().GetColumnRect(nColumn, rect);
        const int y = bInList ? CellCentre(m_grid, 2, 0).y : rect.CenterPoint().y;
        return CPoint(rect.right, y);
    }
    // Presses on ptFrom and moves to ptTo, the button still down.
    void PressAndMove(CPoint ptFrom, CPoint ptTo)
    {
        MouseMoveTo(ToScreen(ptFrom));
        MouseDown();
        ASSERT_TRUE(WaitUntil([&] { return m_grid.IsResizingColumn() != FALSE; }, kWaitMillis, Pumping::InputOnly));
        // Two steps, so that the tracking has followed a move before the last.
        MouseMoveTo(ToScreen(CPoint((ptFrom.x + ptTo.x) / 2, ptTo.y)));
        PumpUntilIdle();
        MouseMoveTo(ToScreen(ptTo));
        PumpUntilIdle();
    }
    void Release()
    {
        MouseUp();
        ASSERT_TRUE(WaitUntil([&] { return !m_grid.IsResizingColumn(); }, kWaitMillis, Pumping::InputOnly));
        PumpUntilIdle();
    }
    int Width(int nColumn) { return m_grid.GetColumnsInfo().GetColumnWidth(nColumn); }

    GridHostWindow m_host;
    ResizeGrid m_grid;
};
} // namespace

TEST_F(ColumnResize, DraggingADivider40PixelsWidensTheColumnBy40)
{
    struct
    {
        const char* name;
        BOOL bLive;
        bool bInList;
    } cases[] = {
        {"live, on the header", TRUE, false},
        {"tracking lines, on the header", FALSE, false},
        {"live, on the grid line in the list", TRUE, true},
        {"tracking lines, on the grid line in the list", FALSE, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_grid.SetLiveColumnResize(c.bLive);
        const int nBefore = Width(1);
        const CPoint ptFrom = Divider(1, c.bInList);
        m_grid.m_nLayoutChanged = 0;
        PressAndMove(ptFrom, ptFrom + CPoint(40, 0));
        // Live, the column follows the mouse; with lines it waits for the release.
        EXPECT_EQ(c.bLive ? nBefore + 40 : nBefore, Width(1));
        Release();
        EXPECT_EQ(nBefore + 40, Width(1));
        EXPECT_GT(m_grid.m_nLayoutChanged, 0);
        // The header, and every row, in view or not, have the new width.
        CRect rectHeader;
        m_grid.GetColumnsInfo().GetColumnRect(1, rectHeader);
        EXPECT_EQ(nBefore + 40, rectHeader.Width());
        for (int nRow : {0, 199})
        {
            CVDRGridRow* pRow = m_grid.GetRow(nRow);
            EXPECT_EQ(Width(1) - Width(2), pRow->GetItemRect(1).Width() - pRow->GetItemRect(2).Width())
                << "row " << nRow;
            EXPECT_EQ(m_grid.GetColumnsInfo().GetTotalWidth(), pRow->GetRect().Width()) << "row " << nRow;
        }
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(ColumnResize, ADragFarToTheLeftStopsAtTheSmallestWidth)
{
    // Each case on another column, so that no two presses make a double click.
    struct
    {
        const char* name;
        int nColumn;
        BOOL bLive;
        int nMinWidth; // -1: the default hook, the row height
    } cases[] = {
        {"live, the row height", 2, TRUE, -1},
        {"tracking lines, the row height", 1, FALSE, -1},
        {"live, a derived class's limit", 0, TRUE, 70},
        {"tracking lines, a derived class's limit", 2, FALSE, 70},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_grid.GetColumnsInfo().SetColumnWidth(c.nColumn, 100);
        m_grid.RecalcLayout();
        m_grid.SetLiveColumnResize(c.bLive);
        m_grid.m_nMinWidth = c.nMinWidth;
        CRect rect;
        m_grid.GetColumnsInfo().GetColumnRect(c.nColumn, rect);
        PressAndMove(Divider(c.nColumn), CPoint(rect.left + 2, rect.CenterPoint().y));
        Release();
        EXPECT_EQ(c.nMinWidth >= 0 ? c.nMinWidth : m_grid.GetValueRowHeight(), Width(c.nColumn));
    }
}

TEST_F(ColumnResize, TheRightButtonOrEscEndsADragWithTrackingLinesWithoutAChange)
{
    m_grid.SetLiveColumnResize(FALSE);
    for (const bool bEsc : {false, true})
    {
        SCOPED_TRACE(bEsc ? "Esc" : "right button");
        const int nColumn = bEsc ? 1 : 2;
        const CPoint ptFrom = Divider(nColumn);
        PressAndMove(ptFrom, ptFrom + CPoint(30, 0));
        if (bEsc)
            KeyPress(VK_ESCAPE);
        else
        {
            MouseDown(1);
            MouseUp(1);
        }
        ASSERT_TRUE(WaitUntil([&] { return !m_grid.IsResizingColumn(); }, kWaitMillis, Pumping::InputOnly));
        MouseUp();
        PumpUntilIdle();
        EXPECT_EQ(100, Width(nColumn));
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(ColumnResize, AFixedWidthColumnIsNotResized)
{
    m_grid.GetColumnsInfo().GetColumn(1)->m_bFixedWidth = TRUE;
    const CPoint ptFrom = Divider(1);
    MouseMoveTo(ToScreen(ptFrom));
    MouseDown();
    PumpUntilIdle();
    EXPECT_FALSE(m_grid.IsResizingColumn());
    MouseMoveTo(ToScreen(ptFrom + CPoint(40, 0)));
    MouseUp();
    PumpUntilIdle();
    EXPECT_EQ(100, Width(1));
}
