// The grid's record of its last positioning pass: the display-order array,
// the offset scrolled since, the column offsets, and the forgetting of rows
// and cells that are deleted.
#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"

#include <algorithm>
#include <utility>

int RowNumberWidth(int nLargest, int cxWidestDigit)
{
    int nDigits = 1;
    for (int n = nLargest; n >= 10; n /= 10)
        nDigits++;
    return nDigits * cxWidestDigit + 8;
}

int CVDRGridLayoutState::RowId(const CVDRGridRow* pRow)
{
    return pRow->GetId();
}

void CVDRGridLayoutState::ClearDisplay()
{
    m_arrDisplay.clear();
    m_nPasses++;
    m_nPlaced = 0;
    m_nLive = 0;
    m_bMirrorsStorage = TRUE;
    m_bClean = TRUE;
    m_bIdsAreIndexes = TRUE;
    m_bCountsValid = FALSE;
}

void CVDRGridLayoutState::NoteAppended(CVDRGridCtrl* pGrid, CVDRGridRow* pRow, POSITION pos)
{
    m_bCountsValid = FALSE;
    if (!m_bMirrorsStorage || pGrid->IsVirtualMode())
        return;
    if (pRow->GetId() != static_cast<int>(m_arrDisplay.size()))
        return;
    const int nBottom = m_arrDisplay.empty() ? 0 : m_arrDisplay.back().nBottom;
    // Out of memory the array simply stops following: it no longer knows
    // every row, and rows are found by walking the list until the next pass.
    try
    {
        m_arrDisplay.push_back({pRow, pos, nBottom});
    }
    catch (CException* e)
    {
        e->Delete();
        return;
    }
    m_nLive++;
}

void CVDRGridLayoutState::NoteInsertedAt(int nIndex)
{
    m_bCountsValid = FALSE;
    if (!m_bMirrorsStorage)
        return;
    const size_t nKeep = static_cast<size_t>(std::max(0, nIndex));
    m_bClean = FALSE;
    if (m_arrDisplay.size() > nKeep)
        m_arrDisplay.resize(nKeep);
    m_nPlaced = std::min(m_nPlaced, static_cast<int>(nKeep));
    m_nLive = static_cast<int>(std::count_if(m_arrDisplay.begin(), m_arrDisplay.end(),
                                             [](const CVDRGridDisplayEntry& e) { return e.pRow != nullptr; }));
}

int CVDRGridLayoutState::FindFirstVisible(const CVDRGridCtrl* pGrid) const
{
    const int nTop = pGrid->GetListRect().top;
    const int nTarget = nTop - m_ptShift.y;
    const auto first = m_arrDisplay.begin();
    const auto last = first + m_nPlaced;
    auto it =
        std::lower_bound(first, last, nTarget, [](const CVDRGridDisplayEntry& e, int y) { return e.nBottom < y; });
    for (; it != last; ++it)
    {
        if (it->pRow == nullptr)
            continue;
        const CRect rect = it->pRow->GetRect();
        if (!rect.IsRectNull() && rect.bottom >= nTop)
            return static_cast<int>(it - first);
    }
    return -1;
}

void CVDRGridLayoutState::ForgetRow(CVDRGridCtrl* pGrid, CVDRGridRow* pRow)
{
    pGrid->ForgetRowPointers(pRow);
    m_bCountsValid = FALSE;

    // A row placed by the pass keeps its index as its id, and a row that
    // got an id since (added or inserted) has no entry: the entry is found
    // at once. Only after a print pass numbered the rows its own way is the
    // array searched.
    CVDRGridDisplayEntry* pEntry = nullptr;
    const int nId = pRow->GetId();
    if (nId >= 0 && nId < static_cast<int>(m_arrDisplay.size()) && m_arrDisplay[static_cast<size_t>(nId)].pRow == pRow)
        pEntry = &m_arrDisplay[static_cast<size_t>(nId)];
    else if (nId >= 0 && !m_bIdsAreIndexes) // a row never added has no entry
    {
        for (CVDRGridDisplayEntry& entry : m_arrDisplay)
        {
            if (entry.pRow == pRow)
            {
                pEntry = &entry;
                break;
            }
        }
    }
    if (pEntry != nullptr)
    {
        if (!m_bMirrorsStorage && pEntry->pos != nullptr)
            pGrid->RemoveDisplayNode(pEntry->pos);
        pEntry->pRow = nullptr;
        pEntry->pos = nullptr;
        m_bClean = FALSE;
        m_nLive--;
    }
}

void CVDRGridLayoutState::ForgetItem(CVDRGridCtrl* pGrid, CVDRGridItem* pItem)
{
    pGrid->ForgetItemPointers(pItem);
    // Only a cell that held a merge record (kept in its extra part) can be
    // the main cell of a shown area.
    if (!m_arrShownMerged.empty() && pItem->HasExtra())
        m_arrShownMerged.erase(std::remove(m_arrShownMerged.begin(), m_arrShownMerged.end(), pItem),
                               m_arrShownMerged.end());
}

namespace
{
// The areas, offsets and row heights a placement now would use.
CVDRGridPlacement PlacementNow(const CVDRGridCtrl* pGrid, const CVDRGridLayoutState& layout)
{
    CVDRGridPlacement placement;
    placement.nPass = layout.GetPassCount();
    placement.nListLeft = pGrid->GetListRect().left;
    placement.nListTop = pGrid->GetListRect().top;
    placement.nListRight = pGrid->GetListRect().right;
    placement.nListBottom = pGrid->GetListRect().bottom;
    placement.nVertPos = pGrid->GetVertScrollPos();
    placement.nHorzPos = pGrid->GetHorzScrollPos();
    placement.nShiftX = layout.GetShift().x;
    placement.nShiftY = layout.GetShift().y;
    placement.nRowHeight = pGrid->GetValueRowHeight();
    placement.nGroupRowHeight = pGrid->GetGroupRowHeight();
    return placement;
}
} // namespace

void CVDRGridLayoutState::NotePlaced(const CVDRGridCtrl* pGrid)
{
    if (pGrid->IsPrinting() || pGrid->IsVirtualMode())
    {
        m_placed.nPass = -1;
        return;
    }
    m_placed = PlacementNow(pGrid, *this);
    m_placed.nTotalWidth = m_nTotalWidth;
    m_arrPlacedSlots = m_arrSlots;
}

BOOL CVDRGridLayoutState::StillPlaced(CVDRGridCtrl* pGrid)
{
    if (m_placed.nPass < 0 || !m_bClean || pGrid->IsPrinting() || pGrid->IsVirtualMode())
        return FALSE;
    CVDRGridPlacement now = PlacementNow(pGrid, *this);
    now.nTotalWidth = m_placed.nTotalWidth;
    if (!(now == m_placed))
        return FALSE;
    // The cells take their places from the columns as prepared now.
    PrepareColumns(pGrid);
    return m_nTotalWidth == m_placed.nTotalWidth && m_arrSlots == m_arrPlacedSlots;
}

BOOL CVDRGridLayoutState::AreColumnsPrepared(const CVDRGridCtrl* pGrid) const
{
    return m_bColumnsPrepared && m_bColumnsForPrint == pGrid->IsPrinting();
}

void CVDRGridLayoutState::PrepareColumns(CVDRGridCtrl* pGrid)
{
    const BOOL bPrinting = pGrid->IsPrinting();
    int nDpiPrinter = 1;
    int nDpiScreen = 1;
    int nScale = 1;
    int nHorzOffset = pGrid->GetHorzScrollPos();
    CRect rectList = pGrid->GetListRect();
    if (bPrinting)
    {
        if (pGrid->GetPrintDC() != nullptr)
        {
            nDpiPrinter = pGrid->GetPrintDC()->GetDeviceCaps(LOGPIXELSX);
            nDpiScreen = ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSX);
        }
        nScale = pGrid->GetPrintState().m_Info.m_nScaleX;
        nHorzOffset = pGrid->GetPrintState().m_nHorzOffset;
        rectList = pGrid->GetPrintState().m_rectList;
    }
    auto scaled = [&](int n) { return bPrinting ? ::MulDiv(n, nDpiPrinter, nDpiScreen) : n; };

    const CVDRGridColumnsInfo& columns = std::as_const(*pGrid).GetColumnsInfo();
    m_nListLeft = rectList.left;
    m_nScrolledLeft = rectList.left - nHorzOffset - (bPrinting ? 0 : m_ptShift.x);
    m_nTotalWidth = scaled(columns.GetTotalWidth());
    const int nExtra = pGrid->GetExtraIndent();
    m_nTreeWiden = (pGrid->GetGroupIndent() + nExtra) * nScale;
    m_nTreeIndent = nExtra * nScale;
    m_nFrozenColumns = bPrinting ? 0 : std::max(0, columns.GetFrozenColumns());

    m_arrSlots.clear();
    m_arrSlotOfColumn.assign(static_cast<size_t>(columns.GetColumnCount()), -1);
    m_nMaxSlotColumn = -1;
    m_bSlotsAscending = TRUE;
    const int nOrdered = columns.GetOrderedColumnCount();
    int nPos = 0;
    int x = 0;
    int k = 0;
    while (nPos < nOrdered)
    {
        const int nColumn = columns.GetNextOrderedColumn(nPos);
        if (nColumn < 0)
            break;
        CVDRGridColumnSlot slot{};
        slot.nColumn = nColumn;
        slot.nWidth = scaled(columns.GetColumnWidth(nColumn));
        slot.bTree = pGrid->GetTreeColumn() == -1 ? k == 0 : nColumn == pGrid->GetTreeColumn();
        slot.nCellWidth = slot.nWidth + (slot.bTree ? m_nTreeWiden : 0);
        slot.nIndent = slot.bTree ? m_nTreeIndent : 0;
        slot.bFrozen = k < m_nFrozenColumns;
        slot.nOffset = x;
        x += slot.nCellWidth;
        if (slot.nCellWidth < 0)
            m_bSlotsAscending = FALSE;
        k++;
        if (nColumn < static_cast<int>(m_arrSlotOfColumn.size()))
            m_arrSlotOfColumn[static_cast<size_t>(nColumn)] = static_cast<int>(m_arrSlots.size());
        m_nMaxSlotColumn = std::max(m_nMaxSlotColumn, nColumn);
        m_arrSlots.push_back(slot);
    }
    // On paper every column is scaled on its own: the row is as wide as its
    // printed columns together, to the last unit.
    if (bPrinting)
        m_nTotalWidth = x;
    m_bColumnsPrepared = TRUE;
    m_bColumnsForPrint = bPrinting;
}

CRect CVDRGridLayoutState::ItemRect(const CVDRGridCtrl* pGrid, const CVDRGridRow* pRow, const CRect& rectRow,
                                    int nColumn, int nLevelIndent) const
{
    const int nCount = pRow->GetItemCount();
    int nOffset = 0;
    int nCellWidth = 0;
    int nIndent = 0;
    bool bTree = false;
    bool bFrozen = false;
    if (m_nMaxSlotColumn < nCount)
    {
        // Every walked column has a cell in this row: the offsets of the pass.
        if (nColumn >= static_cast<int>(m_arrSlotOfColumn.size()))
            return CRect();
        const int nSlot = m_arrSlotOfColumn[static_cast<size_t>(nColumn)];
        if (nSlot < 0)
            return CRect();
        const CVDRGridColumnSlot& slot = m_arrSlots[static_cast<size_t>(nSlot)];
        nOffset = slot.nOffset;
        nCellWidth = slot.nCellWidth;
        nIndent = slot.nIndent;
        bTree = slot.bTree;
        bFrozen = slot.bFrozen;
    }
    else
    {
        // A short row: columns it has no cell for take no room.
        int x = 0;
        int k = 0;
        bool bFound = false;
        for (const CVDRGridColumnSlot& slot : m_arrSlots)
        {
            if (slot.nColumn >= nCount)
                continue;
            const bool bIsTree = pGrid->GetTreeColumn() == -1 ? k == 0 : slot.nColumn == pGrid->GetTreeColumn();
            const int nWidth = slot.nWidth + (bIsTree ? m_nTreeWiden : 0);
            if (slot.nColumn == nColumn)
            {
                nOffset = x;
                nCellWidth = nWidth;
                nIndent = bIsTree ? m_nTreeIndent : 0;
                bTree = bIsTree;
                bFrozen = k < m_nFrozenColumns;
                bFound = true;
                break;
            }
            x += nWidth;
            k++;
        }
        if (!bFound)
            return CRect();
    }
    if (nCellWidth <= 0)
        return CRect();

    const int x = ColumnLeft(nOffset, bFrozen);
    const int nIndentTotal = bTree ? nIndent + nLevelIndent : 0;
    int nHeight;
    if (m_bColumnsForPrint)
        nHeight = pRow->IsGroup() ? pGrid->GetPrintState().m_nGroupRowHeight : pGrid->GetPrintState().m_nRowHeight;
    else
        nHeight = pRow->IsGroup() ? pGrid->GetGroupRowHeight() : pGrid->GetValueRowHeight();
    return CRect(x + nIndentTotal, rectRow.top, std::min<int>(x + nCellWidth - 1, rectRow.right),
                 rectRow.top + nHeight);
}
