// The grid's paint and scroll figures. Each figure is the mean over many
// repetitions of the best of three runs, in milliseconds.
#include "BenchPaint.h"

#include "BenchClock.h"
#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"
#include "kit/KitVisualManagerCarbon.h"

#include <stdio.h>

#include <algorithm>
#include <string>

namespace
{
// The grid gets kColumns columns, and its client area is kClientWidth by kClientHeight pixels,
// which fixes how many rows each repaint draws.
const int kColumns = 10;
const int kClientWidth = 1000;
const int kClientHeight = 700;

// Dispatches every message already queued and returns without waiting for more, so pending
// creation and layout work runs before any clock starts.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A top-level window with a grid of nRows rows of short texts, with the
// CSV editor's look.
class BenchGrid
{
public:
    // AdjustWindowRectEx grows the rectangle so the popup's client area, not its outer frame, is
    // kClientWidth by kClientHeight, and the grid fills it exactly.
    explicit BenchGrid(int nRows)
    {
        RECT rc{0, 0, kClientWidth, kClientHeight};
        ::AdjustWindowRectEx(&rc, WS_POPUP, FALSE, 0);
        m_hwndTop = ::CreateWindowExW(0, L"STATIC", L"paint bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                      rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                                      ::GetModuleHandleW(nullptr), nullptr);
        m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientWidth, kClientHeight), CWnd::FromHandle(m_hwndTop), 1);
        // The header, row-number and colour settings go in while hold is active, and End closes it
        // before any column or row is added.
        CVDRGridUpdateScope hold(m_grid);
        m_grid.ShowRowHeader(TRUE, 0xFFFFFFFF, 30);
        m_grid.ShowRowNumbers(TRUE);
        m_grid.HighlightSortedColumn(TRUE);
        CVDRGridColorScheme scheme;
        scheme.m_EvenRows.m_clrBackground = RGB(192, 195, 198);
        scheme.m_Selection.m_clrBackground = RGB(255, 229, 153);
        scheme.m_Header.m_clrBackground = RGB(173, 175, 178);
        scheme.m_Header.m_clrGradient = RGB(155, 156, 159);
        scheme.m_Header.m_clrText = RGB(0, 0, 0);
        m_grid.SetColorScheme(scheme);
        hold.End();

        CVDRGridColumnsInfo& columns = m_grid.GetColumnsInfo();
        for (int c = 0; c < kColumns; c++)
            columns.InsertColumn(c, (L"Column " + std::to_wstring(c + 1)).c_str(), 90);
        // One VARIANT serves every cell: each gets a fresh BSTR, for example "r3c7" for row 3,
        // column 7, and VariantClear frees it before the next cell.
        VARIANT value;
        ::VariantInit(&value);
        for (int r = 0; r < nRows; r++)
        {
            CVDRGridRow* pRow = m_grid.CreateRow(kColumns);
            for (int c = 0; c < kColumns; c++)
            {
                value.vt = VT_BSTR;
                value.bstrVal = ::SysAllocString((L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str());
                pRow->GetItem(c)->SetValue(value, FALSE);
                ::VariantClear(&value);
            }
            m_grid.AddRow(pRow, FALSE);
        }
        // The rebuild and layout are requested once, after the last row, then Pump runs the queued
        // messages so the first timed repaint starts from a settled grid.
        m_grid.RequestRowRebuild();
        m_grid.RecalcLayout();
        Pump();
    }

    // Destroying the popup also destroys the grid, because Windows destroys a window's children
    // with it.
    ~BenchGrid()
    {
        if (m_hwndTop != nullptr)
            ::DestroyWindow(m_hwndTop);
    }

    // The object owns m_hwndTop, so a copy would destroy the same window twice.
    BenchGrid(const BenchGrid&) = delete;
    BenchGrid& operator=(const BenchGrid&) = delete;

    // Milliseconds of one whole repaint of the window.
    double Repaint(int nTimes)
    {
        // Best times all nTimes repaints together; dividing by nTimes gives one repaint. For
        // example, 20 repaints taking 50 ms best give 2.5 ms. RDW_UPDATENOW paints before
        // RedrawWindow returns, so the clock includes the painting itself.
        return Best(
                   [&]
                   {
                       for (int i = 0; i < nTimes; i++)
                           m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                   }) /
               nTimes;
    }

    // Milliseconds of one scroll step (the scroll bar code) and its repaint.
    double Scroll(UINT nCode, int nTimes)
    {
        return Best(
                   [&]
                   {
                       for (int i = 0; i < nTimes; i++)
                       {
                           // UpdateWindow paints the area the scroll invalidated immediately, so
                           // each step's repaint falls inside the timed loop.
                           m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), 0);
                           m_grid.UpdateWindow();
                       }
                   }) /
               nTimes;
    }

    // One untimed scroll, used only to set where later figures start.
    void ScrollTo(UINT nCode)
    {
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), 0);
        m_grid.UpdateWindow();
    }

private:
    // The smallest of three run times, in milliseconds; the 1e30 start is replaced by the first
    // run.
    template <class F>
    static double Best(F f)
    {
        double best = 1e30;
        for (int pass = 0; pass < 3; pass++)
        {
            const BenchClock clock;
            f();
            best = std::min(best, clock.Seconds() * 1000.0);
        }
        return best;
    }

public:
    // The grid has a window only if Create succeeded, which fails when there is no display.
    BOOL IsValid() const { return m_grid.GetSafeHwnd() != nullptr; }

private:
    HWND m_hwndTop = nullptr;
    CVDRGridCtrl m_grid;
};

void Print(const std::string& name, double value, const char* pszUnit)
{
    printf("%s %.2f %s\n", name.c_str(), value, pszUnit);
    fflush(stdout);
}
} // namespace

// The visual manager is set before any grid exists. Each size builds a new grid, which is
// destroyed at the end of its loop pass.
void RunPaintBench(int nLargeRows)
{
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerCarbon));
    const int sizes[2] = {1000, nLargeRows};
    for (int nRows : sizes)
    {
        BenchGrid grid(nRows);
        if (!grid.IsValid())
        {
            fprintf(stderr, "paint bench: no window (is there a display?)\n");
            return;
        }
        // For 1000 rows the suffix is "_1000_rows", giving names such as "paint_top_1000_rows".
        const std::string suffix = "_" + std::to_string(nRows) + "_rows";
        Print("paint_top" + suffix, grid.Repaint(20), "ms");
        // Scroll's three runs do not restore the position, so each run of 40 line-ups starts where
        // the previous one stopped, above the bottom.
        grid.ScrollTo(SB_BOTTOM);
        Print("paint_bottom" + suffix, grid.Repaint(20), "ms");
        // Scrolling up from the end: no row is found by a walk from the head.
        Print("scroll_line_up_from_bottom" + suffix, grid.Scroll(SB_LINEUP, 40), "ms");
    }
}
