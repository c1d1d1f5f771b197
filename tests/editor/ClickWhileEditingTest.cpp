// Clicks on other windows of the running editor while a cell's editor is
// open (Find opens one on the cell it finds), also after the editor took the
// mouse for a click, a drag or its menu: the edit is stored, the click acts
// where it was made on the first try, and no cell under it changes.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Input.h"

#include <string>
#include <utility>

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

// What is done inside the editor that Find opened, before typing into it:
// the key End, or the mouse, which the editor, its menu or the menu bar
// takes for a while.
enum class Inside
{
    EndKey,
    Click,
    Drag,
    ContextMenu,
    KeyboardMenu,
};

std::string NameOf(const testing::TestParamInfo<Inside>& info)
{
    switch (info.param)
    {
    case Inside::EndKey:
        return "EndKey";
    case Inside::Click:
        return "ClickPlacingTheCaret";
    case Inside::Drag:
        return "DragSelectingTheEnd";
    case Inside::ContextMenu:
        return "ContextMenuClosed";
    case Inside::KeyboardMenu:
        return "MenuOfTheKeyboardClosed";
    }
    return "";
}

class AfterWorkInsideTheEditor : public ClickWhileEditing, public testing::WithParamInterface<Inside>
{
protected:
    // The editor's selection, first and last character.
    std::pair<int, int> Selection() const
    {
        const DWORD dwSel = static_cast<DWORD>(::SendMessageW(Editor(), EM_GETSEL, 0, 0));
        return {LOWORD(dwSel), HIWORD(dwSel)};
    }

    // Opens the editor on the first "america" ("north america") and types
    // after what the parameter did inside it; the editor then shows, and the
    // file should hold, m_strTyped.
    void EditInside()
    {
        ASSERT_NO_FATAL_FAILURE(FindAndEdit(L"america"));
        const HWND hEdit = Editor();
        const int nLength = TextOf(hEdit).GetLength();
        // Just inside the left edge of "america" (the seventh character).
        const int nAmerica = 6;
        const LRESULT lPos = ::SendMessageW(hEdit, EM_POSFROMCHAR, nAmerica, 0);
        ASSERT_NE(-1, lPos);
        const POINT ptAmerica{static_cast<short>(LOWORD(lPos)) + 1, static_cast<short>(HIWORD(lPos)) + 2};
        POINT ptScreen = ptAmerica;
        ::ClientToScreen(hEdit, &ptScreen);
        const auto editorHasMouse = [&] { return CaptureOf(hEdit) == hEdit; };
        switch (GetParam())
        {
        case Inside::EndKey:
            KeyPress(VK_END);
            ASSERT_TRUE(WaitUntil([&] { return Selection() == std::pair(nLength, nLength); }));
            break;
        case Inside::Click:
            // The caret goes where the click was.
            ASSERT_TRUE(m_editor.Click(hEdit, ptAmerica, editorHasMouse, [&] { return !editorHasMouse(); }));
            EXPECT_EQ(std::pair(nAmerica, nAmerica), Selection());
            break;
        case Inside::Drag:
        {
            // On to past the editor's right edge: the end of the text is
            // selected.
            RECT rectEdit{};
            ::GetWindowRect(hEdit, &rectEdit);
            MouseMoveTo(ptScreen);
            MouseDown();
            ASSERT_TRUE(WaitUntil(editorHasMouse));
            MouseMoveTo(POINT{rectEdit.right + 8, ptScreen.y});
            const bool bSelected = WaitUntil([&] { return Selection().second == nLength; });
            MouseUp();
            ASSERT_TRUE(bSelected);
            ASSERT_TRUE(WaitUntil([&] { return !editorHasMouse(); }));
            EXPECT_EQ(std::pair(nAmerica, nLength), Selection());
            break;
        }
        case Inside::ContextMenu:
            // The right button opens the editor's own menu; Esc closes it.
            MouseMoveTo(ptScreen);
            MouseDown(1);
            MouseUp(1);
            ASSERT_TRUE(WaitUntil([&] { return IsMenuOpen(m_editor.MainWindow()); }));
            ASSERT_TRUE(m_editor.PressKeys({}, {VK_ESCAPE}, [&] { return !IsMenuOpen(m_editor.MainWindow()); }));
            break;
        case Inside::KeyboardMenu:
        {
            // F10 and F open the File menu, which holds the mouse; Esc twice
            // leaves the menu bar.
            const HWND hMain = m_editor.MainWindow();
            const auto inMenuMode = [&] { return InMenuMode(hMain); };
            ASSERT_TRUE(m_editor.PressKeys({}, {VK_F10}, inMenuMode));
            ASSERT_TRUE(m_editor.PressKeys({}, {'F'}, [&] { return IsMenuOpen(hMain); }));
            ASSERT_TRUE(m_editor.PressKeys({}, {VK_ESCAPE}, [&] { return !IsMenuOpen(hMain); }));
            ASSERT_TRUE(m_editor.PressKeys({}, {VK_ESCAPE}, [&] { return !inMenuMode(); }));
            break;
        }
        }
        ASSERT_EQ(hEdit, Editor());
        const auto sel = Selection();
        const CString strBefore = TextOf(hEdit);
        m_strTyped = strBefore.Left(sel.first) + L"typed-" + strBefore.Mid(sel.second);
        TypeText(L"typed-");
        ASSERT_TRUE(WaitUntil([&] { return TextOf(hEdit) == m_strTyped; }));
    }
    // The file with the typed text in its first row.
    std::string FileWithTheTyping() const
    {
        std::string strContinent;
        for (int i = 0; i < m_strTyped.GetLength(); i++)
            strContinent += static_cast<char>(m_strTyped[i]);
        return FileText(strContinent);
    }

    CString m_strTyped;
};

INSTANTIATE_TEST_SUITE_P(, AfterWorkInsideTheEditor,
                         testing::Values(Inside::EndKey, Inside::Click, Inside::Drag, Inside::ContextMenu,
                                         Inside::KeyboardMenu),
                         NameOf);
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

TEST_P(AfterWorkInsideTheEditor, AToolbarButtonActsOnTheFirstClickWithTheEditStored)
{
    HWND hToolbar = nullptr;
    ::EnumChildWindows(m_editor.MainWindow(), FindToolbarProc, reinterpret_cast<LPARAM>(&hToolbar));
    ASSERT_NE(nullptr, hToolbar);
    const RECT rectSave = ToolbarButtonRect(hToolbar, ID_FILE_SAVE);
    ASSERT_FALSE(::IsRectEmpty(&rectSave));

    ASSERT_NO_FATAL_FAILURE(EditInside());
    // The press stores the edit before the button takes it (Save would
    // store it for itself).
    bool bOpenAtPress = true;
    const auto pressed = [&]
    {
        if (CaptureOf(hToolbar) != hToolbar)
            return false;
        bOpenAtPress = Editor() != nullptr;
        return true;
    };
    const SaveWatch save(m_path);
    EXPECT_TRUE(m_editor.Click(hToolbar,
                               POINT{(rectSave.left + rectSave.right) / 2, (rectSave.top + rectSave.bottom) / 2},
                               pressed, [&] { return CaptureOf(hToolbar) == nullptr; }));
    EXPECT_FALSE(bOpenAtPress) << "the editor was still open when the button took the press";
    ASSERT_TRUE(save.Wait());
    EXPECT_EQ(FileWithTheTyping(), ReadFileBytes(m_path));
    EXPECT_EQ(nullptr, Editor());
    // The keyboard stays with the grid.
    EXPECT_EQ(m_hGrid, FocusOf(m_hGrid));
    EXPECT_EQ(0, m_editor.Close());
}

TEST_P(AfterWorkInsideTheEditor, TheMenuBarOpensItsMenuOnTheFirstClickWithTheEditStored)
{
    // The File menu, at the left of the menu bar just above the client area.
    const HWND hMain = m_editor.MainWindow();
    const POINT ptFile{10, -::GetSystemMetrics(SM_CYMENU) / 2};
    POINT ptScreen = ptFile;
    ::ClientToScreen(hMain, &ptScreen);
    ASSERT_EQ(HTMENU, ::SendMessageW(hMain, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)));

    ASSERT_NO_FATAL_FAILURE(EditInside());
    EXPECT_TRUE(m_editor.Click(
        hMain, ptFile, [&] { return IsMenuOpen(hMain); }, [] { return true; }));
    // The edit is stored by the click, before any command (Save would store
    // it for itself).
    EXPECT_EQ(nullptr, Editor());
    // Its Save, chosen by its letter, saves the stored edit.
    const SaveWatch save(m_path);
    ASSERT_TRUE(m_editor.PressKeys({}, {'S'}, [&] { return save.Done(); }));
    EXPECT_EQ(FileWithTheTyping(), ReadFileBytes(m_path));
    EXPECT_EQ(0, m_editor.Close());
}
