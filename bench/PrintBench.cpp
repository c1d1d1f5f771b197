// Print figures: the grid's view runs a print job on the test printer (the
// one the tests use) and records pages as metafiles, as the preview does.
#include "PrintBench.h"

#include "BenchClock.h"
#include "GridRowsBench.h"

#include "framework/PrintPreview.h"
#include "grid/VDRGridView.h"
#include "support/TestPrinter.h"

#include <stdio.h>

#include <algorithm>
#include <string>

namespace
{
// Each figure is printed as "name_rows value unit"; the flush puts every line out at once, so the
// lines already measured remain even if the run stops early.
void Print(const char* pszName, int nRows, double value, const char* pszUnit)
{
    printf("%s_%d %.4f %s\n", pszName, nRows, value, pszUnit);
    fflush(stdout);
}

// Seconds to record page nPage, the best of three.
double TimePage(CView* pView, CDC* pDC, CPrintInfo* pInfo, UINT nPage)
{
    // Starting above any real time means the first run always sets best, and the smallest of the
    // three runs is kept.
    double best = 1e30;
    for (int run = 0; run < 3; run++)
    {
        const BenchClock clock;
        const CEnhMetaFileHandle page = RecordPrintPage(pView, pDC, pInfo, nPage);
        best = std::min(best, clock.Seconds());
    }
    return best;
}

void Measure(int nRows)
{
    // A popup without WS_VISIBLE gives the view a real parent window of 1000 by 700 to lay out in
    // without showing it.
    HWND hwndParent = ::CreateWindowExW(0, L"STATIC", L"print bench", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 1000, 700,
                                        nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    auto* pView = new CVDRGridView; // deletes itself with its window
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), CWnd::FromHandle(hwndParent), 1,
                       nullptr))
    {
        ::DestroyWindow(hwndParent);
        return;
    }
    CVDRGridCtrl* pGrid = pView->GetGridCtrl();
    // FillBenchGrid adds the rows without layout, so RecalcLayout runs once here, before
    // pagination is timed.
    FillBenchGrid(*pGrid, nRows);
    pGrid->RecalcLayout();

    CTestPrinterDC printer;
    CDC dc;
    // The test printer's device context is only attached; Detach below hands it back before dc
    // goes out of scope.
    dc.Attach(printer.Handle());
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    {
        const BenchClock clock;
        // Pagination happens inside OnBeginPrinting, which sets the page count read from info
        // next.
        pView->OnBeginPrinting(&dc, &info);
        Print("print_paginate", nRows, clock.Seconds(), "s");
    }
    const UINT nPages = info.GetMaxPage();
    printf("print_pages_%d %u pages\n", nRows, nPages);
    if (nPages > 0)
    {
        Print("print_page_first", nRows, TimePage(pView, &dc, &info, 1), "s");
        // For 5 pages (5 + 1) / 2 is page 3; for 4 pages it is page 2.
        Print("print_page_middle", nRows, TimePage(pView, &dc, &info, (nPages + 1) / 2), "s");
        Print("print_page_last", nRows, TimePage(pView, &dc, &info, nPages), "s");
    }
    pView->OnEndPrinting(&dc, &info);
    dc.Detach();
    ::DestroyWindow(hwndParent);
}
} // namespace

void RunPrintBench(int nRows)
{
    wchar_t szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    // The test printer writes its print output to this file in the temp folder.
    InstallTestPrinter(std::wstring(szTemp) + L"tarvix-bench.ps");
    // The 1,000-row grid is measured first, so its figures stand beside those of the large grid in
    // the output.
    Measure(1000);
    Measure(nRows);
}
