// The Customize sheet of the main frame, with real input: a command added to
// the toolbar on the Commands page shows as a button named by its string.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include "EditorFrame.h"
#include "kit/KitCustomize.h"
#include "support/Input.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

#include <string>

namespace
{

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::wstring ButtonText(HWND hToolbar, UINT nID)
{
    wchar_t szText[256] = {};
    if (::SendMessageW(hToolbar, TB_GETBUTTONTEXTW, nID, reinterpret_cast<LPARAM>(szText)) < 0)
        return L"(no text)";
    return szText;
}

TEST_F(EditorFrame, ACommandWithoutAnImageAddedInCustomizeShowsItsPrompt)
{
    CMessageBoxCapture boxes;
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    PumpUntilIdle();
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    const HWND hToolbar = pFrame->m_wndToolBar.GetSafeHwnd();
    ASSERT_LT(::SendMessageW(hToolbar, TB_COMMANDTOINDEX, ID_INSERT_COLUMN, 0), 0);

    pFrame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    ASSERT_NE(CKitToolbarCustomize::GetOpenSheet(), nullptr);
    const HWND hSheet = CKitToolbarCustomize::GetOpenSheet()->GetSafeHwnd();
    const HWND hPage = reinterpret_cast<HWND>(::SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(hPage, nullptr);
    const HWND hCommands = ::GetDlgItem(hPage, IDC_KIT_COMMANDS);
    ASSERT_NE(hCommands, nullptr);
    int nItem = -1;
    for (int i = 0; i < static_cast<int>(::SendMessageW(hCommands, LB_GETCOUNT, 0, 0)) && nItem < 0; ++i)
    {
        if (::SendMessageW(hCommands, LB_GETITEMDATA, i, 0) == ID_INSERT_COLUMN)
            nItem = i;
    }
    ASSERT_GE(nItem, 0) << "Insert column is not among the commands";

    // The command chosen with a click in the list, then Add clicked: the
    // button goes to the end of the Standard toolbar.
    ::SetForegroundWindow(hSheet);
    ::SendMessageW(hCommands, LB_SETTOPINDEX, nItem, 0);
    PumpUntilIdle();
    RECT rectItem{};
    ::SendMessageW(hCommands, LB_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(&rectItem));
    ClickClient(hCommands, CentreOf(rectItem));
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(hCommands, LB_GETCURSEL, 0, 0) == nItem; }));
    const HWND hAdd = ::GetDlgItem(hPage, IDC_KIT_ADD_BUTTON);
    RECT rectAdd{};
    ::GetClientRect(hAdd, &rectAdd);
    ClickClient(hAdd, CentreOf(rectAdd));
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(hToolbar, TB_COMMANDTOINDEX, ID_INSERT_COLUMN, 0) >= 0; }));

    // Its string holds only the status-bar prompt, no tooltip part.
    CString strPrompt;
    ASSERT_TRUE(strPrompt.LoadString(ID_INSERT_COLUMN));
    ASSERT_LT(strPrompt.Find(L'\n'), 0);
    EXPECT_EQ(std::wstring(strPrompt.GetString()), ButtonText(hToolbar, ID_INSERT_COLUMN));

    // A closed modeless sheet has no current page; the program's message
    // loop then destroys it, here the test.
    ::SendMessageW(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == 0; }));
    ::DestroyWindow(hSheet);
    EXPECT_EQ(nullptr, CKitToolbarCustomize::GetOpenSheet());
    EXPECT_EQ(0u, boxes.Count());
}

} // namespace
