// Arithmetic of selection ranges that needs no window: ordering corners,
// which columns of the display order a range covers, and how far a range
// reaches into the rows of another.
#pragma once

#include "grid/VDRGridTypes.h"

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

// The columns of a display order that a range with the end columns nLeft
// and nRight covers: from the first column equal to either end up to and
// including the next one equal to either end (only that column when both
// ends are the same). An end that is not in the order leaves the walk inside
// to the last column.
std::vector<int> CoveredColumns(const std::vector<int>& order, int nLeft, int nRight);
