// Edit, Cut in the running editor, with real input: cells selected as a
// block are emptied, also where the block reaches every row of the file (a
// file of one row); only columns selected as columns, from the header or
// with Ctrl+A, go with their cells. What is left is read from the saved file.
//
// The first row is found on the screen by its colour; the selection frame
// tells when a Shift step has been taken, and the selection colour over the
// list when a header click has selected its column.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "kit/KitVisualManagerCarbon.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/ScratchFolder.h"
#include "support/ScreenPixels.h"

#include <string>

using namespace editortest;

namespace
{
// The view's colours of a selected cell and of the first (even) row.
const COLORREF kSelection = RGB(255, 229, 153);
const COLORREF kEvenRow = RGB(192, 195, 198);

class CutInEditor : public testing::Test
{
protected:
    // Starts the program on the text, the first row of the grid shown.
    void StartOn(const std::string& text)
    {
        ResetProfile();
        m_path = m_folder.Path(L"cut.csv");
        WriteFileBytes(m_path, text);
        ASSERT_TRUE(m_editor.Start(m_path.c_str()));
        ::SetWindowPos(m_editor.MainWindow(), HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
        ASSERT_TRUE(m_editor.Activate());
        m_hGrid = FindGridWindow(m_editor.MainWindow());
        ASSERT_NE(nullptr, m_hGrid);
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                m_rectFirstRow = ColourBounds(m_hGrid, kEvenRow);
                return !::IsRectEmpty(&m_rectFirstRow);
            }));
    }
    void TearDown() override
    {
        if (m_editor.IsRunning())
            m_editor.Close();
        ResetProfile();
    }

    // A click on the first cell of the first row; the grid has the keyboard.
    void ClickFirstCell()
    {
        const POINT point{m_rectFirstRow.left + 10, (m_rectFirstRow.top + m_rectFirstRow.bottom) / 2};
        ASSERT_TRUE(m_editor.ClickCell(m_hGrid, point));
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(m_editor.MainWindow()) == m_hGrid; }));
        ASSERT_TRUE(WaitUntil([&] { return Frame().PtInRect(point) != FALSE; }));
    }
    // The first two cells of the first row: a click on the first, then
    // Shift+Right.
    void SelectFirstTwoCells()
    {
        ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
        const CRect rectCell = Frame();
        ASSERT_TRUE(m_editor.PressKeys({VK_SHIFT}, {VK_RIGHT}, [&] { return Frame().right > rectCell.right; }));
    }
    // The selection frame, drawn around the selected cells.
    CRect Frame() const { return CRect(ColourBounds(m_hGrid, CKitVisualManagerCarbon::clrAccent)); }

    // Ctrl+X; the text it put on the clipboard.
    std::wstring CutWithCtrlX()
    {
        EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'X'}, ClipboardChanged())) << "nothing cut";
        return ClipboardText();
    }

    // Ctrl+S; the bytes on disk once the save is through.
    std::string SaveAndRead()
    {
        EXPECT_TRUE(m_editor.SaveWithCtrlS(m_path));
        return ReadFileBytes(m_path);
    }

    CScratchFolder m_folder;
    std::wstring m_path;
    EditorProcess m_editor;
    HWND m_hGrid = nullptr;
    RECT m_rectFirstRow{};
};

} // namespace

TEST_F(CutInEditor, CellsSelectedWithShiftRightAreEmptiedInAFileOfOneRow)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("a,b,c\r\n"));
    ASSERT_NO_FATAL_FAILURE(SelectFirstTwoCells());
    EXPECT_EQ(L"a\tb", CutWithCtrlX());
    EXPECT_EQ(",,c\r\n", SaveAndRead());
}

TEST_F(CutInEditor, CellsSelectedWithShiftRightKeepTheirColumnsAndNamesUnderTheFirstRowHeader)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("h1,h2,h3\r\na,b,c\r\n"));
    ::SendMessageW(m_editor.MainWindow(), WM_COMMAND, ID_FIRST_ROW_HEADER, 0);
    ASSERT_NO_FATAL_FAILURE(SelectFirstTwoCells());
    EXPECT_EQ(L"a\tb", CutWithCtrlX());
    EXPECT_EQ("h1,h2,h3\r\n,,c\r\n", SaveAndRead());
}

TEST_F(CutInEditor, AColumnSelectedFromTheHeaderIsRemovedWithItsCells)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("a1,b1,c1\r\na2,b2,c2\r\n"));
    // The header lies above the first row; a click on it selects the
    // column, drawn in the selection colour down the list.
    const POINT point{m_rectFirstRow.left + 10, m_rectFirstRow.top / 2};
    ClickClient(m_hGrid, point);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            const RECT rect = ColourBounds(m_hGrid, kSelection);
            return rect.left <= point.x && point.x < rect.right && rect.bottom > m_rectFirstRow.bottom;
        }));

    EXPECT_EQ(L"a1\r\na2", CutWithCtrlX());
    EXPECT_EQ("b1,c1\r\nb2,c2\r\n", SaveAndRead());
}

TEST_F(CutInEditor, EverythingSelectedWithCtrlAIsRemovedInAFileOfOneRow)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("a,b\r\n"));
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'A', 'X'}, ClipboardChanged())) << "nothing cut";
    EXPECT_EQ(L"a\tb", ClipboardText());
    // No column is left, so no field either.
    EXPECT_EQ("", SaveAndRead());
}
