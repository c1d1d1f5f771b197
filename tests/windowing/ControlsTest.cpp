// Controls, subclassing and the small helpers around windows.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "support/FrameFixture.h"
#include "support/MemoryCanvas.h"

namespace
{

// Counts the characters it lets the edit control have.
class CCountingEdit : public CEdit
{
public:
    // Counts every character message the handler receives, including an 'x' that it keeps from the
    // control, so typing "axb" counts 3 while the control shows "ab".
    int m_nChars = 0;
    int m_nPreSubclass = 0;
    // Set only when the thread state names this very object as the window being created, which
    // tells creation through Create apart from subclassing a window that already exists.
    BOOL m_bCreatingAtPreSubclass = FALSE;

protected:
    // Runs once per attach, both when Create makes the window and when SubclassDlgItem takes over
    // an existing one; the base call must stay.
    void PreSubclassWindow() override
    {
        m_nPreSubclass++;
        m_bCreatingAtPreSubclass = AfxGetThreadState()->m_pWndInit == this;
        CEdit::PreSubclassWindow();
    }
    // The counter goes up before the filter, so a dropped 'x' still counts.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_nChars++;
        if (nChar != 'x') // an 'x' never reaches the control
            CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

class ControlsTest : public FrameFixture
{
};

} // namespace

TEST_F(ControlsTest, DefaultReachesTheControlsOwnProcedure)
{
    CCountingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 40), m_pFrame, 100));
    EXPECT_EQ(1, edit.m_nPreSubclass);
    EXPECT_TRUE(edit.m_bCreatingAtPreSubclass);
    edit.SetFocus();
    PumpUntilIdle();
    TypeText(L"axb");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(L"ab", text);
    EXPECT_EQ(3, edit.m_nChars);
}

TEST_F(ControlsTest, SubclassingAnExistingControlIsNotCreation)
{
    // Created with the plain API, outside the framework's creation hook; the HMENU argument
    // carries the child id 101 that SubclassDlgItem looks up.
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, m_pFrame->m_hWnd,
                                   reinterpret_cast<HMENU>(101), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(nullptr, hEdit);
    CCountingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(101, m_pFrame));
    EXPECT_EQ(1, edit.m_nPreSubclass);
    EXPECT_FALSE(edit.m_bCreatingAtPreSubclass);
    edit.SendMessage(WM_CHAR, 'q', 1);
    EXPECT_EQ(1, edit.m_nChars);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(L"q", text);
    // After this the control's own procedure gets messages directly, so the 'r' below leaves
    // m_nChars at 1.
    edit.UnsubclassWindow();
    ::SendMessageW(hEdit, WM_CHAR, 'r', 1);
    EXPECT_EQ(1, edit.m_nChars);
}

TEST_F(ControlsTest, ComboListAndSpinWrappers)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 200), m_pFrame, 102));
    EXPECT_EQ(0, combo.AddString(L"one"));
    EXPECT_EQ(1, combo.AddString(L"two"));
    // Without a sort style AddString appends: "one" at 0, "two" at 1; inserting "zero" at 0 shifts
    // them to 1 and 2, which the lookups below rely on.
    EXPECT_EQ(0, combo.InsertString(0, L"zero"));
    EXPECT_EQ(3, combo.GetCount());
    CString item;
    combo.GetLBText(1, item);
    EXPECT_STREQ(L"one", item);
    EXPECT_EQ(2, combo.FindStringExact(-1, L"two"));
    // A start index of -1 searches the whole list, and "tw" is only a prefix, so the exact search
    // fails.
    EXPECT_EQ(CB_ERR, combo.FindStringExact(-1, L"tw"));
    combo.SetCurSel(2);
    EXPECT_EQ(2, combo.GetCurSel());

    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(210, 10, 300, 100), m_pFrame, 103));
    list.AddString(L"a");
    list.AddString(L"b");
    list.SetItemData(1, 77);
    EXPECT_EQ(77u, list.GetItemData(1));
    list.GetText(0, item);
    EXPECT_STREQ(L"a", item);

    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(10, 220, 60, 240), m_pFrame, 104));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, 0, 0), m_pFrame, 105));
    spin.SetBuddy(&buddy);
    // A range with a negative lower end and an upper end above 32767 needs the 32-bit calls.
    spin.SetRange32(-5, 500);
    spin.SetPos32(42);
    EXPECT_EQ(42, spin.GetPos32());
    int nLower = 0, nUpper = 0;
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(-5, nLower);
    EXPECT_EQ(500, nUpper);
    EXPECT_EQ(buddy.m_hWnd, spin.GetBuddy()->m_hWnd);
}

TEST_F(ControlsTest, ToolTipTakesToolsAndTexts)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(m_pFrame));
    EXPECT_TRUE(tip.AddTool(m_pFrame, L"first", CRect(0, 0, 50, 50), 1));
    EXPECT_TRUE(tip.AddTool(m_pFrame, L"second", CRect(50, 0, 100, 50), 2));
    EXPECT_EQ(2, tip.GetToolCount());
    tip.UpdateTipText(L"changed", m_pFrame, 2);
    wchar_t text[64] = {};
    TTTOOLINFOW ti;
    ASSERT_TRUE(tip.GetToolInfo(ti, m_pFrame, 2));
    // The text message copies into the buffer that lpszText points to, so the buffer is set after
    // GetToolInfo fills the rest of the structure.
    ti.lpszText = text;
    tip.SendMessage(TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(L"changed", text);
    tip.DelTool(m_pFrame, 1);
    EXPECT_EQ(1, tip.GetToolCount());
    EXPECT_EQ(m_pFrame, tip.GetOwner());
}

TEST_F(ControlsTest, DialogStyleHelpers)
{
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"centred", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                               m_pFrame->m_hWnd, nullptr));
    // The popup is owned by the frame, so it centres on the frame; the tolerance of one pixel
    // allows for rounding.
    popup.CenterWindow();
    CRect rcFrame, rcPopup;
    m_pFrame->GetWindowRect(&rcFrame);
    popup.GetWindowRect(&rcPopup);
    EXPECT_NEAR(rcFrame.CenterPoint().x, rcPopup.CenterPoint().x, 1);
    EXPECT_NEAR(rcFrame.CenterPoint().y, rcPopup.CenterPoint().y, 1);

    {
        // The wait cursor raises the thread's count for its scope and lowers it again on leaving,
        // so the count is back to 0 after the block.
        CWaitCursor wait;
        EXPECT_EQ(1, AfxGetThread()->m_nWaitCursorCount);
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_WAIT), ::GetCursor());
    }
    EXPECT_EQ(0, AfxGetThread()->m_nWaitCursorCount);
}

TEST(ImageList, HoldsAndDrawsImages)
{
    CClientDC screen(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 32, 16));
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
        dc.FillSolidRect(16, 0, 16, 16, RGB(0, 0, 255));
        // The old bitmap goes back into the DC before the DC is destroyed, so the bitmap is free
        // to be handed to the image list.
        dc.SelectObject(pOld);
    }
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 2, 2));
    // The 32x16 bitmap splits into two 16x16 images; Add returns the index of the first one, 0,
    // and the count becomes 2.
    EXPECT_EQ(0, images.Add(&bitmap, static_cast<CBitmap*>(nullptr)));
    EXPECT_EQ(2, images.GetImageCount());

    CMemoryCanvas target(16, 16);
    EXPECT_TRUE(images.Draw(&target.dc, 1, CPoint(0, 0), ILD_NORMAL));
    // Image 1 is the right half, filled blue, so its centre pixel is blue.
    EXPECT_EQ(RGB(0, 0, 255), target.dc.GetPixel(8, 8));
}

TEST(TempMaps, WrappersHeldByARunningHandlerSurviveIdle)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"idle", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Inside a window procedure idle processing keeps the wrappers.
    AfxGetThreadState()->m_nTempMapLock++;
    CWnd* pDesktop = CWnd::FromHandle(::GetDesktopWindow());
    CWinThread* pThread = AfxGetThread();
    pThread->OnIdle(0);
    pThread->OnIdle(1);
    EXPECT_EQ(pDesktop, CWnd::FromHandle(::GetDesktopWindow()));
    AfxGetThreadState()->m_nTempMapLock--;
    // With the lock back at zero this idle pass may free the temporary wrapper, yet a window
    // attached to a permanent object still maps to that object.
    pThread->OnIdle(1);
    // A new wrapper now (the old one is gone); the permanent object stays.
    EXPECT_EQ(&wnd, CWnd::FromHandle(wnd.m_hWnd));
}
