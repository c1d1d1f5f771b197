// Cells of several lines through the clipboard of the running editor, with
// real input: a spreadsheet's cell of two lines (a quoted field) pastes into
// one cell, the next row keeping its own; a note of several lines cut and
// pasted into another cell keeps its line breaks, and copied again it is
// the same text. What is left is read from the saved file.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "support/FileBytes.h"
#include "support/TestClipboard.h"

#include <string>

using namespace editortest;

namespace
{
using QuotedCellPaste = EditorOnFile;
} // namespace

TEST_F(QuotedCellPaste, ASpreadsheetCellOfTwoLinesPastesIntoOneCellAndTheNextRowKeepsItsCells)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("a1,b1,c1\r\na2,b2,c2\r\n"));
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    const CRect rectCell = Frame();
    // As a spreadsheet copies a cell of two lines and the one beside it.
    ASSERT_TRUE(PutClipboardText(L"\"multi\nline\"\tplain\r\n"));
    // The pasted block of two cells is selected.
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V'}, [&] { return Frame().right > rectCell.right; }));
    EXPECT_EQ(rectCell.top, Frame().top);
    EXPECT_EQ("\"multi\nline\",plain,c1\r\na2,b2,c2\r\n", SaveAndRead());
}

TEST_F(QuotedCellPaste, ANoteOfSeveralLinesMovedWithCutAndPasteKeepsItsLines)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("\"note\r\nline \"\"2\"\"\r\n\tline 3\",x\r\ny,z\r\n"));
    ASSERT_NO_FATAL_FAILURE(ClickFirstCell());
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'X'}, ClipboardChanged())) << "nothing cut";
    const std::wstring strCut = L"\"note\r\nline \"\"2\"\"\r\n\tline 3\"";
    EXPECT_EQ(strCut, ClipboardText());

    // Into the cell on the right.
    const CRect rectCell = Frame();
    ASSERT_TRUE(m_editor.PressKeys({}, {VK_RIGHT}, [&] { return Frame().left > rectCell.CenterPoint().x; }))
        << rectCell.left << "-" << rectCell.right << " " << Frame().left << "-" << Frame().right;
    // Pasted, then copied again: the keys are taken in their order.
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'V', 'C'}, ClipboardChanged())) << "nothing copied";
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == strCut; }))
        << "the pasted cell is not the one cut: " << Printable(CString(ClipboardText().c_str()));
    EXPECT_EQ(",\"note\r\nline \"\"2\"\"\r\n\tline 3\"\r\ny,z\r\n", SaveAndRead());
}
