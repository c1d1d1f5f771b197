// CVDRGridRow: one row of the grid. It owns its cells, indexed by column
// index, knows its owner grid, an optional parent row and its child rows, its
// row id (its display position after each layout pass) and its rectangle.
//
// The rectangle is stored as the last layout pass computed it; scrolling does
// not rewrite it: the grid keeps the offset scrolled since that pass and
// GetRect adds it. Cell rectangles are derived from the row's rectangle and
// the grid's column offsets, so a layout pass or a scroll step never walks the
// cells.
#pragma once

#include "grid/VDRGridItem.h"

#include <vector>

// Row flags (CVDRGridRow::GetFlags): a group row that the grid's grouping
// made, and deletes when the grouping changes.
#define VDRGRID_ROW_AUTO_GROUP 0x100

class CVDRGridRow : public CObject
{
    DECLARE_DYNAMIC(CVDRGridRow)

public:
    explicit CVDRGridRow(int nBlockSize = 10);
    ~CVDRGridRow() override;

    virtual CVDRGridItem* CreateItem(int nRow, int nColumn);
    virtual BOOL ReplaceItem(int nColumn, CVDRGridItem* pItem, BOOL bRedraw = TRUE, BOOL bRecalc = TRUE);
    virtual void OnItemChanged(CVDRGridItem* pItem, int nRow, int nColumn);
    virtual void DrawCaption(CDC* pDC, CRect rect);
    virtual void DrawValueRowCaption(CDC* pDC, CRect rect);
    virtual void DrawExpandBox(CDC* pDC, CRect rect);
    virtual void DrawCurrentRowMarker(CDC* pDC, CRect rect);
    virtual void DrawItems(CDC* pDC, CRect rect);
    virtual void PrintCaption(CDC* pDC, CRect rect);
    virtual void PrintItems(CDC* pDC, CRect rect);
    virtual int GetHierarchyLevel() const;
    virtual void OnExpand(BOOL bExpand);
    virtual CString GetRowText();
    virtual CString GetCaption();
    virtual BOOL CommitEdit();
    virtual BOOL BeginEdit(LPPOINT pt);
    virtual BOOL EndEdit();
    virtual void OnReserved1(int, int);
    virtual BOOL RelayMouseToEditor(UINT message, CPoint pt);
    virtual BOOL OnDblClick(CPoint pt);
    virtual void OnCaptionClick(CPoint pt);
    virtual void OnCaptionRightClick(CPoint pt);
    virtual void OnRightClick(CPoint pt, UINT nFlags);
    virtual void OnComboSelChange();
    virtual void OnComboCloseUp();
    virtual BOOL OnChar(UINT nChar);
    virtual CString GetCaptionTooltip();
    virtual CString GetTooltipDescription();
    virtual CRect GetCaptionRect();
    virtual void OnScrolled(CRect rectOld);
    virtual void OnBecomeCurrent(CVDRGridRow* pPrevRow);
    virtual void OnLoseCurrent(CVDRGridRow* pNewRow);
    virtual HBRUSH SetEditColors(CDC* pDC, UINT nCtlColor);
    virtual BOOL CanEndEditOnFocus(CWnd* pNewFocus);
    virtual BOOL CanCommitEdit();
    virtual BOOL HasValueItems() const;
    virtual BOOL IsVisible() const;
    virtual void OnReserved2(CString& str);
    virtual void OnRowRectCalculated(CRect& rect);
    virtual void OnItemRectCalculated(CRect& rect, CVDRGridItem* pItem);

    // Cells. GetItem gives NULL for any index outside the cells.
    CVDRGridItem* GetItem(int nColumn) const
    {
        return nColumn >= 0 && nColumn < static_cast<int>(m_arrItems.GetSize()) ? m_arrItems[nColumn] : nullptr;
    }
    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    // Appends a cell, making this row its parent and its index its column.
    void AddItem(CVDRGridItem* pItem);
    // Takes the cell at nColumn out of the row without deleting it (the
    // caller owns it, still naming this row as its parent); the cells after
    // it move down one column. NULL, nothing changed, for an index outside
    // the cells.
    CVDRGridItem* TakeItem(int nColumn);
    // Room for nMore cells past those there are, so that as many AddItem
    // or PutItem calls cannot fail.
    void ReserveItems(int nMore);
    // Puts a cell back at nColumn (0 to the cell count); the cells from
    // there on move up one column. The row owns it again. Never fails after
    // TakeItem made room: the row's array keeps its size.
    void PutItem(int nColumn, CVDRGridItem* pItem);
    // TakeItem of several columns in one pass: the cells at the given
    // indexes (ascending; those outside the cells are skipped) are appended
    // to taken, which the caller gave room for them; the cells that stay
    // close up in their order. Cannot fail.
    void TakeItems(const std::vector<int>& columns, std::vector<CVDRGridItem*>& taken);
    // Puts back, in one pass, the nCount cells that TakeItems took out of
    // this row at the first nCount of the same columns. Cannot fail: the
    // row's array kept its room.
    void PutItems(const std::vector<int>& columns, CVDRGridItem* const* pItems, size_t nCount);

    // Owner and hierarchy.
    CVDRGridCtrl* GetOwnerGrid() const { return m_pGrid; }
    void SetOwnerGrid(CVDRGridCtrl* pGrid);
    CVDRGridRow* GetParent() const { return m_pParent; }
    // Links pChild below this row (appended to the child list).
    void AddSubRow(CVDRGridRow* pChild);
    BOOL HasSubRows() const { return !m_lstSubRows.IsEmpty(); }
    void GetSubRows(CList<CVDRGridRow*, CVDRGridRow*>& lst);
    BOOL IsSubRow(CVDRGridRow* pRow) const;
    CVDRGridRow* FindSubRowById(int nId) const;
    // Whether grouping shows pRow's group at nLevels above it expanded: the
    // first automatic group row of the grid's previous grouping pass that
    // holds pRow as a direct child, climbed nLevels parents, gives its
    // expanded flag; TRUE when there is no such group or the climb leaves
    // the automatic group rows. This row only leads to the grid.
    BOOL IsAutoGroupExpanded(CVDRGridRow* pRow, int nLevels) const;

    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    BOOL IsAutoGroup() const { return m_bGroup && (m_dwFlags & VDRGRID_ROW_AUTO_GROUP) != 0; }

    BOOL IsGroup() const { return m_bGroup; }
    void SetGroup(BOOL b) { m_bGroup = b ? 1 : 0; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void Enable(BOOL b) { m_bEnabled = b ? 1 : 0; }
    BOOL IsEditAllowed() const { return m_bAllowEdit; }
    void AllowEdit(BOOL b) { m_bAllowEdit = b ? 1 : 0; }
    BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
    void SetInPlaceEditing(BOOL b) { m_bInPlaceEdit = b ? 1 : 0; }
    // The row's selected flag: set by a range, or the row lies under a range
    // that spans every row (the grid keeps those per column).
    BOOL IsSelectedFlag() const;
    void SetSelectedFlag(BOOL b) { m_bSelected = b ? 1 : 0; }
    // A mark that a pass over the rows sets for a moment and clears again.
    BOOL IsMarked() const { return m_bMarked; }
    void SetMarked(BOOL b) { m_bMarked = b ? 1 : 0; }
    BOOL IsCaptionTruncated() const { return m_bCaptionTruncated; }
    void SetCaptionTruncated(BOOL b) { m_bCaptionTruncated = b ? 1 : 0; }

    // The row's rectangle in grid client coordinates; empty while hidden or
    // not laid out.
    CRect GetRect() const;
    // The rectangle of the cell at a column of this row, as the last layout
    // pass placed it and scrolled since; empty when the row is hidden, the
    // column has no width or the row has no such cell.
    CRect GetItemRect(int nColumn) const;

    void Redraw();
    virtual void Reposition(int& y);
    void Shift(int dx, int dy);
    void UpdateItemButtons();
    CVDRGridRow* HitTest(CPoint pt, int& nColumn, CVDRGridItem*& pItem, VDRGridHitZone* pZone = nullptr);
    void Expand(BOOL bExpand = TRUE);
    BOOL IsSelected() const;
    CWnd* GetInPlaceEdit() const;
    CWnd* GetInPlaceCombo() const;
    CWnd* GetInPlaceSpin() const;

    // A cell of the row holds a merge record or a button rectangle: only
    // then does a layout pass or a scroll step look at the row's cells.
    void NoteMergedItem() { m_bHasMergedItems = 1; }
    void NoteButtonRect() { m_bHasButtonRects = 1; }
    // Asks the processor to fetch the row's array of cells.
    void PrefetchItems() const { __builtin_prefetch(m_arrItems.GetData()); }

    // Asks the processor to fetch what a positioning pass reads and writes
    // of this row. A pass in sorted order meets the rows scattered over the
    // heap; fetching a few rows ahead overlaps their memory waits.
    void PrefetchPlacement() const
    {
        Prefetch(this);
        Prefetch(reinterpret_cast<const char*>(&m_pParent + 1) - 1);
    }

private:
    // What a positioning pass reads and writes (rectangle, id, flags, owner,
    // parent) stands first and together, so that placing a row touches one
    // or two cache lines of it, not three.
    //
    // The row rectangle as stored by the last pass that showed the row,
    // without the grid's scrolled offset.
    CRect m_rect;
    int m_nId = -1;
    unsigned m_bInPlaceEdit : 1;
    unsigned m_bGroup : 1;
    unsigned m_bExpanded : 1;
    unsigned m_bSelected : 1;
    unsigned m_bEnabled : 1;
    unsigned m_bAllowEdit : 1;
    unsigned m_bCaptionTruncated : 1;
    unsigned m_bHasMergedItems : 1;
    unsigned m_bHasButtonRects : 1;
    unsigned m_bPrintRect : 1; // m_rect holds print coordinates
    unsigned m_bHidden : 1;    // hidden at the last pass: m_rect is of the last visible one
    unsigned m_bMarked : 1;    // IsMarked

    // The owner grid, the parent row, the cells by column and the child
    // rows: read through GetOwnerGrid, GetParent, GetItem and GetSubRows;
    // changed by SetOwnerGrid, AddSubRow and the cell operations.
    CVDRGridCtrl* m_pGrid = nullptr;
    CVDRGridRow* m_pParent = nullptr;
    CArray<CVDRGridItem*, CVDRGridItem*> m_arrItems;
    CList<CVDRGridRow*, CVDRGridRow*> m_lstSubRows;

protected:
    // The build targets processors before SSE, for which the compiler's
    // prefetch built-in emits nothing; every processor that runs the program
    // has the instruction.
    static void Prefetch(const void* p)
    {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
        __asm__ volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
        (void)p;
#endif
    }

    // Plain sorting mode: sorted, not grouped; the hierarchy is flattened.
    BOOL IsPlainSortMode() const;
    // Level indent of the tree column (0 in plain sorting mode).
    int GetLevelIndent(int nRowHeight) const;

private:
    // The row's node in the grid's storage list while the grid holds it, so
    // that removing the row never searches the list.
    POSITION m_posStorage = nullptr;
    DWORD_PTR m_dwData = 0;
    DWORD m_dwFlags = 0;

    friend class CVDRGridCtrl;
};
