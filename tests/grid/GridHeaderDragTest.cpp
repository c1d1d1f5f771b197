// Dragging header items and group-by buttons with real input: the drop
// tables of moving, the header click, hiding, the group-by box, cancelling,
// the drop marker, and drags whose floating windows cannot be made.
#include "GridInputFixture.h"

#include "grid/VDRHeaderItemDragWnd.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/RefusedWindows.h"
#include "support/ScreenPixels.h"

#include <string>

namespace
{
// Records the header clicks and sorts asked for, and the drag state each
// header item was last drawn with.
class DragGrid : public CVDRGridCtrl
{
public:
    std::vector<int> m_clicks;
    std::vector<int> m_sorts;
    std::vector<int> m_drawnWithDrag = std::vector<int>(3, -2);
    BOOL m_bRefuseMoves = FALSE;
    void OnHeaderClick(int nColumn) override { m_clicks.push_back(nColumn); }
    void ToggleSortColumn(int nColumn) override { m_sorts.push_back(nColumn); }
    BOOL CanMoveColumn(int nNewPos, int nOldPos) override
    {
        return !m_bRefuseMoves && CVDRGridCtrl::CanMoveColumn(nNewPos, nOldPos);
    }
    void DrawColumnHeaderItem(CDC* pDC, CRect rect, int nColumn) override
    {
        if (nColumn >= 0 && nColumn < static_cast<int>(m_drawnWithDrag.size()))
            m_drawnWithDrag[static_cast<size_t>(nColumn)] = m_nDragColumn;
        CVDRGridCtrl::DrawColumnHeaderItem(pDC, rect, nColumn);
    }
};

enum Half
{
    Left,
    Right
};

// Three columns A, B, C of 100 pixels over 20 rows; the app's header flags
// (moving only) unless a test says otherwise.
class HeaderDrag : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 20, 3);
        for (int c = 0; c < 3; c++)
            m_grid.GetColumnsInfo().SetColumnName(c, std::wstring(1, static_cast<wchar_t>(L'A' + c)).c_str());
        m_grid.SetHeaderFlags(VDRGRID_HEADER_MOVE_ITEMS);
        m_grid.RecalcLayout();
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
    // A point in the left or right quarter of a column's header item.
    CPoint InItem(int nColumn, Half half)
    {
        CRect rect;
        m_grid.GetColumnsInfo().GetColumnRect(nColumn, rect);
        return CPoint(half == Left ? rect.left + rect.Width() / 4 : rect.right - rect.Width() / 4,
                      rect.CenterPoint().y);
    }
    // The button goes down on ptFrom; the grid has started a drag.
    void Press(CPoint ptFrom)
    {
        MouseMoveTo(ToScreen(ptFrom));
        MouseDown();
        ASSERT_TRUE(WaitUntil([&] { return m_grid.GetDragColumn() >= 0; }, kWaitMillis, Pumping::InputOnly));
    }
    // Moves far enough for the drag image, then onto ptTo.
    void MoveTo(CPoint ptFrom, CPoint ptTo)
    {
        MouseMoveTo(ToScreen(ptFrom + CPoint(0, 12)));
        PumpUntilIdle();
        MouseMoveTo(ToScreen(ptTo));
        PumpUntilIdle();
    }
    void Release()
    {
        MouseUp();
        ASSERT_TRUE(WaitUntil([&] { return m_grid.GetDragColumn() < 0; }, kWaitMillis, Pumping::InputOnly));
        PumpUntilIdle();
    }
    void Drag(CPoint ptFrom, CPoint ptTo)
    {
        Press(ptFrom);
        MoveTo(ptFrom, ptTo);
        Release();
    }
    std::string Order()
    {
        int columns[3] = {};
        const int n = m_grid.GetColumnsInfo().GetVisibleColumnsInOrder(3, columns);
        std::string order;
        for (int i = 0; i < n; i++)
            order += static_cast<char>('A' + columns[i]);
        return order;
    }
    std::vector<int> Groups()
    {
        std::vector<int> groups;
        const CList<int, int>& lstGroups = m_grid.GetColumnsInfo().GetGroupColumns();
        for (POSITION pos = lstGroups.GetHeadPosition(); pos != nullptr;)
            groups.push_back(lstGroups.GetNext(pos));
        return groups;
    }
    void ResetOrder()
    {
        CVDRGridColumnArrangement arrangement = m_grid.GetColumnsInfo().GetArrangement();
        arrangement.arrOrder.clear();
        m_grid.GetColumnsInfo().SetArrangement(arrangement);
        m_grid.RecalcLayout();
    }
    // Nothing of a drag is left.
    void ExpectIdle()
    {
        EXPECT_EQ(-1, m_grid.GetDragColumn());
        EXPECT_EQ(nullptr, m_grid.GetDragWnd());
        EXPECT_EQ(nullptr, m_grid.GetDropWnd());
        EXPECT_EQ(nullptr, ::GetCapture());
    }

    GridHostWindow m_host;
    DragGrid m_grid;
};
} // namespace

TEST_F(HeaderDrag, ADroppedHeaderItemMovesItsColumn)
{
    struct
    {
        int nDragged;
        int nTarget;
        Half half;
        const char* expected;
    } cases[] = {
        {0, 2, Left, "BCA"},  {0, 2, Right, "BCA"}, {0, 1, Left, "BAC"},  {0, 1, Right, "BAC"}, {2, 0, Left, "CAB"},
        {2, 0, Right, "CAB"}, {1, 2, Left, "ACB"},  {2, 1, Right, "ACB"}, {1, 1, Right, "ABC"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>('A' + c.nDragged)) + " on " + static_cast<char>('A' + c.nTarget) +
                     (c.half == Left ? ", left half" : ", right half"));
        ResetOrder();
        Drag(InItem(c.nDragged, c.half == Left ? Right : Left), InItem(c.nTarget, c.half));
        EXPECT_EQ(c.expected, Order());
        ExpectIdle();
    }
    EXPECT_TRUE(m_grid.m_clicks.empty());
    EXPECT_TRUE(m_grid.m_sorts.empty());
}

TEST_F(HeaderDrag, APressAndReleaseOnAnItemIsOneHeaderClickAndTheItemIsDrawnReleased)
{
    const CPoint point = InItem(1, Left);
    Press(point);
    // The pressed item was drawn pressed.
    EXPECT_EQ(1, m_grid.m_drawnWithDrag[1]);
    Release();
    EXPECT_EQ(std::vector<int>{1}, m_grid.m_clicks);
    EXPECT_EQ(std::vector<int>{1}, m_grid.m_sorts);
    EXPECT_EQ("ABC", Order());
    // Drawn again once the drag was over.
    EXPECT_EQ(-1, m_grid.m_drawnWithDrag[1]);
    ExpectIdle();
}

TEST_F(HeaderDrag, DroppingOutsideTheHeaderHidesOnlyWhenHidingIsAllowed)
{
    CRect rect;
    m_grid.GetColumnsInfo().GetColumnRect(2, rect);
    // The empty header right of the last item, and the list below it.
    const CPoint places[] = {CPoint(rect.right + 30, rect.CenterPoint().y), CellCentre(m_grid, 8, 1)};
    for (const CPoint& place : places)
    {
        m_grid.SetHeaderFlags(VDRGRID_HEADER_MOVE_ITEMS);
        Drag(InItem(0, Left), place);
        EXPECT_EQ("ABC", Order());
        ExpectIdle();

        m_grid.SetHeaderFlags(VDRGRID_HEADER_MOVE_ITEMS | VDRGRID_HEADER_HIDE_ITEMS);
        Drag(InItem(1, Right), place);
        EXPECT_EQ("AC", Order());
        EXPECT_FALSE(m_grid.GetColumnsInfo().IsColumnVisible(1));
        ExpectIdle();
        m_grid.GetColumnsInfo().SetColumnVisible(TRUE, 1);
        ResetOrder();
    }
}

TEST_F(HeaderDrag, EscAndTheRightButtonCancelADrag)
{
    for (const bool bEsc : {true, false})
    {
        SCOPED_TRACE(bEsc ? "Esc" : "right button");
        const CPoint ptFrom = InItem(0, bEsc ? Left : Right);
        Press(ptFrom);
        MoveTo(ptFrom, InItem(2, Right));
        ASSERT_NE(nullptr, m_grid.GetDragWnd());
        if (bEsc)
            KeyPress(VK_ESCAPE);
        else
        {
            MouseDown(1);
            MouseUp(1);
        }
        ASSERT_TRUE(WaitUntil([&] { return m_grid.GetDragColumn() < 0; }, kWaitMillis, Pumping::InputOnly));
        MouseUp();
        PumpUntilIdle();
        EXPECT_EQ("ABC", Order());
        ExpectIdle();
    }
    EXPECT_TRUE(m_grid.m_clicks.empty());
}

TEST_F(HeaderDrag, TheRedMarkerStandsOnTheDropBoundaryAndNotWhereNothingMoves)
{
    const CPoint ptFrom = InItem(0, Left);
    Press(ptFrom);
    MoveTo(ptFrom, InItem(2, Left));
    ASSERT_NE(nullptr, m_grid.GetDropWnd());
    ASSERT_TRUE(m_grid.GetDropWnd()->IsWindowVisible());
    CRect rectMarker;
    m_grid.GetDropWnd()->GetWindowRect(rectMarker);
    EXPECT_EQ(9, rectMarker.Width());
    EXPECT_EQ(m_grid.GetHeaderRect().Height() + 18, rectMarker.Height());
    // Centred on C's right edge, and on the header.
    CRect rectC;
    m_grid.GetColumnsInfo().GetColumnRect(2, rectC);
    m_grid.ClientToScreen(&rectC);
    EXPECT_EQ(rectC.right, rectMarker.left + 4);
    EXPECT_EQ(rectC.CenterPoint().y, rectMarker.top + rectMarker.Height() / 2);
    // The shaft of the arrow above the header is red.
    const std::vector<DWORD> pixels =
        GrabScreen(CRect(rectMarker.left + 4, rectMarker.top + 1, rectMarker.left + 5, rectMarker.top + 2));
    ASSERT_EQ(1u, pixels.size());
    EXPECT_EQ(0xFF0000u, pixels[0]);

    // Over the left half of its own item no marker shows.
    MouseMoveTo(ToScreen(InItem(0, Left)));
    PumpUntilIdle();
    EXPECT_FALSE(m_grid.GetDropWnd()->IsWindowVisible());
    // A refused move shows none either.
    m_grid.m_bRefuseMoves = TRUE;
    MouseMoveTo(ToScreen(InItem(1, Right)));
    PumpUntilIdle();
    EXPECT_FALSE(m_grid.GetDropWnd()->IsWindowVisible());
    Release();
    EXPECT_EQ("ABC", Order());
    ExpectIdle();
}

TEST_F(HeaderDrag, AWindowThatCannotBeMadeEndsTheDragCleanly)
{
    for (const bool bImage : {true, false})
    {
        SCOPED_TRACE(bImage ? "the image" : "the marker");
        // The pop-up tool windows of the drag: the image is topmost, the
        // marker is not.
        const CRefusedWindows refuse(
            [bImage](HWND, const CREATESTRUCTW& cs)
            { return (cs.dwExStyle & WS_EX_TOOLWINDOW) != 0 && ((cs.dwExStyle & WS_EX_TOPMOST) != 0) == bImage; });
        const CPoint ptFrom = InItem(0, bImage ? Left : Right);
        Press(ptFrom);
        MoveTo(ptFrom, InItem(2, Left));
        ExpectIdle();
        MouseUp();
        PumpUntilIdle();
        EXPECT_EQ("ABC", Order());
        EXPECT_TRUE(m_grid.m_clicks.empty());
        // The item is not left drawn pressed.
        EXPECT_EQ(-1, m_grid.m_drawnWithDrag[0]);
    }
}

TEST_F(HeaderDrag, TheGroupByBoxTakesDropsAndClicks)
{
    m_grid.ShowGroupByBox(TRUE);
    m_grid.RecalcLayout();
    ASSERT_GT(m_grid.GetGroupByBoxHeight(), 0);
    CRect rectClient;
    m_grid.GetClientRect(rectClient);
    const int yBox = m_grid.GetGroupByBoxHeight() / 2 + 3;
    // Into the empty box, then right of the first button, then left of it.
    Drag(InItem(1, Left), CPoint(rectClient.right - 20, yBox));
    EXPECT_EQ(std::vector<int>{1}, Groups());
    Drag(InItem(2, Left), CPoint(rectClient.right - 20, yBox));
    EXPECT_EQ((std::vector<int>{1, 2}), Groups());
    CRect rectButton;
    ASSERT_EQ(1, m_grid.HitTestGroupByBox(CPoint(rectClient.left + 20, yBox), &rectButton) >= 0 ? 1 : 0);
    m_grid.HitTestGroupByBox(CPoint(rectButton.left + 2, rectButton.CenterPoint().y), &rectButton);
    Drag(InItem(0, Left), CPoint(rectButton.left + 2, rectButton.CenterPoint().y));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Groups());
    // A grouped column dragged from the header onto the box changes nothing.
    Drag(InItem(1, Left), CPoint(rectClient.right - 20, yBox));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Groups());
    ExpectIdle();

    // A press and release on a button is a click on it.
    CRect rectB;
    int nB = -1;
    for (int x = rectClient.left; x < rectClient.right && nB != 1; x += 4)
        nB = m_grid.HitTestGroupByBox(CPoint(x, yBox), &rectB);
    ASSERT_EQ(1, nB);
    m_grid.m_clicks.clear();
    m_grid.m_sorts.clear();
    Press(rectB.CenterPoint());
    Release();
    EXPECT_EQ(std::vector<int>{1}, m_grid.m_clicks);
    EXPECT_EQ(std::vector<int>{1}, m_grid.m_sorts);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Groups());

    // A button dragged back onto the header ungroups its column and moves
    // it (pressed apart from the click, so as not to make a double click).
    Drag(CPoint(rectB.left + 3, rectB.CenterPoint().y), InItem(0, Left));
    EXPECT_EQ((std::vector<int>{0, 2}), Groups());
    EXPECT_EQ("BAC", Order());
    ExpectIdle();
}

TEST_F(HeaderDrag, WithoutTheGroupByBoxTheTopStripTakesNoDrop)
{
    ASSERT_EQ(0, m_grid.GetGroupByBoxHeight());
    EXPECT_EQ(-1, m_grid.HitTestGroupByDropPos(CPoint(50, 1), nullptr));
    Drag(InItem(1, Left), CPoint(InItem(1, Left).x + 150, m_grid.GetHeaderRect().top + 1));
    EXPECT_TRUE(Groups().empty());
}
