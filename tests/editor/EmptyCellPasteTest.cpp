// Empty cells through the clipboard of the running editor, with real input:
// a column with an empty cell in it, copied and pasted beside itself, gives
// every cell back in its row; two cells whose lower one is empty, pasted
// over two others, empty the lower one. What is left is read from the saved
// file.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "support/FileBytes.h"
#include "support/TestClipboard.h"

#include <functional>
#include <string>

using namespace editortest;

namespace
{
class EmptyCellPaste : public EditorOnFile
{
protected:
    // From the first cell, clicked, to a cell of the second column with the
    // arrow keys; the frame moves with each.
    void GoToSecondColumn(int nRow)
    {
        ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
        m_rectFirstCell = Frame();
        ASSERT_TRUE(m_editor.PressKeys({}, {VK_RIGHT}, [&] { return Frame().left > m_rectFirstCell.CenterPoint().x; }));
        for (int r = 0; r < nRow; r++)
        {
            const CRect rect = Frame();
            ASSERT_TRUE(m_editor.PressKeys({}, {VK_DOWN}, [&] { return Frame().top > rect.CenterPoint().y; }));
        }
    }
    // The frame spans this many rows of the second column: the pasted block
    // is selected.
    std::function<bool()> FrameRows(int nRows) const
    {
        return [this, nRows]
        {
            const LONG cyRow = m_rectFirstRow.bottom - m_rectFirstRow.top;
            const CRect rect = Frame();
            return rect.left > m_rectFirstCell.CenterPoint().x && 2 * rect.Height() > (2 * nRows - 1) * cyRow &&
                   2 * rect.Height() < (2 * nRows + 1) * cyRow;
        };
    }
    CRect m_rectFirstCell;
};
} // namespace

TEST_F(EmptyCellPaste, ACopiedColumnWithAGapPastesEveryCellIntoItsOwnRow)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("a,-\r\n,-\r\nb,-\r\nc,-\r\n"));
    // The first column's four cells, from its header.
    ASSERT_TRUE(SelectFirstColumnFromHeader());
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'C'}, ClipboardChanged())) << "nothing copied";
    EXPECT_EQ(L"a\r\n\r\nb\r\nc", ClipboardText());
    ASSERT_NO_FATAL_FAILURE(GoToSecondColumn(0));
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V'}, FrameRows(4))) << "nothing pasted";

    // Two cells, the lower one empty, copied from the first column and
    // pasted over the second column's third and fourth cells.
    ASSERT_TRUE(m_editor.PressKeys({}, {VK_LEFT}, [&] { return Frame() == m_rectFirstCell; }));
    ASSERT_TRUE(m_editor.PressKeys({VK_SHIFT}, {VK_DOWN}, [&] { return Frame().bottom > m_rectFirstCell.bottom + 2; }));
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'C'}, ClipboardChanged())) << "nothing copied";
    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"a\r\n\r\n"; }))
        << Printable(CString(ClipboardText().c_str()));
    ASSERT_NO_FATAL_FAILURE(GoToSecondColumn(2));
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V'}, FrameRows(2))) << "nothing pasted";
    EXPECT_EQ("a,a\r\n,\r\nb,a\r\nc,\r\n", SaveAndRead());
}

TEST_F(EmptyCellPaste, ASpreadsheetColumnWithAGapPastesItsEmptyCell)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("p,q\r\nr,s\r\nt,u\r\nv,w\r\n"));
    // As a spreadsheet copies three cells of a column, the middle one empty.
    ASSERT_TRUE(PutClipboardText(L"3.5\n\nx\n"));
    ASSERT_NO_FATAL_FAILURE(GoToSecondColumn(0));
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V'}, FrameRows(3))) << "nothing pasted";
    EXPECT_EQ("p,3.5\r\nr,\r\nt,x\r\nv,w\r\n", SaveAndRead());
}
