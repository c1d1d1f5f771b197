// The end of the session (a logoff or shutdown), as the system tells every
// program of it: WM_QUERYENDSESSION, whose answer may keep the session from
// ending, then WM_ENDSESSION with whether it ends. The editor asks about a
// modified document as a close does and ends by itself once the session
// ends; while a dialog or box of its own is open it keeps the session from
// ending and changes nothing.
#include <windows.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EditorOnFile.h"
#include "SessionMessage.h"
#include "support/FileBytes.h"

using namespace editortest;

namespace
{
// The caption of the editor's message boxes ("Save changes?").
const wchar_t kBoxTitle[] = L"TarvixCSV Community Edition";
const char kText[] = "a,b\r\n1,2\r\n";
// kText with a column inserted before the first.
const char kInserted[] = ",a,b\r\n,1,2\r\n";

class EndSession : public EditorOnFile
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

    // The session ends: the editor goes by itself, cleanly, asking nothing.
    void ExpectEndsWithTheSession()
    {
        const SessionMessage end(m_editor.MainWindow(), WM_ENDSESSION, TRUE);
        ASSERT_TRUE(WaitUntil([&] { return !m_editor.IsRunning(); }, 20000)) << "the editor stays";
        DWORD dwCode = 1;
        ::GetExitCodeProcess(m_editor.Process(), &dwCode);
        EXPECT_EQ(0u, dwCode);
    }

    // The session goes on after all (another program kept it): the editor
    // stays with its document, which it still holds whole.
    void ExpectStaysWhenTheSessionGoesOn(bool bModified)
    {
        const SessionMessage end(m_editor.MainWindow(), WM_ENDSESSION, FALSE);
        ASSERT_TRUE(end.Wait()) << "the editor does not answer";
        ASSERT_TRUE(m_editor.IsRunning());
        EXPECT_EQ(nullptr, m_editor.FindWindowTitled(kBoxTitle, 0)) << "a box shows";
        EXPECT_TRUE(::IsWindowEnabled(m_editor.MainWindow()));
        EXPECT_EQ(bModified ? kInserted : kText, SaveAndRead());
        EXPECT_EQ(0, m_editor.Close());
    }

    // A dialog or box of the editor is open (hDialog) when the session is
    // to end: the editor refuses at once, asks nothing, the dialog stays and
    // the file is as it was.
    void ExpectRefused(HWND hDialog)
    {
        const SessionMessage query(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
        ASSERT_TRUE(query.Wait()) << "the editor does not answer";
        EXPECT_EQ(FALSE, query.Result());
        const SessionMessage end(m_editor.MainWindow(), WM_ENDSESSION, FALSE);
        ASSERT_TRUE(end.Wait()) << "the editor does not answer";
        EXPECT_TRUE(m_editor.IsRunning());
        EXPECT_TRUE(::IsWindow(hDialog) && ::IsWindowVisible(hDialog)) << "the dialog went";
        EXPECT_EQ(nullptr, FindProcessWindow(m_editor.MainWindow(),
                                             [&](HWND h) { return h != hDialog && TextOf(h) == kBoxTitle; }))
            << "a box asks to save";
        EXPECT_EQ(kText, ReadFileBytes(m_path));
    }
};

// What the user answers to "Save changes?" when the session ends, and
// whether the session then ends (another program may keep it going).
struct AnswerCase
{
    const char* name;
    int nAnswer;
    BOOL bAnswerToSession; // the editor's answer to WM_QUERYENDSESSION
    const char* fileAfterAnswer;
    bool bSessionEnds;
};
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndSessionAnswer : public EndSession, public testing::WithParamInterface<AnswerCase>
{
};

TEST_P(EndSessionAnswer, AModifiedDocumentAsksAsACloseDoes)
{
    const AnswerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartEditor(true));
    const SessionMessage query(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
    const HWND hBox = m_editor.FindWindowTitled(kBoxTitle, 20000);
    ASSERT_NE(nullptr, hBox) << "the session ends without asking";
    EXPECT_NE(std::wstring::npos, MessageBoxText(hBox).find(L"Save changes to")) << MessageBoxText(hBox);
    EXPECT_FALSE(query.IsAnswered());

    // A second request meanwhile is refused at once and asks nothing more.
    const SessionMessage second(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
    ASSERT_TRUE(second.Wait());
    EXPECT_EQ(FALSE, second.Result());
    EXPECT_TRUE(::IsWindow(hBox));
    EXPECT_EQ(nullptr,
              FindProcessWindow(m_editor.MainWindow(), [&](HWND h) { return h != hBox && TextOf(h) == kBoxTitle; }))
        << "a second box asks to save";

    ASSERT_TRUE(m_editor.CloseDialog(hBox, static_cast<WORD>(c.nAnswer)));
    ASSERT_TRUE(query.Wait());
    EXPECT_EQ(c.bAnswerToSession, query.Result());
    // Saved whole before the answer, when it is saved at all.
    EXPECT_EQ(c.fileAfterAnswer, ReadFileBytes(m_path));

    if (c.bSessionEnds)
    {
        ASSERT_NO_FATAL_FAILURE(ExpectEndsWithTheSession());
        EXPECT_EQ(c.fileAfterAnswer, ReadFileBytes(m_path));
    }
    else
        ExpectStaysWhenTheSessionGoesOn(true);
}

const AnswerCase kAnswerCases[] = {
    {"YesSavesAndTheEditorEnds", IDYES, TRUE, kInserted, true},
    {"NoGivesUpTheChangesAndTheEditorEnds", IDNO, TRUE, kText, true},
    {"NoKeepsTheChangesWhileTheSessionGoesOn", IDNO, TRUE, kText, false},
    {"CancelKeepsTheSessionAndTheChanges", IDCANCEL, FALSE, kText, false},
};

INSTANTIATE_TEST_SUITE_P(Answer, EndSessionAnswer, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(EndSession, AnUnmodifiedDocumentEndsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartEditor(false));
    const SessionMessage query(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
    ASSERT_TRUE(query.Wait());
    EXPECT_EQ(TRUE, query.Result());
    EXPECT_EQ(nullptr, m_editor.FindWindowTitled(kBoxTitle, 0)) << "a box asks";
    ASSERT_NO_FATAL_FAILURE(ExpectEndsWithTheSession());
    EXPECT_EQ(kText, ReadFileBytes(m_path));
}

// Yes, but the save fails (another program holds the file open): the
// failure is told, and the editor keeps the session from ending, with its
// changes.
TEST_F(EndSession, ASaveThatFailsKeepsTheSession)
{
    ASSERT_NO_FATAL_FAILURE(StartEditor(true));
    HANDLE hHeld =
        ::CreateFileW(m_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    const SessionMessage query(m_editor.MainWindow(), WM_QUERYENDSESSION, 0);
    const HWND hBox = m_editor.FindWindowTitled(kBoxTitle, 20000);
    ASSERT_NE(nullptr, hBox) << "the session ends without asking";
    ASSERT_TRUE(PressDialogButton(hBox, IDYES));
    const HWND hFailure = m_editor.FindWindowTitled(kBoxTitle, 20000);
    ASSERT_NE(nullptr, hFailure) << "the failure is not told";
    EXPECT_FALSE(query.IsAnswered());
    ASSERT_TRUE(m_editor.CloseDialog(hFailure, IDOK));
    ASSERT_TRUE(query.Wait());
    ::CloseHandle(hHeld);
    EXPECT_EQ(FALSE, query.Result());
    EXPECT_EQ(kText, ReadFileBytes(m_path));
    ExpectStaysWhenTheSessionGoesOn(true);
}

class EndSessionDuringSaveAs : public EndSession, public testing::WithParamInterface<bool>
{
};

// Once the user has closed the dialog, the editor works on with everything
// it had.
TEST_P(EndSessionDuringSaveAs, IsRefused)
{
    const bool bModified = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartEditor(bModified));
    ASSERT_TRUE(m_editor.ChooseMenuItem('F', 'A'));
    const HWND hSaveAs = m_editor.FindWindowTitled(L"Save As", 10000);
    ASSERT_NE(nullptr, hSaveAs);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(hSaveAs));
    ASSERT_TRUE(m_editor.CloseDialog(hSaveAs, IDCANCEL));
    ExpectStaysWhenTheSessionGoesOn(bModified);
}

// The box of a close that asks to save: the session's request does not
// answer it, and its own answer still counts.
TEST_F(EndSession, DuringTheBoxOfACloseIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartEditor(true));
    ::PostMessageW(m_editor.MainWindow(), WM_CLOSE, 0, 0);
    const HWND hBox = m_editor.FindWindowTitled(kBoxTitle, 20000);
    ASSERT_NE(nullptr, hBox);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(hBox));
    ASSERT_TRUE(m_editor.CloseDialog(hBox, IDCANCEL));
    ExpectStaysWhenTheSessionGoesOn(true);
}

INSTANTIATE_TEST_SUITE_P(Document, EndSessionDuringSaveAs, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("Modified") : std::string("Unmodified"); });

} // namespace

namespace
{
BOOL CALLBACK CountOwnWindow(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess == ::GetCurrentProcessId())
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// The top-level windows of this process, shown or not.
int WindowsOfThisProcess()
{
    int nCount = 0;
    ::EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// A program this test starts, ended when the test leaves before it did.
class ChildProcess
{
public:
    bool Start(LPCWSTR lpszCommandLine)
    {
        std::wstring commandLine = lpszCommandLine;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                &m_pi) != FALSE;
    }
    ~ChildProcess()
    {
        if (m_pi.hProcess == nullptr)
            return;
        if (::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_pi.hProcess, 1);
        ::CloseHandle(m_pi.hThread);
        ::CloseHandle(m_pi.hProcess);
    }
    // The exit code once the program has ended; -1 when it did not in time.
    int WaitForExit(DWORD dwTimeout)
    {
        if (!WaitUntil([this] { return ::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_OBJECT_0; }, dwTimeout))
            return -1;
        DWORD dwCode = 0;
        ::GetExitCodeProcess(m_pi.hProcess, &dwCode);
        return static_cast<int>(dwCode);
    }

private:
    PROCESS_INFORMATION m_pi{};
};
} // namespace

// Wine's own end of the session (wineboot -e), which asks every program of
// the session and ends each that lets it: the editor asks to save, Yes
// saves, the editor ends by itself and the session ends. Runs from the CTest
// entry editor_end_session (tests/editor/end-session.sh), in a Wine session
// of its own that nothing else uses; this test program owns no window, so
// it is neither asked nor ended.
TEST_F(EndSession, WinebootEndsTheSessionOnceYesHasSaved)
{
    wchar_t szRun[8] = L"";
    if (::GetEnvironmentVariableW(L"TARVIX_END_SESSION", szRun, 8) == 0)
        GTEST_SKIP() << "runs from the CTest entry editor_end_session";
    ASSERT_NO_FATAL_FAILURE(StartEditor(true));
    ASSERT_EQ(0, WindowsOfThisProcess()) << "the end of the session would end this test program too";
    ChildProcess wineboot;
    ASSERT_TRUE(wineboot.Start(L"wineboot.exe -e"));
    const HWND hBox = m_editor.FindWindowTitled(kBoxTitle, 30000);
    ASSERT_NE(nullptr, hBox) << "the session ends without asking";
    EXPECT_NE(std::wstring::npos, MessageBoxText(hBox).find(L"Save changes to")) << MessageBoxText(hBox);
    ASSERT_TRUE(PressDialogButton(hBox, IDYES));
    EXPECT_EQ(0, wineboot.WaitForExit(30000)) << "the session did not end";
    ASSERT_TRUE(WaitUntil([&] { return !m_editor.IsRunning(); }, 30000)) << "the editor stays";
    DWORD dwCode = 1;
    ::GetExitCodeProcess(m_editor.Process(), &dwCode);
    EXPECT_EQ(0u, dwCode);
    EXPECT_EQ(kInserted, ReadFileBytes(m_path));
}
