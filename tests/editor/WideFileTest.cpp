// The editor on a file of 100,000 fields in a record: it opens, and a click
// on the horizontal scroll bar brings other columns into the header.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "support/Pump.h"
#include "framework/FrameWnd.h"
#include "support/Input.h"
#include "support/ScreenPixels.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace editortest;

namespace
{
const int kFields = 100000;

CString WriteWideFile()
{
    std::string bytes;
    for (int r = 0; r < 2; ++r)
    {
        for (int c = 0; c < kFields; ++c)
        {
            if (c > 0)
                bytes += ',';
            bytes += 'v' + std::to_string(r * kFields + c);
        }
        bytes += "\r\n";
    }
    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    const CString strPath = CString(szDir) + L"tarvix wide.csv";
    HANDLE h = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD dw = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &dw, nullptr);
    ::CloseHandle(h);
    return strPath;
}

HWND FindChildOfClass(HWND hParent, LPCWSTR lpszClass)
{
    HWND hFound = nullptr;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr && hFound == nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        wchar_t szClass[64] = {};
        ::GetClassNameW(h, szClass, 64);
        if (::IsWindowVisible(h) && _wcsicmp(szClass, lpszClass) == 0)
            hFound = h;
    }
    return hFound;
}
} // namespace

TEST(EditorWideFile, OpensAndScrollsThroughItsColumns)
{
    ResetProfile();
    const CString strFile = WriteWideFile();
    EditorProcess editor;
    ASSERT_TRUE(editor.Start(strFile));
    EXPECT_EQ(editor.Title(), CString(L"tarvix wide.csv - TarvixCSV Community Edition"));
    HWND hView = ::GetDlgItem(editor.MainWindow(), AFX_IDW_PANE_FIRST);
    HWND hGrid = hView != nullptr ? ::GetDlgItem(hView, 1) : nullptr;
    ASSERT_NE(nullptr, hGrid);
    HWND hBar = nullptr;
    for (HWND h = FindChildOfClass(hGrid, L"ScrollBar"); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        RECT rc{};
        ::GetClientRect(h, &rc);
        if (rc.right > rc.bottom && ::IsWindowVisible(h))
            hBar = h; // the horizontal one: wider than high
    }
    ASSERT_NE(nullptr, hBar) << "100,000 columns do not fit: a horizontal scroll bar shows";

    // The header strip: the top of the grid, one text line high.
    RECT rcGrid{};
    ::GetWindowRect(hGrid, &rcGrid);
    TEXTMETRICW tm{};
    HDC hdc = ::GetDC(hGrid);
    ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hGrid, WM_GETFONT, 0, 0)));
    ::GetTextMetricsW(hdc, &tm);
    ::ReleaseDC(hGrid, hdc);
    const RECT rcHeader{rcGrid.left + 40, rcGrid.top + 2, rcGrid.right - 40, rcGrid.top + tm.tmHeight + 2};
    ASSERT_TRUE(editor.Activate());

    // A click on the bar right of its thumb pages to the right: other column
    // names show in the header. Both show items with text and dividers, not
    // a bare face: the header is polled until it is drawn in full, before
    // the click as after it, not only erased.
    auto colours = [](const std::vector<DWORD>& pixels)
    {
        std::vector<DWORD> seen;
        for (DWORD p : pixels)
        {
            if (std::find(seen.begin(), seen.end(), p) == seen.end())
                seen.push_back(p);
        }
        return seen.size();
    };
    std::vector<DWORD> before;
    WaitUntil(
        [&]
        {
            before = GrabScreen(rcHeader);
            return colours(before) > 2u;
        },
        20000);
    EXPECT_GT(colours(before), 2u);
    RECT rcBar{};
    ::GetClientRect(hBar, &rcBar);
    ClickClient(hBar, POINT{rcBar.right - rcBar.bottom - 4, rcBar.bottom / 2});
    std::vector<DWORD> after = before;
    WaitUntil(
        [&]
        {
            after = GrabScreen(rcHeader);
            return after != before && colours(after) > 2u;
        },
        20000);
    EXPECT_NE(before, after);
    EXPECT_GT(colours(after), 2u);

    EXPECT_EQ(editor.Close(), 0);
    ::DeleteFileW(strFile);
}
