// Fill column in the running editor when memory runs out: a header click
// makes the column current, Fill column gets a long text, and the editor,
// its address space used up but for a little, cannot give every row a copy.
// It says so in one message, every cell is as it was (a copy of every cell
// shows them), the document is not modified (closing asks nothing), and the
// editor goes on working. A fill that no memory could hold is refused before
// it takes any.
#include <windows.h>
#include <gtest/gtest.h>
#include <psapi.h>

#include <string>

#include "EditorOnFile.h"
#include "res/resource.h"
#include "support/MemoryLimit.h"

using namespace editortest;

namespace
{
const wchar_t kTitle[] = L"TarvixCSV Community Edition";

class FillColumnMemory : public EditorOnFile
{
protected:
    // A file of nRows rows of three short fields; the editor started on it
    // with the first column current through a click on its header, which
    // lies above the first row.
    void StartOnRows(int nRows)
    {
        std::string text;
        std::wstring cells;
        for (int r = 0; r < nRows; r++)
        {
            const std::string n = std::to_string(r);
            text += "a" + n + ",b" + n + ",c" + n + "\n";
            const std::wstring w = std::to_wstring(r);
            cells += (r > 0 ? L"\r\n" : L"") + (L"a" + w + L"\tb" + w + L"\tc" + w);
        }
        m_cells = cells;
        ASSERT_NO_FATAL_FAILURE(StartOn(text));
        ASSERT_TRUE(SelectFirstColumnFromHeader());
    }

    // Fill column through its dialog, the text put into the dialog's box;
    // then the first message box the editor shows, NULL when none came.
    HWND FillWith(const std::wstring& strText)
    {
        ::PostMessageW(m_editor.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_FILL_COLUMN, 0), 0);
        const HWND hDlg = m_editor.FindWindowTitled(L"Fill Column", 10000);
        EXPECT_NE(nullptr, hDlg);
        if (hDlg == nullptr)
            return nullptr;
        ::SendMessageW(::GetDlgItem(hDlg, IDC_COLUMN_VALUE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strText.c_str()));
        ::PostMessageW(::GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
        return m_editor.FindWindowTitled(kTitle, 60000);
    }
    // Every cell, copied with Ctrl+A and Ctrl+C after a click in the list.
    std::wstring CopyEveryCellFromTheList()
    {
        RECT rectClient{};
        ::GetClientRect(m_hGrid, &rectClient);
        EXPECT_TRUE(m_editor.ClickCell(m_hGrid, POINT{rectClient.right / 5, rectClient.bottom / 3}));
        return CopyEveryCell();
    }

    std::wstring m_cells;
};

TEST_F(FillColumnMemory, AFillThatRunsOutOfMemoryChangesNoCellAndSaysSoOnce)
{
    // Two thousand copies of 30,000 characters, where 16 MB are left.
    ASSERT_NO_FATAL_FAILURE(StartOnRows(2000));
    CAddressSpaceLimit limit(m_editor.Process(), 16 << 20);
    ASSERT_GT(limit.Reserved(), 0u);
    const HWND hBox = FillWith(std::wstring(30000, L'x'));
    limit.Release();
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(CString(L"There is not enough memory to fill the column. No cell was changed."),
              TextOf(::GetDlgItem(hBox, 0xFFFF)));
    ASSERT_TRUE(m_editor.CloseDialog(hBox, IDOK));

    EXPECT_TRUE(m_cells == CopyEveryCellFromTheList()) << "the cells changed";
    EXPECT_EQ(nullptr, m_editor.FindWindowTitled(kTitle, 0)) << "a second message";
    EXPECT_EQ(0, m_editor.Close()) << "closing asked to save: the document was marked modified";
}

TEST_F(FillColumnMemory, AFillNoMemoryCouldHoldIsRefusedBeforeItTakesAny)
{
    // 64K characters for each of 80,000 rows: more than the whole address
    // space of the editor.
    ASSERT_NO_FATAL_FAILURE(StartOnRows(80000));
    const HWND hBox = FillWith(std::wstring(65536, L'x'));
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(CString(L"There is not enough memory to fill the column. No cell was changed."),
              TextOf(::GetDlgItem(hBox, 0xFFFF)));
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ASSERT_TRUE(::K32GetProcessMemoryInfo(m_editor.Process(), &counters, sizeof(counters)));
    EXPECT_LT(counters.PeakPagefileUsage, SIZE_T(1) << 30) << "the fill took memory before it gave up";
    ASSERT_TRUE(m_editor.CloseDialog(hBox, IDOK));

    EXPECT_TRUE(m_cells == CopyEveryCellFromTheList()) << "the cells changed";
    EXPECT_EQ(0, m_editor.Close()) << "closing asked to save: the document was marked modified";
}
} // namespace
