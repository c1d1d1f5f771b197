// The editor as a user starts it: its window, its registry profile, its
// shell registration, its keys and its bars, across restarts.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "kit/KitCustomize.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Pump.h"

#include <string>

using namespace editortest;

namespace
{

class EditorStart : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".csv");
        ResetProfile();
    }
    void TearDown() override { ResetProfile(); }

    static bool StatusBarVisible(HWND hFrame)
    {
        HWND hStatus = ::GetDlgItem(hFrame, AFX_IDW_STATUS_BAR);
        return hStatus != nullptr && ::IsWindowVisible(hStatus);
    }

    static CString TempFile(LPCWSTR lpszName, const char* pszContent)
    {
        wchar_t szDir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szDir);
        CString strPath = CString(szDir) + lpszName;
        HANDLE h = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD dw = 0;
        ::WriteFile(h, pszContent, static_cast<DWORD>(strlen(pszContent)), &dw, nullptr);
        ::CloseHandle(h);
        return strPath;
    }
};

TEST_F(EditorStart, WithoutFileAnUntitledDocumentAndACleanExit)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Start());
    EXPECT_EQ(editor.Title(), CString(L"Untitled - TarvixCSV Community Edition"));

    // The document type is registered with quoted program paths, no DDE.
    EXPECT_EQ(ReadClassesRootDefault(L".csv"), CString(L"CSV.Document"));
    const CString strOpen = ReadClassesRootDefault(L"CSV.Document\\shell\\open\\command");
    EXPECT_EQ(strOpen.Left(1), CString(L"\""));
    EXPECT_NE(strOpen.Find(L"TarvixCSV.exe\" \"%1\""), -1) << strOpen.GetString();
    EXPECT_EQ(ReadClassesRootDefault(L"CSV.Document\\shell\\open\\ddeexec"), CString(L"<missing>"));

    EXPECT_EQ(editor.Close(), 0);
    // The workspace was saved at the end; the product page was not due.
    EXPECT_NE(ReadProfileDword(L"Settings\\Workspace", L"ResourceSignature"), -1);
    EXPECT_EQ(ReadProfileDword(L"Settings", L"NM"), 12);
    EXPECT_EQ(ReadProfileDword(L"Settings", L"NY"), 2999);
}

TEST_F(EditorStart, WithFileItsNameInTheTitleAndTheRecentFileList)
{
    const CString strFile = TempFile(L"tarvix start.csv", "a,b\r\nc,d\r\n");
    EditorProcess editor;
    ASSERT_TRUE(editor.Start(strFile));
    EXPECT_EQ(editor.Title(), CString(L"tarvix start.csv - TarvixCSV Community Edition"));
    EXPECT_EQ(editor.Close(), 0);
    wchar_t szLong[MAX_PATH];
    ::GetLongPathNameW(strFile, szLong, MAX_PATH);
    EXPECT_EQ(ReadProfileString(L"Recent File List", L"File1").CompareNoCase(szLong), 0)
        << ReadProfileString(L"Recent File List", L"File1").GetString();
    ::DeleteFileW(strFile);
}

TEST_F(EditorStart, WithFileTheColumnsFitTheGridWithoutAHorizontalScrollBar)
{
    // Short texts: the columns share the width of the grid between them.
    const CString strFile = TempFile(L"tarvix fit.csv", "Name,City,Amount\r\nAnna,Bern,12\r\nBen,Chur,7\r\n");
    EditorProcess editor;
    ASSERT_TRUE(editor.Start(strFile));
    const HWND hView = ::GetDlgItem(editor.MainWindow(), AFX_IDW_PANE_FIRST);
    const HWND hGrid = ::GetDlgItem(hView, 1);
    ASSERT_NE(hGrid, nullptr);
    // The grid's scroll bars are its children 2 (vertical) and 3
    // (horizontal); one that is not needed has no size.
    const HWND hHorz = ::GetDlgItem(hGrid, 3);
    ASSERT_NE(hHorz, nullptr);
    CRect rcHorz;
    ::GetWindowRect(hHorz, &rcHorz);
    EXPECT_TRUE(rcHorz.IsRectEmpty()) << rcHorz.Width() << " x " << rcHorz.Height();
    EXPECT_EQ(editor.Close(), 0);
    ::DeleteFileW(strFile);
}

TEST_F(EditorStart, FirstStartStoresTheNextProductPageMonthOnly)
{
    ResetProfile(FALSE);
    EditorProcess editor;
    ASSERT_TRUE(editor.Start());
    const __time64_t later = _time64(nullptr) + 31 * 24 * 3600;
    struct tm t = {};
    _localtime64_s(&t, &later);
    EXPECT_EQ(ReadProfileDword(L"Settings", L"NM"), t.tm_mon + 1);
    EXPECT_EQ(ReadProfileDword(L"Settings", L"NY"), t.tm_year + 1900);
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorStart, HiddenStatusBarStaysHiddenAfterARestart)
{
    {
        EditorProcess editor;
        ASSERT_TRUE(editor.Start());
        ASSERT_TRUE(StatusBarVisible(editor.MainWindow()));
        // View, Status Bar, through the menu with the keyboard: F10 to the
        // menu bar, then the items' letters.
        ASSERT_TRUE(editor.Activate());
        EXPECT_TRUE(editor.PressKeys({}, {VK_F10, 'V', 'S'}, [&] { return !StatusBarVisible(editor.MainWindow()); }));
        ASSERT_EQ(editor.Close(), 0);
    }
    EditorProcess editor;
    ASSERT_TRUE(editor.Start());
    EXPECT_FALSE(StatusBarVisible(editor.MainWindow()));
    // And back on.
    ::SendMessageW(editor.MainWindow(), WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_TRUE(StatusBarVisible(editor.MainWindow()));
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorStart, AcceleratorsReachTheirCommandsAndDisabledOnesDoNothing)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.Activate());

    // Ctrl+O opens the file dialog; Cancel closes it.
    HWND hOpen = nullptr;
    const auto openShown = [&]
    {
        hOpen = editor.FindWindowTitled(L"Open", 0);
        return hOpen != nullptr;
    };
    ASSERT_TRUE(editor.PressKeys({VK_CONTROL}, {'O'}, openShown));
    EXPECT_TRUE(PressDialogButton(hOpen, IDCANCEL));

    // Copy has nothing to copy in an empty grid: the clipboard keeps its text.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const wchar_t szMarker[] = L"marker";
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(szMarker));
    memcpy(::GlobalLock(hText), szMarker, sizeof(szMarker));
    ::GlobalUnlock(hText);
    ::SetClipboardData(CF_UNICODETEXT, hText);
    ::CloseClipboard();
    ASSERT_TRUE(editor.Activate());
    // F6 (next pane) has no pane to go to: nothing happens. Then Ctrl+C,
    // and Ctrl+O: keys are handled in order, so once the file dialog is
    // open again the program is done with the ones before it.
    ASSERT_TRUE(editor.PressKeys({}, {VK_F6}, [] { return true; }));
    ASSERT_TRUE(editor.PressKeys({VK_CONTROL}, {'C', 'O'}, openShown));
    EXPECT_TRUE(PressDialogButton(hOpen, IDCANCEL));

    ASSERT_TRUE(::OpenClipboard(nullptr));
    HGLOBAL hNow = ::GetClipboardData(CF_UNICODETEXT);
    const CString strNow = hNow ? CString(static_cast<LPCWSTR>(::GlobalLock(hNow))) : CString();
    if (hNow)
        ::GlobalUnlock(hNow);
    ::CloseClipboard();
    EXPECT_EQ(strNow, CString(L"marker"));
    EXPECT_TRUE(editor.IsRunning());
    EXPECT_EQ(editor.Title(), CString(L"Untitled - TarvixCSV Community Edition"));
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorStart, ShortcutAssignedOnTheKeyboardPageWorksAfterARestart)
{
    {
        EditorProcess editor;
        ASSERT_TRUE(editor.Start());
        ::PostMessageW(editor.MainWindow(), WM_COMMAND, ID_VIEW_CUSTOMIZE, 0);
        HWND hSheet = editor.FindWindowTitled(L"Customize");
        ASSERT_NE(hSheet, nullptr);
        // A second Customize opens no second sheet (sent: handled when it
        // returns; the sheet is modeless).
        ::SendMessageW(editor.MainWindow(), WM_COMMAND, ID_VIEW_CUSTOMIZE, 0);

        ::SendMessageW(hSheet, PSM_SETCURSEL, 2, 0);
        HWND hPage = reinterpret_cast<HWND>(::SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(hPage, nullptr);
        HWND hCommands = ::GetDlgItem(hPage, IDC_KIT_KEY_COMMANDS);
        ASSERT_NE(hCommands, nullptr);
        const int nCount = static_cast<int>(::SendMessageW(hCommands, LB_GETCOUNT, 0, 0));
        int nStatusBar = -1;
        for (int i = 0; i < nCount; ++i)
        {
            if (::SendMessageW(hCommands, LB_GETITEMDATA, i, 0) == ID_VIEW_STATUS_BAR)
                nStatusBar = i;
        }
        ASSERT_GE(nStatusBar, 0);
        ::SendMessageW(hCommands, LB_SETCURSEL, nStatusBar, 0);
        ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_KIT_KEY_COMMANDS, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hCommands));
        ::SendDlgItemMessageW(hPage, IDC_KIT_NEW_KEY, HKM_SETHOTKEY, MAKEWORD('B', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
        ::SendDlgItemMessageW(hPage, IDC_KIT_ASSIGN_KEY, BM_CLICK, 0, 0);
        EXPECT_TRUE(
            WaitUntil([&] { return ::SendDlgItemMessageW(hPage, IDC_KIT_CURRENT_KEYS, LB_GETCOUNT, 0, 0) == 1; }));

        // Only one sheet is open.
        int nSheets = 0;
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            wchar_t szTitle[64] = {};
            ::GetWindowTextW(h, szTitle, 64);
            DWORD dwPid = 0;
            ::GetWindowThreadProcessId(h, &dwPid);
            DWORD dwEditorPid = 0;
            ::GetWindowThreadProcessId(editor.MainWindow(), &dwEditorPid);
            if (dwPid == dwEditorPid && ::IsWindowVisible(h) && CString(szTitle) == L"Customize")
                ++nSheets;
        }
        EXPECT_EQ(nSheets, 1);
        ::SendMessageW(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        // A closed modeless sheet has no current page.
        EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == 0; }));
        ASSERT_EQ(editor.Close(), 0);
    }
    EditorProcess editor;
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(StatusBarVisible(editor.MainWindow()));
    ASSERT_TRUE(editor.Activate());
    EXPECT_TRUE(
        editor.PressKeys({VK_CONTROL, VK_SHIFT}, {'B'}, [&] { return !StatusBarVisible(editor.MainWindow()); }));
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorStart, CtrlSWritesTheCellTextsBackAsTheyWereRead)
{
    // Short texts live in strings of the grid's own, long ones in the
    // system's: both reach the file. The line ends become CRLF, so the saved
    // file is longer than the one read.
    const std::string strLong(150, 'L');
    const CString strFile =
        TempFile(L"tarvix save.csv", ("short," + strLong + ",\"q\"\"uote\"\n" + strLong + ",x,\n").c_str());
    const std::string expected = "short," + strLong + ",\"q\"\"uote\"\r\n" + strLong + ",x,\r\n";
    EditorProcess editor;
    ASSERT_TRUE(editor.Start(strFile));
    ASSERT_TRUE(editor.Activate());
    ASSERT_TRUE(editor.SaveWithCtrlS(strFile.GetString()));
    EXPECT_EQ(expected, ReadFileBytes(strFile.GetString()));
    EXPECT_EQ(editor.Close(), 0);
    ::DeleteFileW(strFile);
}

TEST_F(EditorStart, AboutBoxShowsTheVersionLine)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.Start());
    ::PostMessageW(editor.MainWindow(), WM_COMMAND, ID_APP_ABOUT, 0);
    HWND hAbout = editor.FindWindowTitled(L"About TarvixCSV");
    ASSERT_NE(hAbout, nullptr);
    wchar_t szLine[128] = {};
    ::GetDlgItemTextW(hAbout, IDC_VERSION, szLine, 128);
    EXPECT_EQ(CString(szLine), CString(L"TarvixCSV Version: 1.0.3 (32 bit)"));
    EXPECT_TRUE(PressDialogButton(hAbout, IDOK));
    EXPECT_EQ(editor.Close(), 0);
}

} // namespace
