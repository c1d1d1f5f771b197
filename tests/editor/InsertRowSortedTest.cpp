// Insert row in the running editor while the rows are sorted: the new row,
// wherever the sort shows it, is the row selected, so what the user types
// next goes into it; in the file's order it stands directly before the row
// that was current. What is left is read from the saved file.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "res/resource.h"
#include "support/ScreenPixels.h"

#include <string>

using namespace editortest;

namespace
{
class InsertRowSorted : public EditorOnFile
{
protected:
    void Command(UINT nID) { ::SendMessageW(m_editor.MainWindow(), WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    // The centre of a row's header, left of the list.
    POINT RowHeaderPoint(int nRow) const
    {
        const LONG cyRow = m_rectFirstRow.bottom - m_rectFirstRow.top;
        return POINT{m_rectFirstRow.left / 2, m_rectFirstRow.top + nRow * cyRow + cyRow / 2};
    }
    // The row is drawn in the selection colour across the list.
    bool IsRowSelected(int nRow) const
    {
        const POINT point = RowHeaderPoint(nRow);
        const RECT rect = ColourBounds(m_hGrid, kViewSelection);
        return rect.top <= point.y && point.y < rect.bottom && rect.left <= m_rectFirstRow.left + 10 &&
               rect.bottom - rect.top < 2 * (m_rectFirstRow.bottom - m_rectFirstRow.top);
    }
    HWND CellEditor() const
    {
        const HWND hEdit = ::GetDlgItem(m_hGrid, 1);
        return hEdit != nullptr && ::IsWindowVisible(hEdit) ? hEdit : nullptr;
    }
};
} // namespace

TEST_F(InsertRowSorted, TheNewRowIsSelectedAndTakesWhatIsTypedAndStandsBeforeTheCurrentRowInTheFile)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("name,n\r\nE,5\r\nD,4\r\nC,3\r\nB,2\r\nA,1\r\n"));
    ASSERT_TRUE(m_editor.ChooseMenuItem('V', 'F')) << "View, First row header";
    // Sorted by name: A B C D E.
    ASSERT_TRUE(SelectFirstColumnFromHeader());
    Command(ID_SORT_ASCENDING);

    // B's row header, then Insert row.
    ASSERT_TRUE(m_editor.Click(m_hGrid, RowHeaderPoint(1), [&] { return IsRowSelected(1); }));
    ASSERT_TRUE(WaitUntil([&] { return IsRowSelected(1); }));
    ASSERT_TRUE(m_editor.ChooseMenuItem('E', 'R')) << "Edit, Insert row";
    // The new, empty row sorts to the top, and it is the row selected.
    EXPECT_TRUE(WaitUntil([&] { return IsRowSelected(0) && !IsRowSelected(1); }));

    // To its first cell, and what is typed goes into it.
    ASSERT_TRUE(m_editor.PressKeys({}, {VK_RIGHT},
                                   [&]
                                   {
                                       const CRect rect = Frame();
                                       const LONG y = RowHeaderPoint(0).y;
                                       return rect.top <= y && y < rect.bottom && rect.left < m_rectFirstRow.left + 10;
                                   }))
        << "no frame on the new row's first cell";
    ASSERT_TRUE(m_editor.PressKeys({}, {'Z'}, [&] { return CellEditor() != nullptr; })) << "no cell editor";
    ASSERT_TRUE(m_editor.PressKeys({}, {VK_RETURN}, [&] { return CellEditor() == nullptr; }));
    Command(ID_CANCEL_SORT);
    EXPECT_EQ("name,n\r\nE,5\r\nD,4\r\nC,3\r\nz,\r\nB,2\r\nA,1\r\n", SaveAndRead());
}
