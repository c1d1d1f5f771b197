// The bars' context menu: the toolbar list of the editor's menu resource,
// trimmed to the bars that exist and checked for the visible ones; the
// frame under it stays until the menu is done with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarsMenuOpen.h"
#include "EditorFrame.h"
#include "support/Input.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

namespace
{

struct MenuEntry
{
    UINT nID;
    std::wstring strText; // empty for a separator
    bool bChecked;
    bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> EntriesOf(HMENU hMenu)
{
    std::vector<MenuEntry> entries;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        wchar_t szText[128] = {};
        ::GetMenuStringW(hMenu, i, szText, 128, MF_BYPOSITION);
        const UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        entries.push_back({::GetMenuItemID(hMenu, i), szText, (nState & MF_CHECKED) != 0});
    }
    return entries;
}

void PrintTo(const MenuEntry& e, std::ostream* os)
{
    *os << e.nID << " \"" << std::string(e.strText.begin(), e.strText.end()) << "\"" << (e.bChecked ? " checked" : "");
}

class BarsMenu : public EditorFrame
{
protected:
    void SetUp() override
    {
        EditorFrame::SetUp();
        CMessageBoxCapture boxes;
        ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
        PumpUntilIdle();
    }
};

TEST_F(BarsMenu, ListsTheStandardToolbarAndCustomizeWithoutUserToolbars)
{
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    const std::vector<MenuEntry> expectShown = {
        {ID_VIEW_TOOLBAR, L"Standard Toolbar", true},
        {0, L"", false},
        {ID_VIEW_CUSTOMIZE, L"&Customize...", false},
    };
    HMENU hMenu = pFrame->CreateBarsContextMenu();
    EXPECT_EQ(EntriesOf(hMenu), expectShown);
    ::DestroyMenu(hMenu);

    pFrame->ShowPane(&pFrame->m_wndToolBar, FALSE);
    std::vector<MenuEntry> expectHidden = expectShown;
    expectHidden[0].bChecked = false;
    hMenu = pFrame->CreateBarsContextMenu();
    EXPECT_EQ(EntriesOf(hMenu), expectHidden);
    ::DestroyMenu(hMenu);
}

// What the timer saw of the open context menu, and the keys it pressed.
struct OpenMenu
{
    std::vector<MenuEntry> entries;
    int nTicks = 0;
    int nStep = 0;
};
OpenMenu g_openMenu;

void CALLBACK ChooseSecondEntryProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ++g_openMenu.nTicks;
    HWND hMenuWnd = ::FindWindowW(L"#32768", nullptr);
    if (hMenuWnd != nullptr && ::IsWindowVisible(hMenuWnd))
    {
        HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
        // One key a tick: down to the second entry, then choose it.
        switch (g_openMenu.nStep++)
        {
        case 0:
            g_openMenu.entries = EntriesOf(hMenu);
            [[fallthrough]];
        case 1:
            KeyDown(VK_DOWN);
            KeyUp(VK_DOWN);
            return;
        case 2:
            KeyDown(VK_RETURN);
            KeyUp(VK_RETURN);
            return;
        default:
            break;
        }
    }
    if (g_openMenu.nTicks > 40)
    {
        // Never leave a menu open behind a failed test.
        ::KillTimer(nullptr, idEvent);
        ::EndMenu();
    }
}

TEST_F(BarsMenu, RightClickOnTheToolbarShowsTheExistingBarsAndTogglesTheChosenOne)
{
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    // Two user toolbars; the first is deleted again and the second hidden.
    CKitToolBar* pFirst = pFrame->CreateUserToolbar(L"First");
    CKitToolBar* pSecond = pFrame->CreateUserToolbar(L"Second");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(pSecond->GetDlgCtrlID(), ID_FIRST_USER_TOOLBAR + 1);
    ASSERT_TRUE(pFrame->DeleteUserToolbar(pFirst));
    pFrame->ShowPane(pSecond, FALSE);
    pFrame->SetForegroundWindow();
    PumpUntilIdle();

    g_openMenu = OpenMenu();
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 100, ChooseSecondEntryProc);
    CRect rcTool;
    pFrame->m_wndToolBar.GetClientRect(&rcTool);
    ClickClient(pFrame->m_wndToolBar.GetSafeHwnd(), CPoint(rcTool.right - 10, rcTool.Height() / 2), 1);
    // Until the chosen bar shows, or the timer gave up on the menu.
    WaitUntil([&] { return pSecond->IsBarVisible() || g_openMenu.nTicks > 40; });
    ::KillTimer(nullptr, idTimer);

    const std::vector<MenuEntry> expect = {
        {ID_VIEW_TOOLBAR, L"Standard Toolbar", true},
        {ID_VIEW_USER_TOOLBAR1 + 1, L"Second", false},
        {0, L"", false},
        {ID_VIEW_CUSTOMIZE, L"&Customize...", false},
    };
    EXPECT_EQ(g_openMenu.entries, expect);
    EXPECT_TRUE(pSecond->IsBarVisible());
    EXPECT_TRUE(pFrame->m_wndToolBar.IsBarVisible());
}

// Tells, through the thread's window-procedure hooks, whether a window was
// destroyed while another's WM_CONTEXTMENU was still being handled (there
// the toolbar shows the bars' menu, and uses its frame once the menu
// returns).
class DestroyedUnderContextMenu
{
public:
    DestroyedUnderContextMenu(HWND hMenuWnd, HWND hDestroyed)
    {
        s_hMenuWnd = hMenuWnd;
        s_hDestroyed = hDestroyed;
        s_nInContextMenu = 0;
        s_bSeen = false;
        m_hBefore = ::SetWindowsHookExW(WH_CALLWNDPROC, Before, nullptr, ::GetCurrentThreadId());
        m_hAfter = ::SetWindowsHookExW(WH_CALLWNDPROCRET, After, nullptr, ::GetCurrentThreadId());
    }
    ~DestroyedUnderContextMenu()
    {
        ::UnhookWindowsHookEx(m_hBefore);
        ::UnhookWindowsHookEx(m_hAfter);
    }
    DestroyedUnderContextMenu(const DestroyedUnderContextMenu&) = delete;
    DestroyedUnderContextMenu& operator=(const DestroyedUnderContextMenu&) = delete;
    bool Hooked() const { return m_hBefore != nullptr && m_hAfter != nullptr; }
    static bool Seen() { return s_bSeen; }

private:
    static LRESULT CALLBACK Before(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && p->message == WM_CONTEXTMENU && p->hwnd == s_hMenuWnd)
            ++s_nInContextMenu;
        if (nCode == HC_ACTION && p->message == WM_DESTROY && p->hwnd == s_hDestroyed && s_nInContextMenu > 0)
            s_bSeen = true;
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static LRESULT CALLBACK After(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (nCode == HC_ACTION && p->message == WM_CONTEXTMENU && p->hwnd == s_hMenuWnd)
            --s_nInContextMenu;
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static inline HWND s_hMenuWnd = nullptr;
    static inline HWND s_hDestroyed = nullptr;
    static inline int s_nInContextMenu = 0;
    static inline bool s_bSeen = false;
    HHOOK m_hBefore = nullptr;
    HHOOK m_hAfter = nullptr;
};

// The session ends while the bars' context menu is open: the messages come
// from another program and the menu's loop handles them. The frame closes
// for it, but only once the menu and the code that showed it are done with
// the frame and its toolbar.
TEST_F(BarsMenu, TheSessionEndingUnderTheMenuClosesTheFrameOnlyOnceTheMenuIsDone)
{
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    const HWND hFrame = pFrame->GetSafeHwnd();
    pFrame->SetForegroundWindow();
    PumpUntilIdle();
    const DestroyedUnderContextMenu watch(pFrame->m_wndToolBar.GetSafeHwnd(), hFrame);
    ASSERT_TRUE(watch.Hooked());

    LRESULT lQuery = FALSE;
    bool bFrameAfterTheEnd = false;
    ASSERT_TRUE(WhileTheBarsMenuShows(pFrame,
                                      [&]
                                      {
                                          lQuery = ::SendMessageW(hFrame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
                                          ::SendMessageW(hFrame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
                                          bFrameAfterTheEnd = ::IsWindow(hFrame) != FALSE;
                                      }));
    EXPECT_EQ(TRUE, lQuery);
    EXPECT_TRUE(bFrameAfterTheEnd) << "the frame went inside the menu's loop";
    // It goes by itself once the menu is done.
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(hFrame); })) << "the frame stays";
    EXPECT_FALSE(DestroyedUnderContextMenu::Seen()) << "the frame went while the toolbar's menu still used it";
    // The end of the main window posts WM_QUIT to end the program's loop;
    // the tests' loop goes on.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

} // namespace
