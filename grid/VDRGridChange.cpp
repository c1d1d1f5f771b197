// CVDRGridChange: the steps of one command, kept until it completes and put
// back when it fails.
#include "grid/VDRGridChange.h"

#include <algorithm>
#include <utility>

namespace
{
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
    CStep& step = PushStep(StepKind::InsertedColumn);
    step.nColumn = m_grid.GetColumnCount();
    step.arrangement = std::move(arrangement);
    // All or nothing by itself; the cells it made are kept to take out again.
    return m_grid.InsertColumn(nPos, &step.cells);
}

BOOL CVDRGridChange::DeleteColumn(int nColumn)
{
    if (!std::as_const(m_grid).GetColumnsInfo().IsValidColumn(nColumn))
        return FALSE;
    CVDRGridColumnArrangement arrangement = std::as_const(m_grid).GetColumnsInfo().GetArrangement();
    const CList<CVDRGridRow*, CVDRGridRow*>& rows = m_grid.GetStorageRows();
    std::vector<CVDRGridItem*> cells;
    cells.reserve(static_cast<size_t>(rows.GetCount()));
    CStep& step = PushStep(StepKind::DeletedColumn);
    step.nColumn = nColumn;
    step.arrangement = std::move(arrangement);
    step.cells = std::move(cells);

    // Nothing selected or current may point at a cell that leaves its row.
    m_grid.ClearSelection(FALSE);
    m_grid.RequestRowRebuild();
    // The other columns keep the order they are shown in.
    step.pColumn.reset(m_grid.GetColumnsInfo().DetachColumn(nColumn, TRUE));
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = rows.GetNext(pos);
        CVDRGridItem* pItem = pRow != nullptr ? pRow->TakeItem(nColumn) : nullptr;
        if (pItem == nullptr)
            continue;
        m_grid.ForgetDeletedItem(pItem);
        step.cells.push_back(pItem); // reserved: cannot fail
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
    case StepKind::InsertedColumn:
        for (CVDRGridItem* pItem : step.cells)
        {
            if (CVDRGridRow* pRow = pItem->GetParentRow())
                pRow->TakeItem(pItem->GetColumn());
            delete pItem;
        }
        step.cells.clear();
        // The last column, which moves no sort key or group entry.
        if (m_grid.GetColumnCount() > step.nColumn)
            IgnoringFailures([&] { delete m_grid.GetColumnsInfo().DetachColumn(step.nColumn); });
        IgnoringFailures([&] { m_grid.GetColumnsInfo().SetArrangement(step.arrangement); });
        m_grid.NoteColumnsChanged();
        m_grid.RequestRowRebuild();
        break;
    case StepKind::DeletedColumn:
        if (step.pColumn != nullptr && m_grid.GetColumnsInfo().AttachColumn(step.nColumn, step.pColumn.get()))
            step.pColumn.release();
        IgnoringFailures([&] { m_grid.GetColumnsInfo().SetArrangement(step.arrangement); });
        // Each row kept the room its cell left.
        for (CVDRGridItem* pItem : step.cells)
        {
            if (CVDRGridRow* pRow = pItem->GetParentRow())
                pRow->PutItem(step.nColumn, pItem);
        }
        step.cells.clear();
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
        if (step.kind == StepKind::DeletedColumn)
        {
            // The grid forgot them when they were taken out.
            for (CVDRGridItem* pItem : step.cells)
            {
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
