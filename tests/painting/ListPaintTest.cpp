// The list as painted with the CSV colour scheme in the Carbon look: row
// colours, grid lines, the selection, the current cell and its frame.
#include "PaintFixture.h"

#include "kit/KitVisualManagerCarbon.h"

namespace
{
// A point inside a cell away from its text (texts are short and left
// aligned) and from its borders.
CPoint QuietPoint(const CRect& rect)
{
    return CPoint(rect.right - 6, rect.top + rect.Height() / 2);
}

class ListPaint : public ::testing::Test
{
protected:
    void SetUp() override { m_window.Fill(4, 80, 6); }

    PaintGrid m_window;
};
} // namespace

TEST_F(ListPaint, EvenRowsAreGreyOddRowsArePaperAndLinesUseTheHorizontalPen)
{
    PaintCapture capture(m_window.Handle());
    const CRect even = m_window.CellRect(0, 1);
    const CRect odd = m_window.CellRect(1, 1);
    ASSERT_FALSE(even.IsRectEmpty());
    ASSERT_FALSE(odd.IsRectEmpty());

    EXPECT_EQ(RGB(192, 195, 198), capture.At(QuietPoint(even)));
    EXPECT_EQ(RGB(192, 195, 198), capture.At(QuietPoint(m_window.CellRect(2, 3))));
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaper, capture.At(QuietPoint(odd)));

    // Cells draw their bottom and right borders with the pen selected by the
    // list: the horizontal grid-line pen.
    const COLORREF clrLine = PenColor(m_window.Grid().GetHorzLinePen());
    EXPECT_EQ(clrLine, capture.At(even.CenterPoint().x, even.bottom));
    EXPECT_EQ(clrLine, capture.At(even.right, even.CenterPoint().y));
    EXPECT_EQ(clrLine, capture.At(odd.right, odd.CenterPoint().y));
}

TEST_F(ListPaint, SelectedCellsTakeTheSelectionColoursAndTheCurrentCellIsFramed)
{
    CVDRGridCtrl& grid = m_window.Grid();
    m_window.SelectBlock(2, 1, 3, 2);
    ASSERT_FALSE(grid.GetSelection().GetSelectionRect().IsRectEmpty());

    PaintCapture capture(m_window.Handle());

    // A selected cell that is not current: the scheme's selection colour.
    const CRect selected = m_window.CellRect(3, 2);
    EXPECT_EQ(RGB(255, 229, 153), capture.At(QuietPoint(selected)));
    // The current cell is not painted as selected: it gets the look's
    // current-cell fill.
    EXPECT_EQ(RGB(255, 255, 255), capture.At(QuietPoint(m_window.CellRect(2, 1))));
    // Cells outside the block keep their row colours.
    EXPECT_EQ(RGB(192, 195, 198), capture.At(QuietPoint(m_window.CellRect(2, 3))));

    // The selection frame runs around both corner cells, two pixels wide.
    const CRect frame = grid.GetSelection().GetSelectionRect();
    const int yMiddle = (frame.top + frame.bottom) / 2;
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, capture.At(frame.left + 1, yMiddle));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, capture.At(frame.right - 2, yMiddle));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, capture.At(frame.CenterPoint().x, frame.top));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, capture.At(frame.CenterPoint().x, frame.bottom - 1));
    EXPECT_NE(CKitVisualManagerCarbon::clrAccent, capture.At(frame.left - 1, yMiddle));
}

TEST_F(ListPaint, AWholeColumnIsPaintedSelectedUntilAnotherCellIsChosen)
{
    CVDRGridCtrl& grid = m_window.Grid();
    grid.SelectCells(CVDRGridItemRef(-1, 2), GSEL_NEW | GSEL_STEP, FALSE);
    {
        PaintCapture capture(m_window.Handle());
        for (int nRow : {0, 1, 5})
            EXPECT_EQ(RGB(255, 229, 153), capture.At(QuietPoint(m_window.CellRect(nRow, 2)))) << "row " << nRow;
        EXPECT_EQ(RGB(192, 195, 198), capture.At(QuietPoint(m_window.CellRect(2, 3))));
    }
    grid.SelectCells(CVDRGridItemRef(4, 1), GSEL_NEW | GSEL_STEP, FALSE);
    PaintCapture capture(m_window.Handle());
    EXPECT_EQ(RGB(192, 195, 198), capture.At(QuietPoint(m_window.CellRect(2, 2))));
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaper, capture.At(QuietPoint(m_window.CellRect(1, 2))));
}

TEST_F(ListPaint, ASecondRangeDrawsNoFrameButADarkBorderAroundTheCurrentCell)
{
    CVDRGridCtrl& grid = m_window.Grid();
    // A cell, then another added with Ctrl.
    grid.SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_CLICK, FALSE);
    grid.SelectCells(CVDRGridItemRef(4, 2), GSEL_ADD | GSEL_CLICK, FALSE);
    ASSERT_EQ(2, grid.GetSelectionRanges().GetCount());
    EXPECT_TRUE(grid.GetSelection().GetSelectionRect().IsRectEmpty());

    PaintCapture capture(m_window.Handle());
    const CRect current = m_window.CellRect(4, 2);
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), capture.At(current.left, current.CenterPoint().y));
    EXPECT_EQ(RGB(255, 255, 255), capture.At(QuietPoint(current)));
    EXPECT_EQ(RGB(255, 229, 153), capture.At(QuietPoint(m_window.CellRect(1, 1))));
    const int nAccent = capture.Count(CRect(0, 0, capture.Width(), capture.Height()),
                                      [](COLORREF c) { return c == CKitVisualManagerCarbon::clrAccent; });
    EXPECT_EQ(0, nAccent);
}

TEST(ListPaintEmpty, AGridWithoutRowsPaintsBackgroundHeaderAndCorner)
{
    PaintGrid window;
    window.AddColumns(2, 80);
    window.Layout();
    PaintCapture capture(window.Handle());
    const CVDRGridCtrl& grid = window.Grid();
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaper,
              capture.At(grid.GetListRect().CenterPoint().x, grid.GetListRect().CenterPoint().y));
    const int nUnpainted =
        capture.Count(CRect(0, 0, capture.Width(), capture.Height()), [](COLORREF c) { return c == RGB(255, 0, 255); });
    EXPECT_EQ(0, nUnpainted);
}

TEST(ListPaintLines, WithoutCellBordersTheListDrawsTheGridLines)
{
    PaintGrid window;
    window.AddColumns(3, 70);
    window.AddRows(3);
    CVDRGridCtrl& grid = window.Grid();
    grid.SetGridItemBorders(FALSE);
    // Lines in their own colours so that each can be told apart.
    CVDRGridColorScheme scheme = grid.GetColorScheme();
    scheme.m_clrHorzLine = RGB(200, 0, 0);
    scheme.m_clrVertLine = RGB(0, 0, 200);
    grid.SetColorScheme(scheme);
    window.Layout();

    PaintCapture capture(window.Handle());
    const CRect cell = window.CellRect(1, 1);
    EXPECT_EQ(RGB(200, 0, 0), capture.At(cell.CenterPoint().x, cell.bottom));
    // The vertical line at the last pixel of each column, below the rows
    // too.
    const CRect first = window.CellRect(0, 0);
    EXPECT_EQ(RGB(0, 0, 200), capture.At(first.right, first.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 200), capture.At(first.right, grid.GetListRect().bottom - 2));
    EXPECT_EQ(RGB(0, 0, 200), capture.At(window.CellRect(0, 1).right, grid.GetListRect().bottom - 2));
}

TEST(ListPaintVirtual, AVirtualGridWithoutRowHeightPaintsWithoutRows)
{
    PaintGrid window;
    window.AddColumns(2, 80);
    window.Layout();
    CForcedStateGrid& grid = window.Grid();
    grid.SetVirtualMode(TRUE, 1000);
    grid.ForceRowHeight(0);
    grid.ForceVertScrollPos(40);
    PaintCapture capture(window.Handle());
    grid.SetVirtualMode(FALSE, 0);
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaper,
              capture.At(grid.GetListRect().CenterPoint().x, grid.GetListRect().CenterPoint().y));
}

TEST(ListPaintPrinting, WhileAPrintJobHasTheGridTheScreenIsNeitherPaintedNorLaidOut)
{
    PaintGrid window;
    window.Fill(2, 80, 2);
    CVDRGridCtrl& grid = window.Grid();
    const CRect rectList = grid.GetListRect();
    grid.EnterPrintMode(nullptr);
    {
        PaintCapture capture(window.Handle());
        EXPECT_EQ(RGB(255, 0, 255), capture.At(rectList.CenterPoint().x, rectList.CenterPoint().y));
    }
    grid.SetWindowPos(nullptr, 0, 0, 300, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    grid.RecalcLayout();
    EXPECT_EQ(rectList, grid.GetListRect());

    grid.LeavePrintMode();
    grid.RecalcLayout();
    EXPECT_NE(rectList, grid.GetListRect());
    PaintCapture capture(window.Handle());
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaper,
              capture.At(grid.GetListRect().CenterPoint().x, grid.GetListRect().bottom - 2));
}

TEST(ListPaintChooser, AChooserThatCannotBeMadeIsNotAskedForAgainAtEveryPaint)
{
    PaintGrid window;
    window.Fill(2, 80, 2);
    CVDRGridCtrl& grid = window.Grid();
    // Restored as open, but no chooser window is there.
    grid.SetColumnChooserOn(TRUE);
    {
        PaintCapture capture(window.Handle());
    }
    // Either the paint opened it, or it no longer asks for one.
    EXPECT_TRUE(grid.GetColumnChooser() != nullptr || !grid.IsColumnChooserOn());
}
