// The header, the row header with its row numbers, the select-all box and
// the group-by box as painted.
#include "PaintFixture.h"

#include "kit/KitVisualManagerCarbon.h"

namespace
{
bool InHeaderGradient(COLORREF c)
{
    // From RGB(173, 175, 178) to RGB(155, 156, 159).
    return GetRValue(c) >= 155 && GetRValue(c) <= 173 && GetGValue(c) >= 156 && GetGValue(c) <= 175 &&
           GetBValue(c) >= 159 && GetBValue(c) <= 178;
}
} // namespace

TEST(HeaderPaint, HeaderItemsRowHeaderAndSelectAllWearTheHeaderColours)
{
    PaintGrid window;
    window.Fill(3, 90, 3);
    PaintCapture capture(window.Handle());
    CVDRGridCtrl& grid = window.Grid();

    CRect item;
    grid.GetColumnsInfo().GetColumnRect(1, item);
    ASSERT_FALSE(item.IsRectEmpty());
    EXPECT_TRUE(InHeaderGradient(capture.At(item.right - 4, item.CenterPoint().y)));
    EXPECT_EQ(RGB(173, 175, 178), capture.At(item.CenterPoint().x, item.top));
    // The gradient runs at 90 degrees: lighter at the bottom.
    EXPECT_GT(GetRValue(capture.At(item.right - 4, item.bottom - 2)),
              GetRValue(capture.At(item.right - 4, item.top + 2)));

    // The filler after the last column is a header item too.
    CRect last;
    grid.GetColumnsInfo().GetColumnRect(2, last);
    EXPECT_TRUE(InHeaderGradient(capture.At((last.right + grid.GetHeaderRect().right) / 2, item.CenterPoint().y)));

    const CRect rowCell(grid.GetRowHeaderRect().left, window.CellRect(1, 0).top, grid.GetRowHeaderRect().right,
                        window.CellRect(1, 0).bottom);
    EXPECT_TRUE(InHeaderGradient(capture.At(rowCell.left + 2, rowCell.CenterPoint().y)));
    EXPECT_TRUE(
        InHeaderGradient(capture.At(grid.GetSelectAllRect().left + 3, grid.GetSelectAllRect().CenterPoint().y)));
}

TEST(HeaderPaint, RowNumbersFollowTheDisplayOrder)
{
    PaintGrid window;
    window.Fill(2, 90, 4);
    CForcedStateGrid& grid = window.Grid();

    auto rowHeaderCell = [&](int nPosition)
    {
        const CRect cell = window.CellRect(nPosition, 0);
        return CRect(grid.GetRowHeaderRect().left, cell.top + 1, grid.GetRowHeaderRect().right, cell.bottom);
    };
    auto firstCell = [&](int nPosition)
    {
        const CRect cell = window.CellRect(nPosition, 0);
        return CRect(cell.left, cell.top + 1, cell.right, cell.bottom);
    };

    std::vector<std::vector<COLORREF>> numbersBefore;
    std::vector<std::vector<COLORREF>> cellsBefore;
    {
        PaintCapture capture(window.Handle());
        for (int i = 0; i < 4; i++)
        {
            numbersBefore.push_back(capture.Area(rowHeaderCell(i)));
            cellsBefore.push_back(capture.Area(firstCell(i)));
        }
    }
    EXPECT_NE(numbersBefore[0], numbersBefore[1]);
    EXPECT_NE(numbersBefore[1], numbersBefore[2]);

    // A sort that reverses the rows: the display order changes, the layout
    // renumbers the rows by their new positions.
    CVDRGridRow* rows[4];
    for (int i = 0; i < 4; i++)
        rows[i] = grid.GetRow(i);
    grid.GetColumnsInfo().SetColumnSortOrder(0, -1);
    grid.ForceDisplayOrder({rows[3], rows[2], rows[1], rows[0]});
    grid.MarkRowsRebuilt();
    window.Layout();
    ASSERT_EQ(rows[3], grid.GetRow(0));

    PaintCapture capture(window.Handle());
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(numbersBefore[static_cast<size_t>(i)], capture.Area(rowHeaderCell(i))) << "position " << i;
    // The rows themselves moved: the first cell at the top is the old last.
    EXPECT_NE(cellsBefore[0], capture.Area(firstCell(0)));
    grid.GetColumnsInfo().RemoveAllSortColumns();
}

TEST(HeaderPaint, GroupByButtonsAreWhereTheHitTestFindsThem)
{
    PaintGrid window(500, 240);
    window.AddColumns(4, 80);
    CVDRGridCtrl& grid = window.Grid();
    grid.ShowGroupByBox(TRUE);
    // Entries that name no column are skipped by drawing and hit testing.
    CVDRGridColumnArrangement arrangement;
    arrangement.arrGroups = {1, -1, 99, 3};
    grid.GetColumnsInfo().SetArrangement(arrangement);
    window.Layout();
    ASSERT_GT(grid.GetGroupByBoxHeight(), 0);

    CRect rects[2];
    {
        CClientDC dc(&grid);
        const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), grid.GetGridFont());
        EXPECT_EQ(1, grid.GetGroupByBoxItemRect(0, rects[0], &dc));
        EXPECT_EQ(3, grid.GetGroupByBoxItemRect(1, rects[1], &dc));
        CRect none;
        EXPECT_EQ(-1, grid.GetGroupByBoxItemRect(2, none, &dc));
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    // A staircase: the second button 4 right of the first and 10 lower.
    EXPECT_EQ(rects[0].right + 4, rects[1].left);
    EXPECT_EQ(rects[0].top + 10, rects[1].top);

    PaintCapture capture(window.Handle());
    const int columns[2] = {1, 3};
    for (int i = 0; i < 2; i++)
    {
        const CRect& r = rects[i];
        CRect hit;
        EXPECT_EQ(columns[i], grid.HitTestGroupByBox(r.CenterPoint(), &hit));
        EXPECT_EQ(r, hit);
        EXPECT_EQ(columns[i], grid.HitTestGroupByBox(CPoint(r.left + 1, r.top + 1)));
        // The button's face inside, the box's background just outside.
        EXPECT_NE(CKitVisualManagerCarbon::clrBarFace, capture.At(r.left + 2, r.top + 2));
        EXPECT_EQ(CKitVisualManagerCarbon::clrBarFace, capture.At(r.left - 2, r.top + 2));
        EXPECT_EQ(CKitVisualManagerCarbon::clrBarFace, capture.At(r.left + 2, r.top - 2));
    }
    EXPECT_EQ(-1, grid.HitTestGroupByBox(CPoint(rects[0].left - 2, rects[0].top + 2)));
    EXPECT_EQ(-1, grid.HitTestGroupByBox(CPoint(rects[1].right + 3, rects[1].top + 2)));
    // The connector from the first button to the second.
    EXPECT_EQ(CKitVisualManagerCarbon::clrBarText, capture.At(rects[0].right - 5, rects[0].bottom + 2));
    grid.GetColumnsInfo().SetArrangement({});
}

TEST(HeaderPaint, AnEmptyGroupByBoxShowsTheHintOnly)
{
    PaintGrid window(500, 200);
    window.AddColumns(2, 80);
    window.Grid().ShowGroupByBox(TRUE);
    window.Layout();
    PaintCapture capture(window.Handle());
    const CVDRGridCtrl& grid = window.Grid();
    // The hint box starts 5 pixels inside the box and ends after its text.
    EXPECT_EQ(CKitVisualManagerCarbon::clrBarFace, capture.At(3, 3));
    EXPECT_EQ(CKitVisualManagerCarbon::clrBarBorder, capture.At(5, 5));
    EXPECT_EQ(CKitVisualManagerCarbon::clrBarFace, capture.At(grid.GetHeaderRect().right - 3, 7));
}

TEST(HeaderPaint, ScrolledHeaderItemsAreClippedAtTheHeadersLeftEdge)
{
    PaintGrid window(300, 160);
    window.Fill(4, 150, 2);
    CVDRGridCtrl& grid = window.Grid();
    auto textInSelectAll = [&](const PaintCapture& capture)
    { return capture.Count(grid.GetSelectAllRect(), [](COLORREF c) { return c == RGB(0, 0, 0); }); };
    {
        PaintCapture capture(window.Handle());
        EXPECT_EQ(0, textInSelectAll(capture));
    }
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    ASSERT_GT(grid.GetHorzScrollPos(), 0);
    PaintCapture capture(window.Handle());
    // The first title slid left under the select-all box, which stays clean.
    EXPECT_EQ(0, textInSelectAll(capture));
    CRect first;
    grid.GetColumnsInfo().GetColumnRect(0, first);
    EXPECT_LT(first.left, grid.GetHeaderRect().left);
}
