// Replace in the running editor: Ctrl+H opens the modeless dialog, Replace
// All changes the matching fields, and the saved file differs only there;
// Replace changes only a cell that the dialog finds, and without Match case
// both change every cell they find, whatever its case. The boxes complete
// from their histories without changing the case of what was typed.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "EditorOnFile.h"
#include "framework/CommandIds.h"
#include "support/Pump.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Input.h"

using namespace editortest;

namespace
{

// The editor started on a file of the test's own.
using EditorReplace = EditorOnFile;

TEST_F(EditorReplace, CtrlHReplaceAllThenSaveChangesOnlyTheMatchingFields)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("banana,cat,\"an, and\"\r\nfoo,bar,baz\r\nplan,\"x\"\"an\"\"\",z\r\n"));
    HWND hDlg = nullptr;
    m_editor.PressKeys({VK_CONTROL}, {'H'},
                       [&] { return (hDlg = m_editor.FindWindowTitled(L"Replace", 0)) != nullptr; });
    ASSERT_NE(nullptr, hDlg);

    ::SendMessageW(::GetDlgItem(hDlg, IDC_FIND_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"an"));
    ::SendMessageW(::GetDlgItem(hDlg, IDC_REPLACE_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"AN"));
    // Sent, not posted: the click has been handled when the call returns.
    ::SendMessageW(::GetDlgItem(hDlg, IDC_REPLACE_ALL), BM_CLICK, 0, 0);
    ::SendMessageW(::GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }, 20000));

    // Closed, the dialog may be opened again (here through its command), and
    // shows the history.
    ::PostMessageW(m_editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_EDIT_REPLACE, 0), 0);
    hDlg = m_editor.FindWindowTitled(L"Replace");
    ASSERT_NE(nullptr, hDlg);
    wchar_t szFind[32] = {};
    ::SendMessageW(::GetDlgItem(hDlg, IDC_FIND_TEXT), WM_GETTEXT, std::size(szFind), reinterpret_cast<LPARAM>(szFind));
    EXPECT_STREQ(L"an", szFind);
    ::SendMessageW(::GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }, 20000));

    ASSERT_TRUE(m_editor.Activate());
    const std::string saved = "bANANa,cat,\"AN, ANd\"\r\nfoo,bar,baz\r\nplAN,\"x\"\"AN\"\"\",z\r\n";
    const SaveWatch save(m_path);
    ::PostMessageW(m_editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
    ASSERT_TRUE(save.Wait());
    EXPECT_EQ(saved, ReadFileBytes(m_path));
    EXPECT_EQ(CString(L"an"), ReadProfileString(L"FindHistory", L"Find0"));
    EXPECT_EQ(CString(L"AN"), ReadProfileString(L"FindHistory", L"Replace0"));
    EXPECT_EQ(m_editor.Close(), 0);
}

// Whether the keyboard focus of the dialog's thread is in the combo box
// nId of the dialog (in its edit field).
bool FocusIn(HWND hDlg, int nId)
{
    const HWND hFocus = FocusOf(hDlg);
    return hFocus != nullptr && ::GetParent(hFocus) == ::GetDlgItem(hDlg, nId);
}

TEST_F(EditorReplace, ReplaceChangesOnlyACellThatTheDialogFindsAndFindsOneFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("xb,a\r\nb,y\r\nq,b\r\n"));

    // Ctrl+F "x": the cell "xb" is found, current, its editor open; Esc
    // closes the editor and leaves the cell current.
    HWND hFind = nullptr;
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'F'},
                                   [&] { return (hFind = m_editor.FindWindowTitled(L"Find", 0)) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(hFind, IDC_FIND_TEXT); }));
    TypeText(L"x");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(::GetDlgItem(hFind, IDC_FIND_TEXT)) == L"x"; }));
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hFind) && ::GetDlgItem(m_hGrid, 1) != nullptr; }));
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return ::GetDlgItem(m_hGrid, 1) == nullptr; }));

    // Ctrl+H; the Find box offers "x", the user types "b" in its place and
    // "Z" as the replacement, and ticks Match entire cell contents.
    HWND hDlg = nullptr;
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'H'},
                                   [&] { return (hDlg = m_editor.FindWindowTitled(L"Replace", 0)) != nullptr; }));
    const HWND hFindBox = ::GetDlgItem(hDlg, IDC_FIND_TEXT);
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(hDlg, IDC_FIND_TEXT); }));
    ASSERT_EQ(CString(L"x"), TextOf(hFindBox));
    KeyPress(VK_END);
    KeyPress(VK_BACK);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(hFindBox).IsEmpty(); }));
    TypeText(L"b");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(hFindBox) == L"b"; }));
    KeyPress(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(hDlg, IDC_REPLACE_TEXT); }));
    TypeText(L"Z");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(::GetDlgItem(hDlg, IDC_REPLACE_TEXT)) == L"Z"; }));
    const HWND hMatchCell = ::GetDlgItem(hDlg, IDC_MATCH_CELL);
    KeyPress(VK_TAB);
    KeyPress(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(hDlg) == hMatchCell; }));
    KeyPress(VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(hMatchCell, BM_GETCHECK, 0, 0) == BST_CHECKED; }));

    // Replace: the current "xb" holds a "b" but is no whole "b", and
    // stays; the first cell "b" becomes current. Replace again: that "b"
    // becomes "Z". (Two points apart, so that the clicks are not taken for
    // a double click.)
    const HWND hReplace = ::GetDlgItem(hDlg, IDC_REPLACE);
    RECT rect{};
    ::GetClientRect(hReplace, &rect);
    ClickClient(hReplace, POINT{rect.right / 4, rect.bottom / 2});
    ClickClient(hReplace, POINT{rect.right * 3 / 4, rect.bottom / 2});
    // Esc reaches the dialog after the clicks: Close.
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }));

    ASSERT_TRUE(m_editor.Activate());
    ASSERT_TRUE(m_editor.SaveWithCtrlS(m_path));
    EXPECT_EQ("xb,a\r\nZ,y\r\nq,b\r\n", ReadFileBytes(m_path));
    EXPECT_EQ(m_editor.Close(), 0);
}

// The line of the status bar that a search writes its message into.
std::wstring StatusText(HWND hMain)
{
    return TextOf(::GetDlgItem(hMain, AFX_IDW_STATUS_BAR)).GetString();
}

// Clicks the dialog's button nId, each time at another point, so that two
// clicks in a row are not taken for a double click.
void ClickButton(HWND hDlg, int nId, int nTimes = 1)
{
    const HWND hButton = ::GetDlgItem(hDlg, nId);
    RECT rect{};
    ::GetClientRect(hButton, &rect);
    for (int i = 0; i < nTimes; ++i)
        ClickClient(hButton, POINT{rect.right * (1 + 2 * (i % 2)) / 4, rect.bottom / 2});
}

// Ctrl+H; true once the Replace dialog is open with the focus in its Find
// box.
bool OpenReplaceDialog(EditorProcess& editor, HWND& hDlg)
{
    return editor.PressKeys({VK_CONTROL}, {'H'},
                            [&] { return (hDlg = editor.FindWindowTitled(L"Replace", 0)) != nullptr; }) &&
           WaitUntil([&] { return FocusIn(hDlg, IDC_FIND_TEXT); });
}

// With the focus in the dialog's Find box, which is empty or offers the
// find text already: types what it lacks, Tab, and the replacement.
bool TypeFindAndReplacement(HWND hDlg, LPCWSTR lpszFind, LPCWSTR lpszReplace)
{
    const HWND hFindBox = ::GetDlgItem(hDlg, IDC_FIND_TEXT);
    if (TextOf(hFindBox) != lpszFind)
    {
        if (!TextOf(hFindBox).IsEmpty())
            return false;
        TypeText(lpszFind);
        if (!WaitUntil([&] { return TextOf(hFindBox) == lpszFind; }))
            return false;
    }
    KeyPress(VK_TAB);
    if (!WaitUntil([&] { return FocusIn(hDlg, IDC_REPLACE_TEXT); }))
        return false;
    TypeText(lpszReplace);
    return WaitUntil([&] { return TextOf(::GetDlgItem(hDlg, IDC_REPLACE_TEXT)) == lpszReplace; });
}

// A list of 200 countries and their continents, 80 of them in North or
// South America.
std::string Countries(const char* pszAmericas)
{
    const char* const continents[] = {"Africa", "Asia", "Europe", "North ", "South "};
    std::string text = "Country,Continent\r\n";
    for (int i = 0; i < 200; ++i)
    {
        const char* pszContinent = continents[i % 5];
        text += "Country " + std::to_string(i + 1) + "," + pszContinent;
        if (i % 5 >= 3)
            text += pszAmericas;
        text += "\r\n";
    }
    return text;
}

TEST_F(EditorReplace, ReplaceAllWithoutMatchCaseChangesEveryCellThatFindFinds)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(Countries("America")));
    const HWND hMain = m_editor.MainWindow();
    ASSERT_NE(nullptr, ::GetDlgItem(hMain, AFX_IDW_STATUS_BAR));

    // Ctrl+F "america" finds a cell: its editor opens. Esc closes it.
    HWND hFind = nullptr;
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'F'},
                                   [&] { return (hFind = m_editor.FindWindowTitled(L"Find", 0)) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(hFind, IDC_FIND_TEXT); }));
    TypeText(L"america");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(::GetDlgItem(hFind, IDC_FIND_TEXT)) == L"america"; }));
    KeyPress(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hFind) && ::GetDlgItem(m_hGrid, 1) != nullptr; }));
    EXPECT_FALSE(StatusText(hMain).starts_with(L"Cannot find")) << testing::PrintToString(StatusText(hMain));
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return ::GetDlgItem(m_hGrid, 1) == nullptr; }));

    // Ctrl+H: the Find box offers "america"; by "Americas", Replace All,
    // Close.
    HWND hDlg = nullptr;
    ASSERT_TRUE(OpenReplaceDialog(m_editor, hDlg));
    ASSERT_TRUE(TypeFindAndReplacement(hDlg, L"america", L"Americas"));
    ClickButton(hDlg, IDC_REPLACE_ALL);
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }));
    EXPECT_FALSE(StatusText(hMain).starts_with(L"Cannot find")) << testing::PrintToString(StatusText(hMain));

    ASSERT_TRUE(m_editor.Activate());
    ASSERT_TRUE(m_editor.SaveWithCtrlS(m_path));
    EXPECT_EQ(Countries("Americas"), ReadFileBytes(m_path));
    EXPECT_EQ(m_editor.Close(), 0);
}

TEST_F(EditorReplace, ReplaceWithoutMatchCaseChangesTheFoundCellAndGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("a,B\r\nc,d\r\n"));
    const HWND hMain = m_editor.MainWindow();

    // "b" by "x": the first Replace finds "B", the second changes it and
    // finds nothing more.
    HWND hDlg = nullptr;
    ASSERT_TRUE(OpenReplaceDialog(m_editor, hDlg));
    ASSERT_TRUE(TypeFindAndReplacement(hDlg, L"b", L"x"));
    ClickButton(hDlg, IDC_REPLACE, 2);
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }));
    EXPECT_EQ(L"Cannot find \"b\"", StatusText(hMain));

    ASSERT_TRUE(m_editor.Activate());
    ASSERT_TRUE(m_editor.SaveWithCtrlS(m_path));
    EXPECT_EQ("a,x\r\nc,d\r\n", ReadFileBytes(m_path));
    EXPECT_EQ(m_editor.Close(), 0);
}

// A string of the program's profile, written before a dialog reads it.
void WriteProfileText(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, CString(kProfileKey) + L"\\" + lpszSection, 0, nullptr, 0, KEY_WRITE,
                                nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                     static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
}

// The selection of a combo box's edit field: {start, end}.
std::pair<int, int> EditSel(HWND hCombo)
{
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessageW(hCombo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return {static_cast<int>(dwStart), static_cast<int>(dwEnd)};
}

TEST_F(EditorReplace, TheBoxesKeepTheCaseTypedAndCompleteOnlyTheRest)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("Europe,europe\r\nEUROPE,Europe x\r\n"));
    // The histories hold the texts in another case than the user types.
    WriteProfileText(L"FindHistory", L"Find0", L"europe");
    WriteProfileText(L"FindHistory", L"Replace0", L"Europe");

    HWND hDlg = nullptr;
    ASSERT_TRUE(OpenReplaceDialog(m_editor, hDlg));
    const HWND hFindBox = ::GetDlgItem(hDlg, IDC_FIND_TEXT);
    const HWND hReplaceBox = ::GetDlgItem(hDlg, IDC_REPLACE_TEXT);
    ASSERT_TRUE(TextOf(hFindBox).IsEmpty());

    // "E" is completed with the rest of "europe", selected; "Europe" typed
    // whole stays "Europe".
    TypeText(L"E");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(hFindBox) == L"Europe"; })) << TextOf(hFindBox).GetString();
    EXPECT_EQ(EditSel(hFindBox), std::make_pair(1, 6));
    TypeText(L"urope");
    EXPECT_TRUE(WaitUntil([&] { return EditSel(hFindBox) == std::make_pair(6, 6); }));
    EXPECT_EQ(CString(L"Europe"), TextOf(hFindBox));

    // "EU" in "Replace with" shows "EUrope" with "rope" selected; Delete
    // takes the proposal away and leaves "EU".
    KeyPress(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(hDlg, IDC_REPLACE_TEXT); }));
    TypeText(L"EU");
    ASSERT_TRUE(WaitUntil([&] { return EditSel(hReplaceBox) == std::make_pair(2, 6); }));
    EXPECT_EQ(CString(L"EUrope"), TextOf(hReplaceBox));
    KeyPress(VK_DELETE);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(hReplaceBox) == L"EU"; })) << TextOf(hReplaceBox).GetString();

    // Match case on, Replace All, Close: only the cells with "Europe" as
    // typed change.
    const HWND hMatchCase = ::GetDlgItem(hDlg, IDC_MATCH_CASE);
    KeyPress(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(hDlg) == hMatchCase; }));
    KeyPress(VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(hMatchCase, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    ClickButton(hDlg, IDC_REPLACE_ALL);
    KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }));
    EXPECT_EQ(CString(L"Europe"), ReadProfileString(L"FindHistory", L"Find0"));
    EXPECT_EQ(CString(L"EU"), ReadProfileString(L"FindHistory", L"Replace0"));

    ASSERT_TRUE(m_editor.Activate());
    ASSERT_TRUE(m_editor.SaveWithCtrlS(m_path));
    EXPECT_EQ("EU,europe\r\nEUROPE,EU x\r\n", ReadFileBytes(m_path));
    EXPECT_EQ(m_editor.Close(), 0);
}

} // namespace
