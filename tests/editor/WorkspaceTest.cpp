// The kit's workspace: what the user changed in the frame comes back at the
// next start, unless the program's menus, toolbars or keys changed since.
#include <gtest/gtest.h>

#include "BarsMenuOpen.h"
#include "app/MainFrm.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "kit/KitWorkspace.h"
#include "res/resource.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

namespace
{

const wchar_t kAppName[] = L"TarvixCSV Workspace Test";

class Workspace : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + kAppName);
        m_pApp = new CWinApp(kAppName);
        m_pApp->SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
        m_pWorkspace = new CKitWorkspace(TRUE);
        m_pWorkspace->SetRegistryBase(L"Settings");
        m_pWorkspace->InitKeyboardManager();
        m_pWorkspace->EnableUserTools(ID_TOOLS_ENTRY, ID_USER_TOOL1, ID_USER_TOOL10);
        m_pApp->AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarvixCSVDoc),
                                                      RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTarvixCSVView)));
    }
    void TearDown() override
    {
        CloseFrame();
        delete m_pWorkspace;
        delete m_pApp;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + kAppName);
    }

    CMainFrame* OpenFrame()
    {
        m_pApp->OnFileNew();
        PumpUntilIdle();
        return static_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    }
    // Closes the frame as the user does: the workspace is saved on the way.
    void CloseFrame()
    {
        if (m_pApp->m_pMainWnd != nullptr && m_pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
        {
            CWnd* pMain = m_pApp->m_pMainWnd;
            pMain->SendMessage(WM_CLOSE);
            m_pApp->m_pMainWnd = nullptr;
            // The end of the main window posts WM_QUIT to end the program's
            // loop; the tests' loop goes on.
            MSG msg;
            ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        }
        PumpUntilIdle();
    }
    void ChangeResourceSignature()
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, CString(L"Software\\") + kAppName + L"\\Settings\\Workspace", 0,
                                  KEY_SET_VALUE, &hKey),
                  ERROR_SUCCESS);
        const DWORD dw = 12345;
        ::RegSetValueExW(hKey, L"ResourceSignature", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof(dw));
        ::RegCloseKey(hKey);
    }
    // Customises the frame: a toolbar button less, a shortcut, a user tool,
    // the status bar hidden, a place on the screen.
    void Customise(CMainFrame* pFrame)
    {
        ASSERT_TRUE(pFrame->m_wndToolBar.RemoveButton(0));
        ASSERT_TRUE(m_pWorkspace->GetKeyboardManager()->AssignKey(ID_APP_ABOUT, FCONTROL | FSHIFT, 'A'));
        CKitUserTool* pTool = m_pWorkspace->GetUserToolsManager()->CreateNewTool();
        ASSERT_NE(pTool, nullptr);
        pTool->m_strLabel = L"Notepad";
        pTool->m_strCommand = L"notepad.exe";
        pFrame->ShowPane(&pFrame->m_wndStatusBar, FALSE);
        pFrame->ShowWindow(SW_SHOWNORMAL);
        pFrame->MoveWindow(60, 70, 700, 500);
    }
    static bool HasKey(CKitKeyboardManager* pKeys, UINT nCmd)
    {
        CArray<ACCEL, const ACCEL&> keys;
        pKeys->GetKeysOf(nCmd, keys);
        return !keys.IsEmpty();
    }

    CWinApp* m_pApp = nullptr;
    CKitWorkspace* m_pWorkspace = nullptr;
};

TEST_F(Workspace, ChangesComeBackAtTheNextStart)
{
    CMainFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    const int nButtons = pFrame->m_wndToolBar.GetCount();
    Customise(pFrame);
    CloseFrame();

    pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_wndToolBar.GetCount(), nButtons - 1);
    EXPECT_TRUE(HasKey(m_pWorkspace->GetKeyboardManager(), ID_APP_ABOUT));
    ASSERT_EQ(m_pWorkspace->GetUserToolsManager()->GetCount(), 1);
    EXPECT_EQ(m_pWorkspace->GetUserToolsManager()->GetTool(0)->m_strCommand, CString(L"notepad.exe"));
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsBarVisible());
    CRect rc;
    pFrame->GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(60, 70, 760, 570));
}

TEST_F(Workspace, ChangedResourcesDropTheCustomisation)
{
    CMainFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    const int nButtons = pFrame->m_wndToolBar.GetCount();
    Customise(pFrame);
    CloseFrame();
    ChangeResourceSignature();

    pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    // Toolbar buttons and shortcuts were made against other resources.
    EXPECT_EQ(pFrame->m_wndToolBar.GetCount(), nButtons);
    EXPECT_FALSE(HasKey(m_pWorkspace->GetKeyboardManager(), ID_APP_ABOUT));
    // What does not depend on them stays.
    EXPECT_EQ(m_pWorkspace->GetUserToolsManager()->GetCount(), 1);
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsBarVisible());
}

TEST_F(Workspace, AToolCountBeyondTheStoredToolsMakesNoEmptyTools)
{
    ASSERT_NE(OpenFrame(), nullptr);
    CloseFrame();
    // Two tools stored, at 0 and 3, under an absurd count.
    const CString strTools = CString(L"Software\\") + kAppName + L"\\Settings\\UserTools";
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, strTools, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const DWORD dwCount = 0x7FFFFFFF;
    ::RegSetValueExW(hKey, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwCount), sizeof(dwCount));
    const std::pair<LPCWSTR, LPCWSTR> values[] = {
        {L"Label0", L"Notepad"}, {L"Command0", L"notepad.exe"}, {L"Command3", L"calc.exe"}};
    for (const auto& value : values)
        ::RegSetValueExW(hKey, value.first, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.second),
                         static_cast<DWORD>((wcslen(value.second) + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);

    ASSERT_NE(OpenFrame(), nullptr);
    CKitUserToolsManager* pTools = m_pWorkspace->GetUserToolsManager();
    ASSERT_EQ(pTools->GetCount(), 2);
    EXPECT_EQ(pTools->GetTool(0)->m_strLabel, CString(L"Notepad"));
    EXPECT_EQ(pTools->GetTool(0)->m_strCommand, CString(L"notepad.exe"));
    EXPECT_EQ(pTools->GetTool(1)->m_strCommand, CString(L"calc.exe"));
    EXPECT_EQ(pTools->GetTool(1)->m_uiCmdId, static_cast<UINT>(ID_USER_TOOL1 + 1));

    // Saved back as they are.
    CloseFrame();
    DWORD dwSaved = 0;
    DWORD cb = sizeof(dwSaved);
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, strTools, L"Count", RRF_RT_REG_DWORD, nullptr, &dwSaved, &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(dwSaved, 2u);
}

TEST_F(Workspace, ToolsMenuListsTheUserTools)
{
    CMainFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CKitUserTool* pTool = m_pWorkspace->GetUserToolsManager()->CreateNewTool();
    pTool->m_strLabel = L"My tool";
    pTool->m_strCommand = L"no-such-program-here.exe";
    HMENU hTools = ::GetSubMenu(::GetMenu(pFrame->GetSafeHwnd()), 3);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hTools), 3);
    wchar_t szText[64] = {};
    ::GetMenuStringW(hTools, ID_USER_TOOL1, szText, 64, MF_BYCOMMAND);
    EXPECT_EQ(CString(szText), CString(L"My tool"));
    EXPECT_EQ(::GetMenuState(hTools, ID_USER_TOOL1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // A tool that cannot start says so.
    CMessageBoxCapture boxes;
    pFrame->SendMessage(WM_COMMAND, ID_USER_TOOL1, 0);
    EXPECT_EQ(boxes.Count(), 1u);
}

// The session ends while the bars' context menu is open: the frame closes
// once the menu is done, after the program has answered the session's end,
// and the system may end the program before that. So the workspace is saved
// before the answer, and the changes come back at the next start.
TEST_F(Workspace, ChangesComeBackWhenTheSessionEndsUnderTheBarsMenu)
{
    CMainFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    Customise(pFrame);
    pFrame->SetForegroundWindow();
    PumpUntilIdle();
    const HWND hFrame = pFrame->GetSafeHwnd();
    const auto saved = []
    {
        DWORD dw = 0;
        DWORD cb = sizeof(dw);
        return ::RegGetValueW(HKEY_CURRENT_USER, CString(L"Software\\") + kAppName + L"\\Settings\\Workspace",
                              L"ResourceSignature", RRF_RT_REG_DWORD, nullptr, &dw, &cb) == ERROR_SUCCESS;
    };
    ASSERT_FALSE(saved());

    bool bSavedAtTheAnswer = false;
    ASSERT_TRUE(WhileTheBarsMenuShows(pFrame,
                                      [&]
                                      {
                                          ::SendMessageW(hFrame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
                                          ::SendMessageW(hFrame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
                                          bSavedAtTheAnswer = saved();
                                      }));
    EXPECT_TRUE(bSavedAtTheAnswer) << "the workspace waits for the close";
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hFrame); })) << "the frame stays";
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);

    pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(HasKey(m_pWorkspace->GetKeyboardManager(), ID_APP_ABOUT));
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsBarVisible());
}

} // namespace
