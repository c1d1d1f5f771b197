// CTarvixCSVView: the column commands (insert, delete, fill, rename) and the
// row commands (insert, delete). Each changes the grid once and lays it out
// once, however many rows there are, and marks the document modified once.
// Each completes or, when memory runs out (a layout of a sorted grid may
// need much), leaves the grid as it was, says so, and marks nothing.
#include "app/AllOrNothing.h"
#include "app/ColumnDialogs.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "grid/VDRGridChange.h"

#include <memory>

namespace
{
// The row's place in the grid's storage order, the order of the file.
int StoragePositionOf(const CVDRGridCtrl& grid, const CVDRGridRow* pRow)
{
    int nPos = 0;
    for (POSITION pos = grid.GetStorageRows().GetHeadPosition(); pos != nullptr; ++nPos)
    {
        if (grid.GetStorageRows().GetNext(pos) == pRow)
            return nPos;
    }
    return -1;
}
} // namespace

void CTarvixCSVView::OnUpdateRowCommand(CCmdUI* pCmdUI)
{
    const CTarvixGridCtrl* pGrid = GetGrid();
    pCmdUI->Enable(pGrid != nullptr && pGrid->GetCurrentRow() != nullptr);
}

void CTarvixCSVView::ReselectWholeColumn(int nColumn)
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    if (nColumn >= 0 && pGrid->GetColumnsInfo().GetColumnDisplayPos(nColumn) >= 0)
        pGrid->SelectCells(CVDRGridItemRef(-1, nColumn), GSEL_NEW | GSEL_STEP, TRUE);
    else
        pGrid->ClearSelection(TRUE);
}

void CTarvixCSVView::RenumberColumns()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    CVDRGridColumnsInfo& columns = pGrid->GetColumnsInfo();
    for (int i = 0; i < columns.GetColumnCount(); i++)
    {
        CString strName;
        strName.Format(L"Column  %d", columns.GetColumnDisplayPos(i) + 1);
        columns.SetColumnName(i, strName);
    }
}

void CTarvixCSVView::OnInsertColumn()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr || (pGrid->GetCurrentRow() == nullptr && GetCurrentWholeColumn() < 0))
        return;
    const int nWholeColumn = GetCurrentWholeColumn();
    const auto insert = [&]
    {
        CVDRGridChange change(*pGrid);
        // At the current column's place on the screen: that column and the
        // ones shown after it move one place right.
        change.InsertColumn(pGrid->GetColumnsInfo().GetColumnDisplayPos(pGrid->GetSelection().GetCurrent().m_nColumn));
        if (!pGrid->m_bFirstRowHeader)
        {
            change.KeepColumnNames();
            RenumberColumns();
        }
        pGrid->RequestRowRebuild();
        pGrid->RecalcLayout();
        change.Commit();
    };
    if (!RunAllOrNothing(L"insert a column", insert))
        return;
    MarkModifiedAndRepaint();
    pGrid->AutoSizeColumns();
    // The layout pass cleared the selection; the column that was current
    // (the new one took no index from it) is current and selected again.
    ReselectWholeColumn(nWholeColumn);
}

void CTarvixCSVView::OnDeleteColumn()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr || (pGrid->GetCurrentRow() == nullptr && GetCurrentWholeColumn() < 0))
        return;
    const int nColumn = pGrid->GetSelection().GetCurrent().m_nColumn;
    const bool bWholeColumn = GetCurrentWholeColumn() >= 0;
    const int nPos = pGrid->GetColumnsInfo().GetColumnDisplayPos(nColumn);
    const auto remove = [&]
    {
        CVDRGridChange change(*pGrid);
        // Nothing selected or current points at its cells any more; the
        // collection forgets the column's sort and group entries and moves
        // those of later columns down with it; the others stay where they
        // are shown.
        change.DeleteColumn(nColumn);
        pGrid->RecalcLayout();
        if (!pGrid->m_bFirstRowHeader)
        {
            change.KeepColumnNames();
            RenumberColumns();
        }
        change.Commit();
    };
    if (!RunAllOrNothing(L"delete the column", remove))
        return;
    MarkModifiedAndRepaint();
    pGrid->AutoSizeColumns();
    // The column now shown at its place, the one that followed it, is
    // current; after the last one shown, nothing is.
    ReselectWholeColumn(bWholeColumn && nPos >= 0 ? pGrid->GetColumnsInfo().GetColumnAtDisplayPos(nPos) : -1);
}

void CTarvixCSVView::OnFillColumn()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    const int nColumn = pGrid->GetSelection().GetCurrent().m_nColumn;
    const bool bTarget = pGrid->GetCurrentRow() != nullptr || GetCurrentWholeColumn() >= 0;
    CColumnValueDlg dlg(this);
    if (dlg.DoModal() == IDCANCEL || !bTarget)
        return;
    // Without a redraw a cell sends no change notification: the document is
    // marked once below.
    const auto fill = [&] { pGrid->FillColumn(nColumn, dlg.m_strValue); };
    if (!RunAllOrNothing(L"fill the column", fill, L"No cell was changed."))
        return;
    MarkModifiedAndRepaint();
}

void CTarvixCSVView::OnRenameColumn()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    const int nColumn = GetCurrentWholeColumn();
    if (pGrid == nullptr || nColumn < 0)
        return;
    CRenameColumnDialog dlg(this);
    dlg.m_strName = pGrid->GetColumnName(nColumn);
    if (dlg.DoModal() != IDOK)
        return;
    pGrid->GetColumnsInfo().SetColumnName(nColumn, dlg.m_strName);
    MarkModifiedAndRepaint();
}

void CTarvixCSVView::OnInsertRow()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    CVDRGridRow* pCurrent = pGrid != nullptr ? pGrid->GetCurrentRow() : nullptr;
    if (pCurrent == nullptr)
        return;
    // The new row goes directly before the current one in the file's order.
    // A row's id is its place on the screen, which is that order only while
    // no sort is active.
    const int nPos = pGrid->IsSortedOrGrouped() ? StoragePositionOf(*pGrid, pCurrent) : pCurrent->GetId();
    CVDRGridRow* pNew = nullptr;
    const auto insert = [&]
    {
        CVDRGridChange change(*pGrid);
        std::unique_ptr<CVDRGridRow> pRow(pGrid->CreateRow(pGrid->GetColumnCount()));
        for (int i = 0; i < pRow->GetItemCount(); i++)
        {
            if (CVDRGridItem* pItem = pRow->GetItem(i))
                pItem->SetText({}, TRUE);
        }
        pGrid->ClearSelection(TRUE);
        // The insertion lays the grid out, once; a sort then gives the new
        // row its place among the others.
        pNew = pRow.get();
        change.InsertRow(pRow.release(), nPos);
        change.Commit();
    };
    if (!RunAllOrNothing(L"insert a row", insert))
        return;
    // The new row, wherever it shows, is the one the user goes on with.
    pGrid->SelectCells(CVDRGridItemRef(pNew->GetId(), -1), GSEL_NEW | GSEL_STEP, TRUE);
    pGrid->EnsureVisible(pNew, FALSE);
    MarkModifiedAndRepaint();
}

void CTarvixCSVView::OnDeleteRow()
{
    CTarvixGridCtrl* pGrid = GetGrid();
    CVDRGridRow* pCurrent = pGrid != nullptr ? pGrid->GetCurrentRow() : nullptr;
    if (pCurrent == nullptr)
        return;
    const int nRow = pCurrent->GetId();
    const auto remove = [&]
    {
        CVDRGridChange change(*pGrid);
        pGrid->ClearSelection(TRUE);
        change.RemoveRow(nRow); // lays out
        change.Commit();
    };
    if (RunAllOrNothing(L"delete the row", remove))
        MarkModifiedAndRepaint();
}
