// Edits in the running editor of cells that an edit box does not simply
// hold: a cell with a NUL character (some broken exports have them) and
// cells of tens of thousands of characters. Whatever the user did not
// change is saved as it was, and what the user typed is saved with it.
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

TEST_F(CellEditKeepsText, EnterWithoutTypingOnACellWithANulSavesTheFileAsItWasAndTypingKeepsTheNul)
{
    const char kFile[] = "1,abc\0def\r\n2,ghi\r\n";
    const std::string text(kFile, sizeof kFile - 1);
    ASSERT_NO_FATAL_FAILURE(StartOn(text));
    ASSERT_NO_FATAL_FAILURE(ToSecondColumn());

    ASSERT_NO_FATAL_FAILURE(Press(VK_F2, [&] { return Editor() != nullptr; }));
    // The edit box shows the whole text, the NUL as a character of its own.
    EXPECT_TRUE(WaitUntil([&] { return EditorLength() == 7; })) << EditorLength();
    const std::wstring strShown(TextOf(Editor()).GetString());
    EXPECT_EQ(L"abc", strShown.substr(0, 3));
    EXPECT_EQ(L"def", strShown.substr(std::min<size_t>(4, strShown.size())));
    ASSERT_NO_FATAL_FAILURE(Press(VK_RETURN, [&] { return Editor() == nullptr; }));
    EXPECT_EQ(text, SaveAndRead());

    // A character typed at the end joins the whole text, NUL and all.
    ASSERT_NO_FATAL_FAILURE(Press(VK_F2, [&] { return Editor() != nullptr; }));
    EXPECT_TRUE(m_editor.PressKeys({}, {VK_END, 'X'}, [&] { return EditorLength() == 8; })) << EditorLength();
    ASSERT_NO_FATAL_FAILURE(Press(VK_RETURN, [&] { return Editor() == nullptr; }));
    const char kTyped[] = "1,abc\0defx\r\n2,ghi\r\n";
    EXPECT_EQ(std::string(kTyped, sizeof kTyped - 1), SaveAndRead());
    EXPECT_EQ(0, m_editor.Close());
}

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
