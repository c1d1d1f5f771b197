// Opening a file or starting a new document in the running editor shows it
// from its start: the first row and column, no cell current, and no search
// message left in the status bar by the document before.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EditorProcess.h"
#include "kit/KitVisualManagerCarbon.h"
#include "res/resource.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/ScratchFolder.h"
#include "support/ScreenPixels.h"

using namespace editortest;

namespace
{

// nRows records of nColumns fields, wide enough that the grid scrolls both
// ways in a window of 900 x 600.
void WriteWideRows(const std::wstring& path, const std::string& tag, int nRows, int nColumns)
{
    std::string text;
    for (int r = 1; r <= nRows; r++)
    {
        for (int c = 1; c <= nColumns; c++)
            text += (c > 1 ? "," : "") + tag + " row " + std::to_string(r) + " field " + std::to_string(c);
        text += "\r\n";
    }
    WriteFileBytes(path, text);
}

BOOL CALLBACK FindStatusBarProc(HWND hwnd, LPARAM lParam)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hwnd, szClass, 64);
    if (_wcsicmp(szClass, STATUSCLASSNAMEW) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hwnd;
    return FALSE;
}

HWND FindStatusBar(HWND hMain)
{
    HWND hFound = nullptr;
    ::EnumChildWindows(hMain, FindStatusBarProc, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

// The grid's scroll bars are its children 2 (vertical) and 3 (horizontal).
SCROLLINFO BarInfo(HWND hGrid, int nId)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!::GetScrollInfo(::GetDlgItem(hGrid, nId), SB_CTL, &si))
        si = SCROLLINFO{};
    return si;
}

bool CanScroll(const SCROLLINFO& si)
{
    return si.nMax > static_cast<int>(si.nPage);
}

CRect CurrentCellFrame(HWND hGrid)
{
    return CRect(ColourBounds(hGrid, CKitVisualManagerCarbon::clrAccent));
}

class OpenFromStart : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetProfile();
        m_first = m_folder.Path(L"first.csv");
        m_second = m_folder.Path(L"second.csv");
        WriteWideRows(m_first, "first", 300, 16);
        WriteWideRows(m_second, "second", 300, 16);
        ASSERT_TRUE(m_editor.Start(m_first.c_str()));
        ::SetWindowPos(m_editor.MainWindow(), HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
        ASSERT_TRUE(m_editor.Activate());
        m_hGrid = FindGridWindow(m_editor.MainWindow());
        m_hStatus = FindStatusBar(m_editor.MainWindow());
        ASSERT_NE(nullptr, m_hGrid);
        ASSERT_NE(nullptr, m_hStatus);
    }
    void TearDown() override
    {
        EXPECT_EQ(m_editor.Close(), 0);
        ResetProfile();
    }

    // Find with a text that no cell holds: the search tells so in the status
    // bar, and its message is returned.
    CString SearchForNothing()
    {
        HWND hDlg = nullptr;
        EXPECT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'F'},
                                       [&] { return (hDlg = m_editor.FindWindowTitled(L"Find", 0)) != nullptr; }));
        if (hDlg == nullptr)
            return CString();
        const CString strIdle = TextOf(m_hStatus);
        ::SendMessageW(::GetDlgItem(hDlg, IDC_FIND_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"zz"));
        ::SendMessageW(::GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                const CString strText = TextOf(m_hStatus);
                return !::IsWindow(hDlg) && !strText.IsEmpty() && strText != strIdle;
            }));
        return TextOf(m_hStatus);
    }
    // Ctrl+End makes the last row current and scrolls it into view; a click
    // on the horizontal bar left of its right arrow pages the columns right.
    void ScrollToTheEnd()
    {
        ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {VK_END}, [&] { return BarInfo(m_hGrid, 2).nPos > 0; }));
        ASSERT_TRUE(WaitUntil([&] { return !CurrentCellFrame(m_hGrid).IsRectEmpty(); }));
        const HWND hHorz = ::GetDlgItem(m_hGrid, 3);
        CRect rect;
        ::GetClientRect(hHorz, &rect);
        ClickClient(hHorz, CPoint(rect.right - ::GetSystemMetrics(SM_CXHSCROLL) - 4, rect.Height() / 2));
        ASSERT_TRUE(WaitUntil([&] { return BarInfo(m_hGrid, 3).nPos > 0; }));
    }

    CScratchFolder m_folder;
    std::wstring m_first;
    std::wstring m_second;
    EditorProcess m_editor;
    HWND m_hGrid = nullptr;
    HWND m_hStatus = nullptr;
};

} // namespace

TEST_F(OpenFromStart, CtrlOShowsTheNextFileFromItsFirstRowAndColumnWithNothingCurrent)
{
    const CString strMessage = SearchForNothing();
    ScrollToTheEnd();

    ASSERT_TRUE(
        m_editor.PressKeys({VK_CONTROL}, {'O'}, [&] { return m_editor.FindWindowTitled(L"Open", 0) != nullptr; }));
    ASSERT_EQ(CString(), m_editor.AnswerFileDialog(L"Open", m_second.c_str()));
    // The title follows the file once it is opened, laid out and painted.
    ASSERT_TRUE(WaitUntil([&] { return m_editor.Title().Find(L"second") >= 0; }, 20000));

    const SCROLLINFO vert = BarInfo(m_hGrid, 2);
    const SCROLLINFO horz = BarInfo(m_hGrid, 3);
    EXPECT_TRUE(CanScroll(vert));
    EXPECT_TRUE(CanScroll(horz));
    EXPECT_EQ(0, vert.nPos);
    EXPECT_EQ(0, horz.nPos);
    EXPECT_TRUE(CurrentCellFrame(m_hGrid).IsRectEmpty());
    EXPECT_NE(strMessage, TextOf(m_hStatus));
    EXPECT_EQ(CString(L"Ready"), TextOf(m_hStatus));
}

TEST_F(OpenFromStart, CtrlNStartsWithoutTheLastSearchMessage)
{
    const CString strMessage = SearchForNothing();
    ScrollToTheEnd();

    ASSERT_TRUE(m_editor.PressKeys({VK_CONTROL}, {'N'}, [&] { return m_editor.Title().Find(L"Untitled") >= 0; }));
    EXPECT_EQ(0, BarInfo(m_hGrid, 2).nPos);
    EXPECT_EQ(0, BarInfo(m_hGrid, 3).nPos);
    EXPECT_TRUE(CurrentCellFrame(m_hGrid).IsRectEmpty());
    EXPECT_NE(strMessage, TextOf(m_hStatus));
    EXPECT_EQ(CString(L"Ready"), TextOf(m_hStatus));
}
