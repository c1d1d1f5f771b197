// The mouse with real input (SendInput, so that the grid sees the buttons
// and modifiers it reads with GetAsyncKeyState): clicks that open the
// editor or not, drags, Shift and Ctrl clicks, the wheel, the right button
// and double clicks.
#include "GridInputFixture.h"

#include "support/Input.h"
#include "support/Pump.h"

namespace
{
// 40 rows of four columns, the host in front and the focus in the grid.
class Mouse : public InputGridMouseTest
{
protected:
    void SetUp() override
    {
        // The recorded editor messages are static, so they are cleared here to keep each test from
        // seeing those of the one before.
        InputGrid::s_editorMessages.clear();
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 40, 4);
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
        // Cell (2,1) starts as current; the Shift click test relies on it staying current while
        // the anchor moves.
        m_grid.SelectCells(CVDRGridItemRef(2, 1), GSEL_NEW | GSEL_STEP);
    }
    // The button goes down at a point; the grid has handled the press when
    // the condition holds. Only input is handled meanwhile: the press timer
    // does not fire however slowly the press is handled. With a modifier,
    // it goes down after the move (moving the pointer under Wine takes the
    // modifier state from the X server, where no key is down).
    void Press(CPoint ptClient, const std::function<bool()>& handled, WORD vkModifier = 0)
    {
        MouseMoveTo(ToScreen(ptClient));
        if (vkModifier != 0)
        {
            KeyDown(vkModifier);
            // The grid must see the key down before the button goes down; the pump lets the key
            // message reach it first.
            PumpUntilIdle();
        }
        MouseDown();
        ASSERT_TRUE(WaitUntil(handled, kWaitMillis, Pumping::InputOnly));
    }
    // A click released before the press timer can end it.
    void QuickClick(CPoint ptClient)
    {
        Press(ptClient, [&] { return m_grid.IsSelecting() != FALSE; });
        Release();
    }
};
} // namespace

TEST_F(Mouse, AQuickClickOpensTheEditorAHeldPressDoesNot)
{
    struct
    {
        const char* name;
        BOOL bEditOnClick;
        CVDRGridItemRef cell;
        int dx; // clicks in the same cell lie apart, so that none is a double click
        bool bHeld;
        int nOpened;
    } cases[] = {
        {"quick click on another cell", TRUE, {5, 1}, 0, false, 1},
        {"held press", TRUE, {7, 2}, 0, true, 0},
        {"quick click on the current cell", TRUE, {7, 2}, 20, false, 1},
        {"quick click on another cell without edit on click", FALSE, {9, 0}, 0, false, 0},
        {"quick click on the current cell without edit on click", FALSE, {9, 0}, 20, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_grid.SetEditOnClick(c.bEditOnClick);
        // The editor counter is reset for each case, because the cases run one after another on
        // the same grid and the selection carries over.
        m_grid.m_nBeginEdit = 0;
        const CPoint point = CellCentre(m_grid, c.cell.m_nRow, c.cell.m_nColumn) + CPoint(c.dx, 0);
        // The held press lands on (7,2), so the third case clicks a cell that is already current;
        // the fifth case does the same with (9,0) after the fourth.
        Press(point, [&] { return m_grid.IsSelecting() != FALSE; });
        EXPECT_EQ(c.cell, m_grid.GetSelection().GetCurrent());
        if (c.bHeld)
        {
            // Once no click is pending, the press timer has ended the click, so the release that
            // follows opens no editor.
            ASSERT_TRUE(WaitUntil([&] { return !m_grid.IsClickPending(); }));
        }
        Release();
        EXPECT_EQ(c.nOpened, m_grid.m_nBeginEdit);
        EXPECT_EQ(c.cell, m_grid.GetSelection().GetCurrent());
        // Every release must give the mouse capture back, whether the click opened an editor or
        // not.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(Mouse, ADragOfTwentyPixelsSelectsARange)
{
    // The start lies 4 pixels inside the right edge and 3 above the bottom of cell (4,1), so a
    // move of 20 pixels each way crosses into a cell below and to the right.
    const CRect rectStart = m_grid.GetRow(4)->GetItemRect(1);
    const CPoint ptStart(rectStart.right - 4, rectStart.bottom - 3);
    const CPoint ptEnd = ptStart + CPoint(20, 20);
    CVDRGridItemRef idEnd;
    CVDRGridItem* pEnd = nullptr;
    ASSERT_NE(nullptr, m_grid.HitTest(ptEnd, idEnd, pEnd));
    ASSERT_NE(CVDRGridItemRef(4, 1), idEnd);

    Press(ptStart, [&] { return m_grid.IsSelecting() != FALSE; });
    MouseMoveTo(ToScreen(ptEnd));
    // During the drag the anchor follows the pointer while the current cell stays where the press
    // was.
    ASSERT_TRUE(WaitUntil([&] { return m_grid.GetSelection().GetAnchor() == idEnd; }));
    Release();

    EXPECT_EQ(CVDRGridItemRef(4, 1), m_grid.GetSelection().GetCurrent());
    ASSERT_EQ(1, m_grid.GetSelectionRanges().GetCount());
    // A range lists its left column, top row, right column and bottom row; a drag from (4,1) to
    // row 5, column 2 would give (1,4,2,5).
    EXPECT_EQ(CVDRGridRange(1, 4, idEnd.m_nColumn, idEnd.m_nRow), *m_grid.GetSelectionRanges().GetHead());
    EXPECT_TRUE(FlagsMatchRanges(m_grid));
    EXPECT_EQ(0, m_grid.m_nBeginEdit);
}

TEST_F(Mouse, ShiftClickMovesTheAnchorCtrlClickAddsARange)
{
    Press(
        CellCentre(m_grid, 6, 3), [&] { return m_grid.GetSelection().GetAnchor() == CVDRGridItemRef(6, 3); }, VK_SHIFT);
    Release();
    // The key goes up only after the release, so the grid reads Shift as held for the whole click.
    KeyUp(VK_SHIFT);
    PumpUntilIdle();
    EXPECT_EQ(CVDRGridItemRef(2, 1), m_grid.GetSelection().GetCurrent());
    ASSERT_EQ(1, m_grid.GetSelectionRanges().GetCount());
    // Current (2,1) and anchor (6,3) span columns 1 to 3 and rows 2 to 6.
    EXPECT_EQ(CVDRGridRange(1, 2, 3, 6), *m_grid.GetSelectionRanges().GetHead());
    EXPECT_EQ(0, m_grid.m_nBeginEdit);

    Press(
        CellCentre(m_grid, 9, 0), [&] { return m_grid.GetSelection().GetCurrent() == CVDRGridItemRef(9, 0); },
        VK_CONTROL);
    Release();
    KeyUp(VK_CONTROL);
    PumpUntilIdle();
    EXPECT_EQ(CVDRGridItemRef(9, 0), m_grid.GetSelection().GetAnchor());
    // Ctrl keeps the range from the Shift click and adds (9,0) as a one-cell range; the anchor and
    // the current cell both move there.
    EXPECT_EQ((std::vector<CVDRGridRange>{{1, 2, 3, 6}, {0, 9, 0, 9}}), Ranges(m_grid));
    EXPECT_TRUE(FlagsMatchRanges(m_grid));
}

TEST_F(Mouse, ARowHeaderClickSelectsItsRowAndADragTheRowsBetweenHeldOrNot)
{
    m_grid.ShowRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    // The layout is recalculated so that the row header rect used by rowHeaderPoint includes the
    // header just shown.
    m_grid.RecalcLayout();
    auto rowHeaderPoint = [&](int nRow)
    { return CPoint(m_grid.GetRowHeaderRect().CenterPoint().x, m_grid.GetRow(nRow)->GetRect().CenterPoint().y); };
    // Each press on another row than the one before, so that none is a
    // double click.
    const struct
    {
        const char* name;
        WORD vkModifier;
        int nSelectedBefore; // a whole row selected before the press, or -1
        int nPressed;
        int nDraggedTo; // the pressed row when there is no drag
        bool bHeld;     // past the press timer, before the drag or the release
        std::vector<CVDRGridRange> ranges;
    } cases[] = {
        {"a quick click", 0, -1, 5, 5, false, {{0, 5, 3, 5}}},
        {"a quick drag down", 0, -1, 3, 7, false, {{0, 3, 3, 7}}},
        {"a press held, then dragged up", 0, -1, 9, 4, true, {{0, 4, 3, 9}}},
        {"a quick Ctrl click ends with its row alone", VK_CONTROL, 2, 6, 6, false, {{0, 6, 3, 6}}},
        {"a held Ctrl click keeps the row it added", VK_CONTROL, 2, 8, 8, true, {{0, 2, 3, 2}, {0, 8, 3, 8}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.nSelectedBefore >= 0)
            m_grid.SelectCells(CVDRGridItemRef(c.nSelectedBefore, -1), GSEL_NEW | GSEL_STEP);
        // Column -1 refers to a whole row; its range runs over all four columns, 0 to 3.
        const CVDRGridItemRef idPressed(c.nPressed, -1);
        Press(
            rowHeaderPoint(c.nPressed), [&] { return m_grid.IsSelecting() != FALSE; }, c.vkModifier);
        EXPECT_EQ(idPressed, m_grid.GetSelection().GetCurrent());
        if (c.bHeld)
        {
            EXPECT_TRUE(WaitUntil([&] { return !m_grid.IsClickPending(); }));
        }
        if (c.nDraggedTo != c.nPressed)
        {
            MouseMoveTo(ToScreen(rowHeaderPoint(c.nDraggedTo)));
            const CVDRGridItemRef idTo(c.nDraggedTo, -1);
            // Before the press timer has fired, only input is pumped so that the timer cannot end
            // the click during the drag; after it has fired, every message may run.
            EXPECT_TRUE(WaitUntil([&] { return m_grid.GetSelection().GetAnchor() == idTo; }, kWaitMillis,
                                  !c.bHeld ? Pumping::InputOnly : Pumping::All));
        }
        Release();
        if (c.vkModifier != 0)
        {
            KeyUp(c.vkModifier);
            PumpUntilIdle();
        }
        EXPECT_EQ(idPressed, m_grid.GetSelection().GetCurrent());
        EXPECT_EQ(c.ranges, Ranges(m_grid));
        EXPECT_TRUE(FlagsMatchRanges(m_grid));
        EXPECT_EQ(0, m_grid.m_nBeginEdit);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(Mouse, TheWheelScrollsOneRowPerWholeStep)
{
    MouseMoveTo(ToScreen(CellCentre(m_grid, 3, 1)));
    // Scrolling starts from the top so that no step can be stopped at the top edge.
    m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    const int h = m_grid.GetValueRowHeight();
    const struct
    {
        int nDelta;
        int nLines;
    } steps[] = {{-240, 2}, {60, 0}, {-60, 0}, {-120, 1}, {240, -2}, {-360, 3}, {120, -1}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.nDelta);
        // The expected position is taken before the wheel turns, from wherever the previous step
        // left the grid.
        const int nExpected = m_grid.GetVertScrollPos() + step.nLines * h;
        Wheel(step.nDelta);
        if (step.nLines != 0)
            WaitUntil([&] { return m_grid.GetVertScrollPos() != nExpected - step.nLines * h; });
        PumpUntilIdle();
        EXPECT_EQ(nExpected, m_grid.GetVertScrollPos());
    }
}

TEST_F(Mouse, WhileADragSelectsEnsureVisibleLeavesTheScrollingAlone)
{
    Press(CellCentre(m_grid, 1, 1), [&] { return m_grid.IsSelecting() != FALSE; });
    const int nPos = m_grid.GetVertScrollPos();
    // The thumb is checked as well as the position, so that neither of them moves while the drag
    // selects.
    const int nThumb = m_grid.GetVertScrollBar().GetScrollPos();
    m_grid.EnsureVisible(m_grid.GetRow(39));
    EXPECT_EQ(nPos, m_grid.GetVertScrollPos());
    EXPECT_EQ(nThumb, m_grid.GetVertScrollBar().GetScrollPos());
    Release();

    m_grid.EnsureVisible(m_grid.GetRow(39));
    // After the release the same call scrolls, and the thumb follows the new position.
    EXPECT_GT(m_grid.GetVertScrollPos(), nPos);
    EXPECT_EQ(m_grid.GetVertScrollPos(), m_grid.GetVertScrollBar().GetScrollPos());
    EXPECT_LE(m_grid.GetRow(39)->GetRect().bottom, m_grid.GetListRect().bottom);
}

TEST_F(Mouse, ARightClickInsideTheSelectionKeepsIt)
{
    m_grid.SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_CLICK);
    // The selection runs from (1,1) to (4,3); (3,2) is inside it, and (8,0) is outside it.
    m_grid.SelectCells(CVDRGridItemRef(4, 3), GSEL_EXTEND | GSEL_CONTINUE);
    const std::vector<CVDRGridRange> before = Ranges(m_grid);
    ClickClient(m_grid.GetSafeHwnd(), CellCentre(m_grid, 3, 2), 1);
    EXPECT_EQ(before, Ranges(m_grid));
    EXPECT_EQ(CVDRGridItemRef(1, 1), m_grid.GetSelection().GetCurrent());

    ClickClient(m_grid.GetSafeHwnd(), CellCentre(m_grid, 8, 0), 1);
    EXPECT_EQ(CVDRGridItemRef(8, 0), m_grid.GetSelection().GetCurrent());
    // A click outside the selection replaces it with a single-cell range and moves the current
    // cell there.
    EXPECT_EQ((std::vector<CVDRGridRange>{{0, 8, 0, 8}}), Ranges(m_grid));
}

TEST_F(Mouse, ADoubleClickHandsItsPressAndReleaseToTheEditorItOpens)
{
    m_grid.m_bOpenEditors = TRUE;
    ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetRow(2), nullptr));
    const HWND hFirst = m_grid.m_editors.back();
    // The opening of the first editor is not counted, so only the messages caused by the double
    // click are compared.
    InputGrid::s_editorMessages.clear();
    m_host.m_messages.clear();

    const CPoint point = CellCentre(m_grid, 2, 1);
    // The double click is sent straight to the grid rather than made with real input.
    m_grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));

    // The double click destroys the editor that was open and opens a new one.
    EXPECT_FALSE(::IsWindow(hFirst));
    ASSERT_EQ(2u, m_grid.m_editors.size());
    const HWND hSecond = m_grid.m_editors.back();
    ASSERT_EQ(2u, InputGrid::s_editorMessages.size());
    for (size_t i = 0; i < 2; i++)
    {
        EXPECT_EQ(hSecond, InputGrid::s_editorMessages[i].hwnd);
        EXPECT_EQ(i == 0 ? static_cast<UINT>(WM_LBUTTONDOWN) : static_cast<UINT>(WM_LBUTTONUP),
                  InputGrid::s_editorMessages[i].message);
        // Both forwarded messages carry an lParam of zero, not the point of the double click.
        EXPECT_EQ(0, InputGrid::s_editorMessages[i].lParam);
    }
    // The host gets exactly one double-click notification, even though the press and release went
    // to the editor.
    EXPECT_EQ(1u, m_host.Received(VDRM_GRID_ITEM_DBLCLICK).size());
}
