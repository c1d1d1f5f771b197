// Paste in the running editor when it cannot take the clipboard's text:
// another program (this test) has put more text on the clipboard than the
// editor, its address space used up but for a little, can take in, or holds
// the clipboard open. The paste says so in one message, no cell changes (a
// copy of every cell shows them), the document is not modified (closing
// asks nothing).
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorOnFile.h"
#include "support/MemoryLimit.h"
#include "support/TestClipboard.h"

using namespace editortest;

namespace
{
const wchar_t kTitle[] = L"TarvixCSV Community Edition";

using PasteMemory = EditorOnFile;

TEST_F(PasteMemory, APasteThatDoesNotFitInMemoryChangesNoCellAndSaysSoOnce)
{
    std::string text;
    for (int r = 0; r < 30; r++)
        text += "a" + std::to_string(r) + ",b" + std::to_string(r) + "\n";
    ASSERT_NO_FATAL_FAILURE(StartOn(text));
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    const std::wstring cells = CopyEveryCell();
    ASSERT_NE(std::wstring::npos, cells.find(L"a29\tb29"));

    // 48 MB of rows of two cells, where 16 MB are left.
    std::wstring strLarge;
    const std::wstring strRow(40, L'x');
    while (strLarge.size() < (24u << 20))
        strLarge += strRow + L"\t" + strRow + L"\r\n";
    ASSERT_TRUE(PutClipboardText(strLarge));
    strLarge = std::wstring();
    HWND hBox = nullptr;
    {
        CAddressSpaceLimit limit(m_editor.Process(), 16 << 20);
        ASSERT_GT(limit.Reserved(), 0u);
        EXPECT_TRUE(
            m_editor.PressKeys({VK_CONTROL}, {'V'}, [&] { return m_editor.FindWindowTitled(kTitle, 0) != nullptr; }));
        hBox = m_editor.FindWindowTitled(kTitle, 60000);
    }
    ASSERT_NE(nullptr, hBox) << "no message";
    EXPECT_EQ(CString(L"There is not enough memory to paste the text. Nothing was pasted."),
              TextOf(::GetDlgItem(hBox, 0xFFFF)));
    ASSERT_TRUE(PressDialogButton(hBox, IDOK));
    EXPECT_EQ(nullptr, m_editor.FindWindowTitled(kTitle, 0)) << "a second message";

    EXPECT_TRUE(cells == CopyEveryCell()) << "the cells changed";
    EXPECT_EQ(0, m_editor.Close()) << "closing asked to save: the document was marked modified";
}

TEST_F(PasteMemory, APasteWhileAnotherProgramHoldsTheClipboardChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("a,b\r\nc,d\r\n"));
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    const std::wstring cells = CopyEveryCell();
    ASSERT_NE(std::wstring::npos, cells.find(L"c\td"));
    ASSERT_TRUE(PutClipboardText(L"p\tq\tr"));

    HWND hBox = nullptr;
    {
        const CClipboardHeldElsewhere held;
        ASSERT_TRUE(held.IsHeld());
        EXPECT_TRUE(
            m_editor.PressKeys({VK_CONTROL}, {'V'}, [&] { return m_editor.FindWindowTitled(kTitle, 0) != nullptr; }));
        hBox = m_editor.FindWindowTitled(kTitle, 30000);
        ASSERT_NE(nullptr, hBox) << "no message";
        EXPECT_EQ(CString(L"The clipboard is in use by another program. Nothing was pasted."),
                  TextOf(::GetDlgItem(hBox, 0xFFFF)));
        ASSERT_TRUE(PressDialogButton(hBox, IDOK));
    }
    EXPECT_TRUE(cells == CopyEveryCell()) << "the cells changed";
    EXPECT_EQ(0, m_editor.Close()) << "closing asked to save: the document was marked modified";
}
} // namespace
