// The sums of auto-sizing columns over measured widths: what AutoSizeColumns
// and the header divider double click make of a column's header text, its
// present width and its widest cell in view. The measuring stays with the
// grid; these need no window.
#pragma once

#include <vector>

// What was measured of one column; the text widths include their margin.
struct CAutoSizeColumn
{
    int nHeaderText; // width of the header text
    int nPresent;    // the column's width now (0 for a hidden column)
    int nWidestCell; // widest cell text among the rows in view, 0 for none
};

// The widths AutoSizeColumns gives, in the order of the columns: each from
// its bounded header width, its present width and its widest cell, cut to
// the upper bound; then the list width the columns leave free, less a
// reserve, shared evenly (a negative share when they leave less than the
// reserve, none when they fill the list).
std::vector<int> AutoSizeWidths(const std::vector<CAutoSizeColumn>& columns, int nListWidth);

// The width a divider double click fits a column to: its header within
// bounds, widened to its widest cell in view without an upper bound.
int FitColumnWidth(int nHeaderText, int nWidestCell);
