// Edit, Cut of two whole columns in the running editor when memory runs
// out after both were taken out: the file is sorted by its first column, of
// long texts, and the layout after the cut, which ranks them again, cannot have
// the memory it needs. The editor says so in one message, both columns come
// back with every cell where it was (the file saved then is the file saved
// before), and the same cut goes through once memory is there again.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "res/resource.h"
#include "support/Input.h"
#include "support/MemoryLimit.h"
#include "support/ScreenPixels.h"

#include <sstream>
#include <string>

using namespace editortest;

namespace
{
const wchar_t kTitle[] = L"TarvixCSV Community Edition";
const int kRows = 3000;

// The text without the second and third field of each line.
std::string WithoutSecondAndThirdFields(const std::string& text)
{
    std::istringstream lines(text);
    std::string result;
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t nFirst = line.find(',');
        const size_t nThird = line.find(',', line.find(',', nFirst + 1) + 1);
        result += line.substr(0, nFirst) + line.substr(nThird) + "\n";
    }
    return result;
}

class CutColumnsMemory : public EditorOnFile
{
protected:
    // The selection frame, drawn around the selected cells.
    RECT Selected() const { return ColourBounds(m_hGrid, kViewSelection); }
    // A click on the first row's header, Right to its first cell and on to
    // the second column, Shift+Right to the third, and both columns whole
    // with Ctrl+Space: selected down the list. The first column, of long
    // texts, is as wide as a column gets (a thousand pixels), so on a
    // screen of 1024 by 768 the second column shows only once the keys
    // have scrolled it into view; and a cell of a long text, cut short,
    // shows it in full while the pointer is on it.
    void SelectSecondAndThirdColumns()
    {
        const POINT point{m_rectFirstRow.left / 2, (m_rectFirstRow.top + m_rectFirstRow.bottom) / 2};
        ASSERT_TRUE(m_editor.ClickCell(m_hGrid, point));
        ASSERT_TRUE(m_editor.PressKeys({}, {VK_RIGHT, VK_RIGHT}, [&] { return m_editor.WaitForInputTaken(); }));
        ASSERT_TRUE(m_editor.PressKeys({VK_SHIFT}, {VK_RIGHT}, [&] { return m_editor.WaitForInputTaken(); }));
        const LONG nRowHeight = m_rectFirstRow.bottom - m_rectFirstRow.top;
        ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {VK_SPACE},
                                       [&] { return Selected().bottom > m_rectFirstRow.bottom + 2 * nRowHeight; }))
            << "the columns are not selected whole";
    }
};
} // namespace

TEST_F(CutColumnsMemory, ACutOfTwoColumnsThatRunsOutOfMemoryPutsBothBack)
{
    // A long field that the file is sorted by, then three short ones.
    std::string text;
    for (int r = 0; r < kRows; r++)
    {
        const std::string n = std::to_string(r);
        text += std::string(4000, static_cast<char>('a' + r * 7 % 26)) + n + ",b" + n + ",c" + n + ",d" + n + "\r\n";
    }
    // The pointer out of the way: resting on a long text, it would have
    // the text shown in full over the grid.
    MoveMouseAway();
    ASSERT_NO_FATAL_FAILURE(StartOn(text));
    ASSERT_TRUE(SelectFirstColumnFromHeader());
    ::SendMessageW(m_editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_SORT_ASCENDING, 0), 0);
    const std::string before = SaveAndRead();
    ASSERT_TRUE(text != before) << "not sorted";
    ASSERT_EQ(text.size(), before.size());

    ASSERT_NO_FATAL_FAILURE(SelectSecondAndThirdColumns());
    HWND hBox = nullptr;
    {
        CAddressSpaceLimit limit(m_editor.Process(), 16 << 20);
        ASSERT_GT(limit.Reserved(), 0u);
        // Edit, Cut, chosen from the menu with the keyboard.
        EXPECT_TRUE(m_editor.ChooseMenuItem('E', 'T'));
        hBox = m_editor.FindWindowTitled(kTitle, 60000);
    }
    ASSERT_NE(nullptr, hBox) << "no message";
    EXPECT_EQ(CString(L"There is not enough memory to cut the selection. It was copied, and nothing was removed."),
              TextOf(::GetDlgItem(hBox, 0xFFFF)));
    ASSERT_TRUE(m_editor.CloseDialog(hBox, IDOK));
    EXPECT_EQ(nullptr, m_editor.FindWindowTitled(kTitle, 0)) << "a second message";
    ASSERT_TRUE(m_editor.IsRunning());
    EXPECT_TRUE(before == SaveAndRead()) << "the cells changed";

    // With memory enough the same cut takes both columns out.
    ASSERT_NO_FATAL_FAILURE(SelectSecondAndThirdColumns());
    EXPECT_TRUE(m_editor.ChooseMenuItem('E', 'T'));
    EXPECT_TRUE(WithoutSecondAndThirdFields(before) == SaveAndRead()) << "not the two columns alone were cut";
    EXPECT_EQ(0, m_editor.Close());
}
