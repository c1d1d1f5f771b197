// Paste in the running editor when it cannot take the clipboard's text:
// another program (this test) has put more text on the clipboard than the
// editor, its address space used up but for a little, can take in, or holds
// the clipboard open. The paste says so in one message, no cell changes (a
// copy of every cell shows them), the document is not modified (closing
// asks nothing). A paste that makes many columns, and a cut of them, take
// memory as their cells do: with a little left they go through, and a paste
// of more columns than it holds changes nothing.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EditorOnFile.h"
#include "support/FileBytes.h"
#include "support/MemoryLimit.h"
#include "support/TestClipboard.h"

using namespace editortest;

namespace
{
const wchar_t kTitle[] = L"TarvixCSV Community Edition";

class PasteMemory : public EditorOnFile
{
protected:
    // Ctrl+V with only nLeft bytes of address space left to the editor: one
    // message says that nothing was pasted for want of memory, and once it
    // is answered no second one follows.
    void PasteRefusedForMemory(SIZE_T nLeft)
    {
        HWND hBox = nullptr;
        {
            CAddressSpaceLimit limit(m_editor.Process(), nLeft);
            ASSERT_GT(limit.Reserved(), 0u);
            EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V'},
                                           [&] { return m_editor.FindWindowTitled(kTitle, 0) != nullptr; }));
            hBox = m_editor.FindWindowTitled(kTitle, 60000);
        }
        ASSERT_NE(nullptr, hBox) << "no message";
        EXPECT_EQ(CString(L"There is not enough memory to paste the text. Nothing was pasted."),
                  TextOf(::GetDlgItem(hBox, 0xFFFF)));
        ASSERT_TRUE(m_editor.CloseDialog(hBox, IDOK));
        EXPECT_EQ(nullptr, m_editor.FindWindowTitled(kTitle, 0)) << "a second message";
    }
};

// One line of nFields tab-separated fields: 0, 1, ... 999, 0, 1, ...
std::wstring LineOfFields(int nFields)
{
    std::wstring strLine;
    for (int i = 0; i < nFields; i++)
    {
        if (i > 0)
            strLine += L'\t';
        strLine += std::to_wstring(i % 1000);
    }
    return strLine;
}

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
    ASSERT_NO_FATAL_FAILURE(PasteRefusedForMemory(16 << 20));

    EXPECT_TRUE(cells == CopyEveryCell()) << "the cells changed";
    EXPECT_EQ(0, m_editor.Close()) << "closing asked to save: the document was marked modified";
}

TEST_F(PasteMemory, APasteAndACutOfManyColumnsTakeTheMemoryOfTheirCells)
{
    // What the editor has left to allocate: the cells and columns of 30,000
    // fields pasted into three rows fit many times over, those of a million
    // do not.
    const SIZE_T nLeft = 64 << 20;
    ASSERT_NO_FATAL_FAILURE(StartOn("a1,b1,c1\r\na2,b2,c2\r\na3,b3,c3\r\n"));
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    const std::wstring cells = CopyEveryCell();
    ASSERT_EQ(L"a1\tb1\tc1\r\na2\tb2\tc2\r\na3\tb3\tc3", cells);

    // A million columns: one message, nothing changed.
    ASSERT_TRUE(PutClipboardText(LineOfFields(1000000)));
    ASSERT_NO_FATAL_FAILURE(PasteRefusedForMemory(nLeft));
    EXPECT_TRUE(cells == CopyEveryCell()) << "the cells changed";

    // 30,000 columns over the first row, with as little left: pasted, then
    // copied (the pasted block is selected); then every column cut.
    const std::wstring strLine = LineOfFields(30000);
    ASSERT_TRUE(PutClipboardText(strLine));
    std::wstring strPasted;
    std::wstring strCut;
    HWND hBox = nullptr;
    {
        CAddressSpaceLimit limit(m_editor.Process(), nLeft);
        ASSERT_GT(limit.Reserved(), 0u);
        const std::function<bool()> changed = ClipboardChanged();
        EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V', 'C'},
                                       [&] { return changed() || m_editor.FindWindowTitled(kTitle, 0) != nullptr; }));
        hBox = m_editor.FindWindowTitled(kTitle, 0);
        if (hBox == nullptr)
        {
            strPasted = ClipboardText();
            // The cut copies first: the columns go after the clipboard has
            // changed, before the program answers a message again.
            const std::function<bool()> cut = ClipboardChanged();
            EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'A', 'X'},
                                           [&] { return cut() || m_editor.FindWindowTitled(kTitle, 0) != nullptr; }));
            EXPECT_TRUE(m_editor.WaitForInputTaken());
            hBox = m_editor.FindWindowTitled(kTitle, 0);
            strCut = ClipboardText();
        }
    }
    ASSERT_EQ(nullptr, hBox) << "ran out of memory: " << Printable(TextOf(::GetDlgItem(hBox, 0xFFFF)));
    EXPECT_TRUE(strPasted == strLine) << "not the line pasted";
    EXPECT_TRUE(strCut == strLine + L"\r\na2\tb2\tc2" + std::wstring(30000 - 3, L'\t') + L"\r\na3\tb3\tc3" +
                              std::wstring(30000 - 3, L'\t'))
        << "not every cell was cut";
    // No column is left, so no field either.
    EXPECT_EQ("", SaveAndRead());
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
        ASSERT_TRUE(m_editor.CloseDialog(hBox, IDOK));
    }
    EXPECT_TRUE(cells == CopyEveryCell()) << "the cells changed";
    EXPECT_EQ(0, m_editor.Close()) << "closing asked to save: the document was marked modified";
}
} // namespace
