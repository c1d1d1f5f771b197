// Arithmetic of selection ranges that needs no window.
#include "grid/GridRanges.h"

#include <algorithm>

void UnionNormalizedRect(const CRect& src, CRect& dst)
{
    CRect rect = src;
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    if (dst.IsRectEmpty())
        dst = rect;
    else
        dst.UnionRect(dst, rect);
}

CVDRGridRange NormalizeRange(const CVDRGridRange& range)
{
    return CVDRGridRange(std::min(range.m_nLeft, range.m_nRight), std::min(range.m_nTop, range.m_nBottom),
                         std::max(range.m_nLeft, range.m_nRight), std::max(range.m_nTop, range.m_nBottom));
}

std::vector<int> CoveredColumns(const std::vector<int>& order, int nLeft, int nRight)
{
    std::vector<int> covered;
    bool bInside = false;
    for (int nColumn : order)
    {
        const bool bEnd = nColumn == nLeft || nColumn == nRight;
        if (!bInside && !bEnd)
            continue;
        covered.push_back(nColumn);
        if (bInside && bEnd)
            break;
        if (!bInside && nLeft == nRight)
            break;
        bInside = true;
    }
    return covered;
}
