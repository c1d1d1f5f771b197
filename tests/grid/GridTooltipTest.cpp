// The cell tooltip with real mouse moves: shown over a cut text and not over
// a fitting one, hidden when the mouse leaves, by a click or by a key, never
// while tooltips are off, and never taking the capture of an open editor.
#include "GridInputFixture.h"

#include "framework/GdiScopes.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/TextValue.h"

namespace
{
const wchar_t kLongText[] = L"a text far too long for a column one hundred pixels wide";

class Tooltip : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 20, 3);
        TextValue value(kLongText);
        m_grid.GetRow(2)->GetItem(1)->SetValue(value, FALSE);
        m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
        // The long text was drawn cut, the short ones whole.
        ASSERT_TRUE(m_grid.GetRow(2)->GetItem(1)->IsTextTruncated());
        ASSERT_FALSE(m_grid.GetRow(2)->GetItem(0)->IsTextTruncated());
    }
    void TearDown() override
    {
        MouseUp();
        PumpUntilIdle();
    }

    void MoveOver(int nRow, int nColumn)
    {
        CPoint point = CellCentre(m_grid, nRow, nColumn);
        m_grid.ClientToScreen(&point);
        MouseMoveTo(point);
        PumpUntilIdle();
    }
    bool Shown() { return m_grid.GetToolTip().IsWindowVisible() != FALSE; }
    bool WaitShown(bool bShown)
    {
        return WaitUntil([&] { return Shown() == bShown; });
    }

    GridHostWindow m_host;
    CVDRGridCtrl m_grid;
};
} // namespace

TEST_F(Tooltip, ShowsACutTextOverItsCellAndHidesElsewhere)
{
    MoveOver(2, 1);
    ASSERT_TRUE(WaitShown(true));
    EXPECT_EQ(CString(kLongText), m_grid.GetToolTip().GetText());
    EXPECT_EQ(3, m_grid.GetToolTip().GetTextMargin());
    CRect rectCell = m_grid.GetRow(2)->GetItem(1)->GetValueRect();
    m_grid.ClientToScreen(&rectCell);
    CRect rectTip;
    m_grid.GetToolTip().GetWindowRect(rectTip);
    EXPECT_EQ(rectCell.TopLeft(), rectTip.TopLeft());
    EXPECT_GT(rectTip.Width(), rectCell.Width());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetCapture());

    // A fitting text shows none.
    MoveOver(2, 0);
    EXPECT_TRUE(WaitShown(false));
    EXPECT_EQ(nullptr, ::GetCapture());

    // Back on the cut text, then away from the grid altogether.
    MoveOver(2, 1);
    ASSERT_TRUE(WaitShown(true));
    CRect rectHost;
    ::GetWindowRect(m_host.Handle(), &rectHost);
    MouseMoveTo(CPoint(rectHost.right + 40, rectHost.bottom + 40));
    EXPECT_TRUE(WaitShown(false));
    EXPECT_EQ(nullptr, ::GetCapture());
}

// While a button or Shift is held no move shows it again (a window hidden
// under the mouse makes the system send a move).
TEST_F(Tooltip, AClickOrAKeyHidesItAndIsHandledAsUsual)
{
    MoveOver(2, 1);
    ASSERT_TRUE(WaitShown(true));
    MouseDown();
    EXPECT_TRUE(WaitShown(false));
    EXPECT_TRUE(WaitUntil([&] { return m_grid.GetSelection().GetCurrent() == CVDRGridItemRef(2, 1); }));
    MouseUp();
    PumpUntilIdle();
    // The click may have opened the cell's editor, under which no tooltip
    // shows: it is closed again.
    m_grid.EndEditItem(FALSE);
    PumpUntilIdle();

    MoveOver(2, 0);
    MoveOver(2, 1);
    ASSERT_TRUE(WaitShown(true));
    KeyDown(VK_SHIFT);
    EXPECT_TRUE(WaitShown(false));
    EXPECT_NE(m_grid.GetSafeHwnd(), ::GetCapture());
    KeyUp(VK_SHIFT);
    PumpUntilIdle();
}

TEST_F(Tooltip, IsNeverShownWhileTooltipsAreOff)
{
    m_grid.ShowTooltips(FALSE);
    MoveOver(2, 1);
    EXPECT_FALSE(WaitUntil([&] { return Shown(); }, 500));
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(Tooltip, AnEditorKeepsItsCapture)
{
    // An editor of another cell that holds the mouse, as a drop-down does.
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, m_grid.GetRow(5)->GetItem(0)->GetRect(), &m_grid, 1));
    edit.SetCapture();
    MoveOver(2, 1);
    ASSERT_TRUE(WaitShown(true));
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetCapture());
    KeyPress(VK_SHIFT);
    EXPECT_TRUE(WaitShown(false));
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetCapture());
    ::ReleaseCapture();
}

// A move is handled where the pointer was when it moved: on a busy machine
// the pointer may have gone on by the time the move comes out of the queue.
TEST_F(Tooltip, AMoveShowsTheTipOfThePlaceItWasMadeAt)
{
    const CPoint pointCut = CellCentre(m_grid, 2, 1);
    CPoint pointFitting = CellCentre(m_grid, 2, 0);
    m_grid.ClientToScreen(&pointFitting);
    MouseMoveTo(pointFitting);
    PumpUntilIdle();
    ASSERT_FALSE(Shown());

    // The move over the cut text, taken from the queue with the pointer
    // already over a text that fits.
    MSG msg{};
    msg.hwnd = m_grid.GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(pointCut.x, pointCut.y);
    msg.pt = pointCut;
    ::ClientToScreen(msg.hwnd, &msg.pt);
    m_grid.PreTranslateMessage(&msg);
    EXPECT_TRUE(WaitShown(true));
    EXPECT_EQ(CString(kLongText), m_grid.GetToolTip().GetText());
}
