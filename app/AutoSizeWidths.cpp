// The sums of auto-sizing columns over measured widths (see AutoSizeWidths.h).
#include "app/AutoSizeWidths.h"

#include <algorithm>

namespace
{
const int kMinAutoWidth = 100; // least header-based width of AutoSizeColumns
const int kMinFitWidth = 50;   // least header-based width of the divider double click
const int kMaxWidth = 1000;
const int kReserve = 15; // kept free when the leftover width is shared
} // namespace

std::vector<int> AutoSizeWidths(const std::vector<CAutoSizeColumn>& columns, int nListWidth)
{
    std::vector<int> widths;
    widths.reserve(columns.size());
    int nTotal = 0;
    for (const CAutoSizeColumn& column : columns)
    {
        const int nHeader = std::clamp(column.nHeaderText, kMinAutoWidth, kMaxWidth);
        const int w = std::min(std::max({nHeader, column.nPresent, column.nWidestCell}), kMaxWidth);
        widths.push_back(w);
        nTotal += w;
    }
    if (widths.empty())
        return widths;

    // Integer division rounds toward zero: a list wider than the columns by
    // less than the reserve gives a negative share.
    const int nColumns = static_cast<int>(widths.size());
    const int nShare = nTotal < nListWidth ? (nListWidth - nTotal - kReserve) / nColumns : 0;
    for (int& w : widths)
        w += nShare;
    return widths;
}

int FitColumnWidth(int nHeaderText, int nWidestCell)
{
    // A long cell text may take the column past the upper bound.
    return std::max(std::clamp(nHeaderText, kMinFitWidth, kMaxWidth), nWidestCell);
}
