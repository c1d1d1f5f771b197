// What a grid keeps of its last positioning pass so that finding a row by
// its id, scrolling and placing a cell cost the same for a million rows as
// for a thousand:
// - the display order as an array (row, its list node, the y after it), so
//   that the row with id i is found at index i;
// - the offset scrolled since the pass, which every row rectangle adds, so a
//   scroll step rewrites no row;
// - the column offsets of the pass, from which a cell's rectangle is derived
//   instead of being stored in every cell.
#pragma once

#include <vector>

class CVDRGridCtrl;
class CVDRGridRow;
class CVDRGridItem;

struct CVDRGridDisplayEntry
{
    CVDRGridRow* pRow; // NULL once the row is deleted
    POSITION pos;      // the row's node in the list that was placed
    int nBottom;       // y below the row, without the scrolled offset
};

// One column of the display walk of the pass.
struct CVDRGridColumnSlot
{
    int nColumn;    // column index
    int nWidth;     // the column's width (scaled when printing)
    int nOffset;    // x from the start of the walk (with every column present)
    int nCellWidth; // width of the cell's column, tree indents included
    int nIndent;    // extra indent of the tree column, else 0
    bool bTree;     // the tree column (with every column present)
    bool bFrozen;   // does not scroll horizontally

    bool operator==(const CVDRGridColumnSlot&) const = default;
};

// What a positioning pass placed the rows against: the list area, the
// offsets, the row heights and the columns. Placing the rows again against
// the same gives every row the id and rectangle it has.
struct CVDRGridPlacement
{
    int nPass = -1; // the pass that built the display order placed
    int nListLeft = 0;
    int nListTop = 0;
    int nListRight = 0;
    int nListBottom = 0;
    int nVertPos = 0;
    int nHorzPos = 0;
    int nShiftX = 0;
    int nShiftY = 0;
    int nRowHeight = 0;
    int nGroupRowHeight = 0;
    int nTotalWidth = 0; // of the columns

    bool operator==(const CVDRGridPlacement&) const = default;
};

// The width a row header needs to show every number from 1 to nLargest
// whole: as many of the font's widest digit as nLargest has digits, within
// the 3-pixel margins the number is drawn in and a pixel of border on each
// side.
int RowNumberWidth(int nLargest, int cxWidestDigit);

class CVDRGridLayoutState
{
public:
    // --- Display order -------------------------------------------------------
    // The row with the id nId when the array knows it (a row laid out by the
    // last pass, or appended since), else NULL. Trusted by GetRow only while
    // the array accounts for every display row (KnowsEveryRow).
    CVDRGridRow* Lookup(int nId) const
    {
        if (nId < 0 || nId >= static_cast<int>(m_arrDisplay.size()))
            return nullptr;
        CVDRGridRow* pRow = m_arrDisplay[static_cast<size_t>(nId)].pRow;
        return pRow != nullptr && RowId(pRow) == nId ? pRow : nullptr;
    }
    void ClearDisplay();
    // A row appended to the storage list while the array mirrors it.
    void NoteAppended(CVDRGridCtrl* pGrid, CVDRGridRow* pRow, POSITION pos);
    // The storage order changed at nIndex: entries from there on are dropped.
    void NoteInsertedAt(int nIndex);
    // The index of the first placed row that reaches the list top; -1.
    int FindFirstVisible(const CVDRGridCtrl* pGrid) const;
    // The array holds the display rows one to one, in display order.
    BOOL MatchesDisplayList(const CVDRGridCtrl* pGrid) const;
    // Every display row has its entry (rows may have been deleted since the
    // pass, but none added elsewhere than through AddRow).
    BOOL KnowsEveryRow(const CVDRGridCtrl* pGrid) const;

    // --- Forgetting deleted objects ------------------------------------------
    // Clears every pointer of the grid to a row that is being deleted and
    // takes it out of the display structures.
    void ForgetRow(CVDRGridCtrl* pGrid, CVDRGridRow* pRow);
    // Clears every pointer of the grid to a cell that is being deleted.
    void ForgetItem(CVDRGridCtrl* pGrid, CVDRGridItem* pItem);

    // --- Placement -----------------------------------------------------------
    // Records what the rows were just placed against (screen only).
    void NotePlaced(const CVDRGridCtrl* pGrid);
    // Whether the rows stand as a placement now would put them: nothing they
    // were placed against has changed since, and no row was added, inserted
    // or deleted. When they do, the columns have been prepared afresh.
    BOOL StillPlaced(CVDRGridCtrl* pGrid);

    // --- Column offsets ------------------------------------------------------
    // Walks the columns in display order with the metrics in use (screen or
    // print) and keeps their offsets.
    void PrepareColumns(CVDRGridCtrl* pGrid);
    BOOL AreColumnsPrepared(const CVDRGridCtrl* pGrid) const;
    // The columns changed: the offsets are walked again before their next use.
    void DropColumns() { m_bColumnsPrepared = FALSE; }
    // The rectangle of the cell at nColumn of a row whose current rectangle is
    // rectRow (the tree indent of its level is nLevelIndent).
    CRect ItemRect(const CVDRGridCtrl* pGrid, const CVDRGridRow* pRow, const CRect& rectRow, int nColumn,
                   int nLevelIndent) const;
    // The x at which a placed column starts (its offset in the walk, and
    // whether it is frozen); its cells lie between that x and x plus the
    // cell width.
    int ColumnLeft(int nOffset, bool bFrozen) const
    {
        if (bFrozen)
            return m_nListLeft + nOffset;
        return m_nScrolledLeft + nOffset + (m_bColumnsForPrint ? 0 : m_ptShift.x);
    }

    // --- What a positioning pass records, as it places the rows ------------
    // Whether the array follows the storage list (not sorted or grouped).
    void SetMirrorsStorage(BOOL bMirrors) { m_bMirrorsStorage = bMirrors; }
    void ReserveDisplay(size_t nRows) { m_arrDisplay.reserve(nRows); }
    // Appends a placed row (its node, the y below it); its index.
    int AppendPlaced(CVDRGridRow* pRow, POSITION pos, int nBottom)
    {
        const int nIndex = static_cast<int>(m_arrDisplay.size());
        m_arrDisplay.push_back({pRow, pos, nBottom - m_ptShift.y});
        return nIndex;
    }
    // Every row is placed: the counts of the scroll bars it found.
    void EndPlacing(int nVisibleRows, int nVisibleGroupRows, int nExtraRowsHeight)
    {
        m_nPlaced = static_cast<int>(m_arrDisplay.size());
        m_nLive = m_nPlaced;
        m_nVisibleRows = nVisibleRows;
        m_nVisibleGroupRows = nVisibleGroupRows;
        m_nExtraRowsHeight = nExtraRowsHeight;
        m_bCountsValid = TRUE;
    }
    // The rows were scrolled by (dx, dy) since the pass.
    void Shift(int dx, int dy) { m_ptShift.Offset(dx, dy); }
    // A print pass numbered the rows its own way.
    void NoteIdsRenumbered() { m_bIdsAreIndexes = FALSE; }
    // The visibility of rows may have changed (expanding, filters).
    void DropCounts() { m_bCountsValid = FALSE; }
    // Counts the display rows afresh.
    void Recount(CVDRGridCtrl* pGrid);
    // The main cells of the merged areas that the paint going on shows.
    void SwapShownMerged(std::vector<CVDRGridItem*>& arrShown) { m_arrShownMerged.swap(arrShown); }
    void ForgetShownMerged() { m_arrShownMerged.clear(); }

    // --- Reading it ----------------------------------------------------------
    const std::vector<CVDRGridDisplayEntry>& GetDisplay() const { return m_arrDisplay; }
    int GetPlacedCount() const { return m_nPlaced; }
    BOOL MirrorsStorage() const { return m_bMirrorsStorage; }
    BOOL IsClean() const { return m_bClean; }
    int GetPassCount() const { return m_nPasses; }
    CPoint GetShift() const { return m_ptShift; }
    const std::vector<CVDRGridColumnSlot>& GetSlots() const { return m_arrSlots; }
    int GetMaxSlotColumn() const { return m_nMaxSlotColumn; }
    int GetTotalWidth() const { return m_nTotalWidth; }
    BOOL AreSlotsAscending() const { return m_bSlotsAscending; }
    const std::vector<CVDRGridItem*>& GetShownMerged() const { return m_arrShownMerged; }
    BOOL AreCountsValid() const { return m_bCountsValid; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetVisibleGroupRows() const { return m_nVisibleGroupRows; }
    int GetExtraRowsHeight() const { return m_nExtraRowsHeight; }

private:
    std::vector<CVDRGridDisplayEntry> m_arrDisplay;
    int m_nPlaced = 0;             // entries placed by the last pass
    int m_nLive = 0;               // entries whose row still exists
    BOOL m_bMirrorsStorage = TRUE; // the array follows m_lstRows (not sorted or grouped)
    BOOL m_bClean = TRUE;          // no row deleted or inserted since the pass
    int m_nPasses = 0;             // times the display order was dropped (row ids may differ since)
    BOOL m_bIdsAreIndexes = TRUE;  // every row of the array has its index as id
    // Scrolled in total. Stored rectangles (rows, the offsets below) are kept
    // without it; whatever reads them adds it.
    CPoint m_ptShift;

    std::vector<CVDRGridColumnSlot> m_arrSlots;
    std::vector<int> m_arrSlotOfColumn; // column index -> slot, -1 when not walked
    int m_nMaxSlotColumn = -1;
    int m_nScrolledLeft = 0;  // list left minus the horizontal offset, without the scrolled offset
    int m_nListLeft = 0;      // unscrolled list left of the pass
    int m_nTotalWidth = 0;    // width of all columns (scaled when printing)
    int m_nTreeWiden = 0;     // group indent plus extra indent of the tree column
    int m_nTreeIndent = 0;    // extra indent of the tree column
    int m_nFrozenColumns = 0; // leading placed columns that do not scroll
    BOOL m_bColumnsPrepared = FALSE;
    BOOL m_bColumnsForPrint = FALSE;
    // No cell width below 0: the x of the scrolled columns never decreases.
    BOOL m_bSlotsAscending = TRUE;

    // What the last full placement was made against (nPass -1 when none
    // stands) and the columns it saw.
    CVDRGridPlacement m_placed;
    std::vector<CVDRGridColumnSlot> m_arrPlacedSlots;

    // The main cells of the merged areas the last pass showed (whose merged
    // rectangle is not empty).
    std::vector<CVDRGridItem*> m_arrShownMerged;

    // Counts of the display rows, kept by the positioning pass for the
    // scroll bars (valid while m_bCountsValid).
    BOOL m_bCountsValid = FALSE;
    int m_nVisibleRows = 0;
    int m_nVisibleGroupRows = 0;
    int m_nExtraRowsHeight = 0;

    static int RowId(const CVDRGridRow* pRow);
};
