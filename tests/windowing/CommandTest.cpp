// Commands: routing from the frame to the pane and the application, update
// handlers, and refusal of a disabled command from a menu, a key and a
// button; the layer's own accelerator translation and the key routing
// through PreTranslateMessage.
#include <gtest/gtest.h>

#include <vector>

#include "WindowingTestIds.h"
#include "framework/Framework.h"
#include "support/FrameFixture.h"

namespace
{

// The pane child (id AFX_IDW_PANE_FIRST): a view in the real program.
class CTestPane : public CWnd
{
public:
    int m_nCopies = 0;
    int m_nRange = 0;
    UINT m_nLastRangeId = 0;
    BOOL m_bCopyEnabled = TRUE;
    CString m_strStatus = L"Ready";

protected:
    afx_msg void OnCopy() { m_nCopies++; }
    afx_msg void OnUpdateStatus(CCmdUI* pCmdUI) { pCmdUI->SetText(m_strStatus); }
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCopyEnabled); }
    afx_msg void OnRange(UINT nID)
    {
        m_nRange++;
        m_nLastRangeId = nID;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestPane, CWnd)
ON_COMMAND(ID_TEST_COPY, OnCopy)
ON_UPDATE_COMMAND_UI(ID_TEST_COPY, OnUpdateCopy)
ON_COMMAND_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_LAST, OnRange)
ON_UPDATE_COMMAND_UI(ID_TEST_RANGE_FIRST, OnUpdateStatus)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd
{
public:
    int m_nEnabled = 0;
    int m_nDisabled = 0;
    int m_nCopiesInFrame = 0;
    CTestPane m_wndPane;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_wndPane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
            return -1;
        return 0;
    }
    afx_msg void OnEnabled() { m_nEnabled++; }
    afx_msg void OnDisabled() { m_nDisabled++; }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnCopy() { m_nCopiesInFrame++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_TEST_ENABLED, OnEnabled)
ON_COMMAND(ID_TEST_DISABLED, OnDisabled)
ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, OnUpdateDisabled)
ON_COMMAND(ID_TEST_COPY, OnCopy)
END_MESSAGE_MAP()

class CommandTest : public FrameFixture
{
protected:
    CFrameWnd* CreateFrameObject() override { return new CTestFrame; }
    BOOL CreateFrameWindow(CFrameWnd* pFrame) override
    {
        if (!pFrame->Create(nullptr, L"Command test", WS_OVERLAPPEDWINDOW,
                            CRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), nullptr,
                            MAKEINTRESOURCEW(IDR_TEST_FRAME)))
            return FALSE;
        return pFrame->LoadAccelTable(IDR_TEST_FRAME);
    }
    CTestFrame* Frame() { return static_cast<CTestFrame*>(m_pFrame); }
};

} // namespace

TEST_F(CommandTest, CommandGoesToThePaneFirst)
{
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_COPY, 0);
    EXPECT_EQ(1, Frame()->m_wndPane.m_nCopies);
    EXPECT_EQ(0, Frame()->m_nCopiesInFrame);
}

TEST_F(CommandTest, CommandRangeHandlerGetsTheId)
{
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_RANGE_FIRST + 3, 0);
    EXPECT_EQ(1, Frame()->m_wndPane.m_nRange);
    EXPECT_EQ(static_cast<UINT>(ID_TEST_RANGE_FIRST + 3), Frame()->m_wndPane.m_nLastRangeId);
}

TEST_F(CommandTest, DisabledCommandIsRefusedFromMenuKeyAndButton)
{
    // Menu (and SendMessage of a plain command).
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_DISABLED, 0), 0);
    // Key: F6 through the frame's accelerators.
    KeyPress(VK_F6);
    // Button: a click notification from a child button with that id.
    CButton button;
    ASSERT_TRUE(button.Create(L"B", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 10, 10), m_pFrame, ID_TEST_DISABLED));
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_DISABLED, BN_CLICKED),
                          reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(0, Frame()->m_nDisabled);

    // The same three ways reach an enabled command.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_ENABLED, 0), 0);
    KeyPress(VK_F5);
    button.SetDlgCtrlID(ID_TEST_ENABLED);
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_ENABLED, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(3, Frame()->m_nEnabled);
}

TEST_F(CommandTest, UpdateHandlerOfThePaneDecidesForTheFrame)
{
    Frame()->m_wndPane.m_bCopyEnabled = FALSE;
    EXPECT_FALSE(AfxIsCommandEnabled(m_pFrame, ID_TEST_COPY));
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_COPY, 0);
    EXPECT_EQ(0, Frame()->m_wndPane.m_nCopies);
    EXPECT_EQ(0, Frame()->m_nCopiesInFrame);
    Frame()->m_wndPane.m_bCopyEnabled = TRUE;
    EXPECT_TRUE(AfxIsCommandEnabled(m_pFrame, ID_TEST_COPY));
}

TEST_F(CommandTest, MenuPopupItemsFollowTheirUpdateHandlers)
{
    CMenu* pPopup = m_pFrame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    Frame()->m_wndPane.m_bCopyEnabled = FALSE;
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), 0);
    EXPECT_TRUE(pPopup->GetMenuState(ID_TEST_COPY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(pPopup->GetMenuState(ID_TEST_DISABLED, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(pPopup->GetMenuState(ID_TEST_ENABLED, MF_BYCOMMAND) & MF_GRAYED);
    Frame()->m_wndPane.m_bCopyEnabled = TRUE;
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), 0);
    EXPECT_FALSE(pPopup->GetMenuState(ID_TEST_COPY, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(CommandTest, CommandUiVariantsRecordAndApply)
{
    CTestCmdUI state;
    state.m_nID = ID_TEST_DISABLED;
    state.DoUpdate(m_pFrame, FALSE);
    EXPECT_FALSE(state.m_bEnabled);
    // Without an update handler: enabled exactly when a handler exists.
    CTestCmdUI noHandler;
    noHandler.m_nID = ID_TEST_RANGE_LAST + 100;
    noHandler.DoUpdate(m_pFrame, TRUE);
    EXPECT_FALSE(noHandler.m_bEnabled);
    CTestCmdUI withHandler;
    withHandler.m_nID = ID_TEST_ENABLED;
    withHandler.DoUpdate(m_pFrame, TRUE);
    EXPECT_TRUE(withHandler.m_bEnabled);

    // A plain child window item is enabled and disabled for real.
    CButton button;
    ASSERT_TRUE(button.Create(L"B", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 10, 10), m_pFrame, 5));
    CCmdUI ui;
    ui.m_nID = ID_TEST_DISABLED;
    ui.m_pOther = &button;
    ui.DoUpdate(m_pFrame, FALSE);
    EXPECT_FALSE(button.IsWindowEnabled());
    ui.Enable(TRUE);
    ui.SetCheck(1);
    EXPECT_TRUE(button.IsWindowEnabled());
    EXPECT_EQ(BST_CHECKED, button.GetCheck());
}

// --- key routing: the target window and its ancestors see a key before the
// frame's accelerators, also while another window holds the mouse capture

namespace
{

class CKeyEdit : public CEdit
{
public:
    std::vector<WPARAM> m_keys;
    BOOL m_bEatCtrlC = TRUE;
    std::vector<int>* m_pOrder = nullptr;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
        {
            m_keys.push_back(pMsg->wParam);
            if (pMsg->wParam == 'C' && ::GetKeyState(VK_CONTROL) < 0)
            {
                if (m_pOrder != nullptr)
                    m_pOrder->push_back(1);
                if (m_bEatCtrlC)
                {
                    SendMessage(WM_COPY);
                    return TRUE;
                }
            }
        }
        return CEdit::PreTranslateMessage(pMsg);
    }
};

} // namespace

TEST_F(CommandTest, EditSeesCtrlCBeforeTheAcceleratorEvenWithCapture)
{
    std::vector<int> order;
    CKeyEdit edit;
    edit.m_pOrder = &order;
    // The edit lives in the pane, as an in-place editor lives in the grid.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 40), &Frame()->m_wndPane, 1));
    Frame()->m_wndPane.MoveWindow(0, 0, 400, 300);
    edit.SetFocus();
    // The pane holds the mouse while the editor is open.
    Frame()->m_wndPane.SetCapture();
    PumpUntilIdle();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());

    KeyChord({VK_CONTROL}, 'C');
    EXPECT_EQ((std::vector<int>{1}), order);
    EXPECT_EQ(0, Frame()->m_wndPane.m_nCopies); // eaten by the edit

    // When the edit lets it pass, the frame's accelerator takes it, capture
    // or not.
    edit.m_bEatCtrlC = FALSE;
    KeyChord({VK_CONTROL}, 'C');
    EXPECT_EQ((std::vector<int>{1, 1}), order);
    EXPECT_EQ(1, Frame()->m_wndPane.m_nCopies);
    EXPECT_EQ(Frame()->m_wndPane.m_hWnd, ::GetCapture());
    ::ReleaseCapture();
}

TEST_F(CommandTest, AcceleratorNeedsItsExactModifiers)
{
    CKeyEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 40), &Frame()->m_wndPane, 1));
    edit.m_bEatCtrlC = FALSE;
    edit.SetFocus();
    PumpUntilIdle();
    KeyChord({VK_CONTROL, VK_SHIFT}, 'C'); // Ctrl+Shift+C is not in the table
    EXPECT_EQ(0, Frame()->m_wndPane.m_nCopies);
    KeyChord({VK_CONTROL}, VK_INSERT);
    EXPECT_EQ(1, Frame()->m_wndPane.m_nCopies);
}

TEST(Accelerators, TranslationMatchesVirtualKeysAndModifiers)
{
    ACCEL table[] = {{FVIRTKEY | FCONTROL, 'C', 100}, {FVIRTKEY, VK_F3, 101}, {FVIRTKEY | FALT, VK_BACK, 102}};
    HACCEL hAccel = ::CreateAcceleratorTableW(table, 3);
    CWnd target;
    ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), L"target", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    MSG msg{target.m_hWnd, WM_KEYDOWN, VK_F3, 0, 0, {0, 0}};
    EXPECT_TRUE(AfxTranslateAccelerator(target.m_hWnd, hAccel, &msg));
    msg.wParam = VK_F4;
    EXPECT_FALSE(AfxTranslateAccelerator(target.m_hWnd, hAccel, &msg));
    msg.wParam = 'C'; // Ctrl is up
    EXPECT_FALSE(AfxTranslateAccelerator(target.m_hWnd, hAccel, &msg));
    msg.message = WM_KEYUP;
    msg.wParam = VK_F3;
    EXPECT_FALSE(AfxTranslateAccelerator(target.m_hWnd, hAccel, &msg));
    ::DestroyAcceleratorTable(hAccel);
}

namespace
{

// Queues key strokes without pumping: the system's menu loop reads them
// itself once it runs.
void QueueKeys(std::initializer_list<WORD> keys)
{
    for (WORD vk : keys)
    {
        KeyDown(vk);
        KeyUp(vk);
    }
}

} // namespace

TEST_F(CommandTest, MenuChosenWithTheKeyboardFollowsUpdateHandlers)
{
    // Alt, E opens the Edit menu (WM_INITMENUPOPUP updates it); D would
    // choose "Disabled", which its update handler grayed.
    QueueKeys({VK_MENU, 'E', 'D', VK_ESCAPE, VK_ESCAPE});
    PumpUntilIdle();
    EXPECT_EQ(0, Frame()->m_nDisabled);
    QueueKeys({VK_MENU, 'E', 'E'});
    PumpUntilIdle();
    EXPECT_EQ(1, Frame()->m_nEnabled);
    EXPECT_EQ(0, Frame()->m_nDisabled);
}

// --- idle processing drives the update handlers of the bars

namespace
{

// A native toolbar and status bar that update their items when the loop
// goes idle, as the kit's bars do.
class CIdleToolBar : public CWnd
{
public:
    int m_nIdleUpdates = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        m_nIdleUpdates++;
        CToolCmdUI state;
        state.m_pOther = this;
        for (UINT nID : {ID_TEST_COPY, ID_TEST_DISABLED, ID_TEST_ENABLED})
        {
            state.m_nID = nID;
            state.DoUpdate(GetParentFrame(), TRUE);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleToolBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class CIdleStatusBar : public CWnd
{
protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        CStatusCmdUI state;
        state.m_pOther = this;
        state.m_nIndex = 0;
        state.m_nID = ID_TEST_RANGE_FIRST;
        state.DoUpdate(GetParentFrame(), FALSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleStatusBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

} // namespace

TEST_F(CommandTest, IdleProcessingUpdatesToolbarButtonsAndStatusPanes)
{
    CIdleToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | CCS_TOP, CRect(0, 0, 0, 0), m_pFrame,
                               0xE800));
    toolbar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    TBBUTTON buttons[3] = {};
    const UINT ids[3] = {ID_TEST_COPY, ID_TEST_DISABLED, ID_TEST_ENABLED};
    for (int i = 0; i < 3; i++)
    {
        buttons[i].iBitmap = I_IMAGENONE;
        buttons[i].idCommand = static_cast<int>(ids[i]);
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
    }
    toolbar.SendMessage(TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons));
    CIdleStatusBar status;
    ASSERT_TRUE(status.Create(STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame, 0xE801));

    Frame()->m_wndPane.m_bCopyEnabled = FALSE;
    m_pFrame->PostMessage(WM_NULL); // something to pump, then idle
    PumpUntilIdle();
    EXPECT_GT(toolbar.m_nIdleUpdates, 0);
    EXPECT_FALSE(toolbar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_COPY));
    EXPECT_FALSE(toolbar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_DISABLED));
    EXPECT_TRUE(toolbar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_ENABLED));

    Frame()->m_wndPane.m_bCopyEnabled = TRUE;
    m_pFrame->PostMessage(WM_NULL);
    PumpUntilIdle();
    EXPECT_TRUE(toolbar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_COPY));

    // The status pane shows what its update handler says.
    wchar_t text[32] = {};
    status.SendMessage(SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"Ready", text);
}
