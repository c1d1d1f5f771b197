// The end of the session, or a close request from another program (the
// task bar, a task manager), while a menu of the editor is open: the bars'
// context menu (a right click on the toolbar) or a menu of the menu bar. The
// menu closes, the editor asks about a modified document once, as a close
// does, keeps the user's answer and ends cleanly.
#include <windows.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EditorOnFile.h"
#include "SessionMessage.h"
#include "framework/CommandIds.h"
#include "support/FileBytes.h"
#include "support/Input.h"

using namespace editortest;

namespace
{
// The caption of the editor's message boxes ("Save changes?").
const wchar_t kBoxTitle[] = L"TarvixCSV Community Edition";
const char kText[] = "a,b\r\n1,2\r\n";
// kText with a column inserted before the first.
const char kInserted[] = ",a,b\r\n,1,2\r\n";

enum class OpenMenu
{
    Bars, // the bars' context menu, by a right click on the toolbar
    File, // the File menu of the menu bar, by F10 and F
};
void PrintTo(OpenMenu menu, std::ostream* os)
{
    *os << (menu == OpenMenu::Bars ? "Bars" : "File");
}

class CloseUnderMenu : public EditorOnFile, public testing::WithParamInterface<OpenMenu>
{
protected:
    // Started on kText, with bModified a column inserted before the first
    // (the document is modified), and the menu of the test opened with
    // real input.
    void StartWithTheMenuOpen(bool bModified = true)
    {
        ASSERT_NO_FATAL_FAILURE(StartOn(kText));
        if (bModified)
        {
            ASSERT_TRUE(SelectFirstColumnFromHeader());
            ASSERT_TRUE(m_editor.ChooseMenuItem('E', 'I'));
        }
        const HWND hMain = m_editor.MainWindow();
        if (GetParam() == OpenMenu::File)
        {
            ASSERT_TRUE(m_editor.OpenMenu('F'));
            return;
        }
        const HWND hToolBar = ::GetDlgItem(hMain, AFX_IDW_TOOLBAR);
        ASSERT_NE(nullptr, hToolBar);
        RECT rect{};
        ::GetClientRect(hToolBar, &rect);
        // Right of the last button, where no button takes the click.
        ClickClient(hToolBar, POINT{rect.right - 10, rect.bottom / 2}, 1);
        ASSERT_TRUE(WaitUntil([&] { return IsMenuOpen(hMain); })) << "the bars' menu does not open";
    }

    // The box that asks about the document.
    HWND ExpectAsked()
    {
        const HWND hBox = m_editor.FindWindowTitled(kBoxTitle, 20000);
        EXPECT_NE(nullptr, hBox) << "nothing asks to save";
        if (hBox != nullptr)
        {
            EXPECT_NE(std::wstring::npos, MessageBoxText(hBox).find(L"Save changes to")) << MessageBoxText(hBox);
        }
        return hBox;
    }

    // No box of the editor but hFirst asks.
    void ExpectNoOtherBox(HWND hFirst)
    {
        EXPECT_EQ(nullptr, FindProcessWindow(m_editor.MainWindow(),
                                             [&](HWND h) { return h != hFirst && TextOf(h) == kBoxTitle; }))
            << "another box asks to save";
    }

    // The editor goes by itself, with exit code 0 (a crash ends it with
    // the exception's code).
    void ExpectEndsCleanly()
    {
        ASSERT_TRUE(WaitUntil([&] { return !m_editor.IsRunning(); }, 20000)) << "the editor stays";
        DWORD dwCode = 1;
        ::GetExitCodeProcess(m_editor.Process(), &dwCode);
        EXPECT_EQ(0u, dwCode);
    }
};

// Nothing to ask: the editor lets the session end at once, and the menu is
// still open when the session ends.
TEST_P(CloseUnderMenu, TheSessionEndsWithNothingToSave)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheMenuOpen(false));
    const SessionMessage query(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
    ASSERT_TRUE(query.Wait()) << "the editor does not answer";
    EXPECT_EQ(TRUE, query.Result());
    ExpectNoOtherBox(nullptr);
    ASSERT_TRUE(IsMenuOpen(m_editor.MainWindow()));

    const SessionMessage end(m_editor.MainWindow(), WM_ENDSESSION, TRUE);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsCleanly());
    EXPECT_EQ(kText, ReadFileBytes(m_path));
}

// The user answers Yes: the document is saved before the editor answers the
// session, and the editor ends when the session does.
TEST_P(CloseUnderMenu, TheSessionEndsWithYesSaved)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheMenuOpen());
    const SessionMessage query(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
    const HWND hBox = ExpectAsked();
    ASSERT_NE(nullptr, hBox);
    ASSERT_TRUE(PressDialogButton(hBox, IDYES));
    ASSERT_TRUE(query.Wait()) << "the editor does not answer";
    EXPECT_EQ(TRUE, query.Result());
    EXPECT_EQ(kInserted, ReadFileBytes(m_path));

    const SessionMessage end(m_editor.MainWindow(), WM_ENDSESSION, TRUE);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsCleanly());
    EXPECT_EQ(kInserted, ReadFileBytes(m_path));
}

// No gives up the changes: the close that follows asks nothing more and
// saves nothing.
TEST_P(CloseUnderMenu, TheSessionEndsWithNoGivingUpTheChanges)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheMenuOpen());
    const SessionMessage query(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
    const HWND hBox = ExpectAsked();
    ASSERT_NE(nullptr, hBox);
    ASSERT_TRUE(PressDialogButton(hBox, IDNO));
    ASSERT_TRUE(query.Wait()) << "the editor does not answer";
    EXPECT_EQ(TRUE, query.Result());

    const SessionMessage end(m_editor.MainWindow(), WM_ENDSESSION, TRUE);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsCleanly());
    EXPECT_EQ(kText, ReadFileBytes(m_path));
}

// A close request (posted, as other programs send it): the menu closes, the
// editor asks once, and Yes saves and ends it.
TEST_P(CloseUnderMenu, ACloseAsksOnceAndYesSavesAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheMenuOpen());
    ::PostMessageW(m_editor.MainWindow(), WM_CLOSE, 0, 0);
    const HWND hBox = ExpectAsked();
    ASSERT_NE(nullptr, hBox);
    EXPECT_FALSE(IsMenuOpen(m_editor.MainWindow())) << "the menu shows over the box";
    ExpectNoOtherBox(hBox);
    ASSERT_TRUE(PressDialogButton(hBox, IDYES));
    ASSERT_NO_FATAL_FAILURE(ExpectEndsCleanly());
    EXPECT_EQ(kInserted, ReadFileBytes(m_path));
}

// Cancel keeps the editor with its changes: it works on, its menus open
// again, and a later close ends it.
TEST_P(CloseUnderMenu, ACloseThatTheUserCancelsKeepsTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheMenuOpen());
    ::PostMessageW(m_editor.MainWindow(), WM_CLOSE, 0, 0);
    const HWND hBox = ExpectAsked();
    ASSERT_NE(nullptr, hBox);
    EXPECT_FALSE(IsMenuOpen(m_editor.MainWindow())) << "the menu shows over the box";
    ASSERT_TRUE(m_editor.CloseDialog(hBox, IDCANCEL));
    ASSERT_TRUE(m_editor.IsRunning());
    ExpectNoOtherBox(nullptr);
    EXPECT_EQ(kInserted, SaveAndRead());
    EXPECT_EQ(0, m_editor.Close());
}

INSTANTIATE_TEST_SUITE_P(Menu, CloseUnderMenu, testing::Values(OpenMenu::Bars, OpenMenu::File),
                         [](const testing::TestParamInfo<OpenMenu>& info)
                         { return std::string(info.param == OpenMenu::Bars ? "Bars" : "File"); });

} // namespace
