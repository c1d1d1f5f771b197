// The Carbon look: it retints the bars and paints the parts of a grid that
// the grid's own colours leave to it; the menu glyphs.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "kit/KitGlobalData.h"
#include "kit/KitMenuImages.h"
#include "kit/KitVisualManagerCarbon.h"

namespace
{
// A 32-bit memory canvas filled with white.
class Canvas
{
public:
    Canvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<const DWORD*>(pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    ~Canvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC& DC() { return m_dc; }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD v = m_pBits[y * m_cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(COLORREF clr) const
    {
        int n = 0;
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                n += At(x, y) == clr ? 1 : 0;
        return n;
    }

private:
    int m_cx;
    int m_cy;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    const DWORD* m_pBits = nullptr;
    CDC m_dc;
};
} // namespace

TEST(KitCarbon, TheLookRetintsTheBarsAndThePlainLookGivesThemBack)
{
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
    CKitVisualManagerCarbon look;
    Canvas canvas(40, 20);
    const CRect rect(0, 0, 40, 20);

    // A plain cell keeps the text colour; the current cell is white with ink.
    EXPECT_EQ(static_cast<COLORREF>(-1), look.OnFillGridItem(nullptr, &canvas.DC(), rect, FALSE, FALSE, FALSE));
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaper, canvas.At(20, 10));
    look.OnFillGridItem(nullptr, &canvas.DC(), rect, FALSE, FALSE, TRUE);
    EXPECT_EQ(CKitVisualManagerCarbon::clrPaperSorted, canvas.At(20, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrInk, look.OnFillGridItem(nullptr, &canvas.DC(), rect, TRUE, TRUE, FALSE));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(20, 10));
    // A selected cell that is not current takes the selection fill.
    EXPECT_EQ(CKitVisualManagerCarbon::clrInk, look.OnFillGridSelection(nullptr, &canvas.DC(), rect, TRUE, FALSE, FALSE));
    const COLORREF clrSelection = canvas.At(20, 10);
    EXPECT_NE(CKitVisualManagerCarbon::clrPaper, clrSelection);

    // The selection border is two pixels of the accent inside the rectangle.
    canvas.DC().FillSolidRect(rect, RGB(255, 255, 255));
    look.OnDrawGridSelectionBorder(nullptr, &canvas.DC(), rect);
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.At(0, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.At(1, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(2, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.At(39, 10));
    EXPECT_EQ(CKitVisualManagerCarbon::clrAccent, canvas.At(20, 19));
}

TEST(KitCarbon, TheExpandingBoxShowsPlusWhileClosedAndMinusWhenOpen)
{
    CKitVisualManagerCarbon look;
    for (BOOL bOpened : {FALSE, TRUE})
    {
        Canvas canvas(9, 9);
        look.OnDrawExpandingBox(&canvas.DC(), CRect(0, 0, 9, 9), bOpened, RGB(255, 255, 255));
        // The bar of the minus through the middle, in ink whatever colour
        // was asked for.
        EXPECT_EQ(CKitVisualManagerCarbon::clrInk, canvas.At(4, 4));
        EXPECT_EQ(CKitVisualManagerCarbon::clrInk, canvas.At(2, 4));
        EXPECT_EQ(bOpened ? false : true, canvas.At(4, 2) == CKitVisualManagerCarbon::clrInk) << bOpened;
    }
}

TEST(KitMenuImages, TheRowMarkerIsABlackArrowHeadCentredAtItsNaturalSize)
{
    Canvas canvas(21, 21);
    CKitMenuImages::Draw(&canvas.DC(), CKitMenuImages::RowMarker, CRect(0, 0, 21, 21), RGB(0, 0, 0));
    // Nine rows of 1, 2, 3, 4, 5, 4, 3, 2, 1 pixels starting at column 8.
    EXPECT_EQ(25, canvas.Count(RGB(0, 0, 0)));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(8, 6));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(12, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(13, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(9, 6));
    // Unknown glyphs draw nothing.
    Canvas empty(21, 21);
    CKitMenuImages::Draw(&empty.DC(), 999, CRect(0, 0, 21, 21));
    EXPECT_EQ(21 * 21, empty.Count(RGB(255, 255, 255)));
}
