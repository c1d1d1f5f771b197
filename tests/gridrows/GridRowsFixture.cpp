// The window and the text-row grids of the row and layout tests.
#include "GridRowsFixture.h"

#include <string>

namespace
{
// The host window is made on the first call and kept for the rest of the process, so every
// GridWindow in every test parents its grid to the same 800 x 600 popup.
HWND SharedHost()
{
    static HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"grid rows", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 30, 30,
                                         800, 600, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    return hwnd;
}
} // namespace

// Creates the grid as a child of the shared host at (0, 0, cx, cy), then empties the message queue
// so that messages sent or posted during creation are handled before the test goes on; failures
// here are EXPECTs, so the test keeps running.
GridWindow::GridWindow(CVDRGridCtrl& grid, int cx, int cy, UINT nId) : m_hwnd(SharedHost()), m_grid(grid)
{
    EXPECT_NE(nullptr, m_hwnd);
    EXPECT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), CWnd::FromHandle(m_hwnd), nId));
    PumpMessages();
}

GridWindow::~GridWindow()
{
    // The grid's window is destroyed only if it still exists, so a failed Create or an earlier
    // DestroyWindow is harmless; the shared host is never destroyed.
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.DestroyWindow();
}

void EnsureColumns(CVDRGridCtrl& grid, int nColumns)
{
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    while (columns.GetColumnCount() < nColumns)
    {
        // Names count from one: a grid with two columns gets "Column 3" at index 2.
        const std::wstring name = L"Column " + std::to_wstring(columns.GetColumnCount() + 1);
        columns.InsertColumn(columns.GetColumnCount(), name.c_str(), 100);
    }
}

CVDRGridRow* AddTextRow(CVDRGridCtrl& grid, int nColumns, int nRow)
{
    EnsureColumns(grid, nColumns);
    CVDRGridRow* pRow = grid.CreateRow(nColumns);
    for (int c = 0; c < nColumns; c++)
    {
        // Cell text is "r" + row + "c" + column, e.g. nRow 5 and column 2 give "r5c2".
        const std::wstring text = L"r" + std::to_wstring(nRow) + L"c" + std::to_wstring(c);
        TextValue value(text.c_str());
        pRow->GetItem(c)->SetValue(value, FALSE);
    }
    grid.AddRow(pRow, FALSE);
    return pRow;
}

void FillGrid(CVDRGridCtrl& grid, int nRows, int nColumns)
{
    for (int r = 0; r < nRows; r++)
        AddTextRow(grid, nColumns, r);
    grid.RecalcLayout();
}

std::vector<std::wstring> FirstColumnById(CVDRGridCtrl& grid)
{
    std::vector<std::wstring> result;
    for (int i = 0; i < grid.GetRowCount(); i++)
    {
        CVDRGridRow* pRow = grid.GetRow(i);
        result.push_back(pRow != nullptr && pRow->GetItem(0) != nullptr
                             ? std::wstring(pRow->GetItem(0)->GetDisplayText().GetString())
                             : std::wstring(L"<none>"));
    }
    return result;
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
