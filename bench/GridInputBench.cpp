// The grid's answers to mouse and keyboard on a big grid, with repainting.
#include "GridInputBench.h"

#include "BenchClock.h"

#include "grid/VDRGridCtrl.h"

#include <stdio.h>

#include <algorithm>

namespace
{
// The best time of the action over five runs, each after an untimed setup.
template <class Setup, class Action>
double BestAfter(Setup setup, Action action)
{
    double best = 1e30;
    for (int run = 0; run < 5; run++)
    {
        setup();
        const BenchClock clock;
        action();
        best = std::min(best, clock.Seconds());
    }
    return best;
}

void SelectColumn(CVDRGridCtrl& grid, int nColumn)
{
    grid.SelectCells(CVDRGridItemRef(-1, nColumn), GSEL_NEW | GSEL_STEP, TRUE);
    grid.UpdateWindow();
}

void Key(CVDRGridCtrl& grid, UINT vk)
{
    grid.SendMessage(WM_KEYDOWN, vk, 0);
    grid.UpdateWindow();
}

void Print(const char* pszName, double seconds)
{
    printf("%s %.3f ms\n", pszName, seconds * 1000);
    fflush(stdout);
}

void PrintMicro(const char* pszName, double seconds)
{
    printf("%s %.3f us\n", pszName, seconds * 1e6);
    fflush(stdout);
}
} // namespace

GridInputFigures MeasureGridInput(CVDRGridCtrl& grid)
{
    GridInputFigures figures;
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    const CVDRGridRow* pRow = grid.GetRow(3);
    const CPoint ptCell = pRow->GetItemRect(2).CenterPoint();
    const LPARAM lCell = MAKELPARAM(ptCell.x, ptCell.y);

    // A header click selects its column; the next one another column.
    figures.selectColumn = BestMean(4, [&](int i) { SelectColumn(grid, 3 + i % 2); });
    figures.selectAll = BestAfter([&] { grid.SelectCells(CVDRGridItemRef(-1, -1), 0, TRUE); },
                                  [&]
                                  {
                                      grid.SelectCells(grid.GetSelection().GetCurrent(), GSEL_ALL, TRUE);
                                      grid.UpdateWindow();
                                  });
    // Each of the following starts from a whole column selected.
    auto withColumn = [&](auto action) { return BestAfter([&] { SelectColumn(grid, 3); }, action); };
    figures.clickWithColumn = withColumn(
        [&]
        {
            grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lCell);
            grid.SendMessage(WM_LBUTTONUP, 0, lCell);
            grid.UpdateWindow();
        });
    figures.arrowWithColumn = withColumn([&] { Key(grid, VK_DOWN); });
    // A drag from a Ctrl click beside the column: every step takes the last
    // range back and sets it again one row further.
    SelectColumn(grid, 3);
    grid.SelectCells(CVDRGridItemRef(2, 5), GSEL_ADD | GSEL_CLICK, TRUE);
    figures.dragStepWithColumn =
        BestMean(20,
                 [&](int i)
                 {
                     grid.SelectCells(CVDRGridItemRef(3 + i % 10, 6 + i % 2), GSEL_CONTINUE | GSEL_EXTEND, TRUE);
                     grid.UpdateWindow();
                 });
    grid.SelectCells(CVDRGridItemRef(-1, -1), 0, TRUE);

    grid.SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_STEP, TRUE);
    figures.ctrlEnd = BestMean(10, [&](int i) { Key(grid, i % 2 == 0 ? VK_END : VK_HOME); });
    grid.EnsureVisible(grid.GetRow(grid.GetRowCount() / 2));
    figures.wheelNotch = BestMean(50,
                                  [&](int i)
                                  {
                                      grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, i % 2 == 0 ? -120 : 120), 0);
                                      grid.UpdateWindow();
                                  });
    // A mouse move over the last row in view hit-tests from the first.
    const CPoint ptLow(ptCell.x, grid.GetListRect().bottom - 2);
    figures.hitTest = BestMean(1000,
                               [&](int)
                               {
                                   CVDRGridItemRef id;
                                   CVDRGridItem* pItem = nullptr;
                                   grid.HitTest(ptLow, id, pItem);
                               });

    // An edit of a cell near the end: the editor opened, two characters
    // typed, the text stored and the row repainted.
    CVDRGridRow* pEdited = grid.GetRow(grid.GetRowCount() - 2);
    grid.EnsureVisible(pEdited);
    grid.SelectCells(CVDRGridItemRef(pEdited->GetId(), 2), GSEL_NEW | GSEL_STEP, TRUE);
    figures.editCell = BestMean(20,
                                [&](int i)
                                {
                                    grid.BeginEditItem(pEdited, nullptr);
                                    if (CWnd* pEdit = grid.GetCurrentItem()->GetEditWnd())
                                    {
                                        pEdit->SendMessage(WM_CHAR, L'a' + i % 26, 0);
                                        pEdit->SendMessage(WM_CHAR, L'x', 0);
                                    }
                                    grid.EndEditItem(TRUE);
                                    grid.UpdateWindow();
                                });
    grid.SelectCells(CVDRGridItemRef(-1, -1), 0, TRUE);
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);

    // A live resize of the first column, as the mouse handlers drive it: the
    // divider follows the mouse back and forth by a few pixels.
    CRect rectColumn;
    grid.GetColumnsInfo().GetColumnRect(0, rectColumn);
    grid.SetLiveColumnResize(TRUE);
    grid.BeginColumnResize(0);
    figures.resizeStep = BestMean(20,
                                  [&](int i)
                                  {
                                      grid.TrackColumnResize(rectColumn.right + (i % 2 == 0 ? 8 : -8));
                                      grid.UpdateWindow();
                                  });
    grid.EndColumnResize();
    return figures;
}

void PrintGridInputFigures(const GridInputFigures& big, const GridInputFigures& small)
{
    Print("grid_select_column", big.selectColumn);
    Print("grid_select_all", big.selectAll);
    Print("grid_click_with_column", big.clickWithColumn);
    Print("grid_arrow_with_column", big.arrowWithColumn);
    Print("grid_drag_step_with_column", big.dragStepWithColumn);
    Print("grid_wheel_notch", big.wheelNotch);
    Print("grid_wheel_notch_1000_rows", small.wheelNotch);
    Print("grid_ctrl_end", big.ctrlEnd);
    Print("grid_ctrl_end_1000_rows", small.ctrlEnd);
    PrintMicro("grid_hit_test", big.hitTest);
    PrintMicro("grid_hit_test_1000_rows", small.hitTest);
    Print("grid_edit_cell", big.editCell);
    Print("grid_edit_cell_1000_rows", small.editCell);
    Print("grid_resize_step", big.resizeStep);
    Print("grid_resize_step_1000_rows", small.resizeStep);
}
