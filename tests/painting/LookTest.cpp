// A grid with everything the CSV editor shows (header, row numbers, a
// sorted column, a selection with its frame, the group-by box hint) saved
// as a picture next to the test program, for people to look at.
#include "PaintFixture.h"

TEST(Look, ASampleGridIsPaintedWhole)
{
    PaintGrid window(640, 300);
    window.AddColumns(5, 110);
    window.AddRow({L"Name", L"City", L"Amount", L"Date", L"A note that is far too long for its column"});
    window.AddRows(14);
    CForcedStateGrid& grid = window.Grid();
    grid.ShowGroupByBox(TRUE);
    grid.GetColumnsInfo().GetColumn(2)->m_nAlign = 1;
    grid.GetColumnsInfo().SetColumnSortOrder(1, 1);
    grid.ForceDisplayOrderOfStorage(false);
    grid.MarkRowsRebuilt();
    // The window must not need a scroll bar: WM_PRINTCLIENT does not paint
    // that child window.
    window.FitRows();
    for (const CWnd* pBar :
         {static_cast<const CWnd*>(&grid.GetVertScrollBar()), static_cast<const CWnd*>(&grid.GetHorzScrollBar())})
    {
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        ASSERT_TRUE(rectBar.IsRectEmpty());
    }
    window.SelectBlock(2, 1, 4, 3);

    PaintCapture capture(window.Handle());
    EXPECT_TRUE(capture.SaveNextToProgram(L"painting_sample.bmp"));
    const int nUnpainted =
        capture.Count(CRect(0, 0, capture.Width(), capture.Height()), [](COLORREF c) { return c == RGB(255, 0, 255); });
    EXPECT_EQ(0, nUnpainted);
    grid.GetColumnsInfo().RemoveAllSortColumns();
}
