// Grid figures: a grid of ten columns of short texts in a visible window,
// built, laid out, searched by row id, scrolled and emptied.
#include "GridRowsBench.h"

#include "BenchClock.h"
#include "GridInputBench.h"

#include "grid/VDRGridCtrl.h"

#include <psapi.h>
#include <stdio.h>
#include <wchar.h>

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

// Seconds of one WM_VSCROLL step, repainting included: from the middle of
// the list, down then up again by the same code pair, so that every step
// scrolls. After a few steps to warm up, the best average of three runs.
double ScrollStep(CVDRGridCtrl& grid, UINT nDown, UINT nUp, int nSteps)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = grid.GetVertScrollTotal() / 2;
    ::SetScrollInfo(grid.GetVertScrollBar().GetSafeHwnd(), SB_CTL, &si, FALSE);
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
        grid.ScrollRows(0, i % 2 == 0 ? -grid.GetValueRowHeight() : grid.GetValueRowHeight());
    return clock.Seconds() / nSteps;
}

// A grid shown in the reverse of the storage order, the order a descending
// sort of the first column gives the filled rows: the display list is built
// by every layout pass that rebuilds the rows, as sorting builds it.
class ReversedGrid : public CVDRGridCtrl
{
public:
    ReversedGrid() { m_Columns.SetColumnSortOrder(0, -1); }
    void SortAndGroupRows() override
    {
        for (POSITION pos = m_lstRows.GetTailPosition(); pos != nullptr;)
            m_lstDisplayRows.AddTail(m_lstRows.GetPrev(pos));
    }
};

// Seconds to remove, from a sorted grid of nRows rows, one row with
// nRemove - 1 child rows spread over the whole grid: one RemoveRow and the
// layout pass it ends with.
double RemoveSortedRows(int nRows, int nRemove)
{
    auto grid = std::make_unique<ReversedGrid>();
    BenchWindow window(*grid);
    Fill(*grid, nRows);
    grid->RecalcLayout();
    CVDRGridRow* pParent = grid->GetRow(0);
    const int nStep = std::max(1, nRows / nRemove);
    for (int i = 1; i < nRemove && i * nStep < nRows; i++)
        pParent->AddSubRow(grid->GetRow(i * nStep));
    const BenchClock clock;
    const int nRemoved = grid->RemoveRow(0);
    const double seconds = clock.Seconds();
    if (nRemoved != nRemove)
        printf("grid_remove_sorted_missing %d rows\n", nRemove - nRemoved);
    return seconds;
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
    figures.nRows = std::min(nRows, INT_MAX / std::max(grid->GetValueRowHeight(), 1) - 1000);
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
    for (POSITION pos = grid->GetRowCache().m_lstPages.GetHeadPosition(); pos != nullptr;)
        figures.nCachedRows += grid->GetRowCache().m_lstPages.GetNext(pos).m_nRows;
    return figures;
}

struct SortFigures
{
    double words = 0;
    double numberTexts = 0;
    double reals = 0;
    double insertRow = 0;
    double removeRow = 0;
    double fillColumn = 0;
    double insertColumn = 0;
    double cancel = 0;
};

// Seconds to sort nRows rows by each of three columns, in a window, layout
// included: random words (texts in the locale's collation), numbers written
// as texts (the editor's cells) and numbers held as doubles. Then, sorted,
// the seconds to insert a row, remove it, fill a column with one text and
// insert a column, each laid out; last, to take the sort away again.
SortFigures MeasureSort(int nRows)
{
    const wchar_t* const words[] = {L"alpha", L"delta", L"kilo",  L"north",  L"river", L"stone", L"maple",  L"cedar",
                                    L"amber", L"orbit", L"pixel", L"quartz", L"tango", L"vivid", L"zephyr", L"lumen"};
    auto grid = std::make_unique<CVDRGridCtrl>();
    BenchWindow window(*grid);
    CVDRGridColumnsInfo& columns = grid->GetColumnsInfo();
    for (int c = 0; c < 3; c++)
        columns.InsertColumn(c, L"Column", 100);
    unsigned state = 2463534242u;
    auto next = [&state]
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int r = 0; r < nRows; r++)
    {
        CVDRGridRow* pRow = grid->CreateRow(3);
        wchar_t text[32];
        swprintf(text, 32, L"%ls %ls", words[next() % 16], words[next() % 16]);
        pRow->GetItem(0)->SetValue(CVDRGridValue(text, static_cast<UINT>(wcslen(text))), FALSE);
        const double number = static_cast<double>(next() % 100000) / 100.0;
        swprintf(text, 32, L"%.2f", number);
        pRow->GetItem(1)->SetValue(CVDRGridValue(text, static_cast<UINT>(wcslen(text))), FALSE);
        VARIANT real;
        ::VariantInit(&real);
        real.vt = VT_R8;
        real.dblVal = number;
        pRow->GetItem(2)->SetValue(real, FALSE);
        grid->AddRow(pRow, FALSE);
    }
    grid->RecalcLayout();

    SortFigures figures;
    auto sortBy = [&](int nColumn)
    {
        const BenchClock clock;
        grid->SetSortColumn(nColumn, TRUE, FALSE);
        return clock.Seconds();
    };
    figures.words = sortBy(0);
    figures.numberTexts = sortBy(1);
    figures.reals = sortBy(2);
    auto timed = [](auto work)
    {
        const BenchClock clock;
        work();
        return clock.Seconds();
    };
    figures.insertRow = timed([&] { grid->InsertRow(grid->CreateRow(3), nRows / 2); });
    figures.removeRow = timed([&] { grid->RemoveRow(nRows / 2); });
    figures.fillColumn = timed(
        [&]
        {
            const CVDRGridValue value(L"same", 4);
            for (POSITION pos = grid->GetStorageRows().GetHeadPosition(); pos != nullptr;)
                grid->GetStorageRows().GetNext(pos)->GetItem(1)->SetValue(value, FALSE);
            grid->RequestRowRebuild();
            grid->RecalcLayout();
        });
    figures.insertColumn = timed(
        [&]
        {
            grid->InsertColumn(1);
            grid->RequestRowRebuild();
            grid->RecalcLayout();
        });
    {
        const BenchClock clock;
        grid->RemoveSortColumn(2);
        grid->RequestRowRebuild();
        grid->RecalcLayout();
        figures.cancel = clock.Seconds();
    }
    return figures;
}

// A grid of nRows rows of ten short texts, laid out in its window: the
// answers to mouse and keyboard alone.
GridInputFigures MeasureInputOnly(int nRows)
{
    auto grid = std::make_unique<CVDRGridCtrl>();
    BenchWindow window(*grid);
    Fill(*grid, nRows);
    grid->RecalcLayout();
    return MeasureGridInput(*grid);
}
} // namespace

void RunGridInputBench(int nRows)
{
    const GridInputFigures small = MeasureInputOnly(1000);
    const GridInputFigures big = MeasureInputOnly(nRows);
    printf("grid_rows %d rows\n", nRows);
    PrintGridInputFigures(big, small);
}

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

void FillBenchGrid(CVDRGridCtrl& grid, int nRows)
{
    Fill(grid, nRows);
}

void RunGridRowsBench(int nRows)
{
    const GridFigures small = Measure(1000, false);
    const GridFigures big = Measure(nRows, true);
    const int nRemove = std::min(10000, nRows);
    const double removeSorted = RemoveSortedRows(nRows, nRemove);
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
    printf("grid_remove_sorted_rows %d rows\n", nRemove);
    Print("grid_remove_sorted", removeSorted, "s");

    RunGridSortBench(nRows);
}

void RunGridSortBench(int nRows)
{
    const SortFigures sort = MeasureSort(nRows);
    Print("grid_sort_words", sort.words, "s");
    Print("grid_sort_number_texts", sort.numberTexts, "s");
    Print("grid_sort_reals", sort.reals, "s");
    Print("grid_sorted_insert_row", sort.insertRow, "s");
    Print("grid_sorted_remove_row", sort.removeRow, "s");
    Print("grid_sorted_fill_column", sort.fillColumn, "s");
    Print("grid_sorted_insert_column", sort.insertColumn, "s");
    Print("grid_sort_cancel", sort.cancel, "s");
}
