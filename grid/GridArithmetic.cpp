// The grid's layout arithmetic over plain values (see GridArithmetic.h).
#include "grid/GridArithmetic.h"

#include <algorithm>
#include <climits>

void StretchColumnWidths(std::vector<CStretchColumn>& columns, int nAvail)
{
    int nSumAll = 0;
    int nSumMin = 0;
    int nSumFixed = 0;
    int nFirstFlexible = -1;
    int nLastFlexible = -1;
    // One pass sums every base width, a least total (least widths of flexible columns plus own
    // widths of fixed ones) and the fixed own widths. It also notes the first and last flexible
    // index.
    for (size_t i = 0; i < columns.size(); ++i)
    {
        const CStretchColumn& column = columns[i];
        nSumAll += column.nBase;
        if (column.bFlexible)
        {
            nSumMin += column.nMin;
            if (nFirstFlexible < 0)
                nFirstFlexible = static_cast<int>(i);
            nLastFlexible = static_cast<int>(i);
        }
        else
        {
            nSumMin += column.nOwn;
            nSumFixed += column.nOwn;
        }
    }

    int nSumNew = 0;
    // Nothing is shared when the least total already fills the room or the base total, or when no
    // base width is left to scale.
    if (nSumMin >= nAvail || nSumMin >= nSumAll || nSumAll - nSumFixed <= 0)
    {
        // No room to share: flexible columns at their least widths.
        for (CStretchColumn& column : columns)
        {
            column.nStretch = column.bFlexible ? column.nMin : column.nOwn;
            nSumNew += column.nStretch;
        }
    }
    else
    {
        // With 500 available, 100 fixed and a base total of 300, the ratio is 400 / 200 = 2, so a
        // flexible column of base 80 becomes 160.
        const float fRatio = static_cast<float>(nAvail - nSumFixed) / static_cast<float>(nSumAll - nSumFixed);
        for (CStretchColumn& column : columns)
        {
            if (column.bFlexible)
            {
                // Truncating to int leaves a remainder that the step at the end hands out.
                const int nWidth = static_cast<int>(static_cast<float>(std::max(column.nBase, column.nMin)) * fRatio);
                column.nStretch = std::max(nWidth, column.nMin);
            }
            else
            {
                column.nStretch = column.nOwn;
            }
            nSumNew += column.nStretch;
        }
    }

    if (nAvail > nSumNew)
    {
        // With no flexible column the remainder is dropped. When the sum already exceeds nAvail,
        // nothing is taken back.
        const int nTarget = nAvail >= nSumAll ? nLastFlexible : nFirstFlexible;
        if (nTarget >= 0)
            columns[static_cast<size_t>(nTarget)].nStretch += nAvail - nSumNew;
    }
}

int VertScrollTotal(int nVisibleRows, int nVisibleGroupRows, int nExtraHeight, int nRowHeight, int nGroupRowHeight)
{
    // Summed in 64 bits so that a huge row count cannot overflow before the clamp.
    const long long nTotal = static_cast<long long>(nExtraHeight) +
                             static_cast<long long>(nVisibleGroupRows) * nGroupRowHeight +
                             static_cast<long long>(nVisibleRows - nVisibleGroupRows) * nRowHeight;
    return static_cast<int>(std::clamp<long long>(nTotal, INT_MIN, INT_MAX));
}

int LimitScrollPos(int nPos, int nTotal, int nPage)
{
    nPos = std::max(0, nPos);
    // When the page exceeds the total by more than one, the result is negative: a total of 100
    // with a page of 150 gives min(0, -49) = -49.
    return std::min(nPos, nTotal - nPage + 1);
}

int SnapScrollPosToRows(int nPos, int nRowHeight, int nPage, int nTotal)
{
    if (nRowHeight <= 0 || nPos % nRowHeight == 0)
        return nPos;
    // Position 45 with rows of 20, a page of 100 and a total of 200 rounds down to 40; since 140 <
    // 200, it becomes 60.
    nPos = nPos / nRowHeight * nRowHeight;
    if (nPos + nPage < nTotal)
        nPos += nRowHeight;
    return nPos;
}

int WholeRowsPage(int nPage, int nRowHeight)
{
    // A page of 95 with rows of 20 gives 80; a page of 15 still gives 20.
    return nRowHeight > 0 ? nRowHeight * std::max(1, nPage / nRowHeight) : nPage;
}

int VirtualRowTop(int nIndex, int nRowHeight, int nListTop, int nScrollPos)
{
    // Index 3 with rows of 20, list top 50 and scroll 40 gives 60 + 50 - 40 - 1 = 69.
    const long long nTop = static_cast<long long>(nRowHeight) * nIndex + nListTop - nScrollPos - 1;
    return static_cast<int>(std::clamp<long long>(nTop, INT_MIN, INT_MAX));
}
