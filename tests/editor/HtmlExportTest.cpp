// File, Export as HTML in the running editor: the menu command chosen with
// the keyboard, the save dialog answered, and the page read back.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "support/FileBytes.h"

using namespace editortest;

TEST(EditorHtmlExport, TheMenuCommandWritesThePageOfTheOpenFile)
{
    ResetProfile();
    wchar_t szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    const std::wstring csv = std::wstring(szTemp) + L"tarvix export.csv";
    // Quotes, a line break and markup in the fields; UTF-8 with its mark.
    WriteFileBytes(csv, "\xEF\xBB\xBF"
                        "name,note\r\n"
                        "\"Smith, J\",\"<b>bold</b> & \"\"q\"\"\"\r\n"
                        "\"two\r\nlines\",caf\xC3\xA9\r\n");
    // The name is given without its extension: the page gets ".html".
    const std::wstring page = std::wstring(szTemp) + L"tarvix export page";
    const std::wstring pageFile = page + L".html";
    ::DeleteFileW(pageFile.c_str());

    EditorProcess editor;
    ASSERT_TRUE(editor.Start(csv.c_str()));
    const HWND hMain = editor.MainWindow();
    ::SetForegroundWindow(hMain);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == hMain; }));

    // File, Export as HTML.
    std::vector<std::vector<std::wstring>> table;
    ASSERT_EQ("", editor.ExportHtmlTable(page.c_str(), table));
    EXPECT_TRUE(WaitUntil([&] { return editor.FindWindowTitled(L"Save As", 0) == nullptr; }));
    EXPECT_EQ(editor.Close(), 0) << "the export does not change the document";

    const std::vector<std::vector<std::wstring>> expected = {
        {L"Column 1", L"Column 2"},
        {L"name", L"note"},
        {L"Smith, J", L"<b>bold</b> & \"q\""},
        {L"two\r\nlines", L"caf\u00E9"},
    };
    EXPECT_EQ(expected, table);

    ::DeleteFileW(pageFile.c_str());
    ::DeleteFileW(csv.c_str());
    ResetProfile();
}
