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

#include "EditorOnFile.h"
#include "res/resource.h"
#include "support/Input.h"

#include <string>

using namespace editortest;

namespace
{
class CutInEditor : public EditorOnFile
{
protected:
    // The first two cells of the first row: a click on the first, then
    // Shift+Right.
    void SelectFirstTwoCells()
    {
        ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
        const CRect rectCell = Frame();
        ASSERT_TRUE(m_editor.PressKeys({VK_SHIFT}, {VK_RIGHT}, [&] { return Frame().right > rectCell.right; }));
    }
    // Ctrl+X; the text it put on the clipboard.
    std::wstring CutWithCtrlX()
    {
        EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'X'}, ClipboardChanged())) << "nothing cut";
        return ClipboardText();
    }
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
    ASSERT_TRUE(SelectFirstColumnFromHeader());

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
