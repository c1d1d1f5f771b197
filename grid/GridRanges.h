// Arithmetic of selection ranges that needs no window: ordering corners,
// which columns of the display order a range covers, and the selected flags
// of ranges over every row, counted per column.
#pragma once

#include "grid/VDRGridTypes.h"

#include <utility>
#include <vector>

// Adds src to dst with its corners ordered; a src without area adds
// nothing, an empty dst becomes the ordered src.
void UnionNormalizedRect(const CRect& src, CRect& dst);

// The range with the smaller column and row first.
CVDRGridRange NormalizeRange(const CVDRGridRange& range);

// TRUE when all four values name something (none is negative).
inline BOOL IsRangeApplicable(const CVDRGridRange& range)
{
    return range.m_nLeft >= 0 && range.m_nTop >= 0 && range.m_nRight >= 0 && range.m_nBottom >= 0;
}

// Widens a range to take in a merged block (none when pMerged is NULL): an
// end column that is not -1 moves out to the block's end on that side when
// the block reaches past it (a block with a -1 end column moves neither),
// and the rows take in the block's rows.
void WidenToMergedRange(CVDRGridRange& range, const CVDRGridRange* pMerged);

// The columns of a display order that a range with the end columns nLeft
// and nRight covers: from the first column equal to either end up to and
// including the next one equal to either end (only that column when both
// ends are the same). An end that is not in the order leaves the walk inside
// to the last column.
std::vector<int> CoveredColumns(const std::vector<int>& order, int nLeft, int nRight);

// The same columns as the positions in the order of the first and the last
// of them; {0, -1} when none is covered.
std::pair<int, int> CoveredSpan(const std::vector<int>& order, int nLeft, int nRight);

// The selected flags of the cells and rows under ranges that reach from the
// first row to the last (whole columns, everything), kept per column instead
// of in every cell: selecting a column of a million rows then counts its
// column once. The cells and rows read their flag through
// CVDRGridItem::IsSelected and CVDRGridRow::IsSelectedFlag, which add what
// this answers to their own flag. The ranges are held by address, and their
// columns are counted in the display order last given.
class CVDRGridWholeColumns
{
public:
    BOOL IsEmpty() const { return m_arrHeld.empty(); }
    BOOL Holds(const CVDRGridRange* pRange) const;
    // The last row id the held ranges reach (they all reach the same one);
    // -1 when none is held.
    int GetLastRow() const { return m_nLastRow; }

    // Holds a range whose rows are 0 to nLastRow, or counts again the
    // columns of one held already (its ends may have moved).
    void Add(const CVDRGridRange* pRange, int nLastRow);
    void Remove(const CVDRGridRange* pRange);
    void Clear();
    // The visible columns in display order; the held ranges are counted
    // again when it differs from the last one.
    void SetOrder(const std::vector<int>& order);

    BOOL CoversRow(int nRow) const { return nRow >= 0 && nRow <= m_nLastRow; }
    BOOL Covers(int nRow, int nColumn) const
    {
        return CoversRow(nRow) && nColumn >= 0 && nColumn < static_cast<int>(m_arrCount.size()) &&
               m_arrCount[static_cast<size_t>(nColumn)] > 0;
    }

    // Rows whose cells were given button rectangles while a held range
    // covered them in view: a button is taken away again when its cell is
    // no longer selected, also after the row has left the view.
    void NoteButtonRow(int nRow);
    const std::vector<int>& GetButtonRows() const { return m_arrButtonRows; }
    void ForgetButtonRows() { m_arrButtonRows.clear(); }

private:
    struct Held
    {
        const CVDRGridRange* pRange;
        std::pair<int, int> span; // positions in m_arrOrder
    };
    void Count(const Held& held, int nDelta);

    std::vector<int> m_arrOrder;
    std::vector<Held> m_arrHeld;
    std::vector<int> m_arrCount; // by column index: the held ranges covering it
    int m_nLastRow = -1;
    std::vector<int> m_arrButtonRows;
};
