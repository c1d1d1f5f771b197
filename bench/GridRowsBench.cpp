// Grid figures: a grid of ten columns of short texts in a visible window,
// built, laid out, searched by row id, scrolled and emptied.
#include "GridRowsBench.h"

#include "BenchClock.h"
#include "GridInputBench.h"

#include "grid/VDRGridCtrl.h"

#include <psapi.h>
#include <stdio.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace
{
const int kColumns = 10;

void Print(const char* pszName, double value, const char* pszUnit)
{
    printf("%s %.3f %s\n", pszName, value, pszUnit);
    fflush(stdout);
}

double MemoryUsed()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PagefileUsage);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A visible top-level window of 1000 x 700 pixels whose client is the grid.
class BenchWindow
{
public:
    explicit BenchWindow(CVDRGridCtrl& grid)
    {
        m_hwnd = ::CreateWindowExW(0, L"STATIC", L"grid bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000,
                                   700, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), CWnd::FromHandle(m_hwnd), 1);
        Pump();
    }
    ~BenchWindow() { ::DestroyWindow(m_hwnd); }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

private:
    HWND m_hwnd = nullptr;
};

// Rows of ten short texts (eight characters), added without layout. The
// texts are handed over the way the loader does: a string laid out as the
// system's, in a buffer of the caller's, copied by the cell.
void Fill(CVDRGridCtrl& grid, int nRows)
{
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    for (int c = columns.GetColumnCount(); c < kColumns; c++)
        columns.InsertColumn(c, L"Column", 100);
    struct
    {
        DWORD nBytes;
        wchar_t text[16];
    } buffer{};
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = buffer.text;
    for (int r = 0; r < nRows; r++)
    {
        CVDRGridRow* pRow = grid.CreateRow(kColumns);
        for (int c = 0; c < kColumns; c++)
        {
            buffer.nBytes = static_cast<DWORD>(swprintf(buffer.text, 16, L"%07d%c", r, L'a' + c)) * sizeof(wchar_t);
            pRow->GetItem(c)->SetValue(value, FALSE);
        }
        grid.AddRow(pRow, FALSE);
    }
}

// Seconds of one step(i): the best mean of three runs of nSteps steps.
template <class Step>
double BestMean(int nSteps, Step step)
{
    double best = 1e30;
    for (int run = 0; run < 3; run++)
    {
        const BenchClock clock;
        for (int i = 0; i < nSteps; i++)
            step(i);
        best = std::min(best, clock.Seconds() / nSteps);
    }
    return best;
}

// Seconds of one WM_VSCROLL step, repainting included: from the middle of
// the list, down then up again by the same code pair, so that every step
// scrolls. After a few steps to warm up, the best average of three runs.
double ScrollStep(CVDRGridCtrl& grid, UINT nDown, UINT nUp, int nSteps)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = grid.m_nVertScrollTotal / 2;
    grid.m_wndScrollVert.SetScrollInfo(&si, FALSE);
    grid.SendMessage(WM_VSCROLL, SB_THUMBPOSITION, 0);
    Pump();
    auto step = [&](int i)
    {
        grid.SendMessage(WM_VSCROLL, i % 2 == 0 ? nDown : nUp, 0);
        grid.UpdateWindow();
    };
    for (int i = 0; i < 20; i++)
        step(i);
    return BestMean(nSteps, step);
}

// Seconds of the grid's own share of a scroll step: moving the rows by one
// row height (down and up in turn), without the window's repainting.
double MoveRows(CVDRGridCtrl& grid, int nSteps)
{
    const BenchClock clock;
    for (int i = 0; i < nSteps; i++)
        grid.ScrollRows(0, i % 2 == 0 ? -grid.m_nRowHeight : grid.m_nRowHeight);
    return clock.Seconds() / nSteps;
}

struct GridFigures
{
    double fill = 0;
    double layout = 0;
    double relayout = 0;
    double getRow = 0;
    double line = 0;
    double page = 0;
    double move = 0;
    double insertColumn = 0;
    double removeAll = 0;
    double bytesPerCell = 0;
    GridInputFigures input;
};

GridFigures Measure(int nRows, bool bFull)
{
    GridFigures figures;
    auto grid = std::make_unique<CVDRGridCtrl>();
    BenchWindow window(*grid);

    const double before = MemoryUsed();
    {
        const BenchClock clock;
        Fill(*grid, nRows);
        figures.fill = clock.Seconds();
    }
    figures.bytesPerCell = (MemoryUsed() - before) / (static_cast<double>(nRows) * kColumns);
    {
        const BenchClock clock;
        grid->RecalcLayout();
        figures.layout = clock.Seconds();
    }
    {
        const BenchClock clock;
        grid->RecalcLayout();
        figures.relayout = clock.Seconds();
    }
    {
        const BenchClock clock;
        long nFound = 0;
        for (int i = 0; i < nRows; i++)
            nFound += grid->GetRow(i) != nullptr;
        figures.getRow = clock.Seconds();
        if (nFound != nRows)
            printf("grid_getrow_missing %ld rows\n", nRows - nFound);
    }
    figures.line = ScrollStep(*grid, SB_LINEDOWN, SB_LINEUP, 100);
    figures.page = ScrollStep(*grid, SB_PAGEDOWN, SB_PAGEUP, 100);
    figures.move = MoveRows(*grid, 10000);
    figures.input = MeasureGridInput(*grid);
    if (bFull)
    {
        {
            const BenchClock clock;
            grid->InsertColumn(kColumns);
            figures.insertColumn = clock.Seconds();
        }
        const BenchClock clock;
        grid->RemoveAllRows();
        grid->RecalcLayout();
        figures.removeAll = clock.Seconds();
    }
    return figures;
}
// The owner of a virtual grid: ten short texts per row, made on request.
BOOL CALLBACK AnswerVirtualCell(CVDRGridDispInfo* pInfo, LPARAM)
{
    if (pInfo->nColumn < 0)
        return TRUE;
    wchar_t text[16];
    swprintf(text, 16, L"%07d%c", pInfo->nRow % 10000000, L'a' + pInfo->nColumn);
    pInfo->varValue.vt = VT_BSTR;
    pInfo->varValue.bstrVal = ::SysAllocString(text);
    return TRUE;
}

struct VirtualFigures
{
    int nRows = 0;
    double line = 0;
    double page = 0;
    double jump = 0;
    double paint = 0;
    double bytes = 0;
    int nCachedRows = 0;
};

// A virtual grid of nRows rows (as many as the scroll range holds): scroll
// steps, jumps between its first and last rows, whole repaints, the memory
// all of it took and the row slots the cache kept.
VirtualFigures MeasureVirtual(int nRows)
{
    VirtualFigures figures;
    const double before = MemoryUsed();
    auto grid = std::make_unique<CVDRGridCtrl>();
    BenchWindow window(*grid);
    CVDRGridColumnsInfo& columns = grid->GetColumnsInfo();
    for (int c = 0; c < kColumns; c++)
        columns.InsertColumn(c, L"Column", 100);
    figures.nRows = std::min(nRows, INT_MAX / std::max(grid->m_nRowHeight, 1) - 1000);
    grid->SetVirtualMode(TRUE, figures.nRows, &AnswerVirtualCell, 0);
    grid->RecalcLayout();
    Pump();

    figures.line = ScrollStep(*grid, SB_LINEDOWN, SB_LINEUP, 100);
    figures.page = ScrollStep(*grid, SB_PAGEDOWN, SB_PAGEUP, 100);
    // Between the first and the last rows, then repainting in place.
    figures.jump = BestMean(40,
                            [&](int i)
                            {
                                grid->SendMessage(WM_VSCROLL, i % 2 == 0 ? SB_BOTTOM : SB_TOP, 0);
                                grid->UpdateWindow();
                            });
    figures.paint = BestMean(40,
                             [&](int)
                             {
                                 grid->Invalidate();
                                 grid->UpdateWindow();
                             });
    figures.bytes = MemoryUsed() - before;
    for (POSITION pos = grid->m_Cache.m_lstPages.GetHeadPosition(); pos != nullptr;)
        figures.nCachedRows += grid->m_Cache.m_lstPages.GetNext(pos).m_nRows;
    return figures;
}

} // namespace

void RunVirtualGridBench()
{
    // The big grid first: its memory figure then counts only what it took,
    // and the small one would only reuse what the big one freed.
    const VirtualFigures big = MeasureVirtual(100000000);
    const VirtualFigures small = MeasureVirtual(1000);
    printf("grid_virtual_rows %d rows\n", big.nRows);
    Print("grid_virtual_scroll_line", big.line * 1000, "ms");
    Print("grid_virtual_scroll_line_1000_rows", small.line * 1000, "ms");
    Print("grid_virtual_scroll_page", big.page * 1000, "ms");
    Print("grid_virtual_scroll_page_1000_rows", small.page * 1000, "ms");
    Print("grid_virtual_jump_end", big.jump * 1000, "ms");
    Print("grid_virtual_jump_end_1000_rows", small.jump * 1000, "ms");
    Print("grid_virtual_paint", big.paint * 1000, "ms");
    Print("grid_virtual_paint_1000_rows", small.paint * 1000, "ms");
    Print("grid_virtual_memory", big.bytes / 1e6, "MB");
    printf("grid_virtual_cached_rows %d rows\n", big.nCachedRows);
    printf("grid_virtual_cached_rows_1000_rows %d rows\n", small.nCachedRows);
}

void RunGridRowsBench(int nRows)
{
    const GridFigures small = Measure(1000, false);
    const GridFigures big = Measure(nRows, true);
    printf("grid_rows %d rows\n", nRows);
    Print("grid_fill", big.fill, "s");
    Print("grid_bytes_per_cell", big.bytesPerCell, "bytes");
    Print("grid_layout", big.layout, "s");
    Print("grid_relayout", big.relayout, "s");
    Print("grid_getrow_all", big.getRow, "s");
    Print("grid_scroll_line", big.line * 1000, "ms");
    Print("grid_scroll_page", big.page * 1000, "ms");
    Print("grid_scroll_line_1000_rows", small.line * 1000, "ms");
    Print("grid_scroll_page_1000_rows", small.page * 1000, "ms");
    Print("grid_move_rows", big.move * 1e6, "us");
    Print("grid_move_rows_1000_rows", small.move * 1e6, "us");
    PrintGridInputFigures(big.input, small.input);
    Print("grid_insert_column", big.insertColumn, "s");
    Print("grid_remove_all", big.removeAll, "s");
}

void FillBenchGrid(CVDRGridCtrl& grid, int nRows)
{
    Fill(grid, nRows);
}
