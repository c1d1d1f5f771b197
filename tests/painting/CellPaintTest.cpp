// Cells as painted: the truncated-text flag, images that do not fit, own
// colours, alignment and merged areas.
#include "PaintFixture.h"

#include "kit/KitVisualManagerCarbon.h"

#include <algorithm>

namespace
{
// A pixel counts as text only when all three channels are below 100, so the grey row colour
// RGB(192, 195, 198) and white paper never match.
bool IsDark(COLORREF c)
{
    return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
}

// Columns of the text position of the dark (text) pixels in rect.
int FirstDarkColumn(const PaintCapture& capture, const CRect& rect)
{
    // Scans whole columns from left to right, each from top to bottom, so the first hit is the
    // leftmost column that holds any dark pixel; -1 when the rect has none.
    for (int x = rect.left; x < rect.right; x++)
        for (int y = rect.top; y < rect.bottom; y++)
            if (IsDark(capture.At(x, y)))
                return x;
    return -1;
}
} // namespace

TEST(CellPaint, TheTruncatedFlagFollowsTheTextWidth)
{
    struct Case
    {
        const wchar_t* text;
        int nWidth;
        BOOL bTruncated;
    };
    // Two cases share a text and differ only in width; the empty text checks that a zero-width
    // string in a 20-pixel column is not flagged.
    const Case cases[] = {
        {L"ab", 60, FALSE},
        {L"a text much longer than its narrow cell", 60, TRUE},
        {L"a text much longer than its narrow cell", 400, FALSE},
        {L"", 20, FALSE},
    };
    for (const Case& c : cases)
    {
        PaintGrid window(600, 200);
        window.AddColumns(1, c.nWidth);
        window.AddRow({c.text});
        window.Layout();
        CVDRGridItem* pItem = window.Grid().GetRow(0)->GetItem(0);
        // The flag is preset to the opposite of the expected value, so the check passes only if
        // painting rewrote it rather than leaving a value that matches by chance.
        pItem->SetTextTruncated(!c.bTruncated);
        // Building the capture sends WM_PRINTCLIENT, and that paint is what sets the flag that is
        // read next.
        PaintCapture capture(window.Handle());
        // The width is streamed because two cases have the same text and only the width tells them
        // apart.
        EXPECT_EQ(c.bTruncated, pItem->IsTextTruncated()) << c.nWidth;
    }
}

TEST(CellPaint, AnImageIsDrawnOnlyWhenItFitsTheCell)
{
    CImageList images;
    // One 24 by 12 image with 32-bit colour; ImageList_Add below must return index 0 for it.
    ASSERT_TRUE(images.Create(24, 12, ILC_COLOR32, 1, 1));
    {
        // A solid red image.
        HDC hdcScreen = ::GetDC(nullptr);
        // The bitmap is filled, then selected out of its DC and the DC deleted before the bitmap
        // is handed to ImageList_Add.
        HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 24, 12);
        HDC hdc = ::CreateCompatibleDC(hdcScreen);
        HGDIOBJ hOld = ::SelectObject(hdc, hbm);
        RECT rc{0, 0, 24, 12};
        HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(hdc, &rc, hRed);
        ::DeleteObject(hRed);
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        ::ReleaseDC(nullptr, hdcScreen);
        ASSERT_EQ(0, ImageList_Add(images.GetSafeHandle(), hbm, nullptr));
        ::DeleteObject(hbm);
    }

    PaintGrid window(400, 200);
    // Both columns start 20 wide and column 1 is then widened to 120, so the 24-pixel image is
    // wider than cell 0 but fits cell 1.
    window.AddColumns(2, 20);
    window.Grid().GetColumnsInfo().SetColumnWidth(1, 120);
    // The first cell is empty so red there could only come from the image; the second holds "x" so
    // the text position after the image can be checked.
    window.AddRow({L"", L"x"});
    window.Grid().SetImageList(&images);
    window.Grid().GetRow(0)->GetItem(0)->SetImage(0);
    window.Grid().GetRow(0)->GetItem(1)->SetImage(0);
    window.Layout();

    PaintCapture capture(window.Handle());
    // The capture already holds the pixels, so taking the list off the grid here does not change
    // what is checked.
    window.Grid().SetImageList(nullptr);
    auto red = [](COLORREF c) { return c == RGB(255, 0, 0); };
    const CRect narrow = window.CellRect(0, 0);
    const CRect wide = window.CellRect(0, 1);
    // No red at all in the 20-pixel cell: the image is left out there, not clipped.
    EXPECT_EQ(0, capture.Count(narrow, red));
    // 24 * 12 = 288 red pixels, the whole image with nothing cut off.
    EXPECT_EQ(24 * 12, capture.Count(wide, red));
    // Drawn one pixel right of the cell's left edge; the text follows it.
    EXPECT_TRUE(red(capture.At(wide.left + 1, wide.CenterPoint().y)));
    EXPECT_FALSE(red(capture.At(wide.left, wide.CenterPoint().y)));
    // The image spans left + 1 to left + 24, so text starting at or after left + 27 leaves a gap
    // of at least two pixels after it.
    EXPECT_GE(FirstDarkColumn(capture, wide), wide.left + 24 + 3);
}

TEST(CellPaint, OwnBackgroundWinsOverRowColoursAndAlignmentFollowsTheColumn)
{
    PaintGrid window(500, 200);
    window.AddColumns(3, 120);
    CVDRGridColumnsInfo& columns = window.Grid().GetColumnsInfo();
    // Column 0 keeps its default alignment and serves as the left-aligned reference.
    columns.GetColumn(1)->m_nAlign = 2; // centre
    columns.GetColumn(2)->m_nAlign = 1; // right
    window.AddRow({L"ab", L"ab", L"ab"});
    window.Grid().GetRow(0)->GetItem(0)->SetColors(RGB(10, 120, 30), static_cast<COLORREF>(-1));
    window.Layout();

    PaintCapture capture(window.Handle());
    const CRect left = window.CellRect(0, 0);
    const CRect centre = window.CellRect(0, 1);
    const CRect right = window.CellRect(0, 2);
    // Sampled 6 pixels in from the right edge, away from the short left-aligned "ab" and from the
    // cell's border.
    EXPECT_EQ(RGB(10, 120, 30), capture.At(left.right - 6, left.CenterPoint().y));

    // Offsets are taken from each cell's own left edge. In 120-pixel cells, left text starts
    // before 8, centred "ab" lands between 40 and 70, and right-aligned text lands past 90.
    const int xLeft = FirstDarkColumn(capture, left) - left.left;
    const int xCentre = FirstDarkColumn(capture, centre) - centre.left;
    const int xRight = FirstDarkColumn(capture, right) - right.left;
    EXPECT_LT(xLeft, 8);
    EXPECT_GT(xCentre, 40);
    EXPECT_LT(xCentre, 70);
    EXPECT_GT(xRight, 90);
}

TEST(CellPaint, AMergedAreaShowsOneTextAcrossItsCellsAndNoInnerLines)
{
    // Each call builds a fresh grid, so the plain and the merged runs share no state; results come
    // back through the two reference parameters.
    auto paint = [](bool bMerge, std::vector<COLORREF>& secondColumn, COLORREF& clrInnerLine)
    {
        PaintGrid window(400, 200);
        window.AddColumns(3, 50);
        // Twelve W's are far wider than a 50-pixel column, so the text can only show in column 1
        // if it spills across.
        window.AddRow({L"WWWWWWWWWWWW", L"", L"z"});
        window.AddRow({L"", L"", L"z"});
        window.AddRows(2);
        // All four items get this local record's address, and they are set back to nullptr at the
        // end before the record goes out of scope.
        CVDRGridMergeRecord record;
        record.m_bAutoDelete = FALSE;
        record.m_range = CVDRGridRange(0, 0, 1, 1);
        if (bMerge)
        {
            for (int r = 0; r <= 1; r++)
                for (int c = 0; c <= 1; c++)
                    window.Grid().GetRow(r)->GetItem(c)->SetMergedRange(&record);
        }
        window.Layout();
        PaintCapture capture(window.Handle());
        const CRect second = window.CellRect(0, 1);
        secondColumn = capture.Area(CRect(second.left, second.top + 1, second.right, second.bottom));
        const CRect first = window.CellRect(0, 0);
        // The pixel on column 0's right edge inside row 0 lies on the vertical line between the
        // cells, which the merged run should not draw.
        clrInnerLine = capture.At(first.right, first.bottom - 1);
        if (bMerge)
        {
            EXPECT_FALSE(record.m_rect.IsRectEmpty());
            // The merged area runs from the top-left of cell (0,0) to the bottom-right of cell
            // (1,1).
            const CRect expected(first.left, first.top, window.CellRect(1, 1).right, window.CellRect(1, 1).bottom);
            EXPECT_EQ(expected, record.m_rect);
            for (int r = 0; r <= 1; r++)
                for (int c = 0; c <= 1; c++)
                    window.Grid().GetRow(r)->GetItem(c)->SetMergedRange(nullptr);
        }
    };

    std::vector<COLORREF> plain;
    std::vector<COLORREF> merged;
    COLORREF clrPlainLine = 0;
    COLORREF clrMergedLine = 0;
    paint(false, plain, clrPlainLine);
    paint(true, merged, clrMergedLine);

    // The main cell's long text runs on into the second column only when
    // merged.
    EXPECT_EQ(0, std::count_if(plain.begin(), plain.end(), IsDark));
    // More than 10 dark pixels in column 1 means the W's ran on into it.
    EXPECT_GT(std::count_if(merged.begin(), merged.end(), IsDark), 10);
    // The line between the merged cells is gone.
    EXPECT_EQ(RGB(192, 195, 198), clrMergedLine);
    EXPECT_NE(clrPlainLine, clrMergedLine);
}

TEST(CellPaint, AMergedCellWhoseMainCellIsGoneTakesItsOwnText)
{
    PaintGrid window(400, 200);
    window.AddColumns(3, 80);
    window.AddRow({L"", L"WWWW", L""});
    window.AddRows(2);
    // The area's top-left cell lies in rows the grid does not have.
    CVDRGridMergeRecord record;
    record.m_bAutoDelete = FALSE;
    // The item points at an area whose main cell the grid cannot supply, so it has to fall back to
    // its own value.
    record.m_range = CVDRGridRange(0, 50, 1, 51);
    CVDRGridItem* pItem = window.Grid().GetRow(0)->GetItem(1);
    pItem->SetMergedRange(&record);
    window.Layout();

    // With no main item, both the formatted value and the display text come from the item itself.
    EXPECT_EQ(nullptr, pItem->GetMergedMainItem());
    EXPECT_STREQ(L"WWWW", pItem->FormatValue().GetString());
    EXPECT_STREQ(L"WWWW", pItem->GetDisplayText().GetString());
    {
        // Such a cell is drawn in its own place, with its own text.
        PaintCapture capture(window.Handle());
        CRect rectCell = pItem->GetRect();
        // Deflated by one pixel so the border lines cannot count as dark text pixels.
        rectCell.DeflateRect(1, 1);
        EXPECT_GT(capture.Count(rectCell, IsDark), 0) << "the cell's own text is drawn inside it";
    }
    // Detached before the local record is destroyed.
    pItem->SetMergedRange(nullptr);
}
