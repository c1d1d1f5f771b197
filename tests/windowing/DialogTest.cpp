// Dialogs: modal with its own loop, modeless in the frame's loop, and the
// data exchange between controls and members, driven by real input; a
// frame's close while a dialog, a box or a menu runs, or a handler waits.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "WindowingTestIds.h"
#include "framework/Framework.h"
#include "support/FrameFixture.h"

namespace
{

class CFormDlg : public CDialog
{
public:
    explicit CFormDlg(CWnd* pParent, bool* pDeleted = nullptr) : CDialog(IDD_TEST_FORM, pParent), m_pDeleted(pDeleted)
    {
    }
    ~CFormDlg() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }

    CString m_strName = L"initial";
    int m_nCount = 3;
    CString m_strHistory = L"beta";
    int m_nScope = 1;
    int m_nMatch = 1;
    CComboBox m_comboHistory;
    int m_nKeysSeen = 0;
    // Runs inside the dialog's loop once the dialog is up.
    std::function<void(CFormDlg*)> m_script;

    // The dialog's loop, ended as a failure when the dialog has not
    // returned within a wait of its own: a loop whose dialog went with its
    // owner would otherwise keep the test running until its time is up.
    INT_PTR DoModal() override
    {
        s_pRunning = this;
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 3 * kWaitMillis, &Overdue);
        const INT_PTR nResult = CDialog::DoModal();
        ::KillTimer(nullptr, nTimer);
        s_pRunning = nullptr;
        return nResult;
    }

    BOOL OnInitDialog() override
    {
        SendDlgItemMessage(IDC_TEST_SCOPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"All"));
        SendDlgItemMessage(IDC_TEST_SCOPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Row"));
        SendDlgItemMessage(IDC_TEST_SCOPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Column"));
        SendDlgItemMessage(IDC_TEST_HISTORY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"betamax"));
        SendDlgItemMessage(IDC_TEST_HISTORY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"alpha"));
        CDialog::OnInitDialog();
        if (m_script)
            PostMessage(WM_APP + 7);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEST_NAME, m_strName);
        DDX_Text(pDX, IDC_TEST_COUNT, m_nCount);
        DDX_Control(pDX, IDC_TEST_HISTORY, m_comboHistory);
        DDX_CBString(pDX, IDC_TEST_HISTORY, m_strHistory);
        DDX_CBIndex(pDX, IDC_TEST_SCOPE, m_nScope);
        DDX_Check(pDX, IDC_TEST_CHECK, m_nMatch);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_nKeysSeen++;
        return CDialog::PreTranslateMessage(pMsg);
    }
    // Shown, in front, with the focus in the control nID (text selected).
    void Activate(int nID)
    {
        ShowWindow(SW_SHOWNORMAL);
        SetForegroundWindow();
        PumpUntilIdle();
        GotoDlgCtrl(GetDlgItem(nID));
        PumpUntilIdle();
    }

protected:
    afx_msg LRESULT OnScript(WPARAM, LPARAM)
    {
        auto script = std::move(m_script);
        script(this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    static void CALLBACK Overdue(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        ::KillTimer(nullptr, nTimer);
        if (s_pRunning == nullptr)
            return;
        ADD_FAILURE() << "the dialog did not return in time";
        s_pRunning->EndModalLoop(-1);
    }
    static inline CFormDlg* s_pRunning = nullptr;
    bool* m_pDeleted;
};

BEGIN_MESSAGE_MAP(CFormDlg, CDialog)
ON_MESSAGE(WM_APP + 7, OnScript)
END_MESSAGE_MAP()

class DialogTest : public FrameFixture
{
};

} // namespace

TEST_F(DialogTest, ModalDialogShowsMembersAndReadsTypedInputOnEnter)
{
    CFormDlg dlg(m_pFrame);
    CString name, count, history;
    int nScope = -2, nCheck = -2;
    BOOL bFrameEnabled = TRUE;
    dlg.m_script = [&](CFormDlg* p)
    {
        p->GetDlgItemText(IDC_TEST_NAME, name);
        p->GetDlgItemText(IDC_TEST_COUNT, count);
        p->GetDlgItemText(IDC_TEST_HISTORY, history);
        nScope = static_cast<int>(p->SendDlgItemMessage(IDC_TEST_SCOPE, CB_GETCURSEL));
        nCheck = static_cast<int>(p->IsDlgButtonChecked(IDC_TEST_CHECK));
        bFrameEnabled = m_pFrame->IsWindowEnabled();
        p->Activate(IDC_TEST_NAME);
        TypeText(L"Zed");
        KeyPress(VK_TAB); // to the count, its text selected
        TypeText(L"12");
        KeyPress(VK_TAB);
        TypeText(L"gamma");
        KeyPress(VK_RETURN);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Loaded from the members.
    EXPECT_STREQ(L"initial", name);
    EXPECT_STREQ(L"3", count);
    EXPECT_STREQ(L"beta", history); // not the item "betamax" that starts with it
    EXPECT_EQ(1, nScope);
    EXPECT_EQ(1, nCheck);
    EXPECT_FALSE(bFrameEnabled);
    // Read back after Enter.
    EXPECT_STREQ(L"Zed", dlg.m_strName);
    EXPECT_EQ(12, dlg.m_nCount);
    EXPECT_STREQ(L"gamma", dlg.m_strHistory);
    EXPECT_EQ(1, dlg.m_nScope);
    EXPECT_GT(dlg.m_nKeysSeen, 0); // the modal loop still pre-translates
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST_F(DialogTest, BadNumberKeepsTheDialogOpenUntilCancel)
{
    CMessageBoxCapture boxes;
    CFormDlg dlg(m_pFrame);
    HWND hWndFocusAfterFailure = nullptr;
    HWND hWndCount = nullptr;
    dlg.m_script = [&](CFormDlg* p)
    {
        p->Activate(IDC_TEST_COUNT);
        TypeText(L"12x");
        KeyPress(VK_RETURN);
        hWndFocusAfterFailure = ::GetFocus();
        hWndCount = p->GetDlgItem(IDC_TEST_COUNT)->m_hWnd;
        EXPECT_TRUE(::IsWindowVisible(p->m_hWnd));
        KeyPress(VK_ESCAPE);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(L"Please enter an integer.", boxes.LastText());
    EXPECT_EQ(hWndCount, hWndFocusAfterFailure);
    EXPECT_EQ(3, dlg.m_nCount);
    EXPECT_STREQ(L"initial", dlg.m_strName); // nothing was read half-way
}

TEST_F(DialogTest, EndDialogDuringInitReturnsWithoutLoop)
{
    CFormDlg dlg(m_pFrame);
    dlg.m_script = [](CFormDlg* p) { p->EndDialog(IDABORT); };
    EXPECT_EQ(IDABORT, dlg.DoModal());
}

TEST_F(DialogTest, ModelessDialogRunsInTheFrameLoopAndDeletesItself)
{
    bool bDeleted = false;
    auto* pDlg = new CFormDlg(m_pFrame, &bDeleted);
    pDlg->m_bAutoDelete = TRUE;
    pDlg->m_strName = L"modeless";
    ASSERT_TRUE(pDlg->Create(IDD_TEST_FORM, m_pFrame));
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    CString name;
    pDlg->GetDlgItemText(IDC_TEST_NAME, name);
    EXPECT_STREQ(L"modeless", name);

    pDlg->Activate(IDC_TEST_NAME);
    TypeText(L"Abc");
    KeyPress(VK_TAB); // the dialog manager moves on: IsDialogMessage in the loop
    EXPECT_EQ(pDlg->GetDlgItem(IDC_TEST_COUNT)->m_hWnd, ::GetFocus());
    TypeText(L"40");
    EXPECT_GT(pDlg->m_nKeysSeen, 0);
    ASSERT_TRUE(pDlg->UpdateData(TRUE));
    EXPECT_STREQ(L"Abc", pDlg->m_strName);
    EXPECT_EQ(40, pDlg->m_nCount);

    pDlg->DestroyWindow();
    EXPECT_TRUE(bDeleted);
}

// A close request that reaches the frame while a modal dialog or a message
// box runs is ignored: the code waiting for the dialog still uses the frame.
// Once the dialog is over, the same request closes the frame.
TEST_F(DialogTest, FrameIgnoresCloseWhileADialogOrBoxIsOpen)
{
    // Not the main window: its end must not end the test's loop.
    AfxGetThread()->m_pMainWnd = nullptr;
    bool bFrameDuringDialog = false;
    CFormDlg dlg(m_pFrame);
    dlg.m_script = [&](CFormDlg* p)
    {
        ::PostMessageW(m_hWndFrame, WM_CLOSE, 0, 0);
        PumpUntilIdle();
        bFrameDuringDialog = ::IsWindow(m_hWndFrame) != FALSE;
        p->EndDialog(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(bFrameDuringDialog);

    // The box's own loop, as the system's box runs one.
    bool bFrameDuringBox = false;
    const AfxMessageBoxHandler previous = AfxSetMessageBoxHandler(
        [&](HWND, LPCWSTR, LPCWSTR, UINT)
        {
            ::PostMessageW(m_hWndFrame, WM_CLOSE, 0, 0);
            PumpUntilIdle();
            bFrameDuringBox = ::IsWindow(m_hWndFrame) != FALSE;
            return IDOK;
        });
    AfxMessageBox(L"Something to say.");
    AfxSetMessageBoxHandler(previous);
    EXPECT_TRUE(bFrameDuringBox);

    ASSERT_TRUE(::IsWindow(m_hWndFrame));
    ::PostMessageW(m_hWndFrame, WM_CLOSE, 0, 0);
    PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(m_hWndFrame));
}

namespace
{
// What the timer saw of the frame while the menu ran.
struct CloseInMenu
{
    HWND hFrame = nullptr;
    bool bSent = false;
    bool bFrameAfterClose = false;
};
CloseInMenu g_closeInMenu;

void CALLBACK SendCloseInMenu(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info) || (info.flags & GUI_INMENUMODE) == 0)
        return;
    ::KillTimer(nullptr, nTimer);
    // As another program's close request comes, handled in the menu's loop.
    g_closeInMenu.bSent = true;
    ::SendMessageW(g_closeInMenu.hFrame, WM_CLOSE, 0, 0);
    g_closeInMenu.bFrameAfterClose = ::IsWindow(g_closeInMenu.hFrame) != FALSE;
    // Never leave the menu open behind a failed test.
    ::EndMenu();
}
} // namespace

// A close request while a popup menu of the frame runs: the code that
// tracks the menu uses the frame once the menu returns. The menu ends, and
// the frame closes from the queue after that code has returned.
TEST_F(DialogTest, FrameClosesOnlyOnceAMenuThatRunsHasReturned)
{
    // Not the main window: its end must not end the test's loop.
    AfxGetThread()->m_pMainWnd = nullptr;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 1, L"First");
    ::AppendMenuW(hMenu, MF_STRING, 2, L"Second");
    g_closeInMenu = CloseInMenu{m_hWndFrame};
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 20, SendCloseInMenu);
    m_pFrame->SetForegroundWindow();
    CRect rect;
    m_pFrame->GetWindowRect(&rect);
    const UINT nCmd =
        ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN, rect.left + 50, rect.top + 50, 0, m_hWndFrame, nullptr);
    const bool bFrameAfterMenu = ::IsWindow(m_hWndFrame) != FALSE;
    ::KillTimer(nullptr, nTimer);
    ::DestroyMenu(hMenu);

    ASSERT_TRUE(g_closeInMenu.bSent) << "the menu did not run";
    EXPECT_EQ(0u, nCmd);
    EXPECT_TRUE(g_closeInMenu.bFrameAfterClose) << "the frame went inside the menu's loop";
    EXPECT_TRUE(bFrameAfterMenu) << "the frame went before the menu returned";
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(m_hWndFrame); })) << "the frame stays";
}

namespace
{
// A window whose handler waits for another thread as the clipboard's
// functions or a message to another thread's window wait: answering the
// messages that other threads send meanwhile. The other thread ends the
// session for the frame.
class CWaitingWnd : public CWnd
{
public:
    HWND m_hFrame = nullptr;
    bool m_bAnswered = false;
    bool m_bFrameAfterWait = false;

protected:
    afx_msg LRESULT OnWait(WPARAM, LPARAM)
    {
        const HWND hFrame = m_hFrame;
        std::atomic<bool> bAnswered = false;
        std::thread other(
            [&]
            {
                ::SendMessageW(hFrame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
                bAnswered = true;
            });
        const DWORD dwStart = ::GetTickCount();
        while (!bAnswered && ::GetTickCount() - dwStart < kWaitMillis)
        {
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_SENDMESSAGE, 0);
        }
        other.join();
        m_bAnswered = bAnswered;
        m_bFrameAfterWait = ::IsWindow(hFrame) != FALSE;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWaitingWnd, CWnd)
ON_MESSAGE(WM_APP + 1, OnWait)
END_MESSAGE_MAP()
} // namespace

// The end of the session comes in while a handler waits for another thread:
// that handler runs on once the end is answered, so the main frame closes
// only after it, from the queue.
TEST_F(DialogTest, SessionEndingWhileAHandlerWaitsClosesTheFrameAfterTheHandler)
{
    ASSERT_EQ(AfxGetApp()->m_pMainWnd, m_pFrame);
    CWaitingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Waits", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.m_hFrame = m_hWndFrame;
    wnd.SendMessage(WM_APP + 1);
    EXPECT_TRUE(wnd.m_bAnswered) << "the end of the session was not answered";
    EXPECT_TRUE(wnd.m_bFrameAfterWait) << "the frame went under the handler";
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(m_hWndFrame); })) << "the frame stays";
    // The end of the main window posts WM_QUIT to end the program's loop;
    // the tests' loop goes on.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    wnd.DestroyWindow();
}

TEST(DataExchange, CheckIndexAndStringLoadAndSave)
{
    CFormDlg dlg(nullptr);
    dlg.m_nMatch = 0;
    dlg.m_nScope = 2;
    dlg.m_strHistory = L"alpha";
    ASSERT_TRUE(dlg.Create(IDD_TEST_FORM, nullptr));
    EXPECT_EQ(0u, dlg.IsDlgButtonChecked(IDC_TEST_CHECK));
    EXPECT_EQ(2, dlg.SendDlgItemMessage(IDC_TEST_SCOPE, CB_GETCURSEL));
    EXPECT_EQ(1, dlg.m_comboHistory.GetCurSel());  // the exact item
    EXPECT_NE(nullptr, dlg.m_comboHistory.m_hWnd); // subclassed by DDX_Control
    EXPECT_EQ(&dlg.m_comboHistory, CWnd::FromHandlePermanent(dlg.GetDlgItem(IDC_TEST_HISTORY)->m_hWnd));

    dlg.CheckDlgButton(IDC_TEST_CHECK, BST_CHECKED);
    dlg.SendDlgItemMessage(IDC_TEST_SCOPE, CB_SETCURSEL, 0);
    dlg.m_comboHistory.SetWindowText(L"typed");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(1, dlg.m_nMatch);
    EXPECT_EQ(0, dlg.m_nScope);
    EXPECT_STREQ(L"typed", dlg.m_strHistory);
    dlg.DestroyWindow();
}
