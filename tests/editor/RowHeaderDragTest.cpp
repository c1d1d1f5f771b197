// The editor's row header with real input, in the editor's own frame,
// document, view and grid: a press held past the click timer and then
// dragged selects every row it passes, as a quick drag does.
#include <gtest/gtest.h>

#include "EditorFrame.h"

#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/MessageBoxes.h"
#include "support/ScratchFolder.h"

#include <string>

TEST_F(EditorFrame, ARowHeaderPressHeldPastTheClickTimerThenDraggedSelectsTheRowsBetween)
{
    CScratchFolder folder;
    const std::wstring path = folder.Path(L"rows.csv");
    std::string text;
    for (int r = 0; r < 30; r++)
        text += "a" + std::to_string(r) + ",b,c\r\n";
    WriteFileBytes(path, text);
    {
        CMessageBoxCapture boxes;
        ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(path.c_str()));
    }
    ::SetWindowPos(Frame()->GetSafeHwnd(), HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW);
    Frame()->SetForegroundWindow();
    PumpUntilIdle();
    auto* pView = static_cast<CTarvixCSVView*>(Frame()->GetActiveView());
    ASSERT_NE(nullptr, pView);
    CTarvixGridCtrl& grid = *pView->GetGrid();
    ASSERT_TRUE(grid.IsRowHeaderShown());
    auto rowHeaderPoint = [&](int nRow)
    {
        CPoint point(grid.GetRowHeaderRect().CenterPoint().x, grid.GetRow(nRow)->GetRect().CenterPoint().y);
        grid.ClientToScreen(&point);
        return point;
    };

    MouseMoveTo(rowHeaderPoint(3));
    MouseDown();
    ASSERT_TRUE(WaitUntil([&] { return grid.IsSelecting() != FALSE; }));
    // The press timer ends the click; the press goes on.
    ASSERT_TRUE(WaitUntil([&] { return !grid.IsClickPending(); }));
    MouseMoveTo(rowHeaderPoint(8));
    EXPECT_TRUE(WaitUntil([&] { return grid.GetSelection().GetAnchor() == CVDRGridItemRef(8, -1); }));
    MouseUp();
    ASSERT_TRUE(WaitUntil([&] { return !grid.IsSelecting(); }));
    PumpUntilIdle();

    EXPECT_EQ(CVDRGridItemRef(3, -1), grid.GetSelection().GetCurrent());
    ASSERT_EQ(1, grid.GetSelectionRanges().GetCount());
    const CVDRGridRange& range = *grid.GetSelectionRanges().GetHead();
    EXPECT_EQ(0, range.m_nLeft);
    EXPECT_EQ(2, range.m_nRight);
    EXPECT_EQ(3, range.m_nTop);
    EXPECT_EQ(8, range.m_nBottom);
    for (int r = 0; r < grid.GetRowCount(); r++)
        EXPECT_EQ(r >= 3 && r <= 8, grid.GetRow(r)->IsSelectedFlag() != FALSE) << "row " << r;
}
