// Keys with real input: navigation, what Enter and typing open, and the
// steps up and down from rows that the view has scrolled past.
#include "GridInputFixture.h"

#include "support/Input.h"
#include "support/Pump.h"

namespace
{
class Keyboard : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 40, 4);
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
    }
    BOOL IsInView(int nRow)
    {
        const CRect rect = m_grid.GetRow(nRow)->GetRect();
        return rect.top >= m_grid.GetListRect().top - 1 && rect.bottom <= m_grid.GetListRect().bottom;
    }

    GridHostWindow m_host;
    InputGrid m_grid;
};
} // namespace

TEST_F(Keyboard, NavigationKeysMoveTheCurrentCellOrWithShiftTheAnchor)
{
    using R = CVDRGridItemRef;
    struct
    {
        const char* name;
        R start;
        std::vector<WORD> modifiers;
        WORD vk;
        R cur;
        R anchor;
    } cases[] = {
        {"Down", R(5, 1), {}, VK_DOWN, R(6, 1), R(6, 1)},
        {"Up", R(5, 1), {}, VK_UP, R(4, 1), R(4, 1)},
        {"Right", R(5, 1), {}, VK_RIGHT, R(5, 2), R(5, 2)},
        {"Left", R(5, 1), {}, VK_LEFT, R(5, 0), R(5, 0)},
        {"Home", R(5, 1), {}, VK_HOME, R(0, 1), R(0, 1)},
        {"End", R(5, 1), {}, VK_END, R(39, 1), R(39, 1)},
        {"Ctrl+Home", R(5, 2), {VK_CONTROL}, VK_HOME, R(0, 2), R(0, 2)},
        {"Ctrl+End", R(5, 2), {VK_CONTROL}, VK_END, R(39, 2), R(39, 2)},
        {"Page Up near the top", R(5, 1), {}, VK_PRIOR, R(0, 1), R(0, 1)},
        {"Shift+Down", R(5, 1), {VK_SHIFT}, VK_DOWN, R(5, 1), R(6, 1)},
        {"Shift+Right", R(5, 1), {VK_SHIFT}, VK_RIGHT, R(5, 1), R(5, 2)},
        {"Shift+End", R(5, 1), {VK_SHIFT}, VK_END, R(5, 1), R(39, 1)},
        // Without a row header the row marker is drawn in an indent left of
        // the first cell: Left goes there, to the whole row.
        {"Left on the first column", R(5, 0), {}, VK_LEFT, R(5, -1), R(5, -1)},
        {"Right on the last column", R(5, 3), {}, VK_RIGHT, R(5, 3), R(5, 3)},
        {"Up on the first row", R(0, 1), {}, VK_UP, R(0, 1), R(0, 1)},
        {"Down on the last row", R(39, 1), {}, VK_DOWN, R(39, 1), R(39, 1)},
        {"Ctrl+Right", R(5, 1), {VK_CONTROL}, VK_RIGHT, R(5, 1), R(5, 1)},
        {"Ctrl+A", R(5, 1), {VK_CONTROL}, 'A', R(5, 1), R(5, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_grid.SelectCells(c.start, GSEL_NEW | GSEL_STEP);
        m_grid.EnsureVisible(m_grid.GetCurrentRow());
        for (WORD vk : c.modifiers)
            KeyDown(vk);
        PumpUntilIdle();
        KeyPress(c.vk);
        for (WORD vk : c.modifiers)
            KeyUp(vk);
        PumpUntilIdle();
        EXPECT_EQ(c.cur, m_grid.GetSelection().GetCurrent());
        EXPECT_EQ(c.anchor, m_grid.GetSelection().GetAnchor());
        EXPECT_TRUE(IsInView(c.anchor.m_nRow));
        EXPECT_TRUE(FlagsMatchRanges(m_grid));
    }
    EXPECT_TRUE(m_grid.IsAllSelected());
}

TEST_F(Keyboard, PageDownMovesByAPageAndKeepsTheRowInView)
{
    m_grid.SelectCells(CVDRGridItemRef(5, 1), GSEL_NEW | GSEL_STEP);
    KeyPress(VK_NEXT);
    const int nRow = m_grid.GetSelection().GetCurrent().m_nRow;
    EXPECT_GE((nRow - 5 + 2) * m_grid.GetValueRowHeight(), m_grid.GetVertScrollPage());
    EXPECT_TRUE(IsInView(nRow));
    KeyPress(VK_PRIOR);
    EXPECT_EQ(5, m_grid.GetSelection().GetCurrent().m_nRow);
    for (int i = 0; i < 10; i++)
        KeyPress(VK_NEXT);
    EXPECT_EQ(CVDRGridItemRef(39, 1), m_grid.GetSelection().GetCurrent());
}

TEST_F(Keyboard, UpAndDownStepFromRowsScrolledOutOfView)
{
    const CPoint point = m_grid.GetRow(3)->GetItemRect(1).CenterPoint();
    CPoint ptScreen = point;
    m_grid.ClientToScreen(&ptScreen);
    MouseMoveTo(ptScreen);
    const int h = m_grid.GetValueRowHeight();
    Wheel(-360);
    ASSERT_TRUE(WaitUntil([&] { return m_grid.GetVertScrollPos() == 3 * h; }));

    // The top visible row: the row above it ends above the list.
    const int nTop = m_grid.GetFirstVisibleRow();
    ASSERT_EQ(3, nTop);
    m_grid.SelectCells(CVDRGridItemRef(nTop, 1), GSEL_NEW | GSEL_STEP);
    KeyPress(VK_UP);
    EXPECT_EQ(CVDRGridItemRef(nTop - 1, 1), m_grid.GetSelection().GetCurrent());
    EXPECT_TRUE(IsInView(nTop - 1));

    // A current row scrolled above the view: Down goes to the next row.
    Wheel(-600);
    ASSERT_TRUE(WaitUntil([&] { return m_grid.GetFirstVisibleRow() > nTop + 1; }));
    KeyPress(VK_DOWN);
    EXPECT_EQ(CVDRGridItemRef(nTop, 1), m_grid.GetSelection().GetCurrent());
    EXPECT_TRUE(IsInView(nTop));

    // And one scrolled below it: Up goes to the row before.
    m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    m_grid.SelectCells(CVDRGridItemRef(30, 2), GSEL_NEW | GSEL_STEP, TRUE);
    KeyPress(VK_UP);
    EXPECT_EQ(CVDRGridItemRef(29, 2), m_grid.GetSelection().GetCurrent());
    EXPECT_TRUE(IsInView(29));
}

TEST_F(Keyboard, EnterAndControlCharactersOpenNoEditorTypedTextDoes)
{
    m_grid.SelectCells(CVDRGridItemRef(2, 1), GSEL_NEW | GSEL_STEP);
    KeyPress(VK_RETURN);
    KeyPress(VK_ESCAPE);
    KeyPress(VK_TAB);
    EXPECT_EQ(0, m_grid.m_nBeginEdit);
    EXPECT_EQ(CVDRGridItemRef(2, 1), m_grid.GetSelection().GetCurrent());

    TypeText(L"x");
    EXPECT_EQ(1, m_grid.m_nBeginEdit);
    KeyPress(VK_BACK);
    EXPECT_EQ(2, m_grid.m_nBeginEdit);

    m_grid.GetRow(2)->Enable(FALSE);
    TypeText(L"y");
    EXPECT_EQ(2, m_grid.m_nBeginEdit);
}

TEST_F(Keyboard, TheFocusedLookStaysWhileTheEditorHasTheFocusAndGoesWithTheFocus)
{
    EXPECT_TRUE(m_grid.IsFocused());
    m_grid.SelectCells(CVDRGridItemRef(2, 1), GSEL_NEW | GSEL_STEP);
    m_grid.m_bOpenEditors = TRUE;
    ASSERT_TRUE(m_grid.BeginEditItem(m_grid.GetRow(2), nullptr));
    const HWND hEditor = m_grid.m_editors.back();
    ::SetFocus(hEditor);
    ASSERT_TRUE(WaitUntil([&] { return ::GetFocus() == hEditor; }));
    EXPECT_TRUE(m_grid.IsFocused());
    EXPECT_TRUE(::IsWindow(hEditor));

    // To a window outside the grid: the editor's EN_KILLFOCUS ends the edit
    // (a plain edit stores it) and the grid loses its focused look.
    ::SetFocus(m_host.Handle());
    ASSERT_TRUE(WaitUntil([&] { return ::GetFocus() == m_host.Handle(); }));
    EXPECT_FALSE(m_grid.IsFocused());
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_FALSE(m_grid.GetRow(2)->IsInPlaceEditing());

    m_grid.SetFocus();
    EXPECT_TRUE(m_grid.IsFocused());
}

// Keys typed ahead of the grid: the modifier is let go before the grid has
// handled the key pressed with it, which still counts with the modifier.
TEST_F(Keyboard, AModifierLetGoBeforeTheGridHandlesItsKeyStillCounts)
{
    using R = CVDRGridItemRef;
    struct
    {
        const char* name;
        WORD modifier;
        WORD vk;
        R anchor;
        bool bAll;
    } cases[] = {
        {"Shift+Down", VK_SHIFT, VK_DOWN, R(6, 1), false},
        {"Ctrl+A", VK_CONTROL, 'A', R(5, 1), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_grid.SelectCells(R(5, 1), GSEL_NEW | GSEL_STEP);
        INPUT inputs[] = {KeyInput(c.modifier, false), KeyInput(c.vk, false), KeyInput(c.vk, true),
                          KeyInput(c.modifier, true)};
        ::SendInput(4, inputs, sizeof(INPUT));
        EXPECT_TRUE(WaitUntil(
            [&] { return m_grid.GetSelection().GetAnchor() == c.anchor && m_grid.IsAllSelected() == c.bAll; }));
        EXPECT_EQ(R(5, 1), m_grid.GetSelection().GetCurrent());
    }
}
