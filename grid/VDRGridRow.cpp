// CVDRGridRow: cells, hierarchy, text, captions and the row's share of the
// grid's layout (positioning, scrolling, hit testing, expanding).
#include "grid/VDRGridCtrl.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CVDRGridRow, CObject)

CVDRGridRow::CVDRGridRow(int nBlockSize) : m_lstSubRows(nBlockSize)
{
    // A new row starts expanded, enabled and editable, with every other flag cleared; nBlockSize
    // only sets the block size of the sub-row list.
    m_bInPlaceEdit = 0;
    m_bGroup = 0;
    m_bExpanded = 1;
    m_bSelected = 0;
    m_bEnabled = 1;
    m_bAllowEdit = 1;
    m_bCaptionTruncated = 0;
    m_bHasMergedItems = 0;
    m_bHasButtonRects = 0;
    m_bPrintRect = 0;
    m_bHidden = 0;
    m_bMarked = 0;
}

CVDRGridRow::~CVDRGridRow()
{
    // The child rows belong to the grid; only the links go.
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pChild = m_lstSubRows.GetNext(pos);
        if (pChild != nullptr && pChild->m_pParent == this)
            pChild->m_pParent = nullptr;
    }
    m_lstSubRows.RemoveAll();
    // Cells are deleted from the last column to the first, and each slot is set to NULL before its
    // cell is deleted, so the array never holds a freed pointer while that cell's destructor runs.
    for (INT_PTR i = m_arrItems.GetSize(); i-- > 0;)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        m_arrItems[i] = nullptr;
        delete pItem;
    }
    m_arrItems.RemoveAll();
    // The grid is told only after the cells are gone; a row with no grid just frees its cells.
    if (m_pGrid != nullptr)
        m_pGrid->ForgetDeletedRow(this);
}

// ---------------------------------------------------------------------------
// Cells

CVDRGridItem* CVDRGridRow::CreateItem(int nRow, int nColumn)
{
    // The owning grid makes the cell; a row without a grid gets NULL.
    return m_pGrid != nullptr ? m_pGrid->CreateItem(nRow, nColumn) : nullptr;
}

void CVDRGridRow::AddItem(CVDRGridItem* pItem)
{
    // The cell takes the next column, so with 3 cells the new one becomes column 3. A NULL cell
    // still takes a slot. A merge range sets m_bHasMergedItems, which nothing in this file clears.
    const INT_PTR nIndex = m_arrItems.Add(pItem);
    if (pItem != nullptr)
    {
        pItem->SetParentRow(this);
        pItem->SetColumn(static_cast<int>(nIndex));
        if (pItem->GetMergedRange() != nullptr)
            m_bHasMergedItems = 1;
    }
}

CVDRGridItem* CVDRGridRow::TakeItem(int nColumn)
{
    // An out-of-range column gives NULL. The cell is detached but not deleted, so the caller now
    // owns it.
    if (nColumn < 0 || nColumn >= GetItemCount())
        return nullptr;
    CVDRGridItem* pItem = m_arrItems[nColumn];
    m_arrItems.RemoveAt(nColumn);
    // Later cells move left and are renumbered: taking column 1 of 4 turns old columns 2 and 3
    // into 1 and 2.
    for (int i = nColumn; i < GetItemCount(); i++)
    {
        if (CVDRGridItem* pLater = m_arrItems[i])
            pLater->SetColumn(i);
    }
    return pItem;
}

void CVDRGridRow::ReserveItems(int nMore)
{
    // The array keeps its room when elements are removed (a size of 0 set
    // would free it).
    const INT_PTR nSize = m_arrItems.GetSize();
    // Growing by nMore and removing the same slots at once leaves the size unchanged but raises
    // the capacity by nMore, which PutItems then fills with SetSize.
    m_arrItems.SetSize(nSize + nMore);
    m_arrItems.RemoveAt(nSize, nMore);
}

void CVDRGridRow::PutItem(int nColumn, CVDRGridItem* pItem)
{
    // Every cell from nColumn on, the inserted one included, is re-parented and renumbered,
    // because the insert shifted them right.
    m_arrItems.InsertAt(nColumn, pItem);
    for (int i = nColumn; i < GetItemCount(); i++)
    {
        if (CVDRGridItem* pCell = m_arrItems[i])
        {
            pCell->SetParentRow(this);
            pCell->SetColumn(i);
        }
    }
}

void CVDRGridRow::TakeItems(const std::vector<int>& columns, std::vector<CVDRGridItem*>& taken)
{
    const int nCount = GetItemCount();
    // columns must be ascending for lower_bound. Negative entries are skipped, and entries at or
    // past the cell count are ignored, so nothing is taken when the first usable column is already
    // past the end.
    auto it = std::lower_bound(columns.begin(), columns.end(), 0);
    if (it == columns.end() || *it >= nCount)
        return;
    CVDRGridItem** pItems = m_arrItems.GetData();
    int nTo = *it;
    // Cells that stay are packed down in place. With 5 cells and columns {1,3}, cells 1 and 3 are
    // taken, cells 2 and 4 become 1 and 2, and the row keeps 3 cells.
    for (int nFrom = nTo; nFrom < nCount; nFrom++)
    {
        if (it != columns.end() && *it == nFrom)
        {
            taken.push_back(pItems[nFrom]); // room given by the caller
            ++it;
            continue;
        }
        pItems[nTo] = pItems[nFrom];
        if (pItems[nTo] != nullptr)
            pItems[nTo]->SetColumn(nTo);
        nTo++;
    }
    // Taken from the end: the array keeps its room.
    m_arrItems.RemoveAt(nTo, nCount - nTo);
}

void CVDRGridRow::PutItems(const std::vector<int>& columns, CVDRGridItem* const* pItems, size_t nCount)
{
    // Only as many cells as there are columns are put back; columns must be ascending and name the
    // final positions.
    nCount = std::min(nCount, columns.size());
    if (nCount == 0)
        return;
    const int nOld = GetItemCount();
    const int nNew = nOld + static_cast<int>(nCount);
    m_arrItems.SetSize(nNew); // within the room the array kept
    CVDRGridItem** pCells = m_arrItems.GetData();
    // From the back: each slot takes the cell that goes back there, else
    // the next cell that stayed.
    int nFrom = nOld - 1;
    size_t nBack = nCount;
    // The walk runs from the back because cells only move right, so a forward walk would overwrite
    // cells not yet moved. Slots below the first column keep their cells. With [a,c,e], columns
    // {1,3} and cells {b,d}, the result is [a,b,c,d,e].
    for (int nTo = nNew - 1; nTo >= columns.front() && nTo >= 0; nTo--)
    {
        if (nBack > 0 && columns[nBack - 1] == nTo)
            pCells[nTo] = pItems[--nBack];
        else if (nFrom >= 0)
            pCells[nTo] = pCells[nFrom--];
        // Each slot that gets a cell, moved or put back, is re-parented and renumbered.
        if (pCells[nTo] != nullptr)
        {
            pCells[nTo]->SetParentRow(this);
            pCells[nTo]->SetColumn(nTo);
        }
    }
}

BOOL CVDRGridRow::ReplaceItem(int nColumn, CVDRGridItem* pItem, BOOL bRedraw, BOOL bRecalc)
{
    // A NULL cell or an out-of-range column gives FALSE. Passing the cell already in place gives
    // TRUE and does nothing.
    if (pItem == nullptr || nColumn < 0 || nColumn >= GetItemCount())
        return FALSE;
    CVDRGridItem* pOld = m_arrItems[nColumn];
    if (pOld == pItem)
        return TRUE;

    // The new cell is set up and stored before the old one is reported and deleted. The row now
    // owns the new cell.
    pItem->SetParentRow(this);
    pItem->SetColumn(nColumn);
    m_arrItems[nColumn] = pItem;
    if (pItem->GetMergedRange() != nullptr)
        m_bHasMergedItems = 1;
    if (pOld != nullptr)
    {
        if (m_pGrid != nullptr)
            m_pGrid->ForgetDeletedItem(pOld);
        delete pOld;
    }

    if (bRecalc && m_pGrid != nullptr)
    {
        // With bRecalc the row is placed again from its current top, after the grid's next id is
        // set to this row's own id.
        m_pGrid->SetNextRowId(m_nId);
        int y = GetRect().top;
        Reposition(y);
    }
    if (bRedraw)
        pItem->Redraw();
    return TRUE;
}

void CVDRGridRow::OnItemChanged(CVDRGridItem* pItem, int nRow, int nColumn)
{
    if (m_pGrid != nullptr)
        m_pGrid->NotifyItemChanged(pItem, nRow, nColumn);
}

// ---------------------------------------------------------------------------
// Hierarchy

void CVDRGridRow::SetOwnerGrid(CVDRGridCtrl* pGrid)
{
    // The grid is set on the whole subtree, depth first, and NULL children are skipped.
    m_pGrid = pGrid;
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != nullptr;)
    {
        if (CVDRGridRow* pChild = m_lstSubRows.GetNext(pos))
            pChild->SetOwnerGrid(pGrid);
    }
}

void CVDRGridRow::AddSubRow(CVDRGridRow* pChild)
{
    // A NULL child or the row itself is ignored.
    if (pChild == nullptr || pChild == this)
        return;
    m_lstSubRows.AddTail(pChild);
    pChild->m_pParent = this;
}

int CVDRGridRow::GetHierarchyLevel() const
{
    // The level counts the ancestors: a top row is 0 and its child is 1.
    int nLevel = 0;
    for (const CVDRGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
        nLevel++;
    return nLevel;
}

void CVDRGridRow::GetSubRows(CList<CVDRGridRow*, CVDRGridRow*>& lst)
{
    // Every descendant is appended in pre-order, and lst is not emptied first. Children A (with
    // A1) and B give A, A1, B.
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pChild = m_lstSubRows.GetNext(pos);
        if (pChild == nullptr)
            continue;
        lst.AddTail(pChild);
        pChild->GetSubRows(lst);
    }
}

BOOL CVDRGridRow::IsSubRow(CVDRGridRow* pRow) const
{
    // The search reaches descendants at any depth; the row itself is never reported as its own
    // sub-row.
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pChild = m_lstSubRows.GetNext(pos);
        if (pChild != nullptr && (pChild == pRow || pChild->IsSubRow(pRow)))
            return TRUE;
    }
    return FALSE;
}

CVDRGridRow* CVDRGridRow::FindSubRowById(int nId) const
{
    // The search is depth first and returns the first match in pre-order. This row's own id is not
    // compared.
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pChild = m_lstSubRows.GetNext(pos);
        if (pChild == nullptr)
            continue;
        if (pChild->m_nId == nId)
            return pChild;
        if (CVDRGridRow* pFound = pChild->FindSubRowById(nId))
            return pFound;
    }
    return nullptr;
}

BOOL CVDRGridRow::IsAutoGroupExpanded(CVDRGridRow* pRow, int nLevels) const
{
    if (m_pGrid == nullptr || pRow == nullptr)
        return TRUE;
    const CList<CVDRGridRow*, CVDRGridRow*>& lstOld = m_pGrid->GetOldGroupRows();
    // Only the first old group row whose direct children include pRow decides. With no such group
    // the answer is TRUE.
    for (POSITION pos = lstOld.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridRow* pGroup = lstOld.GetNext(pos);
        if (pGroup == nullptr || pGroup->m_lstSubRows.Find(pRow) == nullptr)
            continue;
        // The climb goes nLevels parents up. If the chain ends or reaches a group that is not
        // automatic, the answer is TRUE. With nLevels 0 the group's own expanded state is
        // returned.
        for (int i = 0; i < nLevels; i++)
        {
            pGroup = pGroup->m_pParent;
            if (pGroup == nullptr || !pGroup->IsAutoGroup())
                return TRUE;
        }
        return pGroup->m_bExpanded;
    }
    return TRUE;
}

BOOL CVDRGridRow::IsSelected() const
{
    // The grid's current row counts as selected even without its selection flag.
    if (m_pGrid != nullptr && m_pGrid->GetCurrentRow() == this)
        return TRUE;
    return IsSelectedFlag();
}

BOOL CVDRGridRow::IsSelectedFlag() const
{
    // A row is also selected when a whole-column selection of the grid covers its id.
    return m_bSelected || (m_pGrid != nullptr && m_pGrid->GetSelection().GetWholeColumns().CoversRow(m_nId));
}

BOOL CVDRGridRow::HasValueItems() const
{
    return TRUE;
}

BOOL CVDRGridRow::IsVisible() const
{
    // The row is hidden when any ancestor is collapsed, otherwise when the grid filters it out.
    // The row's own m_bHidden flag plays no part here.
    for (const CVDRGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
    {
        if (!p->m_bExpanded)
            return FALSE;
    }
    return m_pGrid == nullptr || !m_pGrid->IsRowFilteredOut(const_cast<CVDRGridRow*>(this));
}

BOOL CVDRGridRow::IsPlainSortMode() const
{
    return m_pGrid != nullptr && m_pGrid->IsSorted() &&
           std::as_const(*m_pGrid).GetColumnsInfo().GetGroupColumnCount() == 0;
}

int CVDRGridRow::GetLevelIndent(int nRowHeight) const
{
    // Top rows and rows in plain sort mode get no indent. Otherwise the indent is level times
    // nRowHeight, so level 2 at height 20 gives 40.
    if (m_pParent == nullptr || IsPlainSortMode())
        return 0;
    return GetHierarchyLevel() * nRowHeight;
}

// ---------------------------------------------------------------------------
// Texts

CString CVDRGridRow::GetRowText()
{
    // HasValueItems is always TRUE here, so only an empty cell array gives the fixed message.
    if (!HasValueItems() || m_arrItems.GetSize() == 0)
        return CString(L"There is no items in this row.");
    // The separator is the grid's list delimiter followed by a space, or ',' without a grid. NULL
    // cells still get their separator, so cells "1", NULL and "y" give "1, , y".
    CString strSeparator(m_pGrid != nullptr ? m_pGrid->GetListDelimiter() : L',');
    strSeparator += L' ';
    CString str;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; i++)
    {
        if (CVDRGridItem* pItem = m_arrItems[i])
            str += pItem->FormatValue();
        if (i < nCount - 1)
            str += strSeparator;
    }
    return str;
}

CString CVDRGridRow::GetCaption()
{
    if (IsAutoGroup() && m_pGrid != nullptr)
    {
        CString str;
        // If the grid gives no caption for an automatic group, the text falls back to "Group" for
        // a group row and to empty for any other row.
        if (m_pGrid->GetGroupRowCaption(this, str))
            return str;
    }
    return m_bGroup ? CString(L"Group") : CString();
}

CString CVDRGridRow::GetCaptionTooltip()
{
    // The tooltip repeats the caption only while m_bCaptionTruncated is set.
    return m_bCaptionTruncated ? GetCaption() : CString();
}

CString CVDRGridRow::GetTooltipDescription()
{
    return CString();
}

CRect CVDRGridRow::GetCaptionRect()
{
    CRect rect = GetRect();
    if (rect.IsRectEmpty())
        return CRect();
    // A group row with children starts its caption after its level plus one row height. Level 1 at
    // height 20 moves the left edge by 40, and a caption with no width left becomes empty.
    if (m_bGroup && HasSubRows() && m_pGrid != nullptr && !IsPlainSortMode())
        rect.left += GetHierarchyLevel() * m_pGrid->GetValueRowHeight() + m_pGrid->GetValueRowHeight();
    if (rect.left >= rect.right)
        return CRect();
    return rect;
}

void CVDRGridRow::OnReserved2(CString& str)
{
    str.Empty();
}

// ---------------------------------------------------------------------------
// Mouse

BOOL CVDRGridRow::OnDblClick(CPoint pt)
{
    // The hit cell is the first one, in column order, whose rectangle holds pt.
    CVDRGridItem* pHit = nullptr;
    for (int i = 0; i < GetItemCount() && pHit == nullptr; i++)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        if (pItem != nullptr && pItem->GetRect().PtInRect(pt))
            pHit = pItem;
    }
    if (m_pGrid == nullptr)
        return FALSE;
    LRESULT lAnswer = 0;
    // The owner is notified even when no cell was hit, with an LPARAM of NULL. A nonzero answer or
    // no hit returns FALSE; otherwise the cell handles the double click. A row with no grid
    // returns FALSE without any notification.
    if (CWnd* pOwner = m_pGrid->GetNotifyTarget())
        lAnswer = pOwner->SendMessage(VDRM_GRID_ITEM_DBLCLICK, 0, reinterpret_cast<LPARAM>(pHit));
    if (lAnswer != 0 || pHit == nullptr)
        return FALSE;
    return pHit->OnDblClick(pt);
}

void CVDRGridRow::OnRightClick(CPoint pt, UINT nFlags)
{
    // Right clicks are ignored while the row edits in place. Otherwise only the first cell hit
    // gets the click.
    if (m_bInPlaceEdit)
        return;
    for (int i = 0; i < GetItemCount(); i++)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        if (pItem != nullptr && pItem->GetRect().PtInRect(pt))
        {
            pItem->OnRightClick(pt, nFlags);
            return;
        }
    }
}

void CVDRGridRow::OnCaptionClick(CPoint /*pt*/) {}

void CVDRGridRow::OnCaptionRightClick(CPoint /*pt*/) {}

// ---------------------------------------------------------------------------
// Hooks

void CVDRGridRow::OnExpand(BOOL /*bExpand*/) {}

void CVDRGridRow::OnReserved1(int, int) {}

void CVDRGridRow::OnScrolled(CRect /*rectOld*/) {}

void CVDRGridRow::OnBecomeCurrent(CVDRGridRow* /*pPrevRow*/) {}

void CVDRGridRow::OnLoseCurrent(CVDRGridRow* /*pNewRow*/) {}

void CVDRGridRow::OnRowRectCalculated(CRect& /*rect*/) {}

void CVDRGridRow::OnItemRectCalculated(CRect& /*rect*/, CVDRGridItem* /*pItem*/) {}

// ---------------------------------------------------------------------------
// In-place editor windows of the row's cells

// The first window that fn gives for a cell of the row, while it edits.
template <class Fn>
static CWnd* FirstEditorWindow(const CVDRGridRow& row, BOOL bEditing, Fn fn)
{
    // The cells are asked in column order, and the first window that is not NULL wins.
    if (!bEditing)
        return nullptr;
    for (int i = 0; i < row.GetItemCount(); i++)
    {
        CVDRGridItem* pItem = row.GetItem(i);
        if (CWnd* pWnd = pItem != nullptr ? fn(pItem) : nullptr)
            return pWnd;
    }
    return nullptr;
}

CWnd* CVDRGridRow::GetInPlaceEdit() const
{
    return FirstEditorWindow(*this, m_bInPlaceEdit, [](CVDRGridItem* p) { return p->GetEditWnd(); });
}

CWnd* CVDRGridRow::GetInPlaceCombo() const
{
    return FirstEditorWindow(*this, m_bInPlaceEdit, [](CVDRGridItem* p) -> CWnd* { return p->GetComboWnd(); });
}

CWnd* CVDRGridRow::GetInPlaceSpin() const
{
    return FirstEditorWindow(*this, m_bInPlaceEdit, [](CVDRGridItem* p) { return p->GetSpinWnd(); });
}
