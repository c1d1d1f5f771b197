// The Carbon look: it retints the bars and paints the parts of a grid that
// the grid's own colours leave to it; the menu glyphs.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "kit/KitBars.h"
#include "kit/KitGlobalData.h"
#include "kit/KitMenuImages.h"
#include "kit/KitVisualManagerCarbon.h"
#include "support/MemoryCanvas.h"

namespace
{
// Counts the pixels in the cx by cy area from the origin that exactly equal clr.
int CountColor(CDC& dc, int cx, int cy, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            n += dc.GetPixel(x, y) == clr ? 1 : 0;
    return n;
}
} // namespace

TEST(KitCarbon, TheLookRetintsTheBarsAndThePlainLookGivesThemBack)
{
    // Installing the Carbon look rewrites globalData's bar colours and brush. Installing nullptr
    // later puts the system colours back.
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerCarbon));
    ASSERT_TRUE(CKitVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CKitVisualManagerCarbon)));
    EXPECT_EQ(CKitVisualManagerCarbon::clrBarFace, globalData.clrBarFace);
    EXPECT_EQ(CKitVisualManagerCarbon::clrBarText, globalData.clrBarText);
    LOGBRUSH lb{};
    ::GetObjectW(globalData.brBarFace.GetSafeHandle(), sizeof(lb), &lb);
    EXPECT_EQ(CKitVisualManagerCarbon::clrBarFace, lb.lbColor);
    // Light text on dark bars.
    EXPECT_GT(GetRValue(globalData.clrBarText), GetRValue(globalData.clrBarFace) + 100);

    CKitVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(globalData.clrBtnFace, globalData.clrBarFace);
    EXPECT_EQ(globalData.clrBtnText, globalData.clrBarText);
}

TEST(KitCarbon, GridFillsGiveTheirTextColours)
{
    // The look is used as a plain object here and is not installed as the default, so globalData
    // is left alone.
    CKitVisualManagerCarbon look;
    CMemoryCanvas canvas(40, 20);
    const CRect rect(0, 0, 40, 20);

    // A plain cell keeps the text colour; the current cell is white with ink.
    EXPECT_EQ(static_cast<COLORREF>(-1), look.OnFillGridItem(nullptr, &canvas.dc, rect, FALSE, FALSE, FALSE));
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaper, canvas.dc.GetPixel(20, 10));
    // With the last flag set, a plain cell is filled with the sorted-column paper instead.
    look.OnFillGridItem(nullptr, &canvas.dc, rect, FALSE, FALSE, TRUE);
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaperSorted, canvas.dc.GetPixel(20, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrInk, look.OnFillGridItem(nullptr, &canvas.dc, rect, TRUE, TRUE, FALSE));
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(20, 10));
    // A selected cell that is not current takes the selection fill.
    EXPECT_EQ(CKitVisualManagerCarbon::clrInk, look.OnFillGridSelection(nullptr, &canvas.dc, rect, TRUE, FALSE, FALSE));
    const COLORREF clrSelection = canvas.dc.GetPixel(20, 10);
    EXPECT_NE(CKitVisualManagerCarbon::clrPaper, clrSelection);

    // The selection border is two pixels of the accent inside the rectangle.
    canvas.dc.FillSolidRect(rect, RGB(255, 255, 255));
    // The rectangle is 40 by 20 and its right and bottom edges are exclusive. The border's outer
    // pixels are therefore at x = 39 and y = 19, and its two-pixel width leaves x = 2 white.
    look.OnDrawGridSelectionBorder(nullptr, &canvas.dc, rect);
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.dc.GetPixel(0, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.dc.GetPixel(1, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(2, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.dc.GetPixel(39, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.dc.GetPixel(20, 19));
}

TEST(KitCarbon, TheExpandingBoxShowsPlusWhileClosedAndMinusWhenOpen)
{
    CKitVisualManagerCarbon look;
    for (BOOL bOpened : {FALSE, TRUE})
    {
        CMemoryCanvas canvas(9, 9);
        // On a 9 by 9 box the centre is (4,4). (2,4) lies on the horizontal bar, and (4,2) lies on
        // the vertical bar, which is drawn only while the box is closed.
        look.OnDrawExpandingBox(&canvas.dc, CRect(0, 0, 9, 9), bOpened, RGB(255, 255, 255));
        // The bar of the minus through the middle, in ink whatever colour
        // was asked for.
        EXPECT_EQ(CKitVisualManagerCarbon::clrInk, canvas.dc.GetPixel(4, 4));
        EXPECT_EQ(CKitVisualManagerCarbon::clrInk, canvas.dc.GetPixel(2, 4));
        EXPECT_EQ(bOpened ? false : true, canvas.dc.GetPixel(4, 2) == CKitVisualManagerCarbon::clrInk) << bOpened;
    }
}

TEST(KitMenuImages, TheRowMarkerIsABlackArrowHeadCentredAtItsNaturalSize)
{
    CMemoryCanvas canvas(21, 21);
    // The nine rows sum to 25 pixels. The tip is at (8,6) and the widest row spans columns 8 to 12
    // on row 10, which puts the glyph's vertical centre at the centre of the 21-pixel canvas.
    CKitMenuImages::Draw(&canvas.dc, CKitMenuImages::RowMarker, CRect(0, 0, 21, 21), RGB(0, 0, 0));
    // Nine rows of 1, 2, 3, 4, 5, 4, 3, 2, 1 pixels starting at column 8.
    EXPECT_EQ(25, CountColor(canvas.dc, 21, 21, RGB(0, 0, 0)));
    EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(8, 6));
    EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(12, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(13, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(9, 6));
    // Unknown glyphs draw nothing.
    CMemoryCanvas empty(21, 21);
    // The colour argument is left out here, so the call relies on its default. The canvas staying
    // fully white shows that glyph 999 draws nothing.
    CKitMenuImages::Draw(&empty.dc, 999, CRect(0, 0, 21, 21));
    EXPECT_EQ(21 * 21, CountColor(empty.dc, 21, 21, RGB(255, 255, 255)));
}

namespace
{
// Dark means every channel is below 100, which accepts any near-black face without naming an exact
// colour.
bool IsDark(COLORREF c)
{
    return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
}
} // namespace

TEST(KitCarbon, BarsWearTheDarkFaceAndTheStatusBarWritesInLightText)
{
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerCarbon));
    CWnd frame;
    // WS_CLIPCHILDREN keeps the frame's own painting off the two bars, so the pixels read back
    // come from the bars.
    ASSERT_TRUE(frame.CreateEx(0, globalData.RegisterWindowClass(L"KitCarbonTestFrame"), L"bars",
                               WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 400, 200, nullptr, nullptr));
    CKitToolBar toolBar;
    ASSERT_TRUE(toolBar.Create(&frame));
    toolBar.SetWindowPos(nullptr, 0, 0, 400, 30, SWP_NOZORDER | SWP_SHOWWINDOW);
    CKitStatusBar statusBar;
    ASSERT_TRUE(statusBar.Create(&frame));
    const UINT ids[] = {0};
    ASSERT_TRUE(statusBar.SetIndicators(ids, 1));
    statusBar.SetWindowPos(nullptr, 0, 170, 400, 30, SWP_NOZORDER | SWP_SHOWWINDOW);
    statusBar.SetPaneText(0, L"WWWWWWWWWW");
    frame.UpdateWindow();
    // RDW_UPDATENOW paints before the call returns, so the client DCs below can read the pixels
    // without pumping messages.
    toolBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    statusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    {
        CClientDC dc(&toolBar);
        // The sample is near the right end of the toolbar, where the bar's face shows.
        EXPECT_TRUE(IsDark(dc.GetPixel(380, 20)));
    }
    {
        CClientDC dc(&statusBar);
        EXPECT_TRUE(IsDark(dc.GetPixel(300, 15)));
        // The pane's text is light on the dark face.
        int nLight = 0;
        // Scans the left part of the pane, where the ten W's are drawn, and counts pixels with a
        // red channel above 160. More than 20 of them shows the text is drawn light.
        for (int x = 2; x < 120; x++)
            for (int y = 2; y < 28; y++)
                nLight += GetRValue(dc.GetPixel(x, y)) > 160 ? 1 : 0;
        EXPECT_GT(nLight, 20);
    }
    // The windows are destroyed before the plain look is put back, so nothing painted in the
    // Carbon look outlives it.
    statusBar.DestroyWindow();
    toolBar.DestroyWindow();
    frame.DestroyWindow();
    CKitVisualManager::SetDefaultManager(nullptr);
}
