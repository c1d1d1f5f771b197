// CVDRGridChange: the changes one command makes to a grid, kept so that a
// command that changes many cells either completes or leaves the grid as it
// was.
//
// The command makes its changes through the record instead of through the
// grid, ends with the grid's layout pass, and commits:
//
//   CVDRGridChange change(grid);
//   change.ReserveCells(nRows);           // may raise: nothing changed yet
//   for (...)
//       change.SetText(pItem, strText);   // may raise: out of memory
//   grid.RequestRowRebuild();
//   grid.RecalcLayout();                  // may raise as well
//   change.Commit();
//
// Each step changes the grid at once, as the grid's own operation would, and
// keeps what it replaced: a cell's former value, the rows it added or took
// out, the columns it inserted or took out with their cells, the sort and
// the column names before. A step of many columns keeps the arrangement of
// the columns once, not once for each column. Once committed, the record frees what was replaced
// when it goes. When a step or the layout fails and the exception leaves the
// record's scope uncommitted, the destructor puts everything back in reverse
// order, frees what the command made and lays the grid out again; that
// cannot fail (a sorted grid whose order cannot be made again shows its rows
// in the order shown before, none missing). What the command changes beside
// the record (column widths, the selection) is not put back: it changes
// those after Commit.
//
// Cell texts may be strings of the grid's own: the record keeps and frees
// them only through the cells' value holders (CVDRGridCellValue).
#pragma once

#include "grid/VDRGridCtrl.h"

#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

class CVDRGridChange
{
public:
    explicit CVDRGridChange(CVDRGridCtrl& grid) : m_grid(grid) {}
    // Puts everything back unless Commit was called; never raises.
    ~CVDRGridChange();
    CVDRGridChange(const CVDRGridChange&) = delete;
    CVDRGridChange& operator=(const CVDRGridChange&) = delete;

    // Room for nCells more cell values, made at once: a command that knows
    // how many cells it changes finds out first that the record fits.
    void ReserveCells(size_t nCells);

    // The cell's SetValue without a redraw (an open editor on it is closed
    // and opened again on the new value); the former value is kept. FALSE,
    // nothing changed, when the cell holds a value of another type. Out of
    // memory raises, the cell unchanged.
    BOOL SetValue(CVDRGridItem* pItem, const VARIANT& value);
    // The same with a text value.
    BOOL SetText(CVDRGridItem* pItem, std::wstring_view text);

    // The grid's AddRow without a layout: removed again on rollback. The
    // record takes the row: one that could not be added is deleted.
    int AddRow(CVDRGridRow* pRow);
    // The grid's InsertRow (which lays out): removed again on rollback. The
    // record takes the row as AddRow does.
    int InsertRow(CVDRGridRow* pRow, int nPos);
    // The grid's RemoveRow (which lays out): the row is kept until the
    // committed record goes, and goes back in its place, in the storage
    // order and in the order shown, on rollback. A row of a hierarchy (with
    // a parent or child rows) goes the grid's way, and does not come back.
    int RemoveRow(int nPos);
    // The grid's InsertColumn: the column and its cells go again on
    // rollback, and the display order, the sort and the grouping come back.
    int InsertColumn(int nPos);
    // The grid's AppendColumns, undone the same way. One step for all of
    // them: what it keeps grows with the cells made.
    void AppendColumns(int nCount);
    // Takes the column and its cell from every row out of the grid (the
    // other columns keep the order shown; the later columns and cells move
    // down one index), the selection cleared first: the record and the
    // cells are kept until the committed record goes, and go back in place
    // on rollback with the display order, the sort and the grouping as they
    // were. FALSE for an invalid index.
    BOOL DeleteColumn(int nColumn);
    // DeleteColumn of several columns (indexes ascending, each valid) in one
    // step and one pass over the columns and each row: what it takes and
    // keeps grows with the columns and cells taken out. FALSE, nothing
    // changed, when an index is invalid or out of order.
    BOOL DeleteColumns(const std::vector<int>& columns);
    // The grid's SetSortColumn, and the removal of a column from the sort
    // (the caller lays out): the sort before comes back on rollback.
    void SetSortColumn(int nColumn, BOOL bAscending);
    void RemoveSortColumn(int nColumn);
    // The names of the columns as they are now come back on rollback: for a
    // command that then renames them.
    void KeepColumnNames();

    // The command is complete: what the steps replaced or took out is freed
    // when the record goes, and nothing is put back.
    void Commit() noexcept;
    BOOL IsEmpty() const { return m_nCells == 0 && m_steps.empty(); }

    // Whether nBytes could ever be had: FALSE when they exceed the whole
    // address space of the process or all the memory the system can commit.
    // A command that knows its size so finds out at once, before it changes
    // anything, that it can never be done, instead of taking all the memory
    // there is first.
    static BOOL CouldFit(ULONGLONG nBytes);

private:
    struct CCellStep
    {
        CVDRGridItem* pItem;
        CVDRGridCellValue value; // the former value once the cell has the new one
    };
    enum class StepKind
    {
        AppendedRows,
        InsertedColumns,
        DeletedColumns,
        Sort,
        ColumnNames,
        InsertedRow,
        RemovedRow
    };
    // The cells a row lost to a step of DeletedColumns: from nFirst of the
    // step's cells on.
    struct CRowShare
    {
        size_t nFirst = 0;
        CVDRGridRow* pRow = nullptr;
        size_t nCells = 0;
    };
    // A change of rows, columns or the sort, with the cell steps taken
    // before it (undone in reverse order with the cell steps after it).
    struct CStep
    {
        StepKind kind = StepKind::Sort;
        size_t nCellsBefore = 0;
        INT_PTR nRowsBefore = 0; // AppendedRows: the storage rows before
        int nColumn = -1;        // InsertedColumns: the first column made
        CVDRGridColumnArrangement arrangement;
        std::vector<int> columns; // DeletedColumns: the columns taken out, ascending
        std::vector<std::unique_ptr<CVDRGridColumnsItem>> columnRecords; // DeletedColumns: their records
        // DeletedColumns: the rows whose share of the cells is not one of
        // each column, or holds an empty slot (each other row's share is
        // found from its cells).
        std::vector<CRowShare> oddRows;
        // InsertedColumns: the cells made; DeletedColumns: those taken out;
        // both row by row, in column order within a row.
        std::vector<CVDRGridItem*> cells;
        std::vector<CString> names;  // ColumnNames
        CVDRGridRow* pRow = nullptr; // InsertedRow; RemovedRow: the row taken out
        CVDRGridRowPlace place;      // RemovedRow: where it stood
    };

    // Cell steps live in blocks of raw slots, each made when it is used.
    struct alignas(CCellStep) CCellSlot
    {
        unsigned char bytes[sizeof(CCellStep)];
    };
    CCellStep& CellAt(size_t nIndex)
    {
        return *std::launder(reinterpret_cast<CCellStep*>(&m_blocks[nIndex / kBlock][nIndex % kBlock]));
    }
    // A new step, recorded before its change is made: undoing it puts back
    // whatever the change got to do.
    CStep& PushStep(StepKind kind);
    void StoreCell(CVDRGridItem* pItem, CVDRGridCellValue& newValue);
    void Rollback() noexcept;
    void UndoCells(size_t nDownTo) noexcept;
    void UndoStep(CStep& step) noexcept;
    void FreeSteps() noexcept;

    // Cell steps in blocks, so that a million of them need no one block of
    // tens of megabytes.
    static constexpr size_t kBlock = 4096;
    CVDRGridCtrl& m_grid;
    std::vector<std::unique_ptr<CCellSlot[]>> m_blocks;
    size_t m_nCells = 0;
    std::vector<CStep> m_steps;
    bool m_bCommitted = false;
};
