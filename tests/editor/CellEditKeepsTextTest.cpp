// Edits in the running editor of cells of tens of thousands of characters:
// what the user typed is saved with the whole text.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorOnFile.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace editortest;

namespace
{
// An edit box of a hundred thousand characters takes seconds for each key
// under Wine.
const DWORD kLongTextMillis = 180000;

class CellEditKeepsText : public EditorOnFile
{
protected:
    HWND Editor() const { return ::GetDlgItem(m_hGrid, 1); }
    // The characters in the open editor (asked of the editor itself: the
    // system answers for a window of another process with its caption);
    // -1 without one.
    int EditorLength() const
    {
        const HWND hEdit = Editor();
        return hEdit != nullptr ? static_cast<int>(::SendMessageW(hEdit, WM_GETTEXTLENGTH, 0, 0)) : -1;
    }
    // A key to the grid that moves the selection frame, or F2 or Enter.
    void Press(WORD vk, const std::function<bool()>& done)
    {
        ASSERT_TRUE(m_editor.PressKeys({}, {vk}, done)) << "key " << vk;
    }
    // From the first cell of the first row to the one beside it.
    void ToSecondColumn()
    {
        ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
        const CRect rectCell = Frame();
        ASSERT_NO_FATAL_FAILURE(Press(VK_RIGHT, [&] { return Frame().left > rectCell.CenterPoint().x; }));
    }
};

std::string Digits(size_t nLength)
{
    std::string text(nLength, '0');
    for (size_t i = 0; i < nLength; i++)
        text[i] = static_cast<char>('0' + i % 10);
    return text;
}
} // namespace

TEST_F(CellEditKeepsText, ACharacterTypedAtTheEndOfCellsOf40000And100000CharactersIsSaved)
{
    const std::string strFirst = Digits(40000);
    const std::string strSecond = Digits(100000);
    ASSERT_NO_FATAL_FAILURE(StartOn("1," + strFirst + "\r\n2," + strSecond + "\r\n"));
    ASSERT_NO_FATAL_FAILURE(ToSecondColumn());
    for (const std::string* pText : {&strFirst, &strSecond})
    {
        SCOPED_TRACE(pText->size());
        const int nLength = static_cast<int>(pText->size());
        if (pText == &strSecond)
        {
            const CRect rectCell = Frame();
            ASSERT_NO_FATAL_FAILURE(Press(VK_DOWN, [&] { return Frame().top > rectCell.CenterPoint().y; }));
        }
        // Each step is waited for here, with time enough.
        const auto sent = [] { return true; };
        ASSERT_TRUE(m_editor.PressKeys({}, {VK_F2}, sent));
        ASSERT_TRUE(WaitUntil([&] { return EditorLength() == nLength; }, kLongTextMillis)) << EditorLength();
        ASSERT_TRUE(m_editor.PressKeys({}, {VK_END, 'X'}, sent));
        EXPECT_TRUE(WaitUntil([&] { return EditorLength() == nLength + 1; }, kLongTextMillis))
            << "the editor holds " << EditorLength() << " characters";
        ASSERT_TRUE(m_editor.PressKeys({}, {VK_RETURN}, sent));
        ASSERT_TRUE(WaitUntil([&] { return Editor() == nullptr; }, kLongTextMillis));
    }
    const std::string strSaved = SaveAndRead();
    EXPECT_TRUE(strSaved == "1," + strFirst + "x\r\n2," + strSecond + "x\r\n")
        << "saved " << strSaved.size() << " bytes";
    EXPECT_EQ(0, m_editor.Close());
}
