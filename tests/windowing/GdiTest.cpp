// Device contexts and GDI objects, checked on the pixels of a memory bitmap.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "support/MemoryCanvas.h"
#include "support/Pump.h"

namespace
{

class MemoryDCTest : public ::testing::Test
{
protected:
    CMemoryCanvas m_canvas{40, 30};
    // Declared after m_canvas, so the reference is bound only once the 40x30 canvas and its DC
    // exist; untouched pixels of that canvas are expected to read back as white.
    CDC& m_dc = m_canvas.dc;
};

} // namespace

TEST_F(MemoryDCTest, FillsAndFramesLandOnTheExpectedPixels)
{
    // The right and bottom edges are exclusive, so CRect(2, 2, 6, 6) paints pixels 2 to 5 on each
    // axis and (6, 6) stays white.
    m_dc.FillSolidRect(CRect(2, 2, 6, 6), RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(2, 2));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(6, 6));

    // The first colour is expected on the top and left edges and the second on the right and
    // bottom edges (x = 19, y = 19). The bottom edge wins the bottom-left corner (10, 19) and the
    // right edge wins the top-right corner (19, 10). (20, 20) lies outside the rectangle.
    m_dc.Draw3dRect(CRect(10, 10, 20, 20), RGB(0, 255, 0), RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 255, 0), m_dc.GetPixel(10, 10));
    EXPECT_EQ(RGB(0, 255, 0), m_dc.GetPixel(10, 18));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(19, 10));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(19, 19));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(10, 19));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(15, 15));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(20, 20));
}

TEST_F(MemoryDCTest, LinesPensAndClipping)
{
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    // SelectObject hands back the pen it replaced; it is put back before the local pen is
    // destroyed at the end of the test.
    CPen* pOld = m_dc.SelectObject(&pen);
    ASSERT_NE(nullptr, pOld);
    m_dc.MoveTo(0, 25);
    // LineTo leaves out its end point, so the line covers x = 0 to 39, but the current position
    // still moves to (40, 25).
    m_dc.LineTo(40, 25);
    EXPECT_EQ(RGB(0, 0, 0), m_dc.GetPixel(39, 25));
    EXPECT_EQ(CPoint(40, 25), m_dc.GetCurrentPosition());
    m_dc.SelectObject(pOld);

    const int nSaved = m_dc.SaveDC();
    m_dc.IntersectClipRect(0, 0, 5, 5);
    m_dc.FillSolidRect(0, 0, 40, 20, RGB(9, 9, 9));
    EXPECT_EQ(RGB(9, 9, 9), m_dc.GetPixel(4, 4));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(6, 6));
    m_dc.RestoreDC(nSaved);
    m_dc.FillSolidRect(0, 0, 40, 20, RGB(7, 7, 7));
    EXPECT_EQ(RGB(7, 7, 7), m_dc.GetPixel(30, 10));

    // The region covers x 10..11 and y 0..1, so (11, 1) takes the new colour and (13, 1) keeps the
    // 7,7,7 from the earlier fill.
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(10, 0, 12, 2));
    m_dc.SelectClipRgn(&rgn);
    m_dc.FillSolidRect(0, 0, 40, 20, RGB(1, 1, 1));
    EXPECT_EQ(RGB(1, 1, 1), m_dc.GetPixel(11, 1));
    EXPECT_EQ(RGB(7, 7, 7), m_dc.GetPixel(13, 1));
    // Removing the clip region makes the clip box the whole 40x30 bitmap again.
    m_dc.SelectClipRgn(nullptr);
    CRect box;
    m_dc.GetClipBox(&box);
    EXPECT_EQ(CRect(0, 0, 40, 30), box);
}

TEST_F(MemoryDCTest, TextAttributesAndMeasuresComeFromTheAttributeContext)
{
    CFont font;
    LOGFONTW lf{};
    // A negative height asks for a character height of 30, which is far larger than the default
    // font's, so every measure taken after selecting it must grow.
    lf.lfHeight = -30;
    lstrcpyW(lf.lfFaceName, L"Tahoma");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    m_dc.SetTextColor(RGB(1, 2, 3));
    m_dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(RGB(1, 2, 3), m_dc.GetTextColor());
    EXPECT_EQ(TRANSPARENT, m_dc.GetBkMode());
    const CSize small = m_dc.GetTextExtent(CString(L"Wide text"));
    CFont* pOld = m_dc.SelectObject(&font);
    const CSize big = m_dc.GetTextExtent(CString(L"Wide text"));
    EXPECT_GT(big.cx, small.cx);
    EXPECT_GT(big.cy, small.cy);
    TEXTMETRICW tm{};
    ASSERT_TRUE(m_dc.GetTextMetrics(&tm));
    EXPECT_EQ(big.cy, tm.tmHeight);

    // Another attribute context answers the questions; output stays here.
    CClientDC screen(nullptr);
    m_dc.SetAttribDC(screen.m_hDC);
    EXPECT_EQ(small.cx, m_dc.GetTextExtent(CString(L"Wide text")).cx);
    EXPECT_EQ(big.cx, m_dc.GetOutputTextExtent(CString(L"Wide text")).cx);
    m_dc.SetAttribDC(m_dc.m_hDC);
    m_dc.SelectObject(pOld);
}

namespace
{

// A popup whose paint handler counts calls and reads a pixel back inside the paint, so the test
// can check drawing and validation from outside. m_clrAfter stays CLR_INVALID until the first
// paint.
class CPaintProbe : public CWnd
{
public:
    int m_nPaints = 0;
    COLORREF m_clrAfter = CLR_INVALID;

protected:
    afx_msg void OnPaint()
    {
        // Painting goes through CPaintDC, so the update region is expected to be validated when dc
        // is destroyed, which is what GetUpdateRect checks afterwards.
        CPaintDC dc(this);
        m_nPaints++;
        dc.FillSolidRect(CRect(0, 0, 20, 20), RGB(0, 128, 0));
        m_clrAfter = dc.GetPixel(5, 5);
    }
    // Returning TRUE reports the background as erased, so the default erase does not run.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintProbe, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

TEST(PaintDC, PaintHandlerDrawsAndValidates)
{
    CPaintProbe wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), L"paint", WS_POPUP | WS_VISIBLE, 50, 50, 60, 60, nullptr, nullptr));
    wnd.RedrawWindow();
    // The paint is delivered from the queue while pumping; there can be more than one, hence
    // EXPECT_GE.
    PumpUntilIdle();
    EXPECT_GE(wnd.m_nPaints, 1);
    EXPECT_EQ(RGB(0, 128, 0), wnd.m_clrAfter);
    CRect rcUpdate;
    EXPECT_FALSE(wnd.GetUpdateRect(&rcUpdate));
}
