// The grid's column collection: one record per column (name, width,
// visibility, alignment, header image), the sort directions, the group-by
// list, the display order of the visible columns, stretch and frozen
// columns, the header hit test and the drawing of one header item.
//
// Two numberings: the column index is the position of the record in the
// collection (and the index into every row's cells, the key of the sort map
// and the value of the group list); the display position counts only the
// visible columns in display order.
#pragma once

#include "grid/VDRGridTypes.h"

#include <memory>
#include <utility>
#include <vector>

class CVDRGridColumnsItem : public CObject
{
public:
    CVDRGridColumnsItem() = default;
    ~CVDRGridColumnsItem() override = default;

    CVDRGridColumnsItem(const CVDRGridColumnsItem&) = delete;
    CVDRGridColumnsItem& operator=(const CVDRGridColumnsItem&) = delete;

    int GetWidth() const { return m_nWidth; } // the stored width, no override
    BOOL IsVisible() const { return m_bVisible; }

    // Presentation a client or derived grid may set; nothing in the grid
    // changes them after creation. A width rule changed here takes effect
    // with the next layout pass.
    BOOL m_bWidthSet = TRUE; // FALSE: the width comes from GetStoredColumnWidth
    int m_nAlign = 0;        // cell text: 2 centre, else 1 right, else left
    int m_nHeaderAlign = 0;  // header text and image, same bits
    int m_iImage = -1;       // index into the grid's header images; -1 none
    BOOL m_bFixedWidth = FALSE;

private:
    // Written only by the collection, which keeps its display index in step
    // with them.
    friend class CVDRGridColumnsInfo;
    int m_nWidth = 0;  // stored width in pixels
    CString m_strName; // header text
    BOOL m_bVisible = TRUE;
    int m_nStretchWidth = 0; // width computed in stretch mode
};

// The sort directions, the group-by list and the display order of a column
// collection as they stood, to be put back after a change that failed.
struct CVDRGridColumnArrangement
{
    std::vector<int> arrOrder;                // display order; empty = natural order
    std::vector<std::pair<int, int>> arrSort; // column, direction
    std::vector<int> arrGroups;               // group-by columns, level 0 first
};

class CVDRGridColumnsInfo : public CObject
{
public:
    CVDRGridColumnsInfo();
    ~CVDRGridColumnsInfo() override;

    CVDRGridColumnsInfo(const CVDRGridColumnsInfo&) = delete;
    CVDRGridColumnsInfo& operator=(const CVDRGridColumnsInfo&) = delete;

    // Draws one header item: in the header row, as a group-by box button
    // (bOutsideHeader) or as the drag image, on screen or on paper.
    virtual void DrawHeaderItem(CDC* pDC, int nColumn, CRect rect, int nTextMargin, int nArrowMargin, BOOL bPrinting,
                                BOOL bNoSortArrow, BOOL bOutsideHeader);

    // Columns.
    int InsertColumn(int nPos, LPCTSTR lpszName, int nWidth);
    // InsertColumn at the end for each name of arrNames past the columns
    // there are, the names' strings shared: one step for the columns of a
    // whole file.
    void AppendColumns(const CStringArray& arrNames, int nWidth);
    // Removes the column; the sort, group and display entries of later
    // columns move down with their indexes. bKeepOrder FALSE empties the
    // display order (the others show in natural order); TRUE keeps the
    // others in the order they are shown in.
    BOOL DeleteColumn(int nColumn, BOOL bKeepOrder = FALSE);
    // DeleteColumn without deleting the record: the caller owns it; NULL
    // for an invalid index.
    CVDRGridColumnsItem* DetachColumn(int nColumn, BOOL bKeepOrder = FALSE);
    // Puts a record that DetachColumn took out back at nColumn; the
    // collection owns it again. The sort map, the group list and the
    // display order are left as they are: the caller puts back those it
    // had (SetArrangement). Cannot fail right after DetachColumn (the array
    // kept its room). FALSE, the record still the caller's, for an index
    // past the end.
    BOOL AttachColumn(int nColumn, CVDRGridColumnsItem* pColumn);
    // InsertColumn at the end nCount times, each new column (empty name,
    // the width given) then moved to the display position of its own index:
    // every one shows after the columns shown before, in one pass however
    // many they are. When a column is hidden there is no such position, and
    // an explicit display order just takes them at its end.
    void AppendShownColumns(int nCount, int nWidth);
    // DetachColumn of several columns (valid indexes, ascending) in one pass:
    // the records, in that order, are the caller's; the sort, group and
    // display entries of the columns that stay move down with their indexes.
    std::vector<std::unique_ptr<CVDRGridColumnsItem>> DetachColumns(const std::vector<int>& columns,
                                                                    BOOL bKeepOrder = FALSE);
    // Puts the records DetachColumns took out back at those columns, in one
    // pass; the arrangement is the caller's to put back, as after
    // AttachColumn. Cannot fail right after DetachColumns; FALSE, the
    // records still the caller's, for columns that do not fit.
    BOOL AttachColumns(const std::vector<int>& columns, std::vector<std::unique_ptr<CVDRGridColumnsItem>>& records);
    // The sort, the grouping and the display order, and putting them back.
    CVDRGridColumnArrangement GetArrangement() const;
    void SetArrangement(const CVDRGridColumnArrangement& arrangement);
    void DeleteAllColumns();
    int GetColumnCount(BOOL bVisibleOnly = FALSE) const;
    BOOL IsValidColumn(int nColumn) const { return nColumn >= 0 && nColumn < m_arrColumns.GetSize(); }
    // The record of a column, NULL for an invalid index.
    CVDRGridColumnsItem* GetColumn(int nColumn) const;
    CString GetColumnName(int nColumn) const;
    BOOL SetColumnName(int nColumn, LPCTSTR lpszName);
    int GetColumnAlign(int nColumn) const;
    int GetHeaderAlign(int nColumn) const;

    // Widths.
    int GetColumnWidth(int nColumn) const;
    int GetStoredColumnWidth(int nColumn) const;
    BOOL SetColumnWidth(int nColumn, int nWidth);
    BOOL ClampColumnWidth(int nColumn, int& nWidth) const;
    BOOL GetStretchWidthLimits(int nColumn, int& nMin, int& nMax) const;
    void RecalcStretchWidths(int nTotalWidth, int nColumn = -1);
    void RecalcFrozenWidth();
    int GetMinColumnWidth(int nColumn) const;
    int GetTotalWidth() const { return m_nTotalWidth; }
    BOOL IsStretchMode() const { return m_bStretchMode; }

    // Visibility and display order.
    BOOL IsColumnVisible(int nColumn) const;
    BOOL SetColumnVisible(BOOL bVisible, int nColumn);
    BOOL IsColumnResizable(int nColumn) const;
    BOOL IsColumnFrozen(int nColumn) const;
    int GetOrderedColumnCount() const;
    int GetNextOrderedColumn(int& nPos) const;
    int GetVisibleColumnsInOrder(int nMax, int* pColumns) const;
    int GetColumnDisplayPos(int nColumn) const;
    int GetColumnAtDisplayPos(int nPos) const;
    int GetFirstVisibleColumn() const;
    int GetLastVisibleColumn() const;
    BOOL MoveColumn(int nPos, int nColumn);

    // Sorting and grouping.
    int GetColumnSortOrder(int nColumn) const;
    int GetSortColumnCount() const;
    int BuildSortKeys(int* pKeys, int nMax = -1) const;
    int InsertGroupColumn(int nPos, int nColumn);
    int GetGroupColumnPos(int nColumn) const;
    int GetGroupColumnCount() const { return static_cast<int>(m_lstGroupColumns.GetCount()); }

    // Header geometry.
    void GetColumnRect(int nColumn, CRect& rect) const;
    int HitTestColumn(BOOL bDividerOnly, int nDividerZone, VDRGridHeaderArea* pArea, CPoint point) const;
    // The shown columns whose header rectangles (GetColumnRect) reach into
    // the span from xLeft to xRight, both included, in column-index order.
    std::vector<int> GetColumnsInHeaderSpan(int xLeft, int xRight) const;

    // The switches a client turns on; the grid itself leaves them as they
    // are (one sort column, no stretch, no frozen columns).
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    void SetMultipleSort(BOOL bMultipleSort) { m_bMultipleSort = bMultipleSort; }
    void SetStretchMode(BOOL bStretchMode)
    {
        m_bStretchMode = bStretchMode;
        InvalidateOffsets();
    }
    // The number of leading display positions that do not scroll; -1 or 0
    // none. Their width is summed again by the next layout pass.
    int GetFrozenColumns() const { return m_nFrozenColumns; }
    void SetFrozenColumns(int nFrozenColumns) { m_nFrozenColumns = nFrozenColumns; }
    int GetFrozenWidth() const { return m_nFrozenWidth; }

    // The sort map (column -> +1 ascending, -1 descending; 0 counts as not
    // sorted), the group-by list (level 0 first) and the display order
    // (empty = natural order), as they stand.
    const CMap<int, int, int, int>& GetSortColumns() const { return m_mapSortColumns; }
    const CList<int, int>& GetGroupColumns() const { return m_lstGroupColumns; }
    const CArray<int, int>& GetColumnOrder() const { return m_arrColumnOrder; }
    // Sets the direction of nColumn (0 keeps an entry that counts as not
    // sorted). The collection does not check the index against the column
    // count.
    void SetColumnSortOrder(int nColumn, int nDirection) { m_mapSortColumns[nColumn] = nDirection; }
    void RemoveSortColumn(int nColumn) { m_mapSortColumns.RemoveKey(nColumn); }
    void RemoveAllSortColumns() { m_mapSortColumns.RemoveAll(); }
    // Takes nColumn out of the group-by list; FALSE when it was not there.
    BOOL RemoveGroupColumn(int nColumn);
    // A column state read back: each column's visibility and stored width
    // (arrWidths[i] < 0 keeps the width), then the display order, the sort
    // and the grouping. Both arrays hold one entry per column; the caller
    // has checked the order, the sort keys and the group entries.
    void RestoreColumns(const std::vector<bool>& visible, const std::vector<int>& arrWidths,
                        const CVDRGridColumnArrangement& arrangement);

    // The header column and the header button column under the mouse (-1
    // none); FALSE when both were already so.
    int GetHighlightedColumn() const { return m_nHighlightedColumn; }
    int GetHighlightedButtonColumn() const { return m_nHighlightedButtonColumn; }
    BOOL SetHighlightedColumns(int nColumn, int nButtonColumn);

    // The owning grid, whose metrics, override hooks and header drawing the
    // collection uses; NULL before the grid's window is made.
    CVDRGridCtrl* GetOwnerGrid() const { return m_pOwnerGrid; }
    void SetOwnerGrid(CVDRGridCtrl* pOwnerGrid)
    {
        m_pOwnerGrid = pOwnerGrid;
        InvalidateOffsets();
    }

    // Set by the owner's face drawing of a header item: whether the pressed
    // item is still to be inverted (DrawHeaderItem).
    void SetInvertPressedItem(BOOL bInvert) { m_bInvertPressedItem = bInvert; }
    // Draws a header item as the floating image of a header drag.
    void DrawDragImage(CDC* pDC, int nColumn, CRect rect);

protected:
    // The header item drawing state, read by DrawHeaderItem (and by an
    // override of it); the display index depends on none of it.
    BOOL m_bDrawingDragImage = FALSE;
    int m_nHighlightedColumn = -1;
    int m_nHighlightedButtonColumn = -1;
    CVDRGridCtrl* m_pOwnerGrid = nullptr;
    BOOL m_bInvertPressedItem = TRUE;

    // Group indent plus extra indent of the owner (0 without owner): added to
    // the width of the first displayed column wherever widths are summed.
    int GetOwnerIndent() const;
    // Base width used by stretch mode: the stored width when set, else the
    // owner's override.
    int GetBaseWidth(int nColumn) const;
    // Moves sort keys, group entries and display-order entries at or above
    // nColumn up by one (insertion) or removes those of nColumn and moves the
    // later ones down by one (deletion).
    void ShiftColumnIndexes(int nColumn, BOOL bInsert);
    // Gives every sort key, group entry and display-order entry the index
    // newIndex(index) returns, or drops it where that is -1. The sort map is
    // made anew (which may raise) only when a key changes.
    template <class NewIndex>
    void RenumberColumnIndexes(NewIndex newIndex);

private:
    // Every change of these goes through the operations above, which drop
    // what the display index holds of them.
    CArray<CVDRGridColumnsItem*, CVDRGridColumnsItem*> m_arrColumns; // records by column index; owned
    CMap<int, int, int, int> m_mapSortColumns;                       // column -> +1 ascending, -1 descending
    CList<int, int> m_lstGroupColumns;                               // group-by columns, level 0 first
    CArray<int, int> m_arrColumnOrder;                               // display order; empty = natural order
    BOOL m_bStretchMode = FALSE;
    int m_nTotalWidth = 0;
    BOOL m_bMultipleSort = FALSE;
    int m_nFrozenColumns = -1;
    int m_nFrozenWidth = 0;

    // The display walk as arrays, so that finding a column's display position
    // or its header rectangle costs the same for 100,000 columns as for ten.
    // The order part is dropped by every change of the display order, of
    // visibility or of the columns (all of them the collection's own
    // operations); the offsets by every change of a width and by each layout
    // pass (RecalcStretchWidths), which therefore also picks up width rules a
    // client set in the records or the owner's override gave since. Both are
    // rebuilt when next asked for.
    struct CDisplayIndex
    {
        std::vector<int> arrColumns;  // display position -> column index
        std::vector<int> arrPosition; // column index -> display position, -1 when not walked
        std::vector<int> arrOffsets;  // display position -> summed widths before it, indent excluded
        BOOL bWalkedAll = TRUE;       // the walk ended by the count, not by meeting -1
        BOOL bOrderValid = FALSE;
        BOOL bOffsetsValid = FALSE;
        BOOL bMonotonic = TRUE;               // no negative width: the offsets never decrease
        BOOL bStretchMode = FALSE;            // the mode the offsets were summed in
        const CVDRGridCtrl* pOwner = nullptr; // the owner whose override they used
    };
    void InvalidateOrder() { m_index.bOrderValid = m_index.bOffsetsValid = FALSE; }
    void InvalidateOffsets() { m_index.bOffsetsValid = FALSE; }
    const CDisplayIndex& GetOrderIndex() const;
    const CDisplayIndex& GetOffsetIndex() const;
    // The left and right edges of the header rectangle of the column at
    // display position nDisplay (of index, the offset index), with the
    // owner's indent and scroll position; needs an owner.
    int HeaderItemLeft(const CDisplayIndex& index, int nDisplay) const;
    int HeaderItemRight(const CDisplayIndex& index, int nDisplay) const;
    // The first display position of [nFirst, nLast) for which pred holds,
    // or nLast; pred must turn true and stay so as the position grows
    // whenever no width is negative (else every position is tried).
    template <class Pred>
    int FindFirstDisplayPos(const CDisplayIndex& index, int nFirst, int nLast, Pred pred) const;
    mutable CDisplayIndex m_index;
};
