// The editor's grid answers the mouse and the keyboard: a click selects a
// cell, Ctrl+End makes the last row current and scrolls it into view. The
// current cell is found on the screen by its selection frame.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "kit/KitVisualManagerCarbon.h"
#include "support/Input.h"
#include "support/ScreenPixels.h"

#include <functional>
#include <string>
#include <wchar.h>
#include <vector>

using namespace editortest;

namespace
{
CString WriteRows(int nRows)
{
    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    const CString strPath = CString(szDir) + L"tarvix_navigation.csv";
    std::string text;
    for (int r = 1; r <= nRows; r++)
    {
        const std::string n = std::to_string(r);
        text += "first value " + n + ",second value " + n + ",third value " + n + "\r\n";
    }
    HANDLE hFile = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
    return strPath;
}
} // namespace

TEST(EditorGrid, ClickACellThenCtrlEndMakesTheLastRowCurrentAndShowsIt)
{
    ResetProfile();
    const CString strFile = WriteRows(300);
    EditorProcess editor;
    ASSERT_TRUE(editor.Start(strFile));
    ::SetWindowPos(editor.MainWindow(), HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
    ASSERT_TRUE(editor.Activate());
    const HWND hGrid = FindGridWindow(editor.MainWindow());
    ASSERT_NE(nullptr, hGrid);
    const COLORREF clrFrame = CKitVisualManagerCarbon::clrAccent;

    // A click in the list: the frame of the current cell appears around it
    // (the click has been taken whole, and a cell editor it opened closed).
    CRect rectClient;
    ::GetClientRect(hGrid, &rectClient);
    CRect rectClicked;
    for (int i = 0; i < 3 && rectClicked.IsRectEmpty(); i++)
    {
        // A point on a column divider would start a resize: try beside it.
        const POINT point{rectClient.Width() / 5 + 15 * i, rectClient.Height() / 3};
        ASSERT_TRUE(editor.ClickCell(hGrid, point));
        WaitUntil([&] { return CRect(ColourBounds(hGrid, clrFrame)).PtInRect(point) != FALSE; });
        const CRect rect(ColourBounds(hGrid, clrFrame));
        if (rect.PtInRect(point))
            rectClicked = rect;
    }
    ASSERT_FALSE(rectClicked.IsRectEmpty());

    // Ctrl+End: the frame moves to the last row, at the bottom of the list,
    // and the vertical scroll bar is at its end.
    ASSERT_TRUE(editor.PressKeys({VK_CONTROL}, {VK_END},
                                 [&] { return CRect(ColourBounds(hGrid, clrFrame)).top > rectClicked.bottom; }));
    const CRect rectLast(ColourBounds(hGrid, clrFrame));
    EXPECT_EQ(rectClicked.Height(), rectLast.Height());
    EXPECT_EQ(rectClicked.left, rectLast.left);
    EXPECT_LE(rectLast.bottom, rectClient.bottom);

    HWND hBar = ::GetDlgItem(hGrid, 2);
    ASSERT_NE(nullptr, hBar);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(hBar, SB_CTL, &si));
    EXPECT_GT(si.nPos, 0);
    EXPECT_EQ(si.nMax - static_cast<int>(si.nPage) + 1, si.nPos);
    // The list ends above the horizontal scroll bar when it has one.
    CRect rectBar;
    ::GetWindowRect(::GetDlgItem(hGrid, 3), &rectBar);
    ::ScreenToClient(hGrid, &rectBar.TopLeft());
    const int nListBottom = rectBar.Height() > 0 ? rectBar.top : rectClient.bottom;
    EXPECT_GE(rectLast.bottom, nListBottom - rectLast.Height() / 2);

    EXPECT_EQ(editor.Close(), 0);
    ResetProfile();
    ::DeleteFileW(strFile);
}
