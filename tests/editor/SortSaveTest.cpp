// Sorting in the running editor: a header click makes the column current,
// Sort Ascending orders the rows by it, and a save writes them in that order
// with every field as it was read.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "support/ScreenPixels.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/ScratchFolder.h"

using namespace editortest;

namespace
{

// The grid: child 1 of the view, which is the frame's first pane.
HWND FindGrid(HWND hMain)
{
    HWND hView = ::GetDlgItem(hMain, 0xE900);
    return hView != nullptr ? ::GetDlgItem(hView, 1) : nullptr;
}

// Activates the editor, clicks the header's first item (past the row
// header, 30 pixels wide, a few pixels below the top of the grid), which
// makes the column current, and sorts ascending. The click shows: the column
// is drawn selected. Returns the grid, or nullptr when the editor could not
// be activated or has no grid.
HWND SortByFirstColumn(EditorProcess& editor)
{
    if (!editor.Activate())
        return nullptr;
    HWND hGrid = FindGrid(editor.MainWindow());
    if (hGrid == nullptr)
        return nullptr;
    RECT rcGrid{};
    ::GetWindowRect(hGrid, &rcGrid);
    const std::vector<DWORD> before = GrabScreen(rcGrid);
    const auto selected = [&] { return GrabScreen(rcGrid) != before; };
    EXPECT_TRUE(editor.Click(hGrid, POINT{50, 4}, selected));
    EXPECT_TRUE(WaitUntil(selected));
    ::SendMessageW(editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_SORT_ASCENDING, 0), 0);
    return hGrid;
}

TEST(EditorSort, ASortedColumnIsSavedInItsOrderWithEveryFieldIntact)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring path = folder.Path(L"fruit.csv");
    // Line ends of LF only: the save writes CR LF, so a finished save shows.
    WriteFileBytes(path, "pear,\"1,5\",x\nfig,,\"say \"\"hi\"\"\"\napple,3,\n");

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(path.c_str()));
    ASSERT_NE(nullptr, SortByFirstColumn(editor));
    ASSERT_TRUE(editor.SaveWithCtrlS(path));
    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
    EXPECT_EQ("apple,3,\r\nfig,,\"say \"\"hi\"\"\"\r\npear,\"1,5\",x\r\n", saved);
}

TEST(EditorSort, ARowClickedAndDeletedInTheSortedOrderIsTheOneThatGoes)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring path = folder.Path(L"fruit.csv");
    WriteFileBytes(path, "pear,1\nfig,2\napple,3\nkiwi,4\n");

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(path.c_str()));
    HWND hGrid = SortByFirstColumn(editor);
    ASSERT_NE(nullptr, hGrid);

    // The second row shown (fig): rows are the font's text height + 4
    // pixels high, under a header 4 pixels higher, and start one pixel
    // above the list.
    TEXTMETRICW tm{};
    HDC hdc = ::GetDC(hGrid);
    ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hGrid, WM_GETFONT, 0, 0)));
    ::GetTextMetricsW(hdc, &tm);
    ::ReleaseDC(hGrid, hdc);
    const int nRowHeight = tm.tmHeight + 4;
    // A click that opens the cell's editor has it closed unchanged.
    ASSERT_TRUE(editor.ClickCell(hGrid, POINT{60, nRowHeight + 4 - 1 + nRowHeight + nRowHeight / 2}));
    ::SendMessageW(editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_DELETE_ROW, 0), 0);

    ASSERT_TRUE(editor.SaveWithCtrlS(path));
    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
    EXPECT_EQ("apple,3\r\nkiwi,4\r\npear,1\r\n", saved);
}

} // namespace
