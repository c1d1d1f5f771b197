// Copy and Paste in the running editor: every cell of a file copied with
// Ctrl+A and Ctrl+C, pasted with Ctrl+V into a new document and saved with
// Ctrl+S gives the file back.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <wchar.h>

#include "EditorProcess.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/ScratchFolder.h"

using namespace editortest;

namespace
{
// The clipboard's Unicode text; empty when it cannot be read now.
std::wstring ClipboardText()
{
    if (!::OpenClipboard(nullptr))
        return std::wstring();
    std::wstring strText;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT))
    {
        if (const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(hData)))
        {
            strText = p;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    return strText;
}

} // namespace

TEST(EditorClipboard, CopyPasteIntoANewDocumentAndSaveGivesTheFileBack)
{
    ResetProfile();
    CScratchFolder folder;
    const std::wstring source = folder.Path(L"source.csv");
    const std::wstring target = folder.Path(L"pasted.csv");
    // Enough rows that a click a third down the grid lands on one; fields
    // with a comma and with quotes, which the clipboard carries unquoted.
    std::string text;
    for (int r = 1; r <= 40; ++r)
    {
        const std::string n = std::to_string(r);
        text += "name " + n + ",\"Smith, " + n + "\",\"say \"\"" + n + "\"\"\"\r\n";
    }
    WriteFileBytes(source, text);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(source.c_str()));
    const HWND hMain = editor.MainWindow();
    ::SetWindowPos(hMain, HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
    ::SetForegroundWindow(hMain);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == hMain; }));
    const HWND hGrid = FindGridWindow(hMain);
    ASSERT_NE(nullptr, hGrid);

    // A click in the list gives the grid the keyboard; Ctrl+A selects every
    // cell and Ctrl+C copies them.
    RECT rectClient{};
    ::GetClientRect(hGrid, &rectClient);
    ClickClient(hGrid, POINT{rectClient.right / 5, rectClient.bottom / 3});
    // A quick click may also open the cell's editor: Esc closes it again.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            const HWND hFocus = FocusOf(hMain);
            return hFocus == hGrid || (hFocus != nullptr && ::GetParent(hFocus) == hGrid);
        }));
    if (FocusOf(hMain) != hGrid)
        KeyPress(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(hMain) == hGrid; }));
    KeyChord({VK_CONTROL}, 'A');
    KeyChord({VK_CONTROL}, 'C');
    ASSERT_TRUE(WaitUntil([] { return ClipboardText().find(L"name 40\tSmith, 40\tsay \"40\"") != std::wstring::npos; }))
        << "nothing copied";
    EXPECT_EQ(0u, ClipboardText().find(L"name 1\tSmith, 1\tsay \"1\"\r\nname 2\t"));

    // A new document, the cells pasted into it.
    KeyChord({VK_CONTROL}, 'N');
    ASSERT_TRUE(WaitUntil([&] { return editor.Title() == CString(L"Untitled - TarvixCSV Community Edition"); }));
    KeyChord({VK_CONTROL}, 'V');

    // Ctrl+S asks for the new document's name.
    KeyChord({VK_CONTROL}, 'S');
    ASSERT_EQ(CString(), editor.AnswerSaveAs(target.c_str()));

    ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(target).size() == text.size(); }, 20000))
        << ReadFileBytes(target).size();
    EXPECT_EQ(text, ReadFileBytes(target));
    EXPECT_EQ(editor.Close(), 0) << "saved, the document is not modified";
    ResetProfile();
}
