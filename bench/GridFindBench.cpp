// Find and Replace All over the whole grid, and Fill column.
#include "GridFindBench.h"

#include "BenchClock.h"
#include "GridRowsBench.h"

#include "app/TarvixGridCtrl.h"

#include <stdio.h>

#include <memory>

namespace
{

void Print(const char* pszName, double value, const char* pszUnit)
{
    printf("%s %.3f %s\n", pszName, value, pszUnit);
    fflush(stdout);
}

} // namespace

void RunGridFindBench(int nRows)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"find bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000, 700,
                                  nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    auto grid = std::make_unique<CTarvixGridCtrl>();
    grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), CWnd::FromHandle(hWnd), 1);
    FillBenchGrid(*grid, nRows);
    grid->RecalcLayout();

    // Nothing current: one pass over every cell, the last one included.
    for (BOOL bMatchCase : {FALSE, TRUE})
    {
        grid->ClearSelection(FALSE);
        const BenchClock clock;
        const BOOL bFound = grid->FindAll(L"zz", TRUE, bMatchCase, FALSE);
        const double seconds = clock.Seconds();
        Print(bMatchCase ? "grid_find_nothing_match_case" : "grid_find_nothing", seconds, "s");
        if (bFound)
            printf("grid_find_nothing_found_something\n");
    }

    // "%07d" of the row then 'a': the first cell of every tenth row ends in "5a".
    const BenchClock clock;
    const int nHits = grid->ReplaceAll(CGridFindScope{FindScopeAllFields, 0, 0}, L"5a", L"5A", FALSE, FALSE);
    grid->UpdateWindow();
    const double seconds = clock.Seconds();
    printf("grid_replace_all_hits %d cells\n", nHits);
    Print("grid_replace_all", seconds, "s");

    // Fill column: one text into a column of every row, laid out again; the
    // former texts are kept until the fill is through.
    {
        const BenchClock clockFill;
        grid->FillColumn(2, L"filled");
        grid->UpdateWindow();
        Print("grid_fill_column", clockFill.Seconds(), "s");
    }

    grid->DestroyWindow();
    grid.reset();
    ::DestroyWindow(hWnd);
}
