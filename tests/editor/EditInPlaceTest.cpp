// Editing a cell in the running editor: a double click opens the cell's
// editor, typed text goes into the file that Ctrl+S writes, and closing with
// an edit still open asks to save it.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/ScratchFolder.h"

#include <string>
#include <vector>

using namespace editortest;

namespace
{
// Every field text differs, so the text of an edited cell identifies its row and column.
const int kRows = 20;
const int kColumns = 3;

std::string Field(int nRow, int nColumn)
{
    // For example, Field(2, 1) gives "row 2 col 1".
    return "row " + std::to_string(nRow) + " col " + std::to_string(nColumn);
}

// The file's bytes, with one field replaced when nRow is not -1.
std::string FileText(int nRow = -1, int nColumn = -1, const std::string& strField = {})
{
    std::string text;
    for (int r = 0; r < kRows; r++)
    {
        for (int c = 0; c < kColumns; c++)
        {
            text += r == nRow && c == nColumn ? strField : Field(r, c);
            // Fields are joined by commas, and the last field of each row ends with CRLF. Called
            // with the defaults, nRow is -1, matches no row, and the file comes out exactly as
            // written.
            text += c + 1 < kColumns ? "," : "\r\n";
        }
    }
    return text;
}

std::string WindowTextA(HWND hwnd)
{
    char sz[256] = {};
    ::SendMessageA(hwnd, WM_GETTEXT, sizeof sz, reinterpret_cast<LPARAM>(sz));
    return sz;
}

class EditInPlace : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetProfile();
        m_path = m_folder.Path(L"cells.csv");
        WriteFileBytes(m_path, FileText());
        ASSERT_TRUE(m_editor.Start(m_path.c_str()));
        ::SetWindowPos(m_editor.MainWindow(), HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
        ASSERT_TRUE(m_editor.Activate());
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == m_editor.MainWindow(); }));
        m_hGrid = FindGridWindow(m_editor.MainWindow());
        ASSERT_NE(nullptr, m_hGrid);
    }
    void TearDown() override
    {
        if (m_editor.IsRunning())
            m_editor.Close();
        ResetProfile();
    }

    // Double-clicks a cell of the list and appends text to it; finds which
    // field was edited from the editor's text.
    void AppendToACell(LPCWSTR lpszText)
    {
        RECT rectClient{};
        ::GetClientRect(m_hGrid, &rectClient);
        DoubleClickClient(m_hGrid, POINT{rectClient.right / 5, rectClient.bottom / 3});
        // The cell editor is the grid's child with ID 1, the same check ClickCell makes.
        ASSERT_TRUE(WaitUntil([&] { return (m_hEdit = ::GetDlgItem(m_hGrid, 1)) != nullptr; }));
        const std::string strOld = WindowTextA(m_hEdit);
        // Which cell was hit is not fixed, so every field is compared with the editor's text. At
        // most one matches.
        for (int r = 0; r < kRows; r++)
            for (int c = 0; c < kColumns; c++)
                if (Field(r, c) == strOld)
                {
                    m_nRow = r;
                    m_nColumn = c;
                }
        ASSERT_NE(-1, m_nRow) << strOld;
        // End moves the caret after the old text, so the typed text is appended.
        KeyPress(VK_END);
        TypeText(lpszText);
        // This widens character by character, which holds for the plain ASCII typed here. For
        // example, the result is "row 3 col 0 typed".
        m_strTyped = strOld + std::string(lpszText, lpszText + wcslen(lpszText));
        // Waiting for the full text means every typed key has been handled before the test goes
        // on.
        ASSERT_TRUE(WaitUntil([&] { return WindowTextA(m_hEdit) == m_strTyped; }));
    }

    CScratchFolder m_folder;
    std::wstring m_path;
    EditorProcess m_editor;
    HWND m_hGrid = nullptr;
    HWND m_hEdit = nullptr;
    int m_nRow = -1;
    int m_nColumn = -1;
    std::string m_strTyped;
};
} // namespace

TEST_F(EditInPlace, CtrlSWithTheEditorOpenSavesWhatWasTyped)
{
    AppendToACell(L" typed");
    ASSERT_TRUE(m_editor.SaveWithCtrlS(m_path));
    const std::string expected = FileText(m_nRow, m_nColumn, m_strTyped);
    EXPECT_EQ(expected, ReadFileBytes(m_path));
    EXPECT_EQ(0, m_editor.Close());
}

TEST_F(EditInPlace, ClosingWithTheEditorOpenAsksToSaveTheTypedText)
{
    AppendToACell(L"!");
    ::PostMessageW(m_editor.MainWindow(), WM_CLOSE, 0, 0);
    // The save prompt is looked up among the program's windows by its title, waiting up to 20
    // seconds.
    const HWND hBox = m_editor.FindWindowTitled(L"TarvixCSV Community Edition", 20000);
    ASSERT_NE(nullptr, hBox);
    ::PostMessageW(hBox, WM_COMMAND, IDYES, 0);
    const std::string expected = FileText(m_nRow, m_nColumn, m_strTyped);
    // The result is unchecked: the read below fails the test if the save did not happen. Close
    // then only reads the exit code of the ended process.
    WaitUntil([&] { return !m_editor.IsRunning(); }, 20000);
    EXPECT_EQ(expected, ReadFileBytes(m_path));
    EXPECT_EQ(0, m_editor.Close());
}

TEST_F(EditInPlace, CtrlCAndCtrlVInTheEditorCopyAndPasteItsText)
{
    AppendToACell(L"+");
    ::SendMessageW(m_hEdit, EM_SETSEL, 0, -1);
    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'C'}, ClipboardChanged()));
    ASSERT_TRUE(WaitUntil([&] { return ClipboardText() == std::wstring(m_strTyped.begin(), m_strTyped.end()); }));
    ::SendMessageW(m_hEdit, EM_SETSEL, m_strTyped.size(), m_strTyped.size());
    EXPECT_TRUE(
        m_editor.PressKeys({VK_CONTROL}, {'V'}, [&] { return WindowTextA(m_hEdit) == m_strTyped + m_strTyped; }));
    // Esc closes the editor without keeping its text, so the file on disk stays as written.
    KeyPress(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return ::GetDlgItem(m_hGrid, 1) == nullptr; }));
    EXPECT_EQ(0, m_editor.Close());
    EXPECT_EQ(FileText(), ReadFileBytes(m_path));
}
