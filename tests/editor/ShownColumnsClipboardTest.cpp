// Copy, Cut and Paste in the running editor, with real input, after Insert
// column and after a header drag: they go by the columns as the user sees
// them, and the block a paste selects is the block it wrote. Under the
// first row header, whole columns go with their names: a column cut and
// pasted into a new column keeps its name, a copy of a whole column begins
// with it, and a paste onto whole columns takes its first line as their
// names. The clipboard's texts and the saved file are checked.
#include <windows.h>

#include <gtest/gtest.h>

#include "ColumnsInEditor.h"
#include "support/TestClipboard.h"

#include <functional>
#include <string>

using namespace editortest;

namespace
{
// The text of the registered format "Csv"; empty when there is none.
std::wstring CsvClipboardText()
{
    COpenedClipboard clipboard;
    std::wstring strText;
    if (HANDLE hData = clipboard.IsOpen() ? ::GetClipboardData(::RegisterClipboardFormatW(L"Csv")) : nullptr)
    {
        if (const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(hData)))
        {
            strText = p;
            ::GlobalUnlock(hData);
        }
    }
    return strText;
}

class ShownColumnsClipboard : public ColumnsInEditor
{
protected:
    // A click on the first cell shown of the first row; never the second
    // half of a double click with a click there before.
    void ClickFirstCell()
    {
        const POINT point{m_rectFirstRow.left + 10, (m_rectFirstRow.top + m_rectFirstRow.bottom) / 2};
        SinglePressAt(point);
        ASSERT_NO_FATAL_FAILURE(ColumnsInEditor::ClickFirstCell());
        NotePress(point);
    }
    // The current cell moved down by nRows rows with the arrow key.
    void GoDown(int nRows)
    {
        for (int r = 0; r < nRows; r++)
        {
            const CRect rect = Frame();
            ASSERT_TRUE(m_editor.PressKeys({}, {VK_DOWN}, [&] { return Frame().top > rect.CenterPoint().y; }));
        }
    }
    // The selection widened by nColumns columns shown with Shift+Right.
    void ExtendRight(int nColumns)
    {
        for (int c = 0; c < nColumns; c++)
        {
            const CRect rect = Frame();
            ASSERT_TRUE(m_editor.PressKeys({VK_SHIFT}, {VK_RIGHT}, [&] { return Frame().right > rect.right; }));
        }
    }
    // Ctrl+C or Ctrl+X; the text it put on the clipboard.
    std::wstring CopyWithCtrl(WORD vk)
    {
        EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {vk}, ClipboardChanged())) << "nothing copied";
        return ClipboardText();
    }
    // Ctrl+V, done once done() holds.
    void PasteWithCtrlV(const std::function<bool()>& done)
    {
        ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V'}, done)) << "nothing pasted";
    }
    // The first row header turned on from the View menu.
    void FirstRowHeaderOn() { ASSERT_TRUE(m_editor.ChooseMenuItem('V', 'F')) << "View, First row header"; }
};

const char kNumbers[] = "a,b,c\r\n1,2,3\r\n4,5,6\r\n";
const char kPeople[] = "name,age,city\r\nann,30,x\r\nbob,40,y\r\n";

TEST_F(ShownColumnsClipboard, AfterInsertColumnCopyAndPasteGoByTheColumnsShown)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kNumbers));
    MeasureColumns(3);
    // A new, empty column shown second.
    SelectColumnAt(m_columns[1].left + 20);
    InsertColumnFromMenu();

    // The second row across the four columns.
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    ASSERT_NO_FATAL_FAILURE(GoDown(1));
    ASSERT_NO_FATAL_FAILURE(ExtendRight(3));
    EXPECT_EQ(L"1\t\t2\t3", CopyWithCtrl('C'));
    EXPECT_EQ(L"1,,2,3", CsvClipboardText());

    // Three fields at the first cell of the third row fill the three
    // columns shown first; the fourth keeps its 6.
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    ASSERT_NO_FATAL_FAILURE(GoDown(2));
    const CRect rectCell = Frame();
    ASSERT_TRUE(PutClipboardText(L"X\tY\tZ"));
    ASSERT_NO_FATAL_FAILURE(PasteWithCtrlV([&] { return Frame().right > rectCell.right; }));
    EXPECT_EQ("a,,b,c\r\n1,,2,3\r\nX,Y,Z,6\r\n", SaveAndRead());
}

TEST_F(ShownColumnsClipboard, AfterAHeaderDragCopyPasteAndCutGoByTheColumnsShown)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kNumbers));
    MeasureColumns(3);
    // The third column dragged before the first: shown c a b.
    DropHeaderOnto(2, 0);

    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    ASSERT_NO_FATAL_FAILURE(GoDown(1));
    ASSERT_NO_FATAL_FAILURE(ExtendRight(2));
    const CRect rectRow = Frame();
    EXPECT_EQ(L"3\t1\t2", CopyWithCtrl('C'));
    EXPECT_EQ(L"3,1,2", CsvClipboardText());

    // Two fields at the first cell shown go into c and a; the two cells
    // written, and no other, are selected: the frame of the row's three
    // cells less the last column's width.
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    const CRect rectCell = Frame();
    ASSERT_TRUE(PutClipboardText(L"X\tY"));
    ASSERT_NO_FATAL_FAILURE(PasteWithCtrlV([&] { return Frame().right > rectCell.right; }));
    EXPECT_EQ(rectRow.left, Frame().left);
    EXPECT_EQ(rectRow.right - EdgeWidth(1), Frame().right);

    // Cut of the first two cells shown of the last row: their texts in the
    // order shown, and just those two emptied.
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    ASSERT_NO_FATAL_FAILURE(GoDown(2));
    ASSERT_NO_FATAL_FAILURE(ExtendRight(1));
    EXPECT_EQ(L"6\t4", CopyWithCtrl('X'));
    EXPECT_EQ("X,Y,b\r\n3,1,2\r\n,,5\r\n", SaveAndRead());
}

TEST_F(ShownColumnsClipboard, AColumnCutAndPastedIntoANewColumnUnderTheFirstRowHeaderKeepsItsName)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kPeople));
    ASSERT_NO_FATAL_FAILURE(FirstRowHeaderOn());
    MeasureColumns(3);

    // The third column cut from its header: its name first.
    SelectColumnAt(m_columns[2].left + 20);
    EXPECT_EQ(L"city\r\nx\r\ny", CopyWithCtrl('X'));
    EXPECT_EQ(L"city\nx\ny", CsvClipboardText());

    // A new column before the first, its first cell clicked, the column
    // pasted: it is whole again, name and cells, where it now shows.
    SelectColumnAt(m_columns[0].left + 20);
    InsertColumnFromMenu();
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    ASSERT_NO_FATAL_FAILURE(PasteWithCtrlV([&] { return SelectionBounds().bottom > m_rectFirstRow.bottom + 2; }));
    EXPECT_EQ("city,name,age\r\nx,ann,30\r\ny,bob,40\r\n", SaveAndRead());
}

TEST_F(ShownColumnsClipboard, UnderTheFirstRowHeaderAWholeColumnIsCopiedWithItsNameAndNamesArePastedOntoColumns)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kPeople));
    ASSERT_NO_FATAL_FAILURE(FirstRowHeaderOn());
    // The first column, selected from its header.
    MeasureColumns(3);
    EXPECT_EQ(L"name\r\nann\r\nbob", CopyWithCtrl('C'));
    EXPECT_EQ(L"name\nann\nbob", CsvClipboardText());

    // A spreadsheet's two columns with their names onto the last column,
    // selected from its header: it takes the first name and the cells, and
    // a new column the second.
    SelectColumnAt(m_columns[2].left + 20);
    ASSERT_TRUE(PutClipboardText(L"Town\tZip\r\nX\t1\r\nY\t2"));
    ASSERT_NO_FATAL_FAILURE(PasteWithCtrlV([&] { return SelectionBounds().right > m_columns[2].right + 2; }));
    EXPECT_EQ("name,age,Town,Zip\r\nann,30,X,1\r\nbob,40,Y,2\r\n", SaveAndRead());
}

} // namespace
