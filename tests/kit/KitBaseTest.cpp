// The kit's base: global data, the memory device context, the visual
// manager singleton, the registry access and the scroll bar.
#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "kit/KitGlobalData.h"
#include "kit/KitMemDC.h"
#include "kit/KitRegistry.h"
#include "kit/KitScrollBar.h"
#include "kit/KitVisualManager.h"
#include "support/MemoryCanvas.h"
#include "support/Pump.h"

TEST(KitGlobalData, RegistersOneClassPerPrefixWithDoubleClicksAndArrow)
{
    // Registering the same prefix twice gives the same name back, and another prefix gives another
    // name. The name starts with the prefix it was asked for.
    const CString name = globalData.RegisterWindowClass(L"KitTestCtrl");
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_EQ(0, name.Find(L"KitTestCtrl"));
    EXPECT_STREQ(name, globalData.RegisterWindowClass(L"KitTestCtrl"));
    WNDCLASSW wc{};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), name, &wc));
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), wc.hCursor);
    EXPECT_NE(name, globalData.RegisterWindowClass(L"KitOtherCtrl"));

    // A window of that class works as any other.
    CWnd wnd;
    // Creating a window proves the class is registered in this module's instance, not only named.
    ASSERT_TRUE(wnd.CreateEx(0, name, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
}

TEST(KitGlobalData, ColoursBrushesAndFontsAreThere)
{
    // These hold only while the plain look is in place. A look that retints the bars changes
    // clrBarFace, so tests that install one restore the plain look afterwards.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), globalData.clrBtnFace);
    EXPECT_EQ(globalData.clrBtnFace, globalData.clrBarFace);
    EXPECT_NE(nullptr, globalData.brBtnFace.m_hObject);
    EXPECT_NE(nullptr, globalData.brBarFace.m_hObject);
    LOGFONTW lf{};
    ASSERT_TRUE(globalData.fontBold.GetLogFont(&lf));
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_GT(globalData.GetTextHeight(), 0);
}

namespace
{

// During one paint the window records three pixel samples at (5,5): one from the off-screen
// buffer, one from the screen while the buffer is still open, and one after it has closed.
class CMemPaintWnd : public CWnd
{
public:
    COLORREF m_clrOnScreenBeforeCopy = CLR_INVALID;
    COLORREF m_clrInBuffer = CLR_INVALID;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        {
            // The inner block bounds the buffer's life, so the copy to the screen happens when
            // memDC goes out of scope. That is why m_clrAfter is read only after the block ends.
            CKitMemDC memDC(dc, CRect(0, 0, 40, 40));
            EXPECT_TRUE(memDC.IsMemDC());
            CDC& d = memDC.GetDC();
            d.FillSolidRect(CRect(0, 0, 40, 40), RGB(200, 10, 10));
            m_clrInBuffer = d.GetPixel(5, 5);
            m_clrOnScreenBeforeCopy = dc.GetPixel(5, 5);
        }
        m_clrAfter = dc.GetPixel(5, 5);
    }
    // The erase paints blue so the screen holds a colour clearly apart from the red buffer fill.
    // The sample taken before the copy can then be told apart.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(0, 0, 255));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()

public:
    COLORREF m_clrAfter = CLR_INVALID;
};

BEGIN_MESSAGE_MAP(CMemPaintWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

TEST(KitMemDC, NothingShowsBeforeTheCopy)
{
    CMemPaintWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), L"mem", WS_POPUP | WS_VISIBLE, 30, 30, 80, 80, nullptr, nullptr));
    // RedrawWindow invalidates and erases. PumpUntilIdle then lets WM_PAINT run, and the three
    // samples are filled in.
    wnd.RedrawWindow();
    PumpUntilIdle();
    EXPECT_EQ(RGB(200, 10, 10), wnd.m_clrInBuffer);
    EXPECT_EQ(RGB(0, 0, 255), wnd.m_clrOnScreenBeforeCopy);
    EXPECT_EQ(RGB(200, 10, 10), wnd.m_clrAfter);
}

TEST(KitMemDC, OffsetRectangleKeepsTheCallersCoordinates)
{
    CMemoryCanvas canvas(50, 50);
    CDC& dc = canvas.dc;
    {
        // The buffer covers (10,20)-(30,40), yet drawing in it uses the same coordinates as the
        // target. The right and bottom edges are exclusive, so (29,39) is filled and (30,40) stays
        // white.
        CKitMemDC memDC(dc, CRect(10, 20, 30, 40));
        memDC.GetDC().FillSolidRect(CRect(10, 20, 30, 40), RGB(1, 2, 3));
    }
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(10, 20));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(29, 39));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(30, 40));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(9, 19));
}

namespace
{

// Overrides one colour so the test can tell which manager GetInstance hands out. DYNCREATE is
// needed because SetDefaultManager is given a runtime class rather than an object.
class CTestLook : public CKitVisualManager
{
    DECLARE_DYNCREATE(CTestLook)
public:
    COLORREF GetGridIndentColor(CWnd*) override { return RGB(1, 2, 3); }
};

IMPLEMENT_DYNCREATE(CTestLook, CKitVisualManager)

} // namespace

TEST(KitVisualManager, ReplaceableSingletonWithPlainDefault)
{
    CKitVisualManager* pPlain = CKitVisualManager::GetInstance();
    ASSERT_NE(nullptr, pPlain);
    EXPECT_EQ(pPlain, CKitVisualManager::GetInstance());
    EXPECT_EQ(globalData.clrBarFace, pPlain->GetGridIndentColor(nullptr));

    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
    CKitVisualManager* pLook = CKitVisualManager::GetInstance();
    EXPECT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CTestLook)));
    EXPECT_EQ(RGB(1, 2, 3), pLook->GetGridIndentColor(nullptr));

    // Passing nullptr gives the plain manager back. Later tests read globalData and GetInstance on
    // the assumption that it is.
    CKitVisualManager::SetDefaultManager(nullptr);
    EXPECT_FALSE(CKitVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTestLook)));
}

TEST(KitVisualManager, PlainSelectionFillGivesReadableText)
{
    CMemoryCanvas canvas(20, 20);
    CDC& dc = canvas.dc;
    const COLORREF clrText =
        CKitVisualManager::GetInstance()->OnFillGridSelection(nullptr, &dc, CRect(0, 0, 20, 20), TRUE, FALSE, FALSE);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), dc.GetPixel(10, 10));
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), clrText);
}

namespace
{

// SetUp and TearDown delete the parent key, so each test starts without it and leaves nothing
// behind.
const wchar_t kRegPath[] = L"Software\\Tarvix Kit Tests\\Grids";

class KitRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvix Kit Tests"); }
    void TearDown() override { ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvix Kit Tests"); }
};

} // namespace

TEST_F(KitRegistryTest, ValuesAndSerialisedCollectionsRoundTrip)
{
    {
        // The writing object lives only in this block. Its key is therefore released before a
        // second object opens the same path to read it back.
        CKitRegistrySP regSP;
        CKitRegistry& reg = regSP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kRegPath));
        CArray<int, int> widths;
        widths.Add(80);
        // A negative width is saved among positive ones to check that signed values survive the
        // round trip.
        widths.Add(-1);
        widths.Add(120);
        EXPECT_TRUE(reg.Write(L"ColumnWidth", widths));
        EXPECT_TRUE(reg.Write(L"LastPos", CRect(1, 2, 300, 400)));
        EXPECT_TRUE(reg.Write(L"Visible", static_cast<DWORD>(1)));
        EXPECT_TRUE(reg.Write(L"Name", L"grid"));
    }
    CKitRegistrySP regSP;
    // The final Write in this test fails, which shows this object, unlike the first, refuses
    // writes.
    CKitRegistry& reg = regSP.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kRegPath));
    CArray<int, int> widths;
    ASSERT_TRUE(reg.Read(L"ColumnWidth", widths));
    ASSERT_EQ(3, widths.GetSize());
    EXPECT_EQ(-1, widths[1]);
    EXPECT_EQ(120, widths[2]);
    CRect rect;
    ASSERT_TRUE(reg.Read(L"LastPos", rect));
    EXPECT_EQ(CRect(1, 2, 300, 400), rect);
    DWORD dw = 0;
    EXPECT_TRUE(reg.Read(L"Visible", dw));
    EXPECT_EQ(1u, dw);
    CString name;
    EXPECT_TRUE(reg.Read(L"Name", name));
    EXPECT_STREQ(L"grid", name);
    // Read-only: no writes.
    EXPECT_FALSE(reg.Write(L"Visible", static_cast<DWORD>(0)));
}

TEST_F(KitRegistryTest, MissingOrForeignValuesLeaveTheTargetAlone)
{
    CKitRegistrySP regSP;
    CKitRegistry& reg = regSP.Create(FALSE, FALSE);
    EXPECT_FALSE(reg.Open(kRegPath)); // not there yet
    ASSERT_TRUE(reg.CreateKey(kRegPath));
    BYTE garbage[] = {0xFF, 0xFF, 0xFF, 0x7F, 1};
    ASSERT_TRUE(reg.Write(L"Broken", garbage, sizeof garbage));
    ASSERT_TRUE(reg.Write(L"Number", 5));

    // Seeded with a value no read would give, so the test can check that each failing read leaves
    // it as it was.
    CRect rect(7, 7, 7, 7);
    EXPECT_FALSE(reg.Read(L"Missing", rect));
    EXPECT_FALSE(reg.Read(L"Number", rect)); // not a rectangle
    EXPECT_EQ(CRect(7, 7, 7, 7), rect);
    CArray<int, int> arr;
    EXPECT_FALSE(reg.Read(L"Broken", arr)); // an archive that cannot be read
    EXPECT_FALSE(reg.Read(L"Missing", arr));
    int n = 3;
    // This test never writes "Name" into the fresh key, so the read fails and n keeps 3.
    EXPECT_FALSE(reg.Read(L"Name", n));
    EXPECT_EQ(3, n);
}

TEST(KitScrollBar, IsTheSystemScrollBarWithAHotState)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr,
                                nullptr));
    CKitScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(180, 0, 200, 200), &parent, 2));
    WCHAR cls[32] = {};
    ::GetClassNameW(bar.m_hWnd, cls, 32);
    EXPECT_EQ(0, lstrcmpiW(L"ScrollBar", cls));
    // Range 0 to 100, page 10 and position 30. The limit is 100 - 10 + 1 = 91, the highest
    // position at which a whole page still fits.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(30, bar.GetScrollPos());
    EXPECT_EQ(91, bar.GetScrollLimit());
    // A mouse move sent straight to the bar is enough to set the hot state, and ResetHotState
    // clears it again.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(bar.IsHot());
    bar.ResetHotState();
    EXPECT_FALSE(bar.IsHot());
}
