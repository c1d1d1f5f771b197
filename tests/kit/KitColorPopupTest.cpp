// The kit's colour pop-up on its own: the parts it lays out, the keyboard
// (arrows, Enter, Esc), and what it tells the window that opened it.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "kit/KitColorPopup.h"
#include "support/DialogAnswer.h"
#include "support/Input.h"
#include "support/Pump.h"

#include <vector>

namespace
{
class RecordingTarget : public CKitColorPopupTarget
{
public:
    void OnColorSelected(COLORREF color) override { m_selected.push_back(color); }
    void OnColorPopupClosed() override { m_nClosed++; }
    std::vector<COLORREF> m_selected;
    int m_nClosed = 0;
};

class ColorPopup : public testing::Test
{
protected:
    void SetUp() override
    {
        // Away from where the pop-up opens: it tracks the part under the
        // pointer as the keys do, wherever an earlier test left it.
        MoveMouseAway();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                     200, nullptr, nullptr));
        ::SetForegroundWindow(m_owner.GetSafeHwnd());
        m_owner.SetFocus();
        PumpUntilIdle();
        m_palette.Add(RGB(255, 0, 0));
        m_palette.Add(RGB(0, 255, 0));
        m_palette.Add(RGB(0, 0, 255));
        m_palette.Add(RGB(255, 255, 0));
    }
    void TearDown() override
    {
        if (m_hPopup != nullptr && ::IsWindow(m_hPopup))
            ::DestroyWindow(m_hPopup);
    }
    // Opens a pop-up of two columns under the owner's top left corner; the
    // bar gets the keyboard as the grid gives it.
    CColorPopup* Open(COLORREF crSelected, LPCWSTR lpszAuto, LPCWSTR lpszOther, BOOL bSystemDialog = TRUE,
                      CWnd* pOwner = nullptr)
    {
        if (pOwner == nullptr)
            pOwner = &m_owner;
        auto* pPopup = new CColorPopup(m_palette, crSelected, 2, RGB(0, 0, 0));
        pPopup->GetColorBar().SetTarget(&m_target);
        pPopup->GetColorBar().EnableAutomaticButton(lpszAuto, RGB(0, 0, 0));
        pPopup->GetColorBar().EnableOtherButton(lpszOther, bSystemDialog);
        CPoint pt(10, 10);
        pOwner->ClientToScreen(&pt);
        if (!pPopup->Create(pOwner, pt))
        {
            delete pPopup;
            return nullptr;
        }
        pPopup->GetColorBar().SetFocus();
        m_hPopup = pPopup->GetSafeHwnd();
        EXPECT_TRUE(WaitUntil([&] { return ::GetFocus() == pPopup->GetColorBar().GetSafeHwnd(); }));
        return pPopup;
    }
    bool WaitForClose()
    {
        return WaitUntil([&] { return !::IsWindow(m_hPopup); });
    }

    CWnd m_owner;
    CArray<COLORREF, COLORREF> m_palette;
    RecordingTarget m_target;
    HWND m_hPopup = nullptr;
};
} // namespace

TEST_F(ColorPopup, LaysOutTheButtonsAroundThePaletteOnlyWhenLabelled)
{
    CColorPopup* pPopup = Open(RGB(0, 255, 0), L"Automatic", L"Other colours");
    ASSERT_NE(nullptr, pPopup);
    CKitColorBar& bar = pPopup->GetColorBar();
    ASSERT_EQ(4, bar.GetColorCount());
    // Two columns: 0 1 / 2 3, between the automatic and other buttons.
    EXPECT_EQ(bar.GetColorRect(0).top, bar.GetColorRect(1).top);
    EXPECT_LT(bar.GetColorRect(0).right, bar.GetColorRect(1).left);
    EXPECT_LT(bar.GetColorRect(0).bottom, bar.GetColorRect(2).top);
    EXPECT_LT(bar.GetAutomaticRect().bottom, bar.GetColorRect(0).top);
    EXPECT_GT(bar.GetOtherRect().top, bar.GetColorRect(3).bottom);
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    for (const CRect& rect : {bar.GetAutomaticRect(), bar.GetColorRect(3), bar.GetOtherRect()})
    {
        CRect rectInside;
        EXPECT_TRUE(rectInside.IntersectRect(rect, rectClient) && rectInside == rect);
    }
    ::DestroyWindow(m_hPopup);

    // No labels, no buttons; no palette, the standard colours.
    m_palette.RemoveAll();
    pPopup = Open(RGB(0, 0, 0), L"", L"");
    ASSERT_NE(nullptr, pPopup);
    EXPECT_TRUE(pPopup->GetColorBar().GetAutomaticRect().IsRectEmpty());
    EXPECT_TRUE(pPopup->GetColorBar().GetOtherRect().IsRectEmpty());
    EXPECT_EQ(16, pPopup->GetColorBar().GetColorCount());
    EXPECT_TRUE(m_target.m_selected.empty());
}

TEST_F(ColorPopup, ArrowsAndEnterPickFromTheSelectedColourOnAndTheFocusGoesBack)
{
    ASSERT_NE(nullptr, Open(RGB(0, 255, 0), L"Automatic", L""));
    KeyPress(VK_DOWN); // from the selected colour 1 a row down to 3
    KeyPress(VK_LEFT); // 2
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitForClose());
    EXPECT_EQ(std::vector<COLORREF>{RGB(0, 0, 255)}, m_target.m_selected);
    EXPECT_EQ(1, m_target.m_nClosed);
    EXPECT_EQ(m_owner.GetSafeHwnd(), ::GetFocus());

    // From the automatic colour up past the first row stays on the
    // automatic button, which picks -1.
    m_target.m_selected.clear();
    ASSERT_NE(nullptr, Open(static_cast<COLORREF>(-1), L"Automatic", L""));
    KeyPress(VK_DOWN);
    KeyPress(VK_UP);
    KeyPress(VK_UP);
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitForClose());
    EXPECT_EQ(std::vector<COLORREF>{static_cast<COLORREF>(-1)}, m_target.m_selected);
}

TEST_F(ColorPopup, EscClosesWithoutAPick)
{
    ASSERT_NE(nullptr, Open(RGB(255, 0, 0), L"Automatic", L"Other colours"));
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitForClose());
    EXPECT_TRUE(m_target.m_selected.empty());
    EXPECT_EQ(1, m_target.m_nClosed);
    EXPECT_EQ(m_owner.GetSafeHwnd(), ::GetFocus());
}

TEST_F(ColorPopup, AClickOnAnotherWindowClosesItWithoutAPick)
{
    ASSERT_NE(nullptr, Open(RGB(255, 0, 0), L"Automatic", L""));
    CRect rectOwner;
    m_owner.GetClientRect(&rectOwner);
    ClickClient(m_owner.GetSafeHwnd(), CPoint(rectOwner.right - 5, rectOwner.bottom - 5));
    ASSERT_TRUE(WaitForClose());
    EXPECT_TRUE(m_target.m_selected.empty());
    EXPECT_EQ(1, m_target.m_nClosed);
}

TEST_F(ColorPopup, TheOtherColoursButtonPicksFromTheSystemDialogWhicheverDialogIsAskedFor)
{
    // The kit has no colour dialog of its own to offer instead.
    for (const BOOL bSystem : {TRUE, FALSE})
    {
        SCOPED_TRACE(bSystem ? "system dialog asked for" : "the kit's own dialog asked for");
        m_target.m_selected.clear();
        CColorPopup* pPopup = Open(RGB(0, 255, 0), L"", L"Other colours", bSystem);
        ASSERT_NE(nullptr, pPopup);
        CKitColorBar& bar = pPopup->GetColorBar();
        EXPECT_EQ(bSystem, bar.IsSystemDialogAsked());
        CDialogAnswer answer(L"Color", 0, IDOK);
        ClickClient(bar.GetSafeHwnd(), bar.GetOtherRect().CenterPoint());
        EXPECT_TRUE(answer.Found());
        ASSERT_TRUE(WaitForClose());
        EXPECT_EQ(std::vector<COLORREF>{RGB(0, 255, 0)}, m_target.m_selected);
    }
}

// A close request that another program sends to the frame under the pop-up
// while the colour dialog is open is ignored, as during any modal dialog:
// the code waiting for the dialog still uses the frame's windows. Once the
// dialog is over, a close request closes the frame.
TEST_F(ColorPopup, TheFrameUnderItIgnoresCloseWhileTheColourDialogIsOpen)
{
    auto* pFrame = new CFrameWnd; // deleted with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Colour frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    const HWND hFrame = pFrame->GetSafeHwnd();
    ::SetForegroundWindow(hFrame);
    CColorPopup* pPopup = Open(RGB(0, 255, 0), L"", L"Other colours", TRUE, pFrame);
    ASSERT_NE(nullptr, pPopup);
    CKitColorBar& bar = pPopup->GetColorBar();
    bool bFrameDuringDialog = false;
    {
        CDialogAnswer answer(
            L"Color",
            [&](HWND)
            {
                DWORD_PTR dwResult = 0;
                ::SendMessageTimeoutW(hFrame, WM_CLOSE, 0, 0, SMTO_NORMAL, kWaitMillis, &dwResult);
                bFrameDuringDialog = ::IsWindow(hFrame) != FALSE;
            },
            IDCANCEL);
        ClickClient(bar.GetSafeHwnd(), bar.GetOtherRect().CenterPoint());
        EXPECT_TRUE(answer.Found());
    }
    EXPECT_TRUE(bFrameDuringDialog);
    EXPECT_TRUE(m_target.m_selected.empty());

    ASSERT_TRUE(::IsWindow(hFrame));
    ::PostMessageW(hFrame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(hFrame); }));
}
