// What a row shows besides its cells' values: a group row's background,
// caption and expand box, and a cell's button; and a row of many columns,
// which draws only the cells within reach of the part being repainted.
#include "PaintFixture.h"

#include "kit/KitGlobalData.h"
#include "kit/KitVisualManagerCarbon.h"

#include <memory>

TEST(RowPaint, AnAutomaticGroupRowShowsTheGroupColoursItsCaptionAndAnExpandBox)
{
    PaintGrid window(420, 200);
    window.AddColumns(3, 100);
    CVDRGridRow* pGroup = window.AddRow({});
    pGroup->SetGroup(TRUE);
    pGroup->SetFlags(VDRGRID_ROW_AUTO_GROUP);
    pGroup->Expand(TRUE);
    window.AddRows(2);
    CVDRGridCtrl& grid = window.Grid();
    pGroup->AddSubRow(grid.GetRow(1));
    pGroup->AddSubRow(grid.GetRow(2));
    grid.RequestRowRebuild();
    window.Layout();
    ASSERT_EQ(pGroup, grid.GetRow(0));

    PaintCapture capture(window.Handle());
    const CRect rect = pGroup->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    // The group set's gradient (RGB(210, 230, 249) to RGB(228, 241, 251)),
    // right of the caption.
    const COLORREF clrBack = capture.At(rect.right - 6, rect.CenterPoint().y);
    EXPECT_GE(GetBValue(clrBack), 249);
    EXPECT_GE(GetRValue(clrBack), 210);
    EXPECT_LE(GetRValue(clrBack), 228);
    // The caption in the group set's text colour.
    const CRect rectCaption(rect.left + grid.GetValueRowHeight(), rect.top + 1, rect.left + 200, rect.bottom);
    EXPECT_GT(capture.Count(rectCaption, [](COLORREF c) { return c == RGB(16, 37, 127); }), 5);
    // An open expand box: a minus in ink at the middle of the first row
    // height, no plus.
    const CPoint c(rect.left + grid.GetValueRowHeight() / 2, rect.CenterPoint().y);
    EXPECT_EQ(CKitVisualManagerCarbon::clrInk, capture.At(c));
    EXPECT_EQ(CKitVisualManagerCarbon::clrInk, capture.At(c.x - 2, c.y));
    EXPECT_NE(CKitVisualManagerCarbon::clrInk, capture.At(c.x, c.y - 2));
}

TEST(RowPaint, ACellButtonIsDrawnByTheLookAtTheCellsRightEnd)
{
    PaintGrid window(420, 200);
    window.Fill(3, 100, 3);
    CVDRGridCtrl& grid = window.Grid();
    CVDRGridItem* pDots = grid.GetRow(1)->GetItem(1);
    CVDRGridItem* pList = grid.GetRow(1)->GetItem(2);
    pDots->SetFlags(GRID_ITEM_HAS_BUTTON);
    pList->SetFlags(GRID_ITEM_HAS_LIST);
    pDots->CalcButtonRect();
    pList->CalcButtonRect();
    const CRect rectDots = pDots->GetButtonRect();
    const CRect rectList = pList->GetButtonRect();
    ASSERT_FALSE(rectDots.IsRectEmpty());

    PaintCapture capture(window.Handle());
    // "..." in a regular button border: white top left, steel bottom right.
    EXPECT_EQ(RGB(255, 255, 255), capture.At(rectDots.left, rectDots.top + 2));
    EXPECT_EQ(CKitVisualManagerCarbon::clrHeaderBorder, capture.At(rectDots.right - 1, rectDots.bottom - 2));
    // The dots in the look's text colour for the bar face the button wears
    // (the grid uses window colours here): some pixels at least half way
    // from the face to that colour, whatever the font's anti-aliasing.
    ASSERT_TRUE(grid.UsesWindowColors());
    const COLORREF clrFace = globalData.clrBarFace;
    const COLORREF clrText = globalData.clrBarText;
    const auto halfWay = [](int face, int text) { return face + (text - face) / 2; };
    CRect rectInside = rectDots;
    rectInside.DeflateRect(2, 2);
    EXPECT_GT(capture.Count(rectInside,
                            [&](COLORREF c)
                            {
                                return GetRValue(c) >= halfWay(GetRValue(clrFace), GetRValue(clrText)) &&
                                       GetGValue(c) >= halfWay(GetGValue(clrFace), GetGValue(clrText)) &&
                                       GetBValue(c) >= halfWay(GetBValue(clrFace), GetBValue(clrText));
                            }),
              0);
    // A drop-down button: framed, with an ink arrow in the middle.
    EXPECT_EQ(CKitVisualManagerCarbon::clrHeaderBorder, capture.At(rectList.left, rectList.top + 2));
    EXPECT_GT(capture.Count(rectList, [](COLORREF c) { return c == CKitVisualManagerCarbon::clrInk; }), 4);
}

namespace
{
// A row class of its own: the grid cannot take its cell rectangles from the
// layout pass (the class might move them), so it asks every cell.
class CEveryCellRow : public CVDRGridRow
{
};

// Rows of texts "r<row>c<column>" for every column, made as the grid makes
// them or of the class above.
void AddTextRows(PaintGrid& window, int nRows, bool bEveryCell)
{
    CVDRGridCtrl& grid = window.Grid();
    const int nColumns = grid.GetColumnsInfo().GetColumnCount();
    for (int r = 0; r < nRows; r++)
    {
        std::unique_ptr<CVDRGridRow> pRow(bEveryCell ? new CEveryCellRow : grid.CreateRow(0));
        pRow->SetOwnerGrid(&grid);
        for (int c = 0; c < nColumns; c++)
        {
            std::unique_ptr<CVDRGridItem> pItem(pRow->CreateItem(r, c));
            pRow->AddItem(pItem.get());
            const std::wstring text = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c);
            pItem.release()->SetValue(TextValue(text.c_str()), FALSE);
        }
        grid.AddRow(pRow.release(), FALSE);
    }
}
} // namespace

TEST(RowPaint, AWideRowPaintsTheSameCellsAsOneThatAsksEveryCell)
{
    struct Case
    {
        const char* name;
        int nPagesRight;    // pages scrolled right
        int nFrozenColumns; // leading columns that do not scroll
        bool bPartial;      // only a band across the list is repainted
    };
    const Case cases[] = {
        {"unscrolled", 0, 0, false},
        {"scrolled", 3, 0, false},
        {"scrolled, band repainted", 3, 0, true},
        {"frozen columns, scrolled, band repainted", 3, 2, true},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        // Two grids alike but for the class of their rows; the columns'
        // width is odd so that the edges of the band cut through cells.
        PaintGrid plain(300, 160);
        PaintGrid everyCell(300, 160);
        std::vector<std::unique_ptr<PaintCapture>> captures;
        for (PaintGrid* pWindow : {&plain, &everyCell})
        {
            CVDRGridCtrl& grid = pWindow->Grid();
            pWindow->AddColumns(60, 37);
            grid.GetColumnsInfo().SetFrozenColumns(tc.nFrozenColumns);
            AddTextRows(*pWindow, 4, pWindow == &everyCell);
            pWindow->Layout();
            for (int i = 0; i < tc.nPagesRight; i++)
                grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
            // The band takes only the last pixels of one cell and the first
            // of another, right of the frozen columns.
            int nFirstCut = 0;
            while (pWindow->CellRect(0, nFirstCut).left < grid.GetListRect().left + 100)
                nFirstCut++;
            const CRect rectFirst = pWindow->CellRect(0, nFirstCut);
            const CRect rectLast = pWindow->CellRect(0, nFirstCut + 3);
            const CRect rectBand(rectFirst.right - 2, grid.GetListRect().top, rectLast.left + 2,
                                 grid.GetListRect().bottom);
            captures.push_back(std::make_unique<PaintCapture>(pWindow->Handle(), tc.bPartial ? &rectBand : nullptr));
        }
        ASSERT_EQ(plain.Grid().GetHorzScrollPos(), everyCell.Grid().GetHorzScrollPos());
        if (tc.nPagesRight > 0)
            ASSERT_GT(plain.Grid().GetHorzScrollPos(), 0);
        const CRect rectList = plain.Grid().GetListRect();
        // Cell texts were drawn, and drawn alike.
        EXPECT_GT(captures[0]->Count(rectList, [](COLORREF c) { return c == RGB(0, 0, 0); }), 20);
        EXPECT_EQ(captures[1]->Area(rectList), captures[0]->Area(rectList));
    }
}
