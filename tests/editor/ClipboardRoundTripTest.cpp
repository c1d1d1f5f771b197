// Copy and Paste in the running editor: every cell of a file copied with
// Ctrl+A and Ctrl+C, pasted with Ctrl+V into a new document and saved with
// Ctrl+S gives the file back, cells of several lines too; a copy gets
// through while another program holds the clipboard for a moment.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <wchar.h>

#include "EditorProcess.h"
#include "framework/CommandIds.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/TestClipboard.h"

using namespace editortest;

namespace
{
// Starts the program on the file and copies every cell with real input: a
// click in the list gives the grid the keyboard, Ctrl+A selects every cell
// and Ctrl+C copies them. The file needs rows enough that a click a third
// down the grid lands on one.
void StartAndCopyAll(EditorProcess& editor, const std::wstring& path)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheGridFocused(editor, path));
    ASSERT_TRUE(editor.PressKeys({VK_CONTROL}, {'A', 'C'}, ClipboardChanged())) << "nothing copied";
}
} // namespace

TEST(EditorClipboard, CopyPasteIntoANewDocumentAndSaveGivesTheFileBack)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring source = folder.Path(L"source.csv");
    const std::wstring target = folder.Path(L"pasted.csv");
    // Fields with a comma and with quotes, which the clipboard carries
    // unquoted, and fields of two lines and beginning with a quote, which it
    // carries quoted.
    std::string text;
    for (int r = 1; r <= 40; ++r)
    {
        const std::string n = std::to_string(r);
        text += "name " + n + ",\"Smith, " + n + "\",\"say \"\"" + n + "\"\"\",\"two\r\nlines " + n +
                "\",\"\"\"quoted\"\" " + n + "\"\r\n";
    }
    WriteFileBytes(source, text);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();

    EditorProcess editor;
    ASSERT_NO_FATAL_FAILURE(StartAndCopyAll(editor, source));
    EXPECT_TRUE(
        WaitUntil([] { return ClipboardText().find(L"name 40\tSmith, 40\tsay \"40\"") != std::wstring::npos; }));
    EXPECT_EQ(
        0u, ClipboardText().find(L"name 1\tSmith, 1\tsay \"1\"\t\"two\r\nlines 1\"\t\"\"\"quoted\"\" 1\"\r\nname 2\t"))
        << Printable(CString(ClipboardText().substr(0, 200).c_str()));

    // A new document, the cells pasted into it; Ctrl+S asks for its name.
    ASSERT_TRUE(editor.PressKeys({VK_CONTROL}, {'N'},
                                 [&] { return editor.Title() == CString(L"Untitled - TarvixCSV Community Edition"); }));
    ASSERT_TRUE(
        editor.PressKeys({VK_CONTROL}, {'V', 'S'}, [&] { return editor.FindWindowTitled(L"Save As", 0) != nullptr; }));
    const SaveWatch save(target);
    ASSERT_EQ(CString(), editor.AnswerSaveAs(target.c_str()));
    ASSERT_TRUE(save.Wait());
    EXPECT_EQ(text, ReadFileBytes(target));
    EXPECT_EQ(editor.Close(), 0) << "saved, the document is not modified";
    ResetProfile();
}

TEST(EditorClipboard, CopyGetsThroughAClipboardAnotherProgramHoldsForAMoment)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring source = folder.Path(L"held.csv");
    std::string text;
    for (int r = 1; r <= 40; ++r)
        text += "row " + std::to_string(r) + ",x\r\n";
    WriteFileBytes(source, text);
    ASSERT_TRUE(PutClipboardText(L""));

    EditorProcess editor;
    ASSERT_NO_FATAL_FAILURE(StartAndCopyAll(editor, source));
    const HWND hMain = editor.MainWindow();
    std::wstring expected;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            expected = ClipboardText();
            return expected.find(L"row 40\tx") != std::wstring::npos;
        }));
    ASSERT_TRUE(PutClipboardText(L""));

    // Copy again while a thread of this test holds the clipboard: the command
    // goes first, then a message that the program answers only while it
    // waits to try the clipboard again, and the clipboard is let go.
    const std::function<bool()> changed = ClipboardChanged();
    {
        const CClipboardHeldElsewhere held(
            [hMain]
            {
                ::SendNotifyMessageW(hMain, WM_COMMAND, ID_EDIT_COPY, 0);
                ::SendMessageW(hMain, WM_NULL, 0, 0);
            });
        ASSERT_TRUE(held.IsHeld());
        EXPECT_TRUE(WaitUntil([&] { return held.IsReleased(); }));
    }
    ASSERT_TRUE(WaitUntil(changed)) << "nothing copied";
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == expected; }))
        << Printable(CString(ClipboardText().substr(0, 200).c_str()));
    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
}
