// The bars' context menu: the toolbar list of the editor's menu resource,
// trimmed to the bars that exist and checked for the visible ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
