// The grid control: a child window that shows rows of typed cells under a
// header of column titles. It owns its rows (and through them every cell),
// embeds the column collection, the selection, the current cell, the colour
// scheme, its fonts, two child scroll bars and an in-place tooltip, and tells
// its owner window of changes through registered window messages.
//
// The behaviour is changed by overriding the virtual operations below; they
// are kept in a fixed order (derived classes and the row and cell classes
// rely on it), so new virtual operations go after the last one.
#pragma once

#include "grid/VDRGridTypes.h"
#include "grid/VDRGridColumnsInfo.h"
#include "grid/VDRGridCache.h"
#include "grid/VDRGridPrint.h"
#include "kit/KitScrollBar.h"
#include "kit/KitInplaceToolTipCtrl.h"
#include "kit/KitColorPopup.h"
#include "grid/VDRGridRow.h"
#include "grid/VDRGridLayout.h"
#include "grid/GridRanges.h"
#include "grid/VDRGridSelection.h"
#include "framework/GdiScopes.h"

#include <utility>
#include <vector>

class CKitToolBarImages;
class CVDRHeaderItemDragWnd;
class CVDRGridColumnChooser;
struct CVDRGridHeaderItemInfo;

// Where a row taken out of a grid stood: before pNext in the storage order
// and before pNextShown in the order shown (NULL: at the end).
struct CVDRGridRowPlace
{
    CVDRGridRow* pNext = nullptr;
    CVDRGridRow* pNextShown = nullptr;
};

// Header behaviour bits (m_dwHeaderFlags).
#define VDRGRID_HEADER_MOVE_ITEMS 0x1 // header items can be dragged to move columns
#define VDRGRID_HEADER_HIDE_ITEMS 0x2 // dragging an item out of the header hides its column
#define VDRGRID_HEADER_SORT 0x4       // a click on an item sorts by its column

// The grid hears from the colour pop-ups that its colour cells open.
class CVDRGridCtrl : public CWnd, public CKitColorPopupTarget
{
    DECLARE_DYNAMIC(CVDRGridCtrl)

public:
    CVDRGridCtrl();
    ~CVDRGridCtrl() override;

    CVDRGridCtrl(const CVDRGridCtrl&) = delete;
    CVDRGridCtrl& operator=(const CVDRGridCtrl&) = delete;

    // --- Class-library overrides: VDRGridCtrl.cpp, GridLayout.cpp, GridEditing.cpp -----------------------------------
    void PreSubclassWindow() override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Virtual operations, in their fixed order, each in the file of its topic -------------------------------------
    // Layout (GridLayout.cpp), sorting (GridSorting.cpp), selection (GridSelection.cpp), editing (GridEditing.cpp),
    // notifying (GridNotify.cpp), creating (VDRGridCtrl.cpp), rows and cells made (GridRowOps.cpp), painting a row
    // (GridPaintList.cpp), the rest (GridLook.cpp).
    virtual void RecalcRowHeaderWidth();
    virtual void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    virtual void ToggleSortColumn(int nColumn);
    virtual BOOL IsSorted() const;
    virtual BOOL IsSortedColumnHighlighted() const;
    virtual CVDRGridColumnsInfo& GetColumnsInfo();
    // The column collection, to read.
    const CVDRGridColumnsInfo& GetColumnsInfo() const { return m_Columns; }
    virtual BOOL SelectCells(CVDRGridItemRef id, DWORD dwSelFlags = GSEL_NEW | GSEL_STEP, BOOL bRedraw = TRUE);
    // The colour pop-up of the current colour cell (VDRGridColorItem.cpp).
    virtual void OnColorPopupClosed();
    virtual void OnColorSelected(COLORREF color);
    virtual LRESULT NotifyItemChanged(CVDRGridItem* pItem, int nRow, int nColumn);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual CVDRGridRow* CreateCaptionRow(CString strCaption);
    virtual CVDRGridRow* CreateRow(int nColumns);
    virtual CVDRGridRow* CreateRowObject();
    virtual CVDRGridItem* CreateItem(int nRow, int nColumn);
    virtual void RecalcMergedRects();
    virtual void OnCurrentRowChanged(CVDRGridRow* pNewRow, CVDRGridRow* pOldRow);
    virtual BOOL BeginEditItem(CVDRGridRow* pRow, LPPOINT pt);
    virtual BOOL ClickItemButton(CPoint pt);
    virtual BOOL EndEditItem(BOOL bCommit = TRUE);
    virtual BOOL ValidateEdit(CVDRGridRow* pRow);
    virtual BOOL DrawRow(CDC* pDC, CVDRGridRow* pRow);
    virtual void RecalcLayout();
    virtual BOOL HasRowCaptions() const;
    // Four hooks for derived classes that the grid itself never calls (GridLook.cpp).
    virtual CRect& GetCustomAreaRect(CRect& rect);
    virtual void OnCustomHook1();
    virtual void OnCustomHook2();
    virtual BOOL IsCustomHookEnabled();
    // Printing (GridPrinting.cpp); then which columns may hide or move (GridLook.cpp), the saved state
    // (GridState.cpp), HTML (GridHtml.cpp), start-up (VDRGridCtrl.cpp), colours (GridLook.cpp) and the row height
    // (GridLayout.cpp).
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void ReservePrintHeaderArea(CDC* pDC, CPrintInfo* pInfo);
    virtual void ReservePrintFooterArea(CDC* pDC, CPrintInfo* pInfo);
    virtual CRect GetPrintMargins(CDC* pDC, CPrintInfo* pInfo);
    virtual void PreparePrinting(CPrintInfo* pInfo, int nFirstRow, int nLastRow);
    virtual int CalcPrintPages(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintRows(CDC* pDC, CPrintInfo* pInfo);
    virtual int PaginatePrint(CDC* pDC, CPrintInfo* pInfo);
    virtual int AddPrintPage(CVDRGridPage& page, CRect rectPage);
    virtual BOOL PrintRow(CDC* pDC, CPrintInfo* pInfo, CVDRGridRow* pRow);
    virtual BOOL HideColumnWhenGrouped(int nColumn);
    virtual BOOL CanHideColumn(int nColumn);
    virtual BOOL CanMoveColumn(int nNewPos, int nOldPos);
    virtual BOOL LoadState(LPCTSTR lpszSection = nullptr, int nIndex = -1);
    virtual BOOL SaveState(LPCTSTR lpszSection = nullptr, int nIndex = -1);
    virtual void GetRangeAsHtml(CString& strHtml, const CVDRGridRange& range);
    virtual void GetAllAsHtml(CString& strHtml);
    virtual void GetItemsAsHtml(CVDRGridRow* pRow, CString& strHtml);
    virtual void EscapeHtml(CString& str);
    virtual void InitDefaults();
    virtual void InitControl();
    virtual void ApplyColors();
    virtual void RecalcRowHeight();
    // Painting: the list and its rows in GridPaintList.cpp, the header, row header and group-by box in
    // GridPaintHeader.cpp.
    virtual void FillListBackground(CDC* pDC, CRect rect);
    virtual COLORREF FillSelectionBackground(CDC* pDC, CRect rect, CVDRGridItem* pItem);
    virtual void FillRowIndent(CDC* pDC, CRect rect, CVDRGridRow* pRow, BOOL bBorder);
    virtual void OnDraw(CDC* pDC);
    virtual void DrawList(CDC* pDC);
    virtual void DrawGroupByBox(CDC* pDC, CRect rect);
    virtual void DrawHeader(CDC* pDC);
    virtual void DrawHeaderPart(CDC* pDC, CRect rect, BOOL bUp);
    virtual void FillHeaderBackground(CDC* pDC, CRect rect);
    virtual void DrawColumnHeaderItem(CDC* pDC, CRect rect, int nColumn);
    virtual void FillHeaderArea(CDC* pDC, CRect rect);
    virtual void DrawRowHeader(CDC* pDC, CVDRGridRow* pRow);
    virtual void DrawSelectAllBox(CDC* pDC);
    virtual void DrawRowNumber(CDC* pDC, CVDRGridRow* pRow, CRect rect, BOOL bSelected, BOOL bPressed);
    virtual void FillTopBand(CDC* pDC);
    virtual void FillBottomBand(CDC* pDC);
    virtual void DrawSelectionFrame(CDC* pDC);
    virtual void DrawHeaderItemFace(CDC* pDC, CVDRGridHeaderItemInfo& info);
    virtual void FillRowHeaderItem(CDC* pDC, CVDRGridHeaderItemInfo& info);
    virtual void GetHeaderItemBorders(CRect& rectInner, CRect& rectOuter, const CVDRGridHeaderItemInfo& info);
    virtual CRect CalcSelectionRect();
    // Areas of the control (GridAreas.cpp) and of the page, and printing them (GridPrinting.cpp). Then, each with
    // its topic: input (GridInput.cpp), sorting, filtering and grouping (GridSorting.cpp), selection
    // (GridSelection.cpp), notifications and width hooks (GridNotify.cpp), header drag (GridHeaderDrag.cpp),
    // hit testing the group-by box (GridPaintHeader.cpp), tooltips (GridTooltip.cpp), layout (GridLayout.cpp), fonts
    // (VDRGridCtrl.cpp), virtual mode (GridVirtual.cpp) and the rest of the look (GridLook.cpp).
    virtual BOOL GetPrintPageHeaderRect(CDC* pDC, CPrintInfo* pInfo, CRect& rect);
    virtual BOOL GetPrintPageFooterRect(CDC* pDC, CPrintInfo* pInfo, CRect& rect);
    virtual CRect CalcGroupByBoxRect(CDC* pDC, const CRect& rectArea);
    virtual CRect CalcHeaderRect(CDC* pDC, const CRect& rectArea);
    virtual CRect CalcRowHeaderRect(CDC* pDC, const CRect& rectArea);
    virtual CRect CalcSelectAllRect(CDC* pDC, const CRect& rectArea);
    virtual CRect CalcListRect(CDC* pDC, const CRect& rectArea);
    virtual void InitPrintColors();
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintRowHeader(CDC* pDC, CPrintInfo* pInfo, CVDRGridRow* pRow);
    virtual void PrintSelectAllBox(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintHeaderItem(CDC* pDC, CPrintInfo* pInfo, CVDRGridRow* pRow, CRect rect);
    virtual void PrintGridLines(CDC* pDC, CPrintInfo* pInfo);
    virtual BOOL OnEditClipboardKey(UINT nChar);
    virtual BOOL CanResizeColumnsFromList();
    virtual void OnHeaderDividerDblClick(int nColumn);
    virtual void OnHeaderClick(int nColumn);
    virtual BOOL IsRowFilteredOut(CVDRGridRow* pRow);
    virtual BOOL IsFilterActive(int nColumn);
    virtual int GetHeaderImageIndex(int nColumn, BOOL bShowArrow);
    virtual void DrawSortArrow(CDC* pDC, CRect rect, int nColumn, BOOL bShowArrow);
    virtual void OnHeaderAreaClick(int nColumn, CRect rect);
    virtual CRect& GetSortArrowRect(CRect& rectOut, CRect rectItem, int nColumn);
    virtual void SelectAll();
    virtual void SelectRow(CVDRGridRow* pRow, CRect rectRowHeaderCell);
    virtual int CompareItems(CVDRGridItem* pItem1, CVDRGridItem* pItem2);
    virtual int CompareRows(CVDRGridRow* pRow1, CVDRGridRow* pRow2, int nColumn);
    virtual int CompareGroupRows(CVDRGridRow* pRow1, CVDRGridRow* pRow2, int nColumn);
    virtual int CompareRowsBySortKeys(CVDRGridRow* pRow1, CVDRGridRow* pRow2);
    virtual BOOL CanGroupByColumn(int nColumn);
    virtual CString GetGroupCaption(int nColumn, CVDRGridItem* pItem);
    virtual int GetRowGroupKey(CVDRGridRow* pRow, int nColumn);
    virtual CString GetRowGroupText(int nKey, int nColumn);
    virtual BOOL GetGroupRowCaption(CVDRGridRow* pRow, CString& str);
    virtual BOOL IsEditOnClick() const;
    virtual BOOL CanEdit() const;
    virtual int GetExtraIndent() const;
    virtual int GetGroupIndent() const;
    virtual int GetRowHeight() const;
    virtual void OnVertScrollChanged(int nNewPos, int nOldPos);
    virtual LRESULT NotifySelectionChanging(const CVDRGridRange& range, BOOL bSelect);
    virtual void NotifySelectionChanged(const CVDRGridRange& range, BOOL bSelect);
    virtual void OnLayoutChanged();
    virtual void OnHideColumnChooser();
    virtual int GetMinColumnWidth(int nColumn);
    virtual int GetColumnWidthOverride(int nColumn);
    virtual int HitTestGroupByBox(CPoint point, CRect* pRect = nullptr);
    virtual int HitTestGroupByDropPos(CPoint point, CPoint* pptMarker = nullptr);
    virtual CVDRGridRow* HitTestRowHeader(CPoint point, CRect* pRect = nullptr);
    virtual BOOL IsSelectionFrameShown() const;
    virtual void TrackColumnResize(int x);
    virtual BOOL ApplyColumnWidth(int nColumn, int nWidth);
    virtual void ShowTooltipAt(CPoint point);
    virtual void RebuildRows();
    virtual void ScrollRows(int dx, int dy);
    virtual void SortAndGroupRows();
    virtual void CreateFonts();
    virtual void DeleteFonts();
    virtual void CalcEditMargin();
    virtual BOOL StartHeaderDrag(int nColumn, CRect rectItem, BOOL bFromGroupByBox, BOOL bFromChooser);
    virtual BOOL DragHeaderTo(CPoint ptScreen);
    virtual BOOL DropHeader(CPoint ptClient, BOOL bDrop);
    virtual BOOL InitVirtualItemRequest(CVDRGridDispInfo* pInfo);
    virtual CVDRGridRow* CreateVirtualRow(int nRow);
    virtual CVDRGridRow* CreateVirtualRowObject(CVDRGridDispInfo* pInfo);
    virtual CVDRGridItem* CreateVirtualItem(CVDRGridDispInfo* pInfo);
    // Whether rows are ordered otherwise than by this class's comparisons
    // (CompareItems, CompareRows, CompareGroupRows, CompareRowsBySortKeys,
    // GetRowGroupKey): a sort then asks them pair by pair. Otherwise it ranks
    // each key column's values once instead, to the same order
    // (GridSortRanks.h). A derived class is taken to compare its own way;
    // one that keeps the comparisons of this class says so by overriding
    // this.
    virtual BOOL ComparesRowsDifferently() const;

    // --- Printing: GridPrinting.cpp, the page in GridPrintPage.cpp --------------------------------------------------
    // Deletes the print fonts the grid made (a caller's fonts stay).
    void DeleteOwnPrintFonts();
    // m_nScaleX and m_nScaleY of the print info from the printer of the job.
    void CalcPrintScale();
    // The page being printed (m_nCurPage of the print info), NULL when there is none.
    const CVDRGridPage* GetCurrentPrintPage() const;

    // --- Header, row header and look: GridLook.cpp, the font in VDRGridCtrl.cpp --------------------------------------
    void ShowHeader();
    void ShowRowHeader(BOOL bShow = TRUE, DWORD dwFlags = 0xFFFFFFFF, int nWidth = 0);
    void ShowRowNumbers(BOOL bShow = TRUE) { m_bShowRowNumbers = bShow; }
    void HighlightSortedColumn(BOOL bHighlight = TRUE);
    void SetColorScheme(const CVDRGridColorScheme& scheme);
    const CVDRGridColorScheme& GetColorScheme() const { return m_ColorScheme; }

    // --- Holding layout and paint: GridLayout.cpp -------------------------------------------------------------------
    // Between BeginUpdate and its EndUpdate, RecalcLayout only notes that a
    // pass is due, a look setter that changes nothing asks for neither a pass
    // nor a paint, and nothing is painted at once (it is only invalidated).
    // The outermost EndUpdate runs the one pass that is due and paints, so
    // that a caller that changes several settings, or fills a grid of many
    // rows, pays for one pass and one paint. Holds nest; CVDRGridUpdateScope
    // pairs them.
    void BeginUpdate() { ++m_nUpdateHold; }
    void EndUpdate();
    // Lets go of a hold without laying out or painting at once (the grid is
    // only invalidated): for a hold left by an exception, where a pass could
    // throw again while the first one is on its way.
    void ReleaseUpdate();
    BOOL IsUpdateHeld() const { return m_nUpdateHold > 0; }
    // Runs the pass that is due at once, still without painting: for a caller
    // inside a hold that reads where the rows are placed.
    void RecalcHeldLayout();
    BOOL IsRowMarkerShown() const { return m_bShowRowMarker && m_bRowHeader && !m_bShowRowNumbers; }
    // The row marker setting itself, whatever the row header shows.
    BOOL IsRowMarkerOn() const { return m_bShowRowMarker; }
    // The window font: m_hFont, or the stock DEFAULT_GUI_FONT when none is set.
    HFONT GetGridFont() const;
    // Selects the window font into a device context for as long as the
    // scope that it gives lives; the font selected before comes back at its
    // end. Every text the grid measures on screen is measured so.
    CSelectObjectScope SelectGridFont(CDC* pDC) const { return CSelectObjectScope(pDC, GetGridFont()); }
    CSelectObjectScope SelectGridFont(HDC hDC) const { return CSelectObjectScope(hDC, GetGridFont()); }

    // --- Rows: GridRowOps.cpp, the display rows in GridLook.cpp ------------------------------------------------------
    int AddRow(CVDRGridRow* pRow, BOOL bRecalcLayout = TRUE);
    int AddNewRow();
    int InsertRow(CVDRGridRow* pRow, int nPos);
    int RemoveRow(int nPos);
    BOOL DeleteRowAt(POSITION pos);
    void RemoveAllRows();
    CVDRGridRow* GetRow(int nRowId) const;
    int GetRowCount() const;
    CVDRGridRow* GetCurrentRow() const;
    CVDRGridItem* GetCurrentItem(CVDRGridRow* pRow = nullptr) const;
    CVDRGridRow* GetCurrentCell(CVDRGridItemRef& id) const;
    CVDRGridRow* HitTest(CPoint pt, CVDRGridItemRef& id, CVDRGridItem*& pItem, VDRGridHitZone* pZone = nullptr,
                         BOOL bOutside = FALSE);
    CVDRGridRow* HitTestPoint(CPoint pt, BOOL bOutside = FALSE);
    // TRUE when sorting or grouping is active: the display rows are then
    // m_lstDisplayRows, else m_lstRows.
    BOOL IsSortedOrGrouped() const;
    const CList<CVDRGridRow*, CVDRGridRow*>& GetDisplayRows() const;
    // The sorted or grouped order as the last pass left it (owns nothing),
    // whether or not sorting or grouping is active now.
    const CList<CVDRGridRow*, CVDRGridRow*>& GetSortedOrGroupedRows() const { return m_lstDisplayRows; }

    // --- Selection: GridRowOps.cpp -----------------------------------------------------------------------------------
    void ClearSelection(BOOL bRedraw = TRUE);
    const CVDRGridRangeList& GetSelectionRanges() const { return m_Selection.GetRanges(); }
    // The whole selection, to read; SelectCells changes it.
    const CVDRGridSelection& GetSelection() const { return m_Selection; }
    BOOL IsColumnSelected(int nColumn) const;
    // TRUE when a range made as whole columns covers the column and still
    // reaches every row: a header click and the steps extended from it,
    // Ctrl+Space, select all. A block of cells never counts, not even one
    // that reaches every row, as any block does in a grid of one row.
    BOOL IsWholeColumnSelected(int nColumn) const;
    BOOL IsAllSelected() const;
    BOOL IsWholeRowSelection() const { return m_bWholeRowSelection; }
    void EnsureVisible(CVDRGridRow* pRow, BOOL bExpandParents = FALSE);
    BOOL IsRowShown(CVDRGridRow* pRow);

    // --- Columns: GridRowOps.cpp, ungrouping in GridHeaderDrag.cpp, the chooser in VDRGridColumnChooser.cpp --------
    int GetColumnCount() const;
    // Appends a column with an empty name and gives every row an empty text
    // cell for it, or (out of memory) changes nothing; the column then shows
    // at display position nPos (nPos, else -1 when there is no such place).
    // pAdded, when given, receives the cells made.
    int InsertColumn(int nPos, std::vector<CVDRGridItem*>* pAdded = nullptr);
    // InsertColumn(c) for each index c of nCount columns appended at the end
    // (each then shows after every column shown before), in one pass: the
    // time and memory grow with the cells made, not with their square. Out
    // of memory nothing changes. pAdded, when given, receives the cells
    // made, row by row.
    void AppendColumns(int nCount, std::vector<CVDRGridItem*>* pAdded = nullptr);
    CString GetColumnName(int nColumn) const;
    int GetSortColumn() const;
    void RemoveSortColumn(int nColumn);
    BOOL UngroupColumn(int nColumn);
    void ShowColumnChooser();
    BOOL IsColumnChooserVisible() const;

    // --- Layout and scrolling: GridLayout.cpp, counting rows in GridCounting.cpp, the bands in GridAreas.cpp ---------
    void AdjustScrollBars();
    void RedrawScrollBars();
    // Shows the first row and the first column (GridScroll.cpp): both scroll
    // positions become 0 and a layout pass, held like any other, places the
    // rows there. An open in-place edit ends without storing, as with every
    // scroll.
    void ScrollToStart();
    int GetVisibleRowCount(BOOL bVisibleOnly = TRUE) const;
    int CountVisibleRowsBefore(int nIndex) const;
    int CountVisibleGroupRows() const;
    int CountVisibleGroupRowsBefore(int nIndex) const;
    int StepVisibleRows(int nIndex, int nSteps, BOOL bForward) const;
    int GetRowsInView(int nFirst, int& nFirstInView, int& nLast) const;
    int GetExtraRowsHeight() const;
    CRect CalcTopBandRect() const;
    CRect CalcBottomBandRect() const;

    // --- Sorting and grouping: GridSorting.cpp, GridRowOwnership.cpp, the group-by box in GridPaintHeader.cpp --------
    POSITION BuildGroupRows(CVDRGridRow* pRow, CList<CVDRGridRow*, CVDRGridRow*>& lstDisplay, POSITION posRow,
                            POSITION posGroupFirst, int nLevel, CVDRGridRow* pValueRow);
    // What ClearGroupRows does with the automatic group rows.
    enum GroupRowsClear
    {
        GroupRowsDeleteAll = 0,  // delete every one, the ones put aside included
        GroupRowsSetAside = 1,   // put the current ones aside: the next pass takes their expanded state over
        GroupRowsDeleteAside = 2 // delete only the ones put aside
    };
    void ClearGroupRows(GroupRowsClear nMode);
    int GetGroupByBoxItemRect(int nIndex, CRect& rect, CDC* pDC);
    static int __cdecl CompareRowsCallback(const void* a, const void* b);

    // --- Merged areas: GridMerged.cpp --------------------------------------------------------------------------------
    void QueueMergedItem(CVDRGridItem* pItem, const RECT* pRect);
    void ProcessMergedItems();
    CRect GetMergedRangeRect(CVDRGridItemRef idMain, const CVDRGridRange& range);
    CVDRGridRange* GetMergedRangeOf(CVDRGridItem* pItem, int nRow, int nColumn, CVDRGridRange& range);

    // --- Header drag and drop: GridHeaderDrag.cpp --------------------------------------------------------------------
    void ShowDropMarker(int x, int y);
    void HideDropMarker();
    // After a column moved, hid or grouped, only the current cell stays selected.
    void CollapseSelectionToCurrent();
    // Refills the column chooser's list, when there is a chooser window.
    void UpdateColumnChooserList();
    // A press on an entry of the column chooser (rectEntry in client
    // coordinates): a drag that shows its image at the first move.
    void StartHeaderDragFromChooser(int nColumn, CRect rectEntry);

    // --- Virtual mode: GridVirtualRows.cpp, switching it on in GridVirtual.cpp ---------------------------------------
    // Shows nRows rows that the owner gives on request, through pfnCallback or, without one, WM_NOTIFY; bVirtual FALSE
    // goes back to the grid's own rows. Empties the row cache; the caller lays out (RecalcLayout).
    void SetVirtualMode(BOOL bVirtual, int nRows, VDRGRID_VIRTUAL_CALLBACK pfnCallback = nullptr, LPARAM lParam = 0);
    CVDRGridRow* GetVirtualRow(int nRow);
    CRect GetVirtualRowRect(int nRow);
    CVDRGridItemRef HitTestVirtualRow(CPoint pt, VDRGridHitZone* pZone);

    // --- Selection internals: GridSelection.cpp, the flags and areas of a range in GridSelectionApply.cpp ------------
    // m_rectSelection from CalcSelectionRect (after a layout, a scroll or a
    // selection change); with bInvalidate the old and the new rectangle are
    // invalidated.
    void RecalcSelectionRect(BOOL bInvalidate = FALSE);
    // Sets the flags of one row and its cells in a range without telling the
    // owner (a row that enters the cache); the ranges themselves change only
    // in m_Selection.
    void SelectRowInRange(CVDRGridRow* pRow, const CVDRGridRange& range, BOOL bSelect, BOOL bRedraw);
    CRect GetRangeRect(const CVDRGridRange& range);
    void AddRowRangeRect(CRect& rect, CVDRGridRow* pRow, const CVDRGridRange& range);

    // --- Mouse helpers: GridInput.cpp, the notify target in GridNotify.cpp -------------------------------------------
    BOOL StartDragSelect();
    BOOL ClickCurrentItem(BOOL bOnNewCell, BOOL bInButton, CPoint point);
    BOOL DragSelectTo(CPoint point);
    // A column-resize drag of nColumn, begun as a press on its divider begins
    // it: the mouse is captured and the tracking starts at the column's
    // right edge. Its end: the tracking lines go and the capture is
    // released. The left release then stores the width; the right button,
    // Escape and WM_CANCELMODE store none.
    void BeginColumnResize(int nColumn);
    void EndColumnResize();
    // A header drag, a column resize or a press (or drag selection) is going on.
    BOOL IsMouseModeActive() const { return m_nDragColumn >= 0 || m_bResizingColumn || m_bSelecting; }

    // --- Routing to an open in-place editor: GridEditing.cpp; the cell tooltip: GridTooltip.cpp ----------------------
    BOOL RouteEditorKey(CVDRGridRow* pRow, UINT nKey);
    BOOL RouteEditorMouse(CVDRGridRow* pRow, const MSG& msg);
    BOOL PressElsewhere(const MSG& msg, HWND hUnder);
    BOOL DispatchToEditor(const MSG& msg);
    // Takes the mouse back for an open editor when no window holds it.
    void KeepMouseForEditor();
    // Hides a shown cell tooltip; gives up the mouse capture only when the
    // tooltip took it (an open editor holds it otherwise).
    void HideTooltip();

    // --- Settings the owner chooses ---------------------------------------------------------------------------------
    // Each is only stored: the caller lays the grid out and repaints it when
    // it changes one on a grid already shown. The look setters above
    // (ShowHeader, ShowRowHeader, ...) lay out and paint themselves.
    DWORD GetHeaderFlags() const { return m_dwHeaderFlags; }
    void SetHeaderFlags(DWORD dwFlags) { m_dwHeaderFlags = dwFlags; }
    BOOL IsHeaderShown() const { return m_bHeader; }
    void SetHeaderShown(BOOL bShown) { m_bHeader = bShown; }
    BOOL IsRowHeaderShown() const { return m_bRowHeader; }
    DWORD GetRowHeaderFlags() const { return m_dwRowHeaderFlags; }
    int GetRowHeaderWidth() const { return m_nRowHeaderWidth; }
    BOOL AreRowNumbersShown() const { return m_bShowRowNumbers; }
    BOOL IsGroupByBoxShown() const { return m_bGroupByBox; }
    void ShowGroupByBox(BOOL bShow) { m_bGroupByBox = bShow; }
    BOOL HasVariableRowHeights() const { return m_bVariableRowHeights; }
    void SetVariableRowHeights(BOOL bVariable) { m_bVariableRowHeights = bVariable; }
    BOOL IsGridItemBorders() const { return m_bGridItemBorders; }
    // Group rows drawn without their background, in the plain caption colour.
    BOOL HasPlainGroupRows() const { return m_bPlainGroupRows; }
    // How the current cell is marked while the selection frame is not shown:
    // painted like a selected cell, and framed.
    BOOL IsCurrentCellHighlighted() const { return m_bHighlightCurrentCell; }
    BOOL IsCurrentCellFramed() const { return m_bFrameCurrentCell; }
    // The setting itself that IsSortedColumnHighlighted answers by default.
    BOOL IsSortedColumnHighlightOn() const { return m_bHighlightSortedColumn; }
    void SetGridItemBorders(BOOL bBorders) { m_bGridItemBorders = bBorders; }
    BOOL UsesWindowColors() const { return m_bUseWindowColors; }
    // The text forms of Boolean cells and the delimiter of option-list texts.
    const CString& GetTrueText() const { return m_strTrue; }
    const CString& GetFalseText() const { return m_strFalse; }
    void SetBoolTexts(const CString& strTrue, const CString& strFalse)
    {
        m_strTrue = strTrue;
        m_strFalse = strFalse;
    }
    WCHAR GetListDelimiter() const { return m_chListDelimiter; }
    void SetListDelimiter(WCHAR ch) { m_chListDelimiter = ch; }
    // The images that cells draw by index; the caller keeps the list.
    CImageList* GetImageList() const { return m_pImages; }
    void SetImageList(CImageList* pImages) { m_pImages = pImages; }
    // The images that header items draw (DrawSortArrow).
    CKitToolBarImages* GetHeaderImages() const { return m_pHeaderImages; }
    // The class of new cells of a column (NULL: the default class).
    void SetColumnItemClass(int nColumn, CRuntimeClass* pClass) { m_mapItemClass.SetAt(nColumn, pClass); }
    BOOL IsEditAllowed() const { return m_bAllowEdit; }
    void AllowEdit(BOOL bAllow) { m_bAllowEdit = bAllow; }
    void SetEditOnClick(BOOL bEditOnClick) { m_bEditOnClick = bEditOnClick; }
    void SetWholeRowSelection(BOOL bWholeRows) { m_bWholeRowSelection = bWholeRows; }
    BOOL IsSingleSelection() const { return m_bSingleSelection; }
    BOOL IsLiveColumnResize() const { return m_bLiveColumnResize; }
    void SetLiveColumnResize(BOOL bLive) { m_bLiveColumnResize = bLive; }
    BOOL AreTooltipsShown() const { return m_bShowTooltips; }
    void ShowTooltips(BOOL bShow) { m_bShowTooltips = bShow; }
    // The row filter: pfnFilter(pRow, lParam) TRUE hides a row while bFilter.
    BOOL IsFilterOn() const { return m_bFilter; }
    void SetRowFilter(BOOL bFilter, VDRGRID_FILTER_CALLBACK pfnFilter, LPARAM lParam = 0)
    {
        m_bFilter = bFilter;
        m_pfnFilter = pfnFilter;
        m_lFilterParam = lParam;
    }
    // The caller's print fonts, used instead of fonts the grid makes (NULL:
    // the grid makes its own); the caller keeps them.
    HFONT GetPrintFont() const { return m_hPrintFont; }
    HFONT GetPrintBoldFont() const { return m_hPrintBoldFont; }
    void SetPrintFonts(HFONT hFont, HFONT hBoldFont)
    {
        m_hPrintFont = hFont;
        m_hPrintBoldFont = hBoldFont;
    }

    // --- The state, to read -----------------------------------------------------------------------------------------
    // Areas of the last layout pass, in client coordinates.
    const CRect& GetListRect() const { return m_rectList; }
    // The part of the list that the paint going on repaints.
    const CRect& GetRepaintRect() const { return m_rectClip; }
    const CRect& GetHeaderRect() const { return m_rectHeader; }
    const CRect& GetRowHeaderRect() const { return m_rectRowHeader; }
    const CRect& GetSelectAllRect() const { return m_rectSelectAll; }
    int GetGroupByBoxHeight() const { return m_nGroupByBoxHeight; }
    // The heights of a value row and of a group row (GetRowHeight is the
    // hook a derived grid may answer otherwise), and the width the largest
    // row number needs.
    int GetValueRowHeight() const { return m_nRowHeight; }
    int GetGroupRowHeight() const { return m_nGroupRowHeight; }
    int GetRowNumberWidth() const { return m_nRowNumberWidth; }
    int GetTreeColumn() const { return m_nTreeColumn; }
    int GetEditLeftMargin() const { return m_nEditLeftMargin; }
    // Scrolling, in pixels; the display index of the first row in the list.
    int GetVertScrollPos() const { return m_nVertScrollPos; }
    int GetVertScrollTotal() const { return m_nVertScrollTotal; }
    int GetVertScrollPage() const { return m_nVertScrollPage; }
    int GetHorzScrollPos() const { return m_nHorzScrollPos; }
    int GetHorzScrollTotal() const { return m_nHorzScrollTotal; }
    int GetFirstVisibleRow() const { return m_nFirstVisibleRow; }
    const CKitScrollBar& GetVertScrollBar() const { return m_wndScrollVert; }
    const CKitScrollBar& GetHorzScrollBar() const { return m_wndScrollHorz; }
    const CKitInplaceToolTipCtrl& GetToolTip() const { return m_ToolTip; }
    // The bold window font and the brushes and pens made from the colours.
    const CFont& GetBoldFont() const { return m_fontBold; }
    const CBrush& GetBackgroundBrush() const { return m_brBackground; }
    const CBrush& GetGroupRowBrush() const { return m_brGroupRow; }
    const CBrush& GetSelectionBrush() const { return m_brSelection; }
    const CPen& GetHorzLinePen() const { return m_penHorzLine; }
    const CPen& GetVertLinePen() const { return m_penVertLine; }
    // Virtual mode and its row cache.
    BOOL IsVirtualMode() const { return m_bVirtualMode; }
    const CVDRGridCache& GetRowCache() const { return m_Cache; }
    // What the last layout pass left for finding rows by id.
    const CVDRGridLayoutState& GetLayoutState() const { return m_Layout; }
    int GetRowBlockSize() const { return m_nRowBlockSize; }
    // The automatic group rows of the grouping and those of the pass before.
    const CList<CVDRGridRow*, CVDRGridRow*>& GetGroupRows() const { return m_lstGroupRows; }
    const CList<CVDRGridRow*, CVDRGridRow*>& GetOldGroupRows() const { return m_lstOldGroupRows; }
    // Merged cells queued for the paint that runs.
    const CList<CVDRGridItem*, CVDRGridItem*>& GetMergedItemQueue() const { return m_lstMergedItems; }
    // The mouse: a press waiting for its release, its point and where it
    // went; the cell pressed last; a drag selection, a column resize, a
    // header drag and its windows.
    BOOL IsClickPending() const { return m_bClickPending; }
    CPoint GetClickPoint() const { return m_ptClick; }
    BOOL IsClickInRowHeader() const { return m_bClickInRowHeader; }
    CVDRGridItem* GetClickedItem() const { return m_pClickedItem; }
    BOOL IsSelecting() const { return m_bSelecting; }
    BOOL IsResizingColumn() const { return m_bResizingColumn; }
    int GetDragColumn() const { return m_nDragColumn; }
    // Where the header drag going on started: the group-by box or the
    // column chooser (neither: the header).
    BOOL IsDragFromGroupByBox() const { return m_bDragFromGroupByBox; }
    BOOL IsDragFromChooser() const { return m_bDragFromChooser; }
    const CVDRHeaderItemDragWnd* GetDragWnd() const { return m_pDragWnd; }
    const CWnd* GetDropWnd() const { return m_pDropWnd; }
    // The column chooser window; where it stands and whether it is on, as
    // the saved state keeps them (a paint opens a chooser that is on but has
    // no window yet).
    CVDRGridColumnChooser* GetColumnChooser() const { return m_pColumnChooser; }
    const CRect& GetColumnChooserRect() const { return m_rectColumnChooser; }
    void SetColumnChooserRect(const CRect& rect) { m_rectColumnChooser = rect; }
    BOOL IsColumnChooserOn() const { return m_bColumnChooserVisible; }
    void SetColumnChooserOn(BOOL bOn) { m_bColumnChooserVisible = bOn; }
    BOOL IsInRecalcLayout() const { return m_bInRecalcLayout; }
    // Invalidated areas wait for the next paint instead of being painted at once.
    BOOL IsImmediateUpdateOff() const { return m_bNoImmediateUpdate; }
    BOOL IsFocused() const { return m_bFocused; }
    // A print job: its device context, colours, layout and pages.
    BOOL IsPrinting() const { return m_bPrinting; }
    CDC* GetPrintDC() const { return m_pPrintDC; }
    const CVDRGridPrintColors& GetPrintColors() const { return m_PrintColors; }
    const CVDRGridPrintState& GetPrintState() const { return m_PrintState; }
    const CArray<CVDRGridPage, CVDRGridPage&>& GetPrintPages() const { return m_arrPrintPages; }

    // --- Changes of state asked for from outside the control -----------------
    // The rows, the cells and the helpers of the grid change its members
    // through these too, so that each write says what it is for.

    // Rows or columns changed: the next RecalcLayout re-sorts, re-groups and
    // renumbers the rows.
    void RequestRowRebuild() { m_bRebuildRows = TRUE; }
    BOOL IsRowRebuildPending() const { return m_bRebuildRows; }
    // Every row that was added, in storage order (no automatic group rows).
    const CList<CVDRGridRow*, CVDRGridRow*>& GetStorageRows() const { return m_lstRows; }
    // Adds a column record at the end for each name of arrNames past the
    // columns there are, in one step, without giving the rows a cell for them
    // (the caller does that), and asks for a row rebuild.
    void AppendColumnRecords(const CStringArray& arrNames, int nWidth)
    {
        m_bRebuildRows = TRUE;
        m_Columns.AppendColumns(arrNames, nWidth);
    }
    // Takes a row that has neither a parent nor child rows out of the
    // storage list without deleting it, as DeleteRowAt takes it otherwise (a
    // selection that holds it goes; nothing of the grid points at it or its
    // cells afterwards; a row rebuild is asked for). place receives where it
    // stood. The caller owns it; NULL, nothing changed, for a row of a
    // hierarchy or not in the list.
    CVDRGridRow* TakeRow(CVDRGridRow* pRow, CVDRGridRowPlace& place);
    // Puts a row that TakeRow took back where it stood, in the storage order
    // and in the order shown, and asks for a row rebuild; the grid owns it
    // again. Out of memory it raises with nothing changed, the row still the
    // caller's.
    void PutRowBack(CVDRGridRow* pRow, const CVDRGridRowPlace& place);
    // Deletes every column record (the rows keep their cells) and asks for a
    // row rebuild.
    void RemoveAllColumns()
    {
        m_bRebuildRows = TRUE;
        m_Columns.DeleteAllColumns();
    }
    // Stores a column's width; the caller lays the grid out.
    BOOL SetColumnWidth(int nColumn, int nWidth) { return m_Columns.SetColumnWidth(nColumn, nWidth); }

    // The positioning pass: the rows have been re-sorted and re-grouped, and
    // the display index of the first row that reaches the list area.
    void MarkRowsRebuilt() { m_bRebuildRows = FALSE; }
    void NoteFirstVisibleRow(int nIndex) { m_nFirstVisibleRow = nIndex; }

    // Row ids of a positioning pass: the id of the next row placed (counted
    // apart while printing), and where the count goes on when a row is placed
    // again by itself.
    // The next id of a placed row. A print pass numbers the rows its own
    // way, after which the screen's display array no longer finds its rows
    // by id.
    int TakeNextRowId()
    {
        if (!m_bPrinting)
            return m_nRowCounter++;
        m_Layout.NoteIdsRenumbered();
        return m_PrintState.m_Info.m_nRowCounter++;
    }
    void SetNextRowId(int nId) { m_nRowCounter = nId; }
    // The key columns a sorting pass compares rows by (group keys first), set
    // for the pass and taken away at its end.
    void BeginSortPass(int* pKeys, int nKeys, int nGroupKeys)
    {
        m_pSortKeys = pKeys;
        m_nSortKeys = nKeys;
        m_nGroupKeys = nGroupKeys;
    }
    void EndSortPass() { BeginSortPass(nullptr, 0, 0); }
    const int* GetSortPassKeys() const { return m_pSortKeys; }
    int GetSortPassKeyCount() const { return m_nSortKeys; }
    int GetSortPassGroupKeyCount() const { return m_nGroupKeys; }
    // Places the rows again in the order they have (a row was expanded or
    // collapsed); a rebuild asked for before stays pending for the next pass.
    void RecalcLayoutKeepingOrder()
    {
        const BOOL bRebuild = m_bRebuildRows;
        m_bRebuildRows = FALSE;
        RecalcLayout();
        m_bRebuildRows = bRebuild;
    }
    // A row or a cell is being deleted: the grid's pointers to it are
    // cleared, a cell leaves the queue of merged cells, and a row's node
    // leaves the sorted or grouped display order.
    void ForgetRowPointers(const CVDRGridRow* pRow) { m_Selection.ForgetRow(pRow); }
    void ForgetItemPointers(const CVDRGridItem* pItem)
    {
        m_Selection.ForgetItem(pItem);
        if (m_pClickedItem == pItem)
            m_pClickedItem = nullptr;
        for (POSITION pos = m_lstMergedItems.GetHeadPosition(); pos != nullptr;)
        {
            const POSITION posThis = pos;
            if (m_lstMergedItems.GetNext(pos) == pItem)
                m_lstMergedItems.RemoveAt(posThis);
        }
    }
    void RemoveDisplayNode(POSITION pos) { m_lstDisplayRows.RemoveAt(pos); }
    // A row or a cell is being deleted: every pointer of the grid to it is
    // cleared, and a row leaves what the last layout pass kept of the
    // display order.
    void ForgetDeletedRow(CVDRGridRow* pRow) { m_Layout.ForgetRow(this, pRow); }
    void ForgetDeletedItem(CVDRGridItem* pItem) { m_Layout.ForgetItem(this, pItem); }
    // The columns changed (added, taken out or put back): the column offsets
    // of the last pass are walked afresh where they are needed next.
    void NoteColumnsChanged() { m_Layout.DropColumns(); }
    // What the last layout pass kept, with the column offsets walked for the
    // metrics in use (screen or print) when they are not.
    const CVDRGridLayoutState& PrepareColumnOffsets()
    {
        if (!m_Layout.AreColumnsPrepared(this))
            m_Layout.PrepareColumns(this);
        return m_Layout;
    }
    // A print job starts or ends: while it runs, every layout operation uses
    // the metrics of the printer's device context.
    void EnterPrintMode(CDC* pPrintDC)
    {
        m_bPrinting = TRUE;
        m_pPrintDC = pPrintDC;
    }
    void LeavePrintMode()
    {
        m_bPrinting = FALSE;
        m_pPrintDC = nullptr;
    }
    // The column chooser window is going away.
    void ForgetColumnChooser(const CVDRGridColumnChooser* pChooser)
    {
        if (m_pColumnChooser == pChooser)
            m_pColumnChooser = nullptr;
    }

    // The owner window that notifications go to: the owner, else the parent;
    // NULL when the control has no window or neither exists.
    CWnd* GetNotifyTarget() const;

protected:
    // --- Members, in their fixed order: set up in VDRGridCtrl.cpp ----------------------------------------------------
    // Only the grid's own classes change them, and read them directly; a
    // derived grid may use them too. Everyone else reads them through the
    // accessors above and changes them through the grid's operations.
    // The steps of the keyboard (GridKeyboard.cpp) and of a layout pass
    // (GridLayout.cpp), the grid's own: they change the state it keeps to
    // itself.
    class CKeySteps;
    class CRowPlacing;

    BOOL m_bHeader;
    DWORD m_dwHeaderFlags;
    BOOL m_bRowHeader;
    DWORD m_dwRowHeaderFlags;
    BOOL m_bGroupByBox;
    BOOL m_bVirtualMode;
    int m_nVirtualRows;
    VDRGRID_VIRTUAL_CALLBACK m_pfnVirtualCallback;
    LPARAM m_lVirtualCallbackParam;
    CVDRGridCache m_Cache;
    CKitInplaceToolTipCtrl m_ToolTip;
    CString m_strTrue;
    CString m_strFalse;
    WCHAR m_chListDelimiter;
    CKitScrollBar m_wndScrollVert;
    CKitScrollBar m_wndScrollHorz;
    BOOL m_bVertScrollBar;
    BOOL m_bHorzScrollBar;
    BOOL m_bAlwaysHorzScrollBar;
    HFONT m_hFont;
    CFont m_fontBold;
    int m_nEditLeftMargin;
    CImageList* m_pImages;
    CKitToolBarImages* m_pHeaderImages;
    int m_nGroupByBoxHeight;
    CRect m_rectList;
    CRect m_rectClip;

    // The clipping region of m_rectClip while OnDraw paints the list; the
    // parts of a row and its cells narrow it through CClipRegionScope.
    CRgn m_rgnClip;

    CRect m_rectHeader;
    CRect m_rectRowHeader;
    CRect m_rectSelectAll;
    int m_nRowHeight;
    int m_nGroupRowHeight;
    BOOL m_bVariableRowHeights;
    int m_nRowHeaderWidth;
    int m_nRowNumberWidth; // what the largest row number needs; the row header is not narrower
    int m_nTopBandHeight;
    int m_nBottomBandHeight;
    CVDRGridColumnsInfo m_Columns;
    int m_nTreeColumn;
    int m_nVertScrollPos;
    int m_nVertScrollTotal;
    int m_nVertScrollPage;
    int m_nHorzScrollPos;
    int m_nHorzScrollTotal;
    int m_nHorzScrollPage;
    int m_nFirstVisibleRow;

    // Tracking lines of a column resize.
    CRect m_rectResizeTrack;
    CRect m_rectResizeEdge;

    BOOL m_bResizingColumn;

    // The resized column; a mouse-leave notice asked for.
    int m_nResizedColumn;
    BOOL m_bTrackingMouseLeave;

    BOOL m_bAllowEdit;
    int m_nRowBlockSize;
    CList<CVDRGridRow*, CVDRGridRow*> m_lstRows;        // every row, storage order; owns them
    CList<CVDRGridRow*, CVDRGridRow*> m_lstDisplayRows; // sorted or grouped order; owns nothing
    CList<CVDRGridRow*, CVDRGridRow*> m_lstGroupRows;   // automatic group rows; owns them
    CArray<CVDRGridPage, CVDRGridPage&> m_arrPrintPages;
    CMap<int, int, CRuntimeClass*, CRuntimeClass*> m_mapItemClass;
    CRuntimeClass* m_pDefaultItemClass;

    // The selection; it owns the ranges. SelectCells changes it, and what
    // frees or forgets rows and cells.
    CVDRGridSelection m_Selection{*this};

    // The selection's parts under the names the grid's own code knows; it
    // reads them, m_Selection changes them. Others read them through
    // GetSelection.
    const CVDRGridRangeList& m_lstSel = m_Selection.GetRanges();
    const CVDRGridItemRef& m_idCur = m_Selection.GetCurrent();
    const CVDRGridItemRef& m_idAnchor = m_Selection.GetAnchor(); // the moving end of the last range
    CVDRGridRow* const& m_pCurRow = m_Selection.GetCurrentRowPtr();
    CVDRGridItem* const& m_pCurItem = m_Selection.GetCurrentItemPtr();
    CVDRGridRow* const& m_pLastSelRow = m_Selection.GetAnchorRowPtr();
    CVDRGridItem* const& m_pLastSelItem = m_Selection.GetAnchorItemPtr();
    const CRect& m_rectSelection = m_Selection.GetSelectionRect();
    // The clip of the selection frame as last drawn.
    const CRect& m_rectSelFrame = m_Selection.GetFrameClip();

    CVDRGridItem* m_pClickedItem;
    BOOL m_bSelecting;
    BOOL m_bClickPending;
    CPoint m_ptClick;

    // Where a pending click went.
    BOOL m_bClickOnNewCell;
    BOOL m_bClickInButton;
    // A press that waits for its release (or the timer) and may become a
    // drag; and its end without a click (the right button, WM_CANCELMODE).
    void BeginPendingClick(CPoint point, BOOL bOnNewCell, BOOL bInRowHeader);
    void EndPress();

    BOOL m_bClickInRowHeader;

    // Asked for by RequestRowRebuild, cleared by the pass (MarkRowsRebuilt).
    BOOL m_bRebuildRows;

    BOOL m_bNoImmediateUpdate;
    BOOL m_bInRecalcLayout;
    BOOL m_bFocused;

    // Fetched from the look at each paint.
    COLORREF m_clrVisualBackground;

    BOOL m_bReadOnly;
    BOOL m_bShowSelectionFrame;
    BOOL m_bEditOnClick;
    BOOL m_bPlainGroupRows;
    BOOL m_bUseWindowColors;
    BOOL m_bLiveColumnResize;
    BOOL m_bSingleSelection;
    BOOL m_bWholeRowSelection;
    BOOL m_bHighlightSortedColumn;
    BOOL m_bFocusRect;
    BOOL m_bShowTooltips;
    BOOL m_bShowRowMarker;
    BOOL m_bShowRowNumbers;
    BOOL m_bHighlightCurrentCell;
    BOOL m_bFrameCurrentCell;
    BOOL m_bGridItemBorders;
    CVDRGridColorScheme m_ColorScheme;
    CBrush m_brBackground;
    CBrush m_brGroupRow;
    CBrush m_brSelection;
    CPen m_penHorzLine;
    CPen m_penVertLine;
    HFONT m_hPrintFont;
    HFONT m_hPrintBoldFont;

    // Print fonts the grid made and deletes.
    HFONT m_hOwnPrintFont;
    HFONT m_hOwnPrintBoldFont;

    BOOL m_bPrinting;
    CDC* m_pPrintDC;
    CVDRGridPrintColors m_PrintColors;
    CVDRGridPrintState m_PrintState;
    BOOL m_bDragHeaderItems; // header drags show the drag and drop-marker windows
    int m_nDragColumn;

    // Press point of a header drag.
    CPoint m_ptDragStart;

    BOOL m_bDragFromGroupByBox;
    BOOL m_bDragFromChooser;
    CVDRHeaderItemDragWnd* m_pDragWnd;
    CWnd* m_pDropWnd;
    CVDRGridColumnChooser* m_pColumnChooser;
    CRect m_rectColumnChooser;
    BOOL m_bColumnChooserVisible;
    CList<CVDRGridItem*, CVDRGridItem*> m_lstMergedItems;
    BOOL m_bFilter;
    VDRGRID_FILTER_CALLBACK m_pfnFilter;
    LPARAM m_lFilterParam;

    // Running row id (the rows go through TakeNextRowId).
    int m_nRowCounter;

    CList<CVDRGridRow*, CVDRGridRow*> m_lstOldGroupRows; // group rows of the previous pass; owns them
    // Key list of the running sort.
    int* m_pSortKeys;
    int m_nSortKeys;
    int m_nGroupKeys;

    // What the last layout pass left for finding rows by id, scrolling and
    // placing cells without walking every row.
    CVDRGridLayoutState m_Layout;
    // During a grouping pass: each value row of the previous pass's group rows
    // with the group row that held it, sorted by the value row.
    std::vector<std::pair<CVDRGridRow*, CVDRGridRow*>> m_arrOldGroupOf;

    // Cursors shared by every grid of the process (loaded by InitControl):
    // the column-resize split bar, the hide-column cross and the no-drop sign.
    static HCURSOR s_hcurResize;
    static HCURSOR s_hcurHideColumn;
    static HCURSOR s_hcurNoDrop;

    // The tooltip holds the mouse capture (it took it while no window had it).
    BOOL m_bTooltipCapture = FALSE;
    void ReleaseTooltipCapture();
    // While a column is resized live, a layout places only the rows in view
    // (the widths change, not the order or the heights); the rest follow
    // when the drag ends. RepositionRowsInView gives FALSE when the whole
    // pass is needed after all.
    BOOL m_bLayoutRowsInViewOnly = FALSE;
    BOOL RepositionRowsInView(int nVertPosBefore);

    // The hold of BeginUpdate: its depth, whether a pass was asked for in it,
    // and RecalcHeldLayout's leave to run one inside it.
    int m_nUpdateHold = 0;
    BOOL m_bLayoutDue = FALSE;
    BOOL m_bLayoutInHold = FALSE;
    // Paints the whole window at once, or only invalidates it while held.
    void RedrawNow();
    // After a look setting: the layout pass when bLayout and the paint,
    // neither while held when the setting was there already.
    void OnLookSet(BOOL bChanged, BOOL bLayout);

    // The steps of SelectCells around the selection's own (GridSelection.cpp):
    // in single whole-row selection the current-row hooks of the grid and of
    // the rows; the button goes from the cell that was current to the
    // current one.
    void ChangeCurrentRowHooks(CVDRGridRow* pOldRow, BOOL bRedraw);
    void MoveButtonToCurrent(CVDRGridItem* pOldItem);

    // Frees what the rows, the group rows and the selection own; safe to run
    // twice (WM_DESTROY and the destructor both use it).
    void FreeRowsAndSelection();
    // Destroys the column chooser, the header drag image and the drop
    // marker (deleting an object that never got its window).
    void DestroyFloatingWindows();
    // The same for the header drag image and the drop marker alone.
    void DestroyHeaderDragWindows();

    // --- Message handlers (VDRGridCtrl.cpp, GridLayout.cpp, GridScroll.cpp, GridPaintList.cpp, GridInput.cpp and
    // GridEditing.cpp)
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnComboSelEndOk();
    afx_msg void OnComboCloseUp();
    afx_msg void OnEditKillFocus();
    afx_msg void OnComboKillFocus();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Holds the grid's layout and paint for the life of the scope (BeginUpdate).
class CVDRGridUpdateScope
{
public:
    explicit CVDRGridUpdateScope(CVDRGridCtrl& grid) : m_grid(grid) { m_grid.BeginUpdate(); }
    // The pass that is due runs in End, where what it throws (out of memory
    // on a large grid) reaches the caller; a scope left without End, by an
    // exception, only lets go of the hold.
    ~CVDRGridUpdateScope()
    {
        if (!m_bEnded)
            m_grid.ReleaseUpdate();
    }
    CVDRGridUpdateScope(const CVDRGridUpdateScope&) = delete;
    CVDRGridUpdateScope& operator=(const CVDRGridUpdateScope&) = delete;
    void End()
    {
        if (m_bEnded)
            return;
        m_bEnded = true;
        m_grid.EndUpdate();
    }

private:
    CVDRGridCtrl& m_grid;
    bool m_bEnded = false;
};
