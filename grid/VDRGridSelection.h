// The grid's selection: the current cell, the anchor and the selected
// ranges, the rows and cells of those two cells, the rectangles of the
// selection frame, and the selected flags that the ranges give the rows and
// cells. It owns the ranges. The grid changes it only in SelectCells, which
// runs the steps below in their order, and where rows and cells are freed;
// everything else reads it (the grid's m_lstSel, m_idCur, ... name its
// parts).
#pragma once

#include "grid/GridRanges.h"
#include "grid/VDRGridTypes.h"

#include <iterator>
#include <optional>
#include <vector>

class CVDRGridCtrl;
class CVDRGridRow;
class CVDRGridItem;

// Flags of SelectCells.
#define GSEL_ALL 0x001
#define GSEL_ROWS 0x002
#define GSEL_COLUMNS 0x004
#define GSEL_STEP 0x008
#define GSEL_MOVE_CURRENT 0x010
#define GSEL_CLICK 0x020
#define GSEL_EXTEND 0x040
#define GSEL_NEW 0x080
#define GSEL_CONTINUE 0x100
#define GSEL_ADD 0x200
#define GSEL_FORCE 0x400

// A call whose reference is the anchor changes nothing unless it has one of
// these flags: GSEL_MOVE_CURRENT, GSEL_NEW, GSEL_CONTINUE and GSEL_ADD on
// their own do not act there.
#define GSEL_ACTS_AT_ANCHOR (GSEL_ALL | GSEL_ROWS | GSEL_COLUMNS | GSEL_STEP | GSEL_CLICK | GSEL_EXTEND | GSEL_FORCE)
static_assert(GSEL_ACTS_AT_ANCHOR == 0x46F, "every flag but the four that only say which step");

// The ranges of a selection in the order they were made, to read: the last
// one is the one that extension steps change. None is NULL.
class CVDRGridRangeList
{
    using List = CList<CVDRGridRange*, CVDRGridRange*>;

public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const CVDRGridRange*;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = value_type;

        const_iterator() = default;
        const_iterator(const List* pList, POSITION pos) : m_pList(pList), m_pos(pos) {}
        value_type operator*() const { return m_pList->GetAt(m_pos); }
        const_iterator& operator++()
        {
            m_pList->GetNext(m_pos);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_pos == other.m_pos; }
        bool operator!=(const const_iterator& other) const { return m_pos != other.m_pos; }

    private:
        const List* m_pList = nullptr;
        POSITION m_pos = nullptr;
    };

    CVDRGridRangeList() : m_list(10) {}
    CVDRGridRangeList(const CVDRGridRangeList&) = delete;
    CVDRGridRangeList& operator=(const CVDRGridRangeList&) = delete;

    INT_PTR GetCount() const { return m_list.GetCount(); }
    BOOL IsEmpty() const { return m_list.IsEmpty(); }
    const CVDRGridRange* GetHead() const { return m_list.GetHead(); }
    const CVDRGridRange* GetTail() const { return m_list.GetTail(); }
    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    const CVDRGridRange* GetNext(POSITION& pos) const { return m_list.GetNext(pos); }
    const_iterator begin() const { return const_iterator(&m_list, m_list.GetHeadPosition()); }
    const_iterator end() const { return const_iterator(&m_list, nullptr); }

private:
    friend class CVDRGridSelection;
    List m_list;
};

// One SelectCells call as its steps hand it on: what was asked, the grid's
// bounds, and what the range step changed, so that the flag step sets the
// flags of only that while the rows keep their ids and the columns their
// order.
struct CVDRGridSelChange
{
    CVDRGridSelChange(CVDRGridItemRef idRef, DWORD dwSelFlags, BOOL bRedrawAreas, CVDRGridItemRef idCurBefore)
        : id(idRef), dwFlags(dwSelFlags), bRedraw(bRedrawAreas), idOldCur(idCurBefore)
    {
    }

    CVDRGridItemRef id;
    DWORD dwFlags;
    BOOL bRedraw;
    // The current cell when the call came.
    CVDRGridItemRef idOldCur;
    // The first and last visible column and the last row id; -1 when there
    // is none (the flags are then taken as 0).
    int nFirstColumn = -1;
    int nLastColumn = -1;
    int nLastRow = -1;
    // The visible columns in display order.
    std::vector<int> order;
    // The flags are set again from every range: the rows may have other ids
    // or the columns another order since they were last set, or the rows are
    // virtual.
    BOOL bApplyAll = TRUE;
    // The range made, extended or widened to whole rows; NULL when none.
    const CVDRGridRange* pChanged = nullptr;
    // The last range as it was before it was extended (its flags are
    // cleared), and whether its flags were kept per column.
    std::optional<CVDRGridRange> cleared;
    BOOL bClearedPerColumn = FALSE;
    // The one range a new range took the place of; its flags are still set,
    // to be cleared in the walk that sets those of the new one.
    std::optional<CVDRGridRange> replaced;
};

class CVDRGridSelection
{
public:
    explicit CVDRGridSelection(CVDRGridCtrl& grid);
    ~CVDRGridSelection();
    CVDRGridSelection(const CVDRGridSelection&) = delete;
    CVDRGridSelection& operator=(const CVDRGridSelection&) = delete;

    // --- What it is --------------------------------------------------------------------------------------------------
    const CVDRGridRangeList& GetRanges() const { return m_lstSel; }
    // The current cell and the anchor, the moving end of the last range.
    const CVDRGridItemRef& GetCurrent() const { return m_idCur; }
    const CVDRGridItemRef& GetAnchor() const { return m_idAnchor; }
    // The rows and cells of the current cell and of the anchor, as the last
    // SelectCells found them (NULL in virtual mode).
    CVDRGridRow* const& GetCurrentRowPtr() const { return m_pCurRow; }
    CVDRGridItem* const& GetCurrentItemPtr() const { return m_pCurItem; }
    CVDRGridRow* const& GetAnchorRowPtr() const { return m_pLastSelRow; }
    CVDRGridItem* const& GetAnchorItemPtr() const { return m_pLastSelItem; }
    // The selection frame's rectangle and the clip it is drawn in.
    const CRect& GetSelectionRect() const { return m_rectSelection; }
    const CRect& GetFrameClip() const { return m_rectSelFrame; }
    // The flags of the ranges that reach every row, kept per column.
    const CVDRGridWholeColumns& GetWholeColumns() const { return m_WholeColumns; }
    // Whether a range of the list was made as whole columns (a header click,
    // Ctrl+Space, select all, the steps extended from them).
    BOOL IsMadeAsColumns(const CVDRGridRange* pRange) const;

    // --- The steps of SelectCells, in their order --------------------------------------------------------------------
    // TRUE when the call changes nothing: its reference is the anchor and it
    // has none of GSEL_ACTS_AT_ANCHOR.
    BOOL IgnoresCall(const CVDRGridSelChange& change) const;
    // The grid's bounds (no flags without a visible column or a row), the
    // display order of the columns, and whether every range sets its flags
    // again.
    void MeasureGrid(CVDRGridSelChange& change);
    // Changes the current cell, the anchor and the ranges as the flags ask,
    // clearing the flags of the ranges that go (the owner hears of each);
    // in whole-row mode the last range then spans the visible columns.
    // FALSE when the flags ask for nothing, and the call ends.
    BOOL ChangeRanges(CVDRGridSelChange& change);
    // Points the row and cell pointers at the current cell and the anchor;
    // gives the cell that was current before (in virtual mode the cell at
    // the current cell the call found), whose button the grid takes away.
    CVDRGridItem* RefreshPointers(const CVDRGridSelChange& change);
    // Stores the selection frame's rectangle; gives the one before. Also for
    // layout and scrolling, which move it.
    CRect SetSelectionRect(const CRect& rect);
    // Sets the selected flags of the rows and cells: of every range, or of
    // what the call changed and what clearing it took from the others.
    void SetFlags(CVDRGridSelChange& change);

    // --- Besides SelectCells -----------------------------------------------------------------------------------------
    // The clip of the selection frame, as CalcSelectionRect finds it.
    void SetFrameClip(const CRect& rect) { m_rectSelFrame = rect; }
    // The current cell and the anchor become (-1, -1) before rows go and
    // the selection is cleared.
    void DropCurrentAndAnchor();
    // Deletes every range as the rows are freed: nothing is deselected, the
    // owner hears nothing.
    void FreeRanges();
    // The rows and cells are gone: no pointer to them stays.
    void ForgetPointers();
    void ForgetRow(const CVDRGridRow* pRow);
    void ForgetItem(const CVDRGridItem* pItem);
    // A rebuild of the rows drops the anchor's cell.
    void ForgetAnchorItem() { m_pLastSelItem = nullptr; }

private:
    // The range steps.
    void SelectEverything(CVDRGridSelChange& change);
    void Clear(const CVDRGridSelChange& change);
    void MoveCurrent(const CVDRGridSelChange& change);
    BOOL MakeOrExtendRange(CVDRGridSelChange& change);
    void SpanWholeRows(CVDRGridSelChange& change);
    // A new range at the reference (FALSE when the same range is there
    // already and the new one is dropped), or the last range extended from
    // the current cell to the reference.
    BOOL BuildSelectionRange(const CVDRGridSelChange& change, BOOL bNewRange);
    // The range of the current cell as a new range starts.
    CVDRGridRange RangeForCurrent(const CVDRGridSelChange& change) const;
    // Widens a range to the merged block of a cell; pHint is the cell when
    // the caller has it.
    void WidenToCell(CVDRGridRange& range, CVDRGridItem* pHint, const CVDRGridItemRef& cell) const;
    void MarkColumnRange(const CVDRGridRange* pRange, BOOL bColumns);
    void DropAllRanges(BOOL bRedraw);
    void DeleteAllRanges();

    // The flags (GridSelectionApply.cpp).
    // Sets or clears the flags of one range, between the owner's two
    // notifications; a range over every row is kept per column.
    void SelectRange(const CVDRGridRange& range, BOOL bSelect, BOOL bRedraw);
    // Whether a range reaches from the first row to the last, so that its
    // flags can be kept per column: not in virtual mode, and only beside
    // held ranges that reach the same last row.
    BOOL SpansEveryRow(const CVDRGridRange& range) const;
    // Sets again the flags of the rows of range that lie in the rows of
    // cleared, where clearing it took them.
    void RestoreOverlap(const CVDRGridRange& range, const CVDRGridRange& cleared, BOOL bClearedPerColumn, BOOL bRedraw);

    CVDRGridCtrl& m_grid;
    CVDRGridRangeList m_lstSel;
    CVDRGridItemRef m_idCur;
    CVDRGridItemRef m_idAnchor;
    CVDRGridRow* m_pCurRow = nullptr;
    CVDRGridItem* m_pCurItem = nullptr;
    CVDRGridRow* m_pLastSelRow = nullptr;
    CVDRGridItem* m_pLastSelItem = nullptr;
    CRect m_rectSelection;
    CRect m_rectSelFrame;
    // What the flags were last set against: the layout pass and the visible
    // columns in display order. While both stay, a change sets again only
    // what it cleared.
    int m_nAppliedPass = -1;
    std::vector<int> m_arrAppliedOrder;
    // The ranges that span every row, answered per column instead of
    // flagged in every row and cell.
    CVDRGridWholeColumns m_WholeColumns;
    // The ranges made as whole columns, by address: a range leaves this list
    // when it is deleted or extended as cells.
    std::vector<const CVDRGridRange*> m_arrColumnRanges;
};
