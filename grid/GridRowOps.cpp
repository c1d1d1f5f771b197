// CVDRGridCtrl: making, adding, inserting, finding and removing rows, hit
// testing them, and the grid's own column operations.
#include "grid/GridDisplayRows.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Factories

CVDRGridRow* CVDRGridCtrl::CreateRowObject()
{
    // CreateRow and CreateCaptionRow both get their row object here, built with the grid's
    // m_nRowBlockSize.
    return new CVDRGridRow(m_nRowBlockSize);
}

CVDRGridRow* CVDRGridCtrl::CreateRow(int nColumns)
{
    // The unique_ptr frees the row if creating or adding a cell throws before the row is handed
    // back.
    std::unique_ptr<CVDRGridRow> pRow(CreateRowObject());
    pRow->SetOwnerGrid(this);
    // The cells are made with the current number of stored rows as their row. This is the id
    // AddRow gives when the row is appended next: with 5 rows stored, the cells get row 5 and
    // AddRow returns 5.
    const int nRow = static_cast<int>(m_lstRows.GetCount());
    // A growth step of nColumns lets the adds below allocate the array once; with nColumns 0 the
    // step is 1.
    pRow->m_arrItems.SetSize(0, std::max(nColumns, 1));
    for (int nColumn = 0; nColumn < nColumns; nColumn++)
    {
        // The unique_ptr frees the cell if AddItem throws before the row has it.
        std::unique_ptr<CVDRGridItem> pItem(pRow->CreateItem(nRow, nColumn));
        pRow->AddItem(pItem.get());
        pItem.release(); // the row owns it now
    }
    pRow->m_arrItems.SetSize(pRow->m_arrItems.GetSize(), 0); // a later column grows it modestly
    return pRow.release();
}

CVDRGridRow* CVDRGridCtrl::CreateCaptionRow(CString strCaption)
{
    std::unique_ptr<CVDRGridRow> pRow(CreateRowObject());
    // Unlike CreateRow, no owner grid is set here; AddRow or InsertRow sets it when the row is
    // added.
    pRow->SetGroup(TRUE);
    std::unique_ptr<CVDRGridItem> pItem(new CVDRGridItem);
    pItem->SetText(ViewOf(strCaption), FALSE);
    pItem->Enable(FALSE);
    pRow->AddItem(pItem.get());
    pItem.release(); // the row owns it now
    return pRow.release();
}

CVDRGridItem* CVDRGridCtrl::CreateItem(int nRow, int nColumn)
{
    CRuntimeClass* pClass = nullptr;
    // A class registered for the column wins; otherwise m_pDefaultItemClass is used, and the map
    // lookup is skipped when the map is empty.
    if (m_mapItemClass.IsEmpty() || !m_mapItemClass.Lookup(nColumn, pClass))
        pClass = m_pDefaultItemClass;
    std::unique_ptr<CVDRGridItem> pItem;
    // The base item class is constructed directly instead of through its runtime class.
    if (pClass == nullptr || pClass == RUNTIME_CLASS(CVDRGridItem))
        pItem.reset(new CVDRGridItem);
    else
    {
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        // MFC's CreateObject gives null for a class without dynamic creation. An object that is
        // not an item is freed by pObject, and the caller gets null.
        if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CVDRGridItem)))
            return nullptr;
        pItem.reset(static_cast<CVDRGridItem*>(pObject.release()));
    }
    // A cell that fails InitItem is freed here, so the caller gets null rather than a cell that is
    // only half set up.
    if (!pItem->InitItem(nRow, nColumn))
        return nullptr;
    return pItem.release();
}

// ---------------------------------------------------------------------------
// Adding and inserting

int CVDRGridCtrl::AddRow(CVDRGridRow* pRow, BOOL bRecalcLayout)
{
    // A null row is refused with -1; otherwise the result is the row's storage position, which
    // also becomes its id.
    if (pRow == nullptr)
        return -1;
    pRow->SetOwnerGrid(this);
    const POSITION pos = m_lstRows.AddTail(pRow);
    // The row keeps its storage node, so DeleteRowAt and TakeRow can remove it without searching
    // the list.
    pRow->m_posStorage = pos;
    const int nId = static_cast<int>(m_lstRows.GetCount()) - 1;
    pRow->SetId(nId);
    m_bRebuildRows = TRUE;
    m_Layout.NoteAppended(this, pRow, pos);
    // With bRecalcLayout FALSE the caller must recalculate the layout itself, which lets many rows
    // be added with one recalculation. The redraw is skipped when no window exists.
    if (bRecalcLayout)
    {
        RecalcLayout();
        if (GetSafeHwnd() != nullptr)
            pRow->Redraw();
    }
    return nId;
}

int CVDRGridCtrl::AddNewRow()
{
    return AddRow(CreateRow(m_Columns.GetColumnCount()), TRUE);
}

int CVDRGridCtrl::InsertRow(CVDRGridRow* pRow, int nPos)
{
    // Virtual mode keeps no stored rows, so nothing can be inserted there.
    if (m_bVirtualMode || pRow == nullptr)
        return -1;
    pRow->SetOwnerGrid(this);
    const int nCount = static_cast<int>(m_lstRows.GetCount());
    int nId = 0;
    // Any nPos that is not an existing position, whether negative or past the end, inserts at the
    // head with id 0: with 3 rows, nPos 7 gives id 0.
    if (nPos >= 0 && nPos < nCount)
    {
        POSITION posBefore = nullptr;
        // When the layout's display array mirrors storage, the node is read from it by index
        // instead of walking the list with FindIndex.
        if (m_Layout.MirrorsStorage() && m_Layout.MatchesDisplayList(this))
            posBefore = m_Layout.GetDisplay()[static_cast<size_t>(nPos)].pos;
        if (posBefore == nullptr)
            posBefore = m_lstRows.FindIndex(nPos);
        pRow->m_posStorage = m_lstRows.InsertBefore(posBefore, pRow);
        nId = nPos;
    }
    else
        pRow->m_posStorage = m_lstRows.AddHead(pRow);
    pRow->SetId(nId);
    m_Layout.NoteInsertedAt(nId);
    m_bRebuildRows = TRUE;
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        pRow->Redraw();
    return nId;
}

// ---------------------------------------------------------------------------
// Removing

int CVDRGridCtrl::RemoveRow(int nPos)
{
    if (m_bVirtualMode)
        return 0;
    const BOOL bSortedOrGrouped = IsSortedOrGrouped();
    // nPos is a display position, read through the display walk rather than the storage list.
    CVDRGridDisplayWalk rows(this);
    CVDRGridRow* pRow = rows.GetAt(nPos);

    int nDeleted = 0;
    if (pRow != nullptr)
    {
        // The row first, then its descendants depth first. Each is found by
        // its own node (never by a position that an older id names).
        CList<CVDRGridRow*, CVDRGridRow*> lstDelete;
        // The whole list is collected before anything is deleted, because each deletion unlinks
        // parents and children.
        lstDelete.AddTail(pRow);
        pRow->GetSubRows(lstDelete);
        for (POSITION pos = lstDelete.GetHeadPosition(); pos != nullptr;)
        {
            CVDRGridRow* pDelete = lstDelete.GetNext(pos);
            // When the grid is sorted or grouped, automatic group rows in the list are passed over
            // and not deleted here.
            if (pDelete == nullptr || (bSortedOrGrouped && pDelete->IsAutoGroup()))
                continue;
            // Children orphaned by deleting their parent first are still in the list, and are
            // found through their own storage node.
            if (DeleteRowAt(pDelete->m_posStorage))
                nDeleted++;
        }
    }
    // The layout is recalculated even when nPos named no row and nothing was deleted.
    RecalcLayout();
    return nDeleted;
}

BOOL CVDRGridCtrl::DeleteRowAt(POSITION pos)
{
    if (pos == nullptr)
        return FALSE;
    CVDRGridRow* pRow = m_lstRows.GetAt(pos);
    // A selected row first clears the current cell, the anchor and the whole selection.
    if (pRow != nullptr && pRow->IsSelected())
    {
        m_Selection.DropCurrentAndAnchor();
        SelectCells(CVDRGridItemRef(-1, -1), 0, FALSE);
    }
    if (pRow != nullptr)
    {
        // The row is unlinked from its parent's sub-row list so the parent keeps no pointer to it.
        if (CVDRGridRow* pParent = pRow->m_pParent)
        {
            if (POSITION posChild = pParent->m_lstSubRows.Find(pRow))
                pParent->m_lstSubRows.RemoveAt(posChild);
        }
        // Children are only orphaned here, not deleted; RemoveRow deletes them itself right after
        // their parent.
        for (POSITION posChild = pRow->m_lstSubRows.GetHeadPosition(); posChild != nullptr;)
        {
            if (CVDRGridRow* pChild = pRow->m_lstSubRows.GetNext(posChild))
                pChild->m_pParent = nullptr;
        }
    }
    // The storage node is removed before the delete, and the row's copy of it is cleared.
    m_lstRows.RemoveAt(pos);
    if (pRow != nullptr)
        pRow->m_posStorage = nullptr;
    delete pRow; // takes itself out of the display order and the grid's pointers
    m_bRebuildRows = TRUE;
    return TRUE;
}

CVDRGridRow* CVDRGridCtrl::TakeRow(CVDRGridRow* pRow, CVDRGridRowPlace& place)
{
    place = CVDRGridRowPlace();
    // Only a stored top-level row of this grid with no sub-rows can be taken; anything else gets
    // null and an empty place.
    if (pRow == nullptr || pRow->m_pGrid != this || pRow->m_posStorage == nullptr || pRow->m_pParent != nullptr ||
        pRow->HasSubRows())
        return nullptr;
    if (pRow->IsSelected())
    {
        m_Selection.DropCurrentAndAnchor();
        SelectCells(CVDRGridItemRef(-1, -1), 0, FALSE);
    }
    // The storage successor is recorded before removal so PutRowBack can insert in front of it.
    POSITION posNext = pRow->m_posStorage;
    m_lstRows.GetNext(posNext);
    place.pNext = posNext != nullptr ? m_lstRows.GetAt(posNext) : nullptr;
    // When sorted or grouped, the row shown right after it (display id plus one) is also recorded
    // for the display list.
    if (IsSortedOrGrouped())
    {
        CVDRGridDisplayWalk shown(this);
        place.pNextShown = shown.GetAt(pRow->GetId() + 1);
    }
    // What deleting the row and its cells would make the grid forget.
    for (int i = 0; i < pRow->GetItemCount(); i++)
    {
        if (CVDRGridItem* pItem = pRow->GetItem(i))
            m_Layout.ForgetItem(this, pItem);
    }
    m_Layout.ForgetRow(this, pRow);
    m_lstRows.RemoveAt(pRow->m_posStorage);
    pRow->m_posStorage = nullptr;
    m_bRebuildRows = TRUE;
    return pRow;
}

void CVDRGridCtrl::PutRowBack(CVDRGridRow* pRow, const CVDRGridRowPlace& place)
{
    // Into the order shown first: only the lists' nodes may need memory,
    // and the display node goes again when the storage one cannot be had.
    POSITION posShown = nullptr;
    if (IsSortedOrGrouped())
    {
        // A successor no longer in the display list makes the row go to the tail; Find is a linear
        // search.
        const POSITION posBefore = place.pNextShown != nullptr ? m_lstDisplayRows.Find(place.pNextShown) : nullptr;
        posShown =
            posBefore != nullptr ? m_lstDisplayRows.InsertBefore(posBefore, pRow) : m_lstDisplayRows.AddTail(pRow);
    }
    // If inserting into storage throws, the display node added above is removed before rethrowing,
    // so the two lists agree again.
    try
    {
        // A successor whose m_posStorage is null, because it is no longer stored, sends the row to
        // the tail.
        const POSITION posNext = place.pNext != nullptr ? place.pNext->m_posStorage : nullptr;
        pRow->m_posStorage = posNext != nullptr ? m_lstRows.InsertBefore(posNext, pRow) : m_lstRows.AddTail(pRow);
    }
    catch (...)
    {
        if (posShown != nullptr)
            m_lstDisplayRows.RemoveAt(posShown);
        throw;
    }
    // The display array no longer matches the lists until the next pass.
    m_Layout.ClearDisplay();
    m_bRebuildRows = TRUE;
}

void CVDRGridCtrl::RemoveAllRows()
{
    // The current cell and the selection are dropped before the rows are freed.
    m_Selection.DropCurrentAndAnchor();
    SelectCells(CVDRGridItemRef(-1, -1), 0, FALSE);

    // The group rows and the rows go, and every pointer to them.
    FreeRowsAndSelection();

    // The tooltip is hidden only when its window exists.
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.ShowWindow(SW_HIDE);
    m_bRebuildRows = TRUE;
    m_Cache.ClearCache();
}

// ---------------------------------------------------------------------------
// Finding

CVDRGridRow* CVDRGridCtrl::GetRow(int nRowId) const
{
    if (m_bVirtualMode)
        return const_cast<CVDRGridCtrl*>(this)->GetVirtualRow(nRowId);

    const BOOL bSortedOrGrouped = IsSortedOrGrouped();
    // When the layout knows every row, it answers directly; a miss falls through to the walks
    // below.
    if (m_Layout.KnowsEveryRow(this))
    {
        if (CVDRGridRow* pRow = m_Layout.Lookup(nRowId))
            return pRow;
    }

    // Unsorted: storage is walked and each top-level row's id is checked before its sub-rows; the
    // first match wins.
    if (!bSortedOrGrouped)
    {
        for (POSITION pos = m_lstRows.GetHeadPosition(); pos != nullptr;)
        {
            CVDRGridRow* pRow = m_lstRows.GetNext(pos);
            if (pRow == nullptr)
                continue;
            if (pRow->GetId() == nRowId)
                return pRow;
            if (pRow->HasSubRows())
            {
                if (CVDRGridRow* pSub = pRow->FindSubRowById(nRowId))
                    return pSub;
            }
        }
        return nullptr;
    }

    const int nDisplay = static_cast<int>(m_lstDisplayRows.GetCount());
    // Sorted or grouped: an id below the display count is a display position, and the row there is
    // returned only if its own id agrees.
    if (nRowId >= 0 && nRowId < nDisplay)
    {
        CVDRGridRow* pRow = m_lstDisplayRows.GetAt(m_lstDisplayRows.FindIndex(nRowId));
        if (pRow != nullptr && pRow->GetId() == nRowId)
            return pRow;
    }
    else if (nRowId >= nDisplay && m_Columns.GetGroupColumnCount() > 0)
    {
        // Ids past the display rows index the group rows: with 10 display rows, id 12 is group row
        // 2.
        if (POSITION pos = m_lstGroupRows.FindIndex(nRowId - nDisplay))
            return m_lstGroupRows.GetAt(pos);
    }
    return nullptr;
}

int CVDRGridCtrl::GetRowCount() const
{
    // Virtual mode reports m_nVirtualRows; otherwise this counts the display rows, not the storage
    // list.
    if (m_bVirtualMode)
        return m_nVirtualRows;
    return static_cast<int>(GetDisplayRows().GetCount());
}

CVDRGridRow* CVDRGridCtrl::GetCurrentRow() const
{
    if (m_bVirtualMode)
        return const_cast<CVDRGridCtrl*>(this)->GetVirtualRow(m_idCur.m_nRow);
    // The current row falls back to the row of the current item when no row is set.
    if (m_pCurRow != nullptr)
        return m_pCurRow;
    return m_pCurItem != nullptr ? m_pCurItem->GetParentRow() : nullptr;
}

CVDRGridItem* CVDRGridCtrl::GetCurrentItem(CVDRGridRow* pRow) const
{
    // Outside virtual mode pRow is ignored and m_pCurItem is returned.
    if (!m_bVirtualMode)
        return m_pCurItem;
    if (pRow == nullptr)
        pRow = GetCurrentRow();
    return pRow != nullptr ? pRow->GetItem(m_idCur.m_nColumn) : nullptr;
}

CVDRGridRow* CVDRGridCtrl::HitTest(CPoint pt, CVDRGridItemRef& id, CVDRGridItem*& pItem, VDRGridHitZone* pZone,
                                   BOOL bOutside)
{
    // The outputs are reset first, so a miss leaves the ref (-1, -1) and a null item.
    id = CVDRGridItemRef(-1, -1);
    pItem = nullptr;
    // A point outside the list area misses unless bOutside is TRUE.
    if (!m_rectList.PtInRect(pt) && !bOutside)
        return nullptr;

    if (m_bVirtualMode)
    {
        id = HitTestVirtualRow(pt, pZone);
        CVDRGridRow* pRow = id.m_nRow >= 0 ? GetVirtualRow(id.m_nRow) : nullptr;
        pItem = pRow != nullptr ? pRow->GetItem(id.m_nColumn) : nullptr;
        return pRow;
    }

    CVDRGridDisplayWalk rows(this);
    for (int i = std::max(m_nFirstVisibleRow, 0); i < rows.GetCount(); i++)
    {
        CVDRGridRow* pRow = rows.GetAt(i);
        if (pRow == nullptr)
            continue;
        const CRect rect = pRow->GetRect();
        // The walk stops at the first positioned row that starts below the list. Rows with a null
        // rect are still tested.
        if (!rect.IsRectNull() && rect.top > m_rectList.bottom)
            break;
        int nColumn = -1;
        CVDRGridItem* pHit = nullptr;
        if (pRow->HitTest(pt, nColumn, pHit, pZone) != nullptr)
        {
            // Automatic group rows report column -1.
            id = CVDRGridItemRef(pRow->GetId(), pRow->IsAutoGroup() ? -1 : nColumn);
            pItem = pHit;
            return pRow;
        }
    }
    return nullptr;
}

CVDRGridRow* CVDRGridCtrl::HitTestPoint(CPoint pt, BOOL bOutside)
{
    CVDRGridItemRef id;
    CVDRGridItem* pItem = nullptr;
    return HitTest(pt, id, pItem, nullptr, bOutside);
}

// ---------------------------------------------------------------------------
// Selection queries

void CVDRGridCtrl::ClearSelection(BOOL bRedraw)
{
    // The ref (-1, -1) with no flags selects nothing, which clears the selection.
    SelectCells(CVDRGridItemRef(-1, -1), 0, bRedraw);
}

namespace
{
// Whether a range covers the column at display position nPos: the column
// lies, in display order, between the range's two end columns.
BOOL RangeCoversColumnAt(const CVDRGridColumnsInfo& columns, const CVDRGridRange& range, int nPos)
{
    const int nLeft = columns.GetColumnDisplayPos(range.m_nLeft);
    const int nRight = columns.GetColumnDisplayPos(range.m_nRight);
    if (nPos == -1 || nLeft == -1 || nRight == -1)
        return FALSE;
    // Example: ends at display positions 4 and 1 cover position 2, whatever their order. A column
    // with no display position is never covered.
    return nPos >= std::min(nLeft, nRight) && nPos <= std::max(nLeft, nRight);
}
} // namespace

BOOL CVDRGridCtrl::IsColumnSelected(int nColumn) const
{
    if (nColumn < 0 || nColumn >= m_Columns.GetColumnCount())
        return FALSE;
    const int nPos = m_Columns.GetColumnDisplayPos(nColumn);
    // Any range touching the column counts, even one of a single row.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
        if (pRange != nullptr && RangeCoversColumnAt(m_Columns, *pRange, nPos))
            return TRUE;
    }
    return FALSE;
}

BOOL CVDRGridCtrl::IsWholeColumnSelected(int nColumn) const
{
    if (nColumn < 0 || nColumn >= m_Columns.GetColumnCount())
        return FALSE;
    const int nPos = m_Columns.GetColumnDisplayPos(nColumn);
    // The last row is taken from the current row count, so a range made before rows were added
    // falls short of it.
    const int nLastRow = GetRowCount() - 1;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
        if (pRange == nullptr || !m_Selection.IsMadeAsColumns(pRange))
            continue;
        // Rows added since the range was made are not selected.
        if (std::min(pRange->m_nTop, pRange->m_nBottom) > 0 || std::max(pRange->m_nTop, pRange->m_nBottom) < nLastRow)
            continue;
        if (RangeCoversColumnAt(m_Columns, *pRange, nPos))
            return TRUE;
    }
    return FALSE;
}

BOOL CVDRGridCtrl::IsAllSelected() const
{
    int nFirst = -1;
    if (m_Columns.GetOrderedColumnCount() > 0)
    {
        int nPos = 0;
        nFirst = m_Columns.GetNextOrderedColumn(nPos);
    }
    const int nLast = m_Columns.GetLastVisibleColumn();
    // The range must match exactly, without normalising, as stored: row 0 at the top, the last row
    // at the bottom (rows 0 to 49 for 50 rows), the first ordered column on the left and the last
    // visible column on the right.
    const int nRows = m_bVirtualMode ? m_nVirtualRows : static_cast<int>(GetDisplayRows().GetCount());
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
        if (pRange != nullptr && pRange->m_nTop == 0 && pRange->m_nBottom + 1 == nRows && pRange->m_nLeft == nFirst &&
            pRange->m_nRight == nLast)
            return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Columns

int CVDRGridCtrl::GetColumnCount() const
{
    return m_Columns.GetColumnCount();
}

int CVDRGridCtrl::InsertColumn(int nPos, std::vector<CVDRGridItem*>* pAdded)
{
    // Every cell is made, and every row has room for it, before any row or
    // the collection changes: out of memory, the grid stays as it was.
    std::vector<std::pair<CVDRGridRow*, std::unique_ptr<CVDRGridItem>>> cells;
    cells.reserve(static_cast<size_t>(m_lstRows.GetCount()));
    // The new column takes the next free index at the end and is moved to nPos afterwards.
    const int nColumn = m_Columns.GetColumnCount();
    for (POSITION pos = m_lstRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = m_lstRows.GetNext(pos);
        // Automatic group rows get no cell, and a row whose CreateItem gives null is left without
        // one.
        if (pRow == nullptr || pRow->IsAutoGroup())
            continue;
        std::unique_ptr<CVDRGridItem> pItem(pRow->CreateItem(pRow->GetId(), nColumn));
        if (pItem == nullptr)
            continue;
        pItem->SetText({}, TRUE);
        // ReserveItems makes room now so the AddItem below does not need to allocate.
        pRow->ReserveItems(1);
        cells.emplace_back(pRow, std::move(pItem));
    }
    // Reserving pAdded keeps the push_back calls inside the try from allocating.
    if (pAdded != nullptr)
        pAdded->reserve(pAdded->size() + cells.size());
    const CVDRGridColumnArrangement arrangement = m_Columns.GetArrangement();

    size_t nAdded = 0;
    try
    {
        m_Columns.InsertColumn(nColumn, L"", 50);
        m_bRebuildRows = TRUE;
        m_Layout.DropColumns();
        // Each row appends its cell into the room it has.
        for (auto& [pRow, pItem] : cells)
        {
            pRow->AddItem(pItem.get());
            pItem.release(); // the row owns it now
            nAdded++;
        }
        // The display order is made anew (a few ints per column).
        const BOOL bMoved = m_Columns.MoveColumn(nPos, nColumn);
        if (pAdded != nullptr)
        {
            for (auto& cell : cells)
                pAdded->push_back(cell.first->GetItem(cell.first->GetItemCount() - 1));
        }
        return bMoved ? nPos : -1;
    }
    catch (...)
    {
        // Undo runs in reverse: the cells already appended are taken back and deleted, and the
        // column is detached. Cells not yet handed over are freed by their unique_ptrs in cells.
        for (size_t i = 0; i < nAdded; i++)
        {
            CVDRGridRow* pRow = cells[i].first;
            delete pRow->TakeItem(pRow->GetItemCount() - 1);
        }
        if (m_Columns.GetColumnCount() > nColumn)
            delete m_Columns.DetachColumn(nColumn);
        m_Columns.SetArrangement(arrangement);
        throw;
    }
}

void CVDRGridCtrl::AppendColumns(int nCount, std::vector<CVDRGridItem*>* pAdded)
{
    // A count of zero or less changes nothing.
    if (nCount <= 0)
        return;
    // As InsertColumn: every cell is made, and every row has room for its
    // cells, before any row or the collection changes.
    const int nFirst = m_Columns.GetColumnCount();
    std::vector<std::pair<CVDRGridRow*, size_t>> rows; // and the number of its cells
    std::vector<std::unique_ptr<CVDRGridItem>> cells;  // row by row
    rows.reserve(static_cast<size_t>(m_lstRows.GetCount()));
    for (POSITION pos = m_lstRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = m_lstRows.GetNext(pos);
        if (pRow == nullptr || pRow->IsAutoGroup())
            continue;
        const size_t nBefore = cells.size();
        for (int i = 0; i < nCount; i++)
        {
            std::unique_ptr<CVDRGridItem> pItem(pRow->CreateItem(pRow->GetId(), nFirst + i));
            if (pItem == nullptr)
                continue;
            pItem->SetText({}, TRUE);
            cells.push_back(std::move(pItem));
        }
        // A row for which no cell could be made is left out of rows entirely.
        if (cells.size() == nBefore)
            continue;
        pRow->ReserveItems(static_cast<int>(cells.size() - nBefore));
        rows.emplace_back(pRow, cells.size() - nBefore);
    }
    if (pAdded != nullptr)
        pAdded->reserve(pAdded->size() + cells.size());
    const CVDRGridColumnArrangement arrangement = m_Columns.GetArrangement();
    try
    {
        // Appending the columns is the only step here that can throw. On failure, every column
        // past nFirst is detached and the old arrangement restored, while the unique_ptrs free
        // every cell.
        m_Columns.AppendShownColumns(nCount, 50);
    }
    catch (...)
    {
        while (m_Columns.GetColumnCount() > nFirst)
            delete m_Columns.DetachColumn(m_Columns.GetColumnCount() - 1);
        m_Columns.SetArrangement(arrangement);
        throw;
    }
    m_bRebuildRows = TRUE;
    m_Layout.DropColumns();
    // Each row appends its cells into the room it has: nothing fails now.
    size_t nCell = 0;
    // nCell walks cells in the same row-by-row order they were made: with 2 rows and nCount 3,
    // cells 0 to 2 go to the first row and 3 to 5 to the second.
    for (const auto& [pRow, nCells] : rows)
    {
        for (size_t i = 0; i < nCells; i++, nCell++)
        {
            pRow->AddItem(cells[nCell].get());
            if (pAdded != nullptr)
                pAdded->push_back(cells[nCell].get());
            cells[nCell].release(); // the row owns it now
        }
    }
}

CString CVDRGridCtrl::GetColumnName(int nColumn) const
{
    return m_Columns.GetColumnName(nColumn);
}

int CVDRGridCtrl::GetSortColumn() const
{
    const CMap<int, int, int, int>& map = m_Columns.GetSortColumns();
    // A single sort column is answered only when multiple sort is off; the first map entry is
    // taken, and a direction of 0 gives -1.
    if (m_Columns.IsMultipleSort() || map.IsEmpty())
        return -1;
    POSITION pos = map.GetStartPosition();
    int nColumn = -1;
    int nDirection = 0;
    map.GetNextAssoc(pos, nColumn, nDirection);
    return nDirection != 0 ? nColumn : -1;
}

void CVDRGridCtrl::RemoveSortColumn(int nColumn)
{
    m_Columns.RemoveSortColumn(nColumn);
}
