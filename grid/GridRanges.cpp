// Arithmetic of selection ranges that needs no window.
#include "grid/GridRanges.h"

#include <algorithm>

// Ordering the corners first means a src given bottom-right to top-left still adds its area.
// IsRectEmpty then drops a src of zero width or height.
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

void WidenToMergedRange(CVDRGridRange& range, const CVDRGridRange* pMerged)
{
    if (pMerged == nullptr)
        return;
    const CVDRGridRange& block = *pMerged;
    if (block.m_nLeft != -1 && block.m_nRight != -1)
    {
        // Example: range columns 3 to 5 and block columns 1 to 4 give left 1. The right end stays
        // 5, because the block's larger end, 4, is not past 5.
        if (range.m_nLeft != -1 && std::min(block.m_nLeft, block.m_nRight) < range.m_nLeft)
            range.m_nLeft = block.m_nLeft;
        if (range.m_nRight != -1 && std::max(block.m_nLeft, block.m_nRight) > range.m_nRight)
            range.m_nRight = block.m_nRight;
    }
    // The rows take the smallest and largest of all four values, so a block stored bottom-first
    // still widens the range. Range rows 10 to 12 with block rows 14 to 8 become 8 to 14.
    range.m_nTop = std::min({range.m_nTop, block.m_nTop, block.m_nBottom});
    range.m_nBottom = std::max({range.m_nBottom, block.m_nTop, block.m_nBottom});
}

// Example with order {4, 2, 7, 1}, nLeft 7 and nRight 2: position 1 matches first and position 2
// closes the span, giving {1, 2}. With nLeft 9, which is not in the order, the span runs {1, 3};
// with neither end present it is {0, -1}.
std::pair<int, int> CoveredSpan(const std::vector<int>& order, int nLeft, int nRight)
{
    int nFirst = -1;
    for (int i = 0; i < static_cast<int>(order.size()); i++)
    {
        const int nColumn = order[static_cast<size_t>(i)];
        if (nColumn != nLeft && nColumn != nRight)
            continue;
        if (nFirst >= 0)
            return {nFirst, i};
        if (nLeft == nRight)
            return {i, i};
        nFirst = i;
    }
    if (nFirst < 0)
        return {0, -1};
    return {nFirst, static_cast<int>(order.size()) - 1};
}

std::vector<int> CoveredColumns(const std::vector<int>& order, int nLeft, int nRight)
{
    const auto [nFirst, nLast] = CoveredSpan(order, nLeft, nRight);
    // For the span {0, -1} both iterators are begin(), so the result is empty rather than out of
    // bounds.
    return std::vector<int>(order.begin() + nFirst, order.begin() + nLast + 1);
}

// ---------------------------------------------------------------------------
// CVDRGridWholeColumns

BOOL CVDRGridWholeColumns::Holds(const CVDRGridRange* pRange) const
{
    // Ranges are matched by address, so a different range object with equal values is not held.
    return std::any_of(m_arrHeld.begin(), m_arrHeld.end(), [&](const Held& held) { return held.pRange == pRange; });
}

void CVDRGridWholeColumns::Add(const CVDRGridRange* pRange, int nLastRow)
{
    const std::pair<int, int> span = CoveredSpan(m_arrOrder, pRange->m_nLeft, pRange->m_nRight);
    const auto it =
        std::find_if(m_arrHeld.begin(), m_arrHeld.end(), [&](const Held& held) { return held.pRange == pRange; });
    if (it != m_arrHeld.end())
    {
        // The old span is uncounted before the new one is counted. If a range's span shrinks from
        // {1, 3} to {1, 2}, the column at position 3 loses its count instead of keeping a stale
        // one.
        Count(*it, -1);
        it->span = span;
        Count(*it, 1);
    }
    else
    {
        m_arrHeld.push_back({pRange, span});
        Count(m_arrHeld.back(), 1);
    }
    // The last row comes from the latest Add; GetLastRow relies on every held range reaching the
    // same row.
    m_nLastRow = nLastRow;
}

void CVDRGridWholeColumns::Remove(const CVDRGridRange* pRange)
{
    const auto it =
        std::find_if(m_arrHeld.begin(), m_arrHeld.end(), [&](const Held& held) { return held.pRange == pRange; });
    if (it == m_arrHeld.end())
        return;
    Count(*it, -1);
    m_arrHeld.erase(it);
    // m_nLastRow resets only when the last range goes, so CoversRow stays true while any range is
    // held.
    if (m_arrHeld.empty())
        m_nLastRow = -1;
}

void CVDRGridWholeColumns::Clear()
{
    m_arrHeld.clear();
    // The counts are zeroed but keep their size, which still matches m_arrOrder.
    std::fill(m_arrCount.begin(), m_arrCount.end(), 0);
    m_nLastRow = -1;
    m_arrButtonRows.clear();
}

void CVDRGridWholeColumns::SetOrder(const std::vector<int>& order)
{
    // An unchanged order leaves the counts valid, so nothing is recounted.
    if (order == m_arrOrder)
        return;
    m_arrOrder = order;
    const int nMaxColumn = order.empty() ? -1 : *std::max_element(order.begin(), order.end());
    // The array is sized to the largest column index plus one, so Count can index it by column
    // number. Zeroing it first lets each held range be counted once with no uncounting.
    m_arrCount.assign(static_cast<size_t>(nMaxColumn + 1), 0);
    for (Held& held : m_arrHeld)
    {
        // Spans are positions in the order, so each one is found again in the new order.
        held.span = CoveredSpan(m_arrOrder, held.pRange->m_nLeft, held.pRange->m_nRight);
        Count(held, 1);
    }
}

void CVDRGridWholeColumns::NoteButtonRow(int nRow)
{
    // A row already noted is not added twice; the check is a linear search.
    if (std::find(m_arrButtonRows.begin(), m_arrButtonRows.end(), nRow) == m_arrButtonRows.end())
        m_arrButtonRows.push_back(nRow);
}

void CVDRGridWholeColumns::Count(const Held& held, int nDelta)
{
    // Count walks display positions but indexes m_arrCount by the column at each position. The
    // empty span {0, -1} changes nothing.
    for (int i = held.span.first; i <= held.span.second; i++)
        m_arrCount[static_cast<size_t>(m_arrOrder[static_cast<size_t>(i)])] += nDelta;
}
