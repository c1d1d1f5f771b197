// A close request (WM_CLOSE posted to the main window, as other programs and
// task managers send it) while a dialog or message box of the editor is
// open: the editor neither closes nor asks anything, the dialog stays, and
// once the user has closed it the editor goes on working and ends cleanly.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorOnFile.h"
#include "framework/CommandIds.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/TestPrinter.h"

using namespace editortest;

namespace
{
// The caption of the editor's message boxes ("Save changes?").
const wchar_t kBoxTitle[] = L"TarvixCSV Community Edition";
const char kText[] = "a,b\r\n1,2\r\n";
// kText with a column inserted before the first.
const char kInserted[] = ",a,b\r\n,1,2\r\n";

class CloseDuringDialog : public EditorOnFile
{
protected:
    // Started on kText; with bModified a column is inserted before the
    // first, so that the document is modified.
    void StartEditor(bool bModified)
    {
        ASSERT_NO_FATAL_FAILURE(StartOn(kText));
        if (!bModified)
            return;
        ASSERT_TRUE(SelectFirstColumnFromHeader());
        ASSERT_TRUE(m_editor.ChooseMenuItem('E', 'I'));
    }

    // WM_CLOSE posted to the main window while hDialog shows, and handled:
    // the dialog is still there, the editor runs, and no box asks to save.
    void ExpectCloseRefused(HWND hDialog)
    {
        ::PostMessageW(m_editor.MainWindow(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(m_editor.WaitForInputTaken()) << "the editor does not answer";
        EXPECT_TRUE(m_editor.IsRunning());
        EXPECT_TRUE(::IsWindow(hDialog) && ::IsWindowVisible(hDialog)) << "the dialog went";
        EXPECT_TRUE(::IsWindow(m_editor.MainWindow())) << "the main window went";
        EXPECT_EQ(nullptr, m_editor.FindWindowTitled(kBoxTitle, 0)) << "a box asks to save";
    }

    // Cancel on a dialog, done once it has gone and the main window has the
    // keyboard again.
    void Cancel(HWND hDialog) { EXPECT_TRUE(m_editor.CloseDialog(hDialog, IDCANCEL)) << "the dialog stays"; }

    // The editor goes on: the document saves what it holds (nothing was
    // lost) and the editor ends cleanly when closed.
    void ExpectEditorWorks(bool bModified)
    {
        ASSERT_TRUE(m_editor.IsRunning());
        EXPECT_TRUE(::IsWindowEnabled(m_editor.MainWindow()));
        EXPECT_EQ(bModified ? kInserted : kText, SaveAndRead());
        EXPECT_EQ(0, m_editor.Close());
    }
};

// The box in which a file dialog asks about a file that exists: a visible
// window of the program owned by the dialog.
HWND FindBoxOwnedBy(HWND hMain, HWND hDialog)
{
    HWND hBox = nullptr;
    WaitUntil(
        [&]
        {
            hBox = FindProcessWindow(hMain, [&](HWND h) { return ::GetWindow(h, GW_OWNER) == hDialog; });
            return hBox != nullptr;
        });
    return hBox;
}

class CloseDuringSaveAs : public CloseDuringDialog, public testing::WithParamInterface<bool>
{
};

TEST_P(CloseDuringSaveAs, WhileItAsksToReplaceTheFileIsRefused)
{
    const bool bModified = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartEditor(bModified));
    ASSERT_TRUE(m_editor.ChooseMenuItem('F', 'A'));
    const HWND hSaveAs = m_editor.FindWindowTitled(L"Save As", 10000);
    ASSERT_NE(nullptr, hSaveAs);
    ASSERT_EQ(CString(), m_editor.AnswerSaveAs(m_path.c_str()));
    const HWND hReplace = FindBoxOwnedBy(m_editor.MainWindow(), hSaveAs);
    ASSERT_NE(nullptr, hReplace) << "no question about the file that exists";

    ASSERT_NO_FATAL_FAILURE(ExpectCloseRefused(hReplace));
    EXPECT_TRUE(::IsWindow(hSaveAs));

    // No, then Cancel: nothing is saved.
    ASSERT_TRUE(PressDialogButton(hReplace, IDNO));
    ASSERT_NO_FATAL_FAILURE(ExpectCloseRefused(hSaveAs));
    Cancel(hSaveAs);
    EXPECT_EQ(kText, ReadFileBytes(m_path));
    ExpectEditorWorks(bModified);
}

INSTANTIATE_TEST_SUITE_P(Document, CloseDuringSaveAs, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("Modified") : std::string("Unmodified"); });

// Other modal dialogs of the editor, each opened by its command (the print
// dialogs with a printer of the test's own, whose jobs go to a file).
TEST_F(CloseDuringDialog, WhileAnotherDialogShowsIsRefused)
{
    struct Case
    {
        UINT nCommand;
        const wchar_t* title;
    };
    const Case cases[] = {
        {ID_FILE_OPEN, L"Open"},
        {ID_FILL_COLUMN, L"Fill Column"},
        {ID_RENAME_COLUMN, L"Rename Column"},
        {ID_APP_ABOUT, L"About TarvixCSV"},
        {ID_FILE_PRINT, L"Print"},
        {ID_FILE_PRINT_SETUP, L"Print Setup"},
    };
    InstallTestPrinter(m_folder.Path(L"job.ps"));
    ASSERT_NO_FATAL_FAILURE(StartOn(kText));
    ASSERT_TRUE(SelectFirstColumnFromHeader());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nCommand);
        ::PostMessageW(m_editor.MainWindow(), WM_COMMAND, c.nCommand, 0);
        const HWND hDialog = m_editor.FindWindowTitled(c.title, 10000);
        ASSERT_NE(nullptr, hDialog);
        ASSERT_NO_FATAL_FAILURE(ExpectCloseRefused(hDialog));
        Cancel(hDialog);
    }
    ExpectEditorWorks(false);
}

// A second close request while the first one asks whether to save: one box,
// and its answer still counts.
TEST_F(CloseDuringDialog, WhileSaveChangesAsksIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartEditor(true));
    ::PostMessageW(m_editor.MainWindow(), WM_CLOSE, 0, 0);
    const HWND hBox = m_editor.FindWindowTitled(kBoxTitle, 20000);
    ASSERT_NE(nullptr, hBox);
    ::PostMessageW(m_editor.MainWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(m_editor.WaitForInputTaken());
    EXPECT_TRUE(::IsWindow(hBox));
    const HWND hSecond =
        FindProcessWindow(m_editor.MainWindow(), [&](HWND h) { return h != hBox && TextOf(h) == kBoxTitle; });
    EXPECT_EQ(nullptr, hSecond) << "a second box asks to save";

    // Yes saves and ends the editor.
    ::PostMessageW(hBox, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(WaitUntil([&] { return !m_editor.IsRunning(); }, 20000));
    EXPECT_EQ(kInserted, ReadFileBytes(m_path));
    EXPECT_EQ(0, m_editor.Close());
}

} // namespace
