// Clicks on other windows of the running editor while a cell's editor is
// open (Find opens one on the cell it finds): the edit is stored, the click
// acts where it was made on the first try, and no cell under it changes.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Input.h"

#include <string>

using namespace editortest;

namespace
{
const int kRows = 30;

// Wide rows, enough of them to fill the view under the Replace dialog.
std::string Record(int nRow, const std::string& strContinent)
{
    const std::string n = std::to_string(nRow);
    return "Country number " + n + "," + strContinent + "," + std::to_string(1000000 + nRow * 7919) + ",capital city " +
           n + ",official languages " + n + "\r\n";
}

std::string FileText(const std::string& strFirstContinent)
{
    std::string text = Record(0, strFirstContinent);
    for (int r = 1; r < kRows; r++)
        text += Record(r, r % 3 == 0 ? "south america" : "europe");
    return text;
}

POINT Middle(HWND hWnd)
{
    RECT rect{};
    ::GetClientRect(hWnd, &rect);
    return POINT{rect.right / 2, rect.bottom / 2};
}

BOOL CALLBACK FindToolbarProc(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    if (wcscmp(szClass, TOOLBARCLASSNAMEW) != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// A toolbar button of the program, in the toolbar's client coordinates. The
// toolbar writes the rectangle into memory of its own process.
RECT ToolbarButtonRect(HWND hToolbar, UINT nCommand)
{
    RECT rect{};
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hToolbar, &dwProcess);
    const HANDLE hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (hProcess == nullptr)
        return rect;
    void* pRemote = ::VirtualAllocEx(hProcess, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    const LRESULT nIndex = ::SendMessageW(hToolbar, TB_COMMANDTOINDEX, nCommand, 0);
    if (pRemote != nullptr && nIndex >= 0 &&
        ::SendMessageW(hToolbar, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pRemote)))
        ::ReadProcessMemory(hProcess, pRemote, &rect, sizeof rect, nullptr);
    if (pRemote != nullptr)
        ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    ::CloseHandle(hProcess);
    return rect;
}

// A drop-down menu of the program is open.
bool IsMenuOpen(HWND hMain)
{
    return FindProcessWindow(hMain,
                             [](HWND hWnd)
                             {
                                 wchar_t szClass[16] = {};
                                 ::GetClassNameW(hWnd, szClass, 16);
                                 return wcscmp(szClass, L"#32768") == 0;
                             }) != nullptr;
}

class ClickWhileEditing : public EditorOnFile
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartOn(FileText("north america")));
        ::SetWindowPos(m_editor.MainWindow(), nullptr, 0, 0, 900, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Ctrl+F, the text typed into "Find what:", Enter: the editor opens on
    // the first cell that holds the text, with the grid holding the mouse.
    void FindAndEdit(LPCWSTR lpszText)
    {
        HWND hFind = nullptr;
        ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'F'},
                                       [&] { return (hFind = m_editor.FindWindowTitled(L"Find", 0)) != nullptr; }));
        const HWND hFindText = ::GetDlgItem(hFind, IDC_FIND_TEXT);
        ASSERT_TRUE(WaitUntil([&] { return ::IsChild(hFindText, FocusOf(hFind)) != FALSE; }));
        TypeText(lpszText);
        ASSERT_TRUE(WaitUntil([&] { return TextOf(hFindText) == lpszText; }));
        ASSERT_TRUE(m_editor.PressKeys({}, {VK_RETURN}, [&] { return Editor() != nullptr; }));
        ASSERT_EQ(CString(L"north america"), TextOf(Editor()));
        ASSERT_EQ(m_hGrid, CaptureOf(m_hGrid));
    }
    HWND Editor() const { return ::GetDlgItem(m_hGrid, 1); }
};
} // namespace

TEST_F(ClickWhileEditing, ReplaceWithTakesTheClickAndTheTypingAndReplaceChangesOnlyTheFoundCell)
{
    ASSERT_NO_FATAL_FAILURE(FindAndEdit(L"america"));
    HWND hDlg = nullptr;
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'H'},
                                   [&] { return (hDlg = m_editor.FindWindowTitled(L"Replace", 0)) != nullptr; }));
    // The dialog lies over the grid's cells.
    RECT rectDlg{};
    RECT rectGrid{};
    RECT rectOver{};
    ::GetWindowRect(hDlg, &rectDlg);
    ::GetWindowRect(m_hGrid, &rectGrid);
    ASSERT_TRUE(::IntersectRect(&rectOver, &rectDlg, &rectGrid));
    ASSERT_TRUE(::EqualRect(&rectOver, &rectDlg));

    const HWND hReplaceWith = ::GetDlgItem(hDlg, IDC_REPLACE_TEXT);
    const HWND hReplaceWithEdit = ::FindWindowExW(hReplaceWith, nullptr, L"Edit", nullptr);
    ASSERT_NE(nullptr, hReplaceWithEdit);
    EXPECT_TRUE(m_editor.Click(
        hReplaceWithEdit, Middle(hReplaceWithEdit), [&] { return CaptureOf(hDlg) == hReplaceWithEdit; },
        [&] { return CaptureOf(hDlg) == nullptr; }));
    EXPECT_EQ(hReplaceWithEdit, FocusOf(hDlg));
    EXPECT_EQ(nullptr, Editor());
    TypeText(L"Americas");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(hReplaceWith) == L"Americas"; }));

    const HWND hReplace = ::GetDlgItem(hDlg, IDC_REPLACE);
    EXPECT_TRUE(m_editor.Click(
        hReplace, Middle(hReplace), [&] { return CaptureOf(hDlg) == hReplace; },
        [&] { return CaptureOf(hDlg) == nullptr; }));
    ::SendMessageW(::GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }));

    ASSERT_TRUE(m_editor.Activate());
    EXPECT_EQ(FileText("north Americas"), SaveAndRead());
    EXPECT_EQ(0, m_editor.Close());
}

TEST_F(ClickWhileEditing, AToolbarButtonActsOnTheFirstClickWithTheEditStored)
{
    HWND hToolbar = nullptr;
    ::EnumChildWindows(m_editor.MainWindow(), FindToolbarProc, reinterpret_cast<LPARAM>(&hToolbar));
    ASSERT_NE(nullptr, hToolbar);
    const RECT rectSave = ToolbarButtonRect(hToolbar, ID_FILE_SAVE);
    ASSERT_FALSE(::IsRectEmpty(&rectSave));

    ASSERT_NO_FATAL_FAILURE(FindAndEdit(L"america"));
    KeyPress(VK_END);
    TypeText(L" edited");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Editor()) == L"north america edited"; }));

    const SaveWatch save(m_path);
    EXPECT_TRUE(m_editor.Click(
        hToolbar, POINT{(rectSave.left + rectSave.right) / 2, (rectSave.top + rectSave.bottom) / 2},
        [&] { return CaptureOf(hToolbar) == hToolbar; }, [&] { return CaptureOf(hToolbar) == nullptr; }));
    ASSERT_TRUE(save.Wait());
    EXPECT_EQ(FileText("north america edited"), ReadFileBytes(m_path));
    EXPECT_EQ(nullptr, Editor());
    // The keyboard stays with the grid.
    EXPECT_EQ(m_hGrid, FocusOf(m_hGrid));
    EXPECT_EQ(0, m_editor.Close());
}

TEST_F(ClickWhileEditing, TheMenuBarOpensItsMenuOnTheFirstClickWithTheEditStored)
{
    // The File menu, at the left of the menu bar just above the client area.
    const HWND hMain = m_editor.MainWindow();
    const POINT ptFile{10, -::GetSystemMetrics(SM_CYMENU) / 2};
    POINT ptScreen = ptFile;
    ::ClientToScreen(hMain, &ptScreen);
    ASSERT_EQ(HTMENU, ::SendMessageW(hMain, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)));

    ASSERT_NO_FATAL_FAILURE(FindAndEdit(L"america"));
    KeyPress(VK_END);
    TypeText(L" menu");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Editor()) == L"north america menu"; }));

    EXPECT_TRUE(m_editor.Click(
        hMain, ptFile, [&] { return IsMenuOpen(hMain); }, [] { return true; }));
    // Its Save, chosen by its letter, saves the stored edit.
    const SaveWatch save(m_path);
    ASSERT_TRUE(m_editor.PressKeys({}, {'S'}, [&] { return save.Done(); }));
    EXPECT_EQ(FileText("north america menu"), ReadFileBytes(m_path));
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(0, m_editor.Close());
}
