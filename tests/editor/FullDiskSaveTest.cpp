// Ctrl+S in the running editor when the disk runs full while the opened file
// is written again: the file was emptied, the copy beside it holds the whole
// new content, and the message names that copy. The document stays modified.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorProcess.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"
#include "support/TestClipboard.h"

using namespace editortest;

namespace
{
const wchar_t kBoxTitle[] = L"TarvixCSV Community Edition";
const std::string kRow = std::string(40, 'a') + ",b\r\n";
const int kRows = 40;

// Runs from the CTest entry csvio_full_disk (tests/csvio/full-disk.sh), which
// mounts a small file system, writes data.csv of 40 rows of 40 a's and a b
// into it, and names it in TARVIX_FULL_DISK_FILES. A text sized from the
// free space is pasted into a first cell: the copy fits beside the old file,
// but the copy and the file written again do not fit together.
TEST(EditorFullDisk, ACopyKeptWhenTheDiskRunsFullIsNamedInTheMessage)
{
    const std::wstring folder = FolderNamedIn(L"TARVIX_FULL_DISK_FILES");
    if (folder.empty())
        GTEST_SKIP() << "runs from the CTest entry csvio_full_disk";
    const std::wstring path = folder + L"\\data.csv";
    const std::wstring copy = path + L".tvx-save.tmp";
    std::string old;
    for (int r = 0; r < kRows; ++r)
        old += kRow;
    ASSERT_EQ(old, ReadFileBytes(path));
    const ULONGLONG nFree = FreeBytesOf(folder);
    ASSERT_GE(nFree, 32u * 1024u);
    ASSERT_LE(nFree, 1024u * 1024u);
    const size_t nLength = static_cast<size_t>(nFree * 3 / 4);

    ResetProfile();
    ASSERT_TRUE(PutClipboardText(std::wstring(nLength, L'x')));
    EditorProcess editor;
    // A cell of the first column, whose texts are wide: every row is alike.
    ASSERT_NO_FATAL_FAILURE(StartWithTheGridFocused(editor, path));
    const HWND hMain = editor.MainWindow();
    ASSERT_TRUE(
        editor.PressKeys({VK_CONTROL}, {'V', 'S'}, [&] { return editor.FindWindowTitled(kBoxTitle, 0) != nullptr; }))
        << "no message after the save";
    const HWND hBox = editor.FindWindowTitled(kBoxTitle, 0);
    const std::wstring message = MessageBoxText(hBox);
    EXPECT_NE(std::wstring::npos, message.find(L"was not saved")) << message;
    EXPECT_NE(std::wstring::npos, message.find(L"The destination disk is full")) << message;
    EXPECT_NE(std::wstring::npos, message.find(L"The data was saved as " + copy + L".")) << message;
    ::PostMessageW(::GetDlgItem(hBox, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return editor.FindWindowTitled(kBoxTitle, 0) == nullptr; }));

    // The copy is the file with one first cell pasted over, complete.
    const std::string kept = ReadFileBytes(copy);
    const size_t nAt = kept.find('x');
    ASSERT_NE(std::string::npos, nAt);
    ASSERT_EQ(0u, nAt % kRow.size());
    const std::string expected =
        old.substr(0, nAt) + std::string(nLength, 'x') + ",b\r\n" + old.substr(nAt + kRow.size());
    EXPECT_EQ(expected.size(), kept.size());
    EXPECT_TRUE(kept == expected);
    // The file had been emptied and took only part of it.
    const std::string written = ReadFileBytes(path);
    EXPECT_LT(written.size(), expected.size());
    EXPECT_TRUE(expected.compare(0, written.size(), written) == 0);
    EXPECT_EQ((std::vector<std::wstring>{L"data.csv", L"data.csv.tvx-save.tmp"}), ListFiles(folder));

    // Nothing is lost on the way out either: closing asks about the changes.
    ::PostMessageW(hMain, WM_CLOSE, 0, 0);
    const HWND hAsk = editor.FindWindowTitled(kBoxTitle, 10000);
    ASSERT_NE(nullptr, hAsk) << "closed without asking";
    ::PostMessageW(::GetDlgItem(hAsk, IDNO), BM_CLICK, 0, 0);
    EXPECT_EQ(0, editor.Close());
    ResetProfile();
}
} // namespace
