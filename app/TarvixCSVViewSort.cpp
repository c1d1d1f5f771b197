// CTarvixCSVView: sorting the rows by the current column, cancelling the
// sort, and the first row as the column header.
//
// Sorting changes the order in which the rows are saved, so it marks the
// document modified; the header toggle only moves a row and the names,
// which the save writes back as they were, so it does not.
#include "app/TarvixCSVView.h"
#include "app/AllOrNothing.h"
#include "app/TarvixCSVDoc.h"
#include "grid/VDRGridChange.h"

int CTarvixCSVView::GetCurrentWholeColumn() const
{
    const CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return -1;
    const CVDRGridItemRef& idCur = pGrid->GetSelection().GetCurrent();
    return idCur.m_nRow == -1 && idCur.m_nColumn >= 0 ? idCur.m_nColumn : -1;
}

void CTarvixCSVView::MarkModifiedAndRepaint()
{
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(TRUE);
    if (CTarvixGridCtrl* pGrid = GetGrid(); pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr)
        pGrid->InvalidateRect(nullptr, TRUE);
}

void CTarvixCSVView::OnUpdateColumnCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentWholeColumn() >= 0);
}

void CTarvixCSVView::SortByCurrentColumn(BOOL bAscending)
{
    const int nColumn = GetCurrentWholeColumn();
    if (nColumn < 0)
        return;
    CTarvixGridCtrl* pGrid = GetGrid();
    pGrid->ClearSelection(TRUE);
    // Out of memory the rows keep the order they had.
    const auto sort = [&]
    {
        CVDRGridChange change(*pGrid);
        change.SetSortColumn(nColumn, bAscending);
        change.Commit();
    };
    if (!RunAllOrNothing(L"sort the rows", sort, L"Their order was not changed."))
        return;
    // The sorted column is current and selected again, so that the column
    // and sort commands stay at hand.
    pGrid->SelectCells(CVDRGridItemRef(-1, nColumn), GSEL_NEW | GSEL_STEP, TRUE);
    MarkModifiedAndRepaint();
}

void CTarvixCSVView::OnSortAscending()
{
    SortByCurrentColumn(TRUE);
}

void CTarvixCSVView::OnSortDescending()
{
    SortByCurrentColumn(FALSE);
}

void CTarvixCSVView::OnUpdateCancelSort(CCmdUI* pCmdUI)
{
    const CTarvixGridCtrl* pGrid = GetGrid();
    pCmdUI->Enable(pGrid != nullptr && pGrid->GetSortColumn() != -1);
}

void CTarvixCSVView::OnCancelSort()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    pGrid->ClearSelection(TRUE);
    const auto unsort = [&]
    {
        // With the sort map empty the rows show in the order they were read.
        CVDRGridChange change(*pGrid);
        change.RemoveSortColumn(pGrid->GetSortColumn());
        pGrid->RecalcLayout();
        change.Commit();
    };
    if (!RunAllOrNothing(L"cancel the sort", unsort, L"The rows stay sorted."))
        return;
    MarkModifiedAndRepaint();
}

void CTarvixCSVView::OnUpdateFirstRowHeader(CCmdUI* pCmdUI)
{
    const CTarvixGridCtrl* pGrid = GetGrid();
    pCmdUI->SetCheck(pGrid != nullptr && pGrid->m_bFirstRowHeader ? 1 : 0);
}

void CTarvixCSVView::OnFirstRowHeader()
{
    if (CTarvixGridCtrl* pGrid = GetGrid())
        pGrid->ToggleFirstRowHeader();
}
