// Layout and scrolling in a real window: the areas against their formulas
// with the measured font, row and cell rectangles, the scroll bars and the
// scroll codes.
#include "GridRowsFixture.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace
{
// The text height (tmHeight) of a font on the screen.
int TextHeight(HGDIOBJ hFont)
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    return tm.tmHeight;
}

int FontRowHeight()
{
    return TextHeight(::GetStockObject(DEFAULT_GUI_FONT)) + 4;
}

CRect WindowRectIn(HWND hwndChild, HWND hwndParent)
{
    RECT rc{};
    ::GetWindowRect(hwndChild, &rc);
    ::MapWindowPoints(nullptr, hwndParent, reinterpret_cast<POINT*>(&rc), 2);
    return CRect(rc);
}

void VScroll(CVDRGridCtrl& grid, UINT nCode)
{
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), reinterpret_cast<LPARAM>(grid.GetVertScrollBar().GetSafeHwnd()));
}

class ThrowingGrid : public CVDRGridCtrl
{
public:
    BOOL m_bThrow = FALSE;
    void OnLayoutChanged() override
    {
        if (m_bThrow)
            AfxThrowInvalidArgException();
    }
};

// A grid sorted by its first column whose display order is the storage
// order reversed; counts the passes that rebuild that order.
class ReversingGrid : public CVDRGridCtrl
{
public:
    int m_nRebuilds = 0;
    void SortAndGroupRows() override
    {
        ++m_nRebuilds;
        m_lstDisplayRows.RemoveAll();
        for (POSITION pos = m_lstRows.GetTailPosition(); pos != nullptr;)
            m_lstDisplayRows.AddTail(m_lstRows.GetPrev(pos));
    }
};
} // namespace

TEST(GridLayout, AreasFollowTheFontAndTheSettings)
{
    const int h = FontRowHeight();
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    struct Case
    {
        const char* name;
        BOOL bRowHeader;
        int nRowHeaderWidth;
        BOOL bGroupByBox;
        int nRows;
        int nColumns;
        CRect header, rowHeader, selectAll, list;
    };
    const int groupBox = h + 16;
    const Case cases[] = {
        {"plain, no rows", FALSE, 0, FALSE, 0, 3, CRect(0, 0, 400, h + 4), CRect(), CRect(0, 0, 0, h + 4),
         CRect(0, h + 4, 400, 300)},
        {"row header gets 30", TRUE, 0, FALSE, 0, 3, CRect(30, 0, 400, h + 4), CRect(0, h + 4, 30, 300),
         CRect(0, 0, 30, h + 4), CRect(30, h + 4, 400, 300)},
        {"row header keeps 45", TRUE, 45, FALSE, 0, 3, CRect(45, 0, 400, h + 4), CRect(0, h + 4, 45, 300),
         CRect(0, 0, 45, h + 4), CRect(45, h + 4, 400, 300)},
        {"group-by box", FALSE, 0, TRUE, 0, 3, CRect(0, groupBox, 400, groupBox + h + 4), CRect(),
         CRect(0, groupBox, 0, groupBox + h + 4), CRect(0, groupBox + h + 4, 400, 300)},
        {"vertical bar", FALSE, 0, FALSE, 100, 3, CRect(0, 0, 400 - cx, h + 4), CRect(), CRect(0, 0, 0, h + 4),
         CRect(0, h + 4, 400 - cx, 300)},
        {"both bars", TRUE, 0, FALSE, 100, 5, CRect(30, 0, 400 - cx, h + 4), CRect(0, h + 4, 30, 300 - cy),
         CRect(0, 0, 30, h + 4), CRect(30, h + 4, 400 - cx, 300 - cy)},
    };
    for (const Case& c : cases)
    {
        CVDRGridCtrl grid;
        GridWindow window(grid);
        EnsureColumns(grid, c.nColumns);
        grid.ShowGroupByBox(c.bGroupByBox);
        if (c.bRowHeader)
            grid.ShowRowHeader(TRUE, 0xFFFFFFFF, c.nRowHeaderWidth);
        FillGrid(grid, c.nRows, c.nColumns);
        EXPECT_EQ(h, grid.GetValueRowHeight()) << c.name;
        EXPECT_EQ(c.header, grid.GetHeaderRect()) << c.name;
        EXPECT_EQ(c.rowHeader, grid.GetRowHeaderRect()) << c.name;
        EXPECT_EQ(c.selectAll, grid.GetSelectAllRect()) << c.name;
        EXPECT_EQ(c.list, grid.GetListRect()) << c.name;

        const CRect rectVert = WindowRectIn(grid.GetVertScrollBar().GetSafeHwnd(), grid.GetSafeHwnd());
        const CRect rectHorz = WindowRectIn(grid.GetHorzScrollBar().GetSafeHwnd(), grid.GetSafeHwnd());
        if (c.nRows * h > c.list.Height())
        {
            EXPECT_EQ(c.nRows * h, grid.GetVertScrollTotal()) << c.name;
            EXPECT_EQ(c.list.Height(), grid.GetVertScrollPage()) << c.name;
            EXPECT_EQ(CRect(c.list.right, 0, c.list.right + cx, c.list.bottom == 300 ? 300 : 300 - cy), rectVert)
                << c.name;
            EXPECT_TRUE(::IsWindowEnabled(grid.GetVertScrollBar().GetSafeHwnd())) << c.name;
        }
        else
        {
            EXPECT_EQ(0, grid.GetVertScrollTotal()) << c.name;
            EXPECT_EQ(0, grid.GetVertScrollPage()) << c.name;
            EXPECT_TRUE(rectVert.IsRectEmpty()) << c.name;
        }
        // Without a row header the first column is wider by the row height.
        const int nColumnsWidth = c.nColumns * 100 + (c.bRowHeader ? 0 : h);
        if (nColumnsWidth > c.list.Width())
        {
            EXPECT_EQ(CRect(0, 300 - cy, c.list.Width() + c.rowHeader.Width(), 300), rectHorz) << c.name;
            EXPECT_EQ(nColumnsWidth, grid.GetHorzScrollTotal()) << c.name;
        }
        else
        {
            EXPECT_TRUE(rectHorz.IsRectEmpty()) << c.name;
        }
    }
}

TEST(GridLayout, FontChangeRecomputesRowAndHeaderHeights)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 5, 2);
    LOGFONTW lf{};
    lf.lfHeight = -30;
    wcscpy_s(lf.lfFaceName, L"Tahoma");
    HFONT hFont = ::CreateFontIndirectW(&lf);
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_EQ(TextHeight(hFont) + 4, grid.GetValueRowHeight());
    EXPECT_EQ(TextHeight(hFont) + 8, grid.GetHeaderRect().Height());
    EXPECT_EQ(reinterpret_cast<LRESULT>(hFont), grid.SendMessage(WM_GETFONT));
    grid.DestroyWindow();
    ::DeleteObject(hFont);
}

TEST(GridLayout, RowNumberWidthFitsTheDigitsOfTheLargestNumber)
{
    struct Case
    {
        int nLargest;
        int cxDigit;
        int nWidth;
    };
    // Digits times the widest digit, plus 3 pixels of margin and one of
    // border on each side.
    const Case cases[] = {{0, 7, 15}, {9, 7, 15}, {10, 7, 22}, {99, 6, 20}, {99999, 6, 38}, {100000, 6, 44}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nWidth, RowNumberWidth(c.nLargest, c.cxDigit)) << c.nLargest << " with " << c.cxDigit;
}

// With the grid's default font and with a large one (24 pt): the numbers
// are measured in the font they are drawn in.
TEST(GridLayout, RowHeaderWidensToTheLargestRowNumberAndNarrowsBackToItsWidth)
{
    for (const int nPoints : {0, 24})
    {
        SCOPED_TRACE(testing::Message() << (nPoints == 0 ? "default font" : "font of 24 pt"));
        CVDRGridCtrl grid;
        GridWindow window(grid, 400, 300);
        HFONT hFont = nullptr;
        if (nPoints != 0)
        {
            HDC hdcScreen = ::GetDC(nullptr);
            const int nDpi = ::GetDeviceCaps(hdcScreen, LOGPIXELSY);
            ::ReleaseDC(nullptr, hdcScreen);
            LOGFONTW lf{};
            lf.lfHeight = -::MulDiv(nPoints, nDpi, 72);
            wcscpy_s(lf.lfFaceName, L"Tahoma");
            hFont = ::CreateFontIndirectW(&lf);
            grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
        }
        EnsureColumns(grid, 1);
        grid.ShowRowNumbers(TRUE);
        grid.ShowRowHeader(TRUE, 0xFFFFFFFF, 30);

        // The widest digit of the grid's font decides how many rows it takes
        // for the numbers to outgrow 30 pixels less the drawing margins.
        HDC hdc = ::GetDC(grid.GetSafeHwnd());
        HGDIOBJ hOld = ::SelectObject(hdc, grid.GetGridFont());
        INT widths[10] = {};
        ::GetCharWidth32W(hdc, L'0', L'9', widths);
        const int cxDigit = *std::max_element(std::begin(widths), std::end(widths));
        int nRows = 1;
        for (int nDigits = 1; nDigits * cxDigit <= 30 - 6; nDigits++)
            nRows *= 10;
        const std::wstring strLargest = std::to_wstring(nRows);
        SIZE extent{};
        ::GetTextExtentPoint32W(hdc, strLargest.c_str(), static_cast<int>(strLargest.size()), &extent);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(grid.GetSafeHwnd(), hdc);
        ASSERT_GE(nRows, 10) << "one digit of the font is wider than the row header";

        FillGrid(grid, 9, 1);
        EXPECT_EQ(30, grid.GetRowHeaderRect().Width());

        FillGrid(grid, nRows - 9, 1);
        ASSERT_EQ(nRows, grid.GetRowCount());
        // The largest number fits within the 3-pixel margins it is drawn in;
        // header, select-all box and list move with the row header.
        EXPECT_GT(grid.GetRowHeaderRect().Width(), 30);
        EXPECT_GE(grid.GetRowHeaderRect().Width() - 6, extent.cx) << "row " << nRows;
        EXPECT_EQ(grid.GetRowHeaderRect().right, grid.GetListRect().left);
        EXPECT_EQ(grid.GetRowHeaderRect().right, grid.GetHeaderRect().left);
        EXPECT_EQ(grid.GetRowHeaderRect().Width(), grid.GetSelectAllRect().Width());

        grid.RemoveAllRows();
        FillGrid(grid, 2, 1);
        EXPECT_EQ(30, grid.GetRowHeaderRect().Width());
        grid.DestroyWindow();
        if (hFont != nullptr)
            ::DeleteObject(hFont);
    }
}

TEST(GridLayout, RowsAndCellsArePlacedFromTheListTop)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 6, 3);
    const int h = grid.GetValueRowHeight();
    const CRect list = grid.GetListRect();
    const int indent = grid.GetExtraIndent(); // the row height without a row header
    ASSERT_EQ(h, indent);
    for (int i = 0; i < 6; i++)
    {
        CVDRGridRow* pRow = grid.GetRow(i);
        ASSERT_NE(nullptr, pRow);
        const int top = list.top - 1 + i * h;
        EXPECT_EQ(CRect(list.left, top, list.left + 300 + indent, top + h), pRow->GetRect()) << i;
        // The first column is wider by the indent and its cell starts after it.
        EXPECT_EQ(CRect(list.left + indent, top, list.left + indent + 99, top + h), pRow->GetItem(0)->GetRect()) << i;
        for (int c = 1; c < 3; c++)
            EXPECT_EQ(CRect(list.left + indent + 100 * c, top, list.left + indent + 100 * c + 99, top + h),
                      pRow->GetItem(c)->GetRect())
                << "one pixel narrower than its column: " << i << "," << c;
    }
    EXPECT_EQ(0, grid.GetFirstVisibleRow());

    // A row under a collapsed parent keeps its id but takes no room; its
    // cells keep the place they had when it was shown.
    const CRect rectCell = grid.GetRow(2)->GetItem(1)->GetRect();
    grid.GetRow(1)->AddSubRow(grid.GetRow(2));
    grid.GetRow(1)->Expand(FALSE);
    EXPECT_EQ(2, grid.GetRow(2)->GetId());
    EXPECT_TRUE(grid.GetRow(2)->GetRect().IsRectEmpty());
    EXPECT_EQ(rectCell, grid.GetRow(2)->GetItem(1)->GetRect());
    EXPECT_EQ(list.top - 1 + 2 * h, grid.GetRow(3)->GetRect().top);
    EXPECT_EQ(5, grid.GetVisibleRowCount(TRUE));
    EXPECT_EQ(6, grid.GetVisibleRowCount(FALSE));

    // Hidden columns take no room; a column shown again comes back.
    grid.GetColumnsInfo().SetColumnVisible(FALSE, 1);
    grid.RecalcLayout();
    EXPECT_TRUE(grid.GetRow(0)->GetItem(1)->GetRect().IsRectEmpty());
    EXPECT_EQ(list.left + indent + 100, grid.GetRow(0)->GetItem(2)->GetRect().left);
}

TEST(GridLayout, VerticalScrollCodesMoveThePosition)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 200, 3);
    const int h = grid.GetValueRowHeight();
    const int page = grid.GetVertScrollPage();
    const int total = grid.GetVertScrollTotal();
    ASSERT_EQ(200 * h, total);
    struct Step
    {
        UINT nCode;
        int nExpected;
    };
    const Step steps[] = {
        {SB_LINEDOWN, h},
        {SB_PAGEDOWN, h + page},
        {SB_LINEUP, page},
        {SB_ENDSCROLL, page},
        {SB_TOP, 0},
        {SB_LINEUP, 0},
        {SB_BOTTOM, total - page + 1},
        {SB_LINEDOWN, total - page + 1},
        {SB_PAGEUP, total - 2 * page + 1},
    };
    for (const Step& s : steps)
    {
        VScroll(grid, s.nCode);
        EXPECT_EQ(s.nExpected, grid.GetVertScrollPos()) << s.nCode;
        EXPECT_EQ(s.nExpected, grid.GetVertScrollBar().GetScrollPos()) << s.nCode;
        // Rows and cells follow the position without a layout pass.
        const int top = grid.GetListRect().top - 1 - s.nExpected;
        EXPECT_EQ(top + 150 * h, grid.GetRow(150)->GetRect().top) << s.nCode;
        EXPECT_EQ(top + 150 * h, grid.GetRow(150)->GetItem(2)->GetRect().top) << s.nCode;
        const int first = grid.GetFirstVisibleRow();
        ASSERT_GE(first, 0);
        EXPECT_GE(grid.GetRow(first)->GetRect().bottom, grid.GetListRect().top);
        if (first > 0)
        {
            EXPECT_LT(grid.GetRow(first - 1)->GetRect().bottom, grid.GetListRect().top);
        }
    }

    // The same positions after a full layout pass.
    const int pos = grid.GetVertScrollPos();
    const int nRow = grid.GetFirstVisibleRow() + 2;
    const CRect rectCell = grid.GetRow(nRow)->GetItem(1)->GetRect();
    grid.RequestRowRebuild();
    grid.RecalcLayout();
    EXPECT_EQ(pos, grid.GetVertScrollPos());
    EXPECT_EQ(rectCell, grid.GetRow(nRow)->GetItem(1)->GetRect());

    // Hit testing finds the cell under a point of the scrolled list.
    CVDRGridItemRef id;
    CVDRGridItem* pItem = nullptr;
    const CPoint pt = rectCell.CenterPoint();
    EXPECT_EQ(grid.GetRow(nRow), grid.HitTest(pt, id, pItem));
    EXPECT_EQ(CVDRGridItemRef(nRow, 1), id);
    EXPECT_EQ(grid.GetRow(nRow)->GetItem(1), pItem);
}

TEST(GridLayout, ThumbPositionBeyondSixteenBits)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 6000, 1);
    ASSERT_GT(grid.GetVertScrollTotal(), 70000);
    ::SetScrollPos(grid.GetVertScrollBar().GetSafeHwnd(), SB_CTL, 70000, FALSE);
    VScroll(grid, SB_THUMBPOSITION);
    EXPECT_EQ(70000, grid.GetVertScrollPos());
}

TEST(GridLayout, HorizontalScrollLeavesFrozenColumnsInPlace)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 5, 8);
    grid.GetColumnsInfo().SetFrozenColumns(1);
    grid.RecalcLayout();
    const int h = grid.GetValueRowHeight();
    const CRect frozen = grid.GetRow(0)->GetItem(0)->GetRect();
    const CRect moving = grid.GetRow(0)->GetItem(3)->GetRect();
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                     reinterpret_cast<LPARAM>(grid.GetHorzScrollBar().GetSafeHwnd()));
    EXPECT_EQ(h, grid.GetHorzScrollPos());
    EXPECT_EQ(frozen, grid.GetRow(0)->GetItem(0)->GetRect());
    CRect moved = moving;
    moved.OffsetRect(-h, 0);
    EXPECT_EQ(moved, grid.GetRow(0)->GetItem(3)->GetRect());
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0),
                     reinterpret_cast<LPARAM>(grid.GetHorzScrollBar().GetSafeHwnd()));
    EXPECT_EQ(0, grid.GetHorzScrollPos());
    EXPECT_EQ(moving, grid.GetRow(0)->GetItem(3)->GetRect());
}

TEST(GridLayout, ListShorterThanTheHeaderHasNoPage)
{
    CVDRGridCtrl grid;
    GridWindow window(grid, 400, 10);
    FillGrid(grid, 20, 2);
    EXPECT_LT(grid.GetListRect().Height(), 0);
    EXPECT_EQ(0, grid.GetVertScrollPage());
    EXPECT_GE(grid.GetVertScrollPos(), 0);
    VScroll(grid, SB_PAGEDOWN);
    EXPECT_GE(grid.GetVertScrollPos(), 0);
}

TEST(GridLayout, FailedLayoutPassDoesNotFreezeTheLayout)
{
    ThrowingGrid grid;
    GridWindow window(grid);
    FillGrid(grid, 3, 2);
    grid.m_bThrow = TRUE;
    BOOL bThrown = FALSE;
    try
    {
        grid.RecalcLayout();
    }
    catch (CException* e)
    {
        e->Delete();
        bThrown = TRUE;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_FALSE(grid.IsInRecalcLayout());
    grid.m_bThrow = FALSE;
    AddTextRow(grid, 2, 3);
    grid.RecalcLayout();
    EXPECT_FALSE(grid.IsRowRebuildPending()) << "the next pass ran";
    EXPECT_EQ(3, grid.GetRow(3)->GetId());
}

TEST(GridLayout, ExpandingARowLeavesTheDisplayOrderAndAPendingRebuildAlone)
{
    ReversingGrid grid;
    GridWindow window(grid);
    grid.GetColumnsInfo().SetColumnSortOrder(0, -1);
    CVDRGridRow* pParent = AddTextRow(grid, 2, 0);
    for (int i = 1; i < 4; i++)
        AddTextRow(grid, 2, i);
    pParent->AddSubRow(AddTextRow(grid, 2, 4));
    grid.RecalcLayout();
    ASSERT_EQ(1, grid.m_nRebuilds);
    EXPECT_FALSE(grid.IsRowRebuildPending());
    EXPECT_EQ(pParent, grid.GetRow(4));

    // Nothing pending: the rows are placed again in the order they have.
    pParent->Expand(FALSE);
    EXPECT_EQ(pParent, grid.GetRow(4));
    EXPECT_EQ(1, grid.m_nRebuilds);
    EXPECT_FALSE(grid.IsRowRebuildPending());

    // A rebuild asked for before the expand waits for the next full pass.
    grid.RequestRowRebuild();
    pParent->Expand(TRUE);
    EXPECT_EQ(1, grid.m_nRebuilds);
    EXPECT_TRUE(grid.IsRowRebuildPending());
    grid.RecalcLayout();
    EXPECT_EQ(2, grid.m_nRebuilds);
    EXPECT_FALSE(grid.IsRowRebuildPending());
}

TEST(GridLayout, CountingAndSteppingOverVisibleRows)
{
    CVDRGridCtrl grid;
    GridWindow window(grid, 400, 200);
    for (int i = 0; i < 30; i++)
        AddTextRow(grid, 2, i);
    // Rows 3 and 4 hang below row 2, which is collapsed.
    grid.GetRow(2)->AddSubRow(grid.GetRow(3));
    grid.GetRow(2)->AddSubRow(grid.GetRow(4));
    grid.GetRow(2)->Expand(FALSE);
    grid.RecalcLayout();

    EXPECT_EQ(28, grid.GetVisibleRowCount(TRUE));
    EXPECT_EQ(30, grid.GetVisibleRowCount(FALSE));
    EXPECT_EQ(0, grid.CountVisibleRowsBefore(-1));
    EXPECT_EQ(3, grid.CountVisibleRowsBefore(5));
    EXPECT_EQ(28, grid.CountVisibleRowsBefore(100));
    EXPECT_EQ(0, grid.CountVisibleGroupRows());

    struct Step
    {
        int nIndex, nSteps;
        BOOL bForward;
        int nExpected;
    };
    const Step steps[] = {
        {0, 1, TRUE, 0}, // the row itself is the first visible one met
        {0, 3, TRUE, 2}, {0, 4, TRUE, 5}, {6, 3, FALSE, 2}, {1, 10, FALSE, 0}, {27, 10, TRUE, 29}, {-1, 3, TRUE, -1},
    };
    for (const Step& s : steps)
        EXPECT_EQ(s.nExpected, grid.StepVisibleRows(s.nIndex, s.nSteps, s.bForward)) << s.nIndex << "," << s.nSteps;

    // The rows wholly inside the list from the top: the list is shorter than
    // the rows, so the walk stops at the first row reaching its bottom.
    const int h = grid.GetValueRowHeight();
    int nFirstInView = -2;
    int nLast = -2;
    const int nCount = grid.GetRowsInView(0, nFirstInView, nLast);
    const int nFit = (grid.GetListRect().Height() + 1) / h; // rows start one pixel above the list
    EXPECT_EQ(0, nFirstInView);
    EXPECT_GE(nCount, nFit - 1);
    EXPECT_LE(nCount, nFit);
    EXPECT_EQ(nCount + 2 - 1, nLast) << "two hidden rows lie between";
    EXPECT_EQ(0, grid.GetRowsInView(100, nFirstInView, nLast));
}

namespace
{
// Gives the cells of rows nTop..nBottom, columns nLeft..nRight the record.
void MergeCells(CVDRGridCtrl& grid, CVDRGridMergeRecord& record, const CVDRGridRange& range)
{
    record.m_range = range;
    for (int r = range.m_nTop; r <= range.m_nBottom; r++)
    {
        for (int c = range.m_nLeft; c <= range.m_nRight; c++)
            grid.GetRow(r)->GetItem(c)->SetMergedRange(&record);
    }
}

// The rectangle the cells of the range cover where they are now.
CRect CellsRect(CVDRGridCtrl& grid, const CVDRGridRange& range)
{
    return CRect(grid.GetRow(range.m_nTop)->GetItemRect(range.m_nLeft).TopLeft(),
                 grid.GetRow(range.m_nBottom)->GetItemRect(range.m_nRight).BottomRight());
}
} // namespace

TEST(GridLayout, AMergedAreaScrolledOutOfViewHasNoRectangleAndComesBack)
{
    CVDRGridMergeRecord record; // outlives the cells that hold it
    record.m_bAutoDelete = FALSE;
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 200, 3);
    const CVDRGridRange range(0, 1, 1, 2); // two columns of rows 1 and 2
    MergeCells(grid, record, range);
    grid.RecalcLayout();
    const CRect rectShown = record.m_rect;
    ASSERT_FALSE(rectShown.IsRectEmpty());
    EXPECT_EQ(CellsRect(grid, range), rectShown);

    // Down line by line: while a row of the area reaches the list, the area
    // covers its cells (its first row above the list included); once both
    // rows are above the list, it has no rectangle.
    for (int nStep = 1; nStep <= 7; nStep++)
    {
        SCOPED_TRACE(testing::Message() << "step " << nStep);
        VScroll(grid, SB_LINEDOWN);
        const CRect rectCells = CellsRect(grid, range);
        if (rectCells.bottom >= grid.GetListRect().top)
            EXPECT_EQ(rectCells, record.m_rect);
        else
            EXPECT_TRUE(record.m_rect.IsRectEmpty()) << rectCells.top;
    }
    EXPECT_LT(CellsRect(grid, range).bottom, grid.GetListRect().top);

    for (int nStep = 1; nStep <= 7; nStep++)
        VScroll(grid, SB_LINEUP);
    EXPECT_EQ(rectShown, record.m_rect);

    // A jump to the end and back to the top does the same.
    VScroll(grid, SB_BOTTOM);
    EXPECT_TRUE(record.m_rect.IsRectEmpty());
    VScroll(grid, SB_TOP);
    EXPECT_EQ(rectShown, record.m_rect);
}

TEST(GridLayout, AMergedAreaUnderACollapsedParentHasNoRectangle)
{
    CVDRGridMergeRecord record; // outlives the cells that hold it
    record.m_bAutoDelete = FALSE;
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 6, 3);
    CVDRGridRow* pParent = grid.GetRow(1);
    pParent->AddSubRow(grid.GetRow(2));
    pParent->AddSubRow(grid.GetRow(3));
    grid.RecalcLayout();
    const CVDRGridRange range(1, 2, 2, 3); // the two child rows
    MergeCells(grid, record, range);
    grid.RecalcLayout();
    const CRect rectShown = record.m_rect;
    ASSERT_FALSE(rectShown.IsRectEmpty());
    EXPECT_EQ(CellsRect(grid, range), rectShown);

    pParent->Expand(FALSE);
    EXPECT_TRUE(grid.GetRow(2)->GetRect().IsRectEmpty());
    EXPECT_TRUE(record.m_rect.IsRectEmpty());

    pParent->Expand(TRUE);
    EXPECT_EQ(rectShown, record.m_rect);
}

namespace
{
// A row that counts the passes that placed it (a placement ends in
// OnScrolled; no scroll step runs in these tests) and can be made taller
// than the grid's rows.
class CountedRow : public CVDRGridRow
{
public:
    using CVDRGridRow::CVDRGridRow;
    int m_nPlaced = 0;
    int m_nTaller = 0;
    void OnScrolled(CRect rectOld) override
    {
        ++m_nPlaced;
        CVDRGridRow::OnScrolled(rectOld);
    }
    void OnRowRectCalculated(CRect& rect) override { rect.bottom += m_nTaller; }
};

class CountedRowsGrid : public CVDRGridCtrl
{
public:
    CVDRGridRow* CreateRowObject() override { return new CountedRow(m_nRowBlockSize); }
    CountedRow* Row(int nId) { return static_cast<CountedRow*>(GetRow(nId)); }
    void ResetCounts()
    {
        for (int i = 0; i < GetRowCount(); i++)
            Row(i)->m_nPlaced = 0;
    }
};

// Every row where a placement against the grid's present areas and offsets
// puts it: numbered in display order, one below the other from one pixel
// above the list (less the scrolled offset), as wide as the columns.
void ExpectRowsPlacedForTheAreasNow(CVDRGridCtrl& grid)
{
    int y = grid.GetListRect().top - grid.GetVertScrollPos() - 1;
    const int left = grid.GetListRect().left - grid.GetHorzScrollPos();
    for (int i = 0; i < grid.GetRowCount(); i++)
    {
        CVDRGridRow* pRow = grid.GetRow(i);
        ASSERT_NE(nullptr, pRow) << i;
        EXPECT_EQ(i, pRow->GetId());
        const CRect rect = pRow->GetRect();
        EXPECT_EQ(CRect(left, y, left + grid.GetColumnsInfo().GetTotalWidth(), y + rect.Height()), rect) << "row " << i;
        y += rect.Height();
    }
}
} // namespace

TEST(GridLayout, ASortPlacesEveryRowOnceAndTallerRowsPushTheRestDown)
{
    CountedRowsGrid grid;
    GridWindow window(grid);
    grid.SetVariableRowHeights(TRUE);
    FillGrid(grid, 40, 2);
    const int h = grid.GetValueRowHeight();
    CountedRow* pTall = grid.Row(5);
    pTall->m_nTaller = 7;
    grid.ResetCounts();

    grid.SetSortColumn(0, FALSE, FALSE);
    ASSERT_EQ(L"r9c0", FirstColumnById(grid).front());
    ASSERT_NE(pTall, grid.Row(5));
    for (int i = 0; i < grid.GetRowCount(); i++)
        EXPECT_EQ(1, grid.Row(i)->m_nPlaced) << "row " << i;
    ExpectRowsPlacedForTheAreasNow(grid);
    EXPECT_EQ(h + 7, pTall->GetRect().Height());
    EXPECT_EQ(40 * h + 7, grid.GetVertScrollTotal());

    // Another row grows: the next rebuild places every row below it lower.
    grid.Row(0)->m_nTaller = 3;
    grid.ResetCounts();
    grid.RequestRowRebuild();
    grid.RecalcLayout();
    for (int i = 0; i < grid.GetRowCount(); i++)
        EXPECT_EQ(1, grid.Row(i)->m_nPlaced) << "row " << i;
    ExpectRowsPlacedForTheAreasNow(grid);
    EXPECT_EQ(h + 3, grid.Row(0)->GetRect().Height());
    EXPECT_EQ(40 * h + 10, grid.GetVertScrollTotal());
}

TEST(GridLayout, ARebuildThatMovesTheAreasPlacesTheRowsForTheFinalAreas)
{
    CVDRGridCtrl grid;
    GridWindow window(grid, 400, 200);
    grid.GetColumnsInfo().SetStretchMode(TRUE);
    FillGrid(grid, 2, 2);
    ASSERT_EQ(0, grid.GetVertScrollTotal());
    const int nWideList = grid.GetListRect().Width();
    ExpectRowsPlacedForTheAreasNow(grid);

    // Rows and a sort in one pass: the vertical bar appears, the list
    // narrows and the stretched columns with it.
    for (int i = 2; i < 60; i++)
        AddTextRow(grid, 2, i);
    grid.GetColumnsInfo().SetColumnSortOrder(1, 1);
    grid.RequestRowRebuild();
    grid.RecalcLayout();
    ASSERT_GT(grid.GetVertScrollTotal(), 0);
    ASSERT_LT(grid.GetListRect().Width(), nWideList);
    ExpectRowsPlacedForTheAreasNow(grid);
    EXPECT_LE(grid.GetRow(0)->GetItem(1)->GetRect().right, grid.GetListRect().right);

    // From the bottom, a removal that leaves rows that all fit: the offset
    // is limited to 0 .. 1 within the pass, and the rows are placed from it.
    VScroll(grid, SB_BOTTOM);
    ASSERT_GT(grid.GetVertScrollPos(), 0);
    CVDRGridRow* pParent = grid.GetRow(0);
    for (int i = 3; i < 60; i++)
        pParent->AddSubRow(grid.GetRow(i));
    EXPECT_EQ(58, grid.RemoveRow(0));
    ASSERT_EQ(2, grid.GetRowCount());
    EXPECT_LE(grid.GetVertScrollPos(), 1);
    EXPECT_EQ(nWideList, grid.GetListRect().Width());
    ExpectRowsPlacedForTheAreasNow(grid);
}
