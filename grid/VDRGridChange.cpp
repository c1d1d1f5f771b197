// CVDRGridChange: the steps of one command, kept until it completes and put
// back when it fails.
#include "grid/VDRGridChange.h"

#include <algorithm>
#include <utility>

namespace
{
// Whether the row's share of the cells a step of DeletedColumns takes out
// does not tell the row by itself: fewer than one of each column, or an
// empty slot among them.
bool IsOddShare(const CVDRGridRow& row, const std::vector<int>& columns, size_t nTaken)
{
    if (nTaken != columns.size())
        return true;
    for (size_t i = 0; i < nTaken; i++)
    {
        if (row.GetItem(columns[i]) == nullptr)
            return true;
    }
    return false;
}

// A part of putting back that may need a little memory (a display order, a
// sort map, a layout pass): when even that fails, the rest goes on.
template <class Fn>
void IgnoringFailures(Fn fn) noexcept
{
    try
    {
        fn();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
}
} // namespace

CVDRGridChange::~CVDRGridChange()
{
    if (!m_bCommitted)
        Rollback();
    FreeSteps();
}

BOOL CVDRGridChange::CouldFit(ULONGLONG nBytes)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!::GlobalMemoryStatusEx(&status))
        return TRUE; // nothing known: the command finds out as it goes
    return nBytes <= std::min(status.ullTotalVirtual, status.ullTotalPageFile);
}

void CVDRGridChange::ReserveCells(size_t nCells)
{
    while (m_blocks.size() * kBlock < m_nCells + nCells)
    {
        std::unique_ptr<CCellSlot[]> pBlock(new CCellSlot[kBlock]);
        m_blocks.push_back(std::move(pBlock));
    }
}

BOOL CVDRGridChange::SetValue(CVDRGridItem* pItem, const VARIANT& value)
{
    if (pItem == nullptr || !pItem->AcceptsType(value.vt))
        return FALSE;
    CVDRGridCellValue newValue(value);
    StoreCell(pItem, newValue);
    return TRUE;
}

BOOL CVDRGridChange::SetText(CVDRGridItem* pItem, std::wstring_view text)
{
    if (pItem == nullptr || !pItem->AcceptsType(VT_BSTR))
        return FALSE;
    CVDRGridCellValue newValue(text.data(), static_cast<UINT>(text.size()));
    StoreCell(pItem, newValue);
    return TRUE;
}

void CVDRGridChange::StoreCell(CVDRGridItem* pItem, CVDRGridCellValue& newValue)
{
    if (m_nCells == m_blocks.size() * kBlock)
        ReserveCells(1);
    // An editor shows the value it opened on: it is closed first and opened
    // again on the new one, as the cell's SetValue does.
    const BOOL bWasEditing = pItem->IsEditing();
    if (bWasEditing)
        pItem->EndInPlaceEdit();
    CCellStep* pStep = ::new (static_cast<void*>(&CellAt(m_nCells))) CCellStep{pItem, std::move(newValue)};
    m_nCells++;
    pItem->ExchangeValue(pStep->value);
    if (!bWasEditing)
        return;
    CVDRGridRow* pRow = pItem->GetParentRow();
    CVDRGridCtrl* pGrid = pItem->GetOwnerGrid();
    if (pRow != nullptr && pGrid != nullptr)
    {
        CPoint pt = pItem->GetRect().TopLeft();
        pGrid->BeginEditItem(pRow, &pt);
    }
}

int CVDRGridChange::AddRow(CVDRGridRow* pRow)
{
    std::unique_ptr<CVDRGridRow> pOwned(pRow);
    if (m_steps.empty() || m_steps.back().kind != StepKind::AppendedRows)
        PushStep(StepKind::AppendedRows).nRowsBefore = m_grid.GetStorageRows().GetCount();
    // Out of memory the row is not in the list.
    const int nId = m_grid.AddRow(pRow, FALSE);
    pOwned.release();
    return nId;
}

int CVDRGridChange::InsertRow(CVDRGridRow* pRow, int nPos)
{
    std::unique_ptr<CVDRGridRow> pOwned(pRow);
    CStep& step = PushStep(StepKind::InsertedRow);
    try
    {
        const int nId = m_grid.InsertRow(pRow, nPos);
        if (nId >= 0) // else not taken (virtual mode)
            step.pRow = pOwned.release();
        return nId;
    }
    catch (...)
    {
        // The insertion's layout may fail with the row in the list.
        if (m_grid.GetStorageRows().Find(pRow) != nullptr)
            step.pRow = pOwned.release();
        throw;
    }
}

int CVDRGridChange::RemoveRow(int nPos)
{
    CVDRGridRow* pRow = m_grid.GetRow(nPos);
    CStep& step = PushStep(StepKind::RemovedRow);
    step.pRow = m_grid.TakeRow(pRow, step.place);
    if (step.pRow == nullptr)
        return m_grid.RemoveRow(nPos);
    m_grid.RecalcLayout();
    return 1;
}

int CVDRGridChange::InsertColumn(int nPos)
{
    // The step is there before anything changes; what it finds changed is
    // what it undoes.
    CVDRGridColumnArrangement arrangement = std::as_const(m_grid).GetColumnsInfo().GetArrangement();
    CStep& step = PushStep(StepKind::InsertedColumns);
    step.nColumn = m_grid.GetColumnCount();
    step.arrangement = std::move(arrangement);
    // All or nothing by itself; the cells it made are kept to take out again.
    return m_grid.InsertColumn(nPos, &step.cells);
}

void CVDRGridChange::AppendColumns(int nCount)
{
    if (nCount <= 0)
        return;
    CVDRGridColumnArrangement arrangement = std::as_const(m_grid).GetColumnsInfo().GetArrangement();
    CStep& step = PushStep(StepKind::InsertedColumns);
    step.nColumn = m_grid.GetColumnCount();
    step.arrangement = std::move(arrangement);
    m_grid.AppendColumns(nCount, &step.cells);
}

BOOL CVDRGridChange::DeleteColumn(int nColumn)
{
    return DeleteColumns(std::vector<int>{nColumn});
}

BOOL CVDRGridChange::DeleteColumns(const std::vector<int>& columns)
{
    const CVDRGridColumnsInfo& info = std::as_const(m_grid).GetColumnsInfo();
    for (size_t i = 0; i < columns.size(); i++)
    {
        if (!info.IsValidColumn(columns[i]) || (i > 0 && columns[i] <= columns[i - 1]))
            return FALSE;
    }
    if (columns.empty())
        return TRUE;
    // All the step keeps is had before anything changes: room for every
    // cell it takes out, and for the few rows whose cells do not tell where
    // they go back.
    const CList<CVDRGridRow*, CVDRGridRow*>& rows = m_grid.GetStorageRows();
    size_t nCells = 0;
    size_t nOddRows = 0;
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridRow* pRow = rows.GetNext(pos);
        if (pRow == nullptr)
            continue;
        const size_t nTaken = static_cast<size_t>(
            std::lower_bound(columns.begin(), columns.end(), pRow->GetItemCount()) - columns.begin());
        nCells += nTaken;
        if (nTaken > 0 && IsOddShare(*pRow, columns, nTaken))
            nOddRows++;
    }
    std::vector<CVDRGridItem*> cells;
    cells.reserve(nCells);
    std::vector<CRowShare> oddRows;
    oddRows.reserve(nOddRows);
    std::vector<int> taken(columns);
    CVDRGridColumnArrangement arrangement = info.GetArrangement();
    CStep& step = PushStep(StepKind::DeletedColumns);
    step.arrangement = std::move(arrangement);
    step.cells = std::move(cells);
    step.oddRows = std::move(oddRows);
    step.columns = std::move(taken);

    // Nothing selected or current may point at a cell that leaves its row.
    m_grid.ClearSelection(FALSE);
    m_grid.RequestRowRebuild();
    // The other columns keep the order they are shown in.
    step.columnRecords = m_grid.GetColumnsInfo().DetachColumns(step.columns, TRUE);
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = rows.GetNext(pos);
        if (pRow == nullptr)
            continue;
        const size_t nFrom = step.cells.size();
        const size_t nTaken = static_cast<size_t>(
            std::lower_bound(step.columns.begin(), step.columns.end(), pRow->GetItemCount()) - step.columns.begin());
        if (nTaken > 0 && IsOddShare(*pRow, step.columns, nTaken))
            step.oddRows.push_back({nFrom, pRow, nTaken}); // reserved: cannot fail
        pRow->TakeItems(step.columns, step.cells);         // reserved: cannot fail
        for (size_t i = nFrom; i < step.cells.size(); i++)
        {
            if (step.cells[i] != nullptr)
                m_grid.ForgetDeletedItem(step.cells[i]);
        }
    }
    m_grid.NoteColumnsChanged();
    return TRUE;
}

void CVDRGridChange::SetSortColumn(int nColumn, BOOL bAscending)
{
    CVDRGridColumnArrangement arrangement = std::as_const(m_grid).GetColumnsInfo().GetArrangement();
    PushStep(StepKind::Sort).arrangement = std::move(arrangement);
    m_grid.SetSortColumn(nColumn, bAscending, FALSE);
}

void CVDRGridChange::RemoveSortColumn(int nColumn)
{
    CVDRGridColumnArrangement arrangement = std::as_const(m_grid).GetColumnsInfo().GetArrangement();
    PushStep(StepKind::Sort).arrangement = std::move(arrangement);
    m_grid.RemoveSortColumn(nColumn);
    m_grid.RequestRowRebuild();
}

void CVDRGridChange::KeepColumnNames()
{
    std::vector<CString> names;
    names.reserve(static_cast<size_t>(m_grid.GetColumnCount()));
    for (int i = 0; i < m_grid.GetColumnCount(); i++)
        names.push_back(m_grid.GetColumnName(i));
    PushStep(StepKind::ColumnNames).names = std::move(names);
}

CVDRGridChange::CStep& CVDRGridChange::PushStep(StepKind kind)
{
    CStep& step = m_steps.emplace_back();
    step.kind = kind;
    step.nCellsBefore = m_nCells;
    return step;
}

void CVDRGridChange::Commit() noexcept
{
    m_bCommitted = true;
}

// ---------------------------------------------------------------------------
// Putting back

void CVDRGridChange::Rollback() noexcept
{
    const BOOL bChanged = !IsEmpty();
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
    {
        UndoCells(it->nCellsBefore);
        UndoStep(*it);
    }
    UndoCells(0);
    if (!bChanged)
        return;
    // The grid as it was, laid out again: a pass that fails (out of memory
    // once more) leaves every row shown, in the order shown before.
    m_grid.RequestRowRebuild();
    IgnoringFailures(
        [this]
        {
            // A grid without a window only brings its display order up to
            // date, as a sort there does.
            if (m_grid.GetSafeHwnd() != nullptr)
                m_grid.RecalcLayout();
            else
                m_grid.RebuildRows();
        });
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.Invalidate();
}

void CVDRGridChange::UndoCells(size_t nDownTo) noexcept
{
    while (m_nCells > nDownTo)
    {
        CCellStep& step = CellAt(--m_nCells);
        step.pItem->ExchangeValue(step.value); // the new value is in the step now
        step.~CCellStep();
    }
}

void CVDRGridChange::UndoStep(CStep& step) noexcept
{
    switch (step.kind)
    {
    case StepKind::AppendedRows:
        // The rows appended since are the last ones of the storage list.
        IgnoringFailures(
            [&]
            {
                while (m_grid.GetStorageRows().GetCount() > step.nRowsBefore)
                    m_grid.DeleteRowAt(m_grid.GetStorageRows().GetTailPosition());
            });
        break;
    case StepKind::InsertedColumns:
        // From the last cell made: each is the last of its row then.
        for (auto it = step.cells.rbegin(); it != step.cells.rend(); ++it)
        {
            CVDRGridItem* pItem = *it;
            if (CVDRGridRow* pRow = pItem->GetParentRow())
                pRow->TakeItem(pItem->GetColumn());
            delete pItem;
        }
        step.cells.clear();
        // The last columns, which move no sort key or group entry.
        IgnoringFailures(
            [&]
            {
                while (m_grid.GetColumnCount() > step.nColumn)
                    delete m_grid.GetColumnsInfo().DetachColumn(m_grid.GetColumnCount() - 1);
            });
        IgnoringFailures([&] { m_grid.GetColumnsInfo().SetArrangement(step.arrangement); });
        m_grid.NoteColumnsChanged();
        m_grid.RequestRowRebuild();
        break;
    case StepKind::DeletedColumns:
        IgnoringFailures([&] { m_grid.GetColumnsInfo().AttachColumns(step.columns, step.columnRecords); });
        IgnoringFailures([&] { m_grid.GetColumnsInfo().SetArrangement(step.arrangement); });
        // Each row kept the room its cells left; they go back row by row,
        // one of each column to the row they name unless the row is odd.
        {
            size_t nCell = 0;
            auto itOdd = step.oddRows.begin();
            while (nCell < step.cells.size())
            {
                CVDRGridRow* pRow = nullptr;
                size_t nCells = 0;
                if (itOdd != step.oddRows.end() && itOdd->nFirst == nCell)
                {
                    pRow = itOdd->pRow;
                    nCells = itOdd->nCells;
                    ++itOdd;
                }
                else
                {
                    pRow = step.cells[nCell]->GetParentRow();
                    nCells = std::min(step.columns.size(), step.cells.size() - nCell);
                }
                if (pRow != nullptr)
                    pRow->PutItems(step.columns, step.cells.data() + nCell, nCells);
                nCell += std::max<size_t>(nCells, 1);
            }
        }
        step.cells.clear();
        step.oddRows.clear();
        m_grid.NoteColumnsChanged();
        m_grid.RequestRowRebuild();
        break;
    case StepKind::Sort:
        IgnoringFailures([&] { m_grid.GetColumnsInfo().SetArrangement(step.arrangement); });
        m_grid.RequestRowRebuild();
        break;
    case StepKind::InsertedRow:
        if (step.pRow != nullptr)
        {
            CVDRGridRow* pRow = step.pRow;
            step.pRow = nullptr;
            IgnoringFailures([&] { m_grid.DeleteRowAt(m_grid.GetStorageRows().Find(pRow)); });
            m_grid.RequestRowRebuild();
        }
        break;
    case StepKind::RemovedRow:
        if (step.pRow != nullptr)
        {
            bool bBack = false;
            IgnoringFailures(
                [&]
                {
                    m_grid.PutRowBack(step.pRow, step.place);
                    bBack = true;
                });
            if (bBack)
                step.pRow = nullptr; // the grid's again; else deleted with the steps
        }
        break;
    case StepKind::ColumnNames:
        IgnoringFailures(
            [&]
            {
                for (size_t i = 0; i < step.names.size(); i++)
                    m_grid.GetColumnsInfo().SetColumnName(static_cast<int>(i), step.names[i]);
            });
        break;
    }
}

void CVDRGridChange::FreeSteps() noexcept
{
    // After a commit: the former values go with the steps, and the columns
    // taken out with their cells.
    for (CStep& step : m_steps)
    {
        if (step.kind == StepKind::DeletedColumns)
        {
            // The grid forgot them when they were taken out.
            for (CVDRGridItem* pItem : step.cells)
            {
                if (pItem == nullptr)
                    continue;
                pItem->SetParentRow(nullptr);
                delete pItem;
            }
        }
        if (step.kind == StepKind::RemovedRow)
            delete step.pRow;
        step.cells.clear();
    }
    m_steps.clear();
    // In the order they were kept, which is mostly the order in which the
    // former texts lie in memory.
    for (size_t i = 0; i < m_nCells; i++)
        CellAt(i).~CCellStep();
    m_nCells = 0;
    m_blocks.clear();
}
