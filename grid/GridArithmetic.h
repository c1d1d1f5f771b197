// The grid's layout arithmetic over plain values: stretching the column
// widths into the list, the sizes and positions of the vertical scroll bar,
// placing a row of virtual mode, and stepping and counting over the display
// rows. None of it needs a window, so tables of cases test it directly; the
// grid's members gather the values and call these.
#pragma once

#include <windows.h>
#include <vector>
#include "framework/Geometry.h"

// One displayed column, in display order, as stretching sees it.
struct CStretchColumn
{
    int nColumn;    // the column's index, for the caller to write nStretch back
    int nBase;      // its width before stretching
    int nMin;       // the least width of a flexible column
    int nOwn;       // the width a column that may not stretch keeps
    bool bFlexible; // may be stretched or shrunk
    int nStretch;   // out: its stretched width
};

// Shares nAvail pixels out among the columns: flexible ones in proportion to
// their widths (never below their least width), the others keep their own.
// What rounding leaves over goes to the last flexible column when the list
// is wider than the columns, else to the first.
void StretchColumnWidths(std::vector<CStretchColumn>& columns, int nAvail);

// The height of all visible rows: group rows and value rows at their
// heights, plus what taller value rows add. Held at INT_MAX: a virtual grid
// may have more rows than pixels fit in an int.
int VertScrollTotal(int nVisibleRows, int nVisibleGroupRows, int nExtraHeight, int nRowHeight, int nGroupRowHeight);

// Limits a scroll position to 0 .. total - page + 1, the lower limit first.
int LimitScrollPos(int nPos, int nTotal, int nPage);

// Virtual mode scrolls by whole rows: a position between rows is rounded
// down to a row, then up by one row when the last rows could not be reached
// from there.
int SnapScrollPosToRows(int nPos, int nRowHeight, int nPage, int nTotal);

// Virtual mode pages by whole rows, at least one.
int WholeRowsPage(int nPage, int nRowHeight);

// The top of the row at nIndex in virtual mode: rows stand one row height
// apart from the list top, moved up by the scroll position (held within
// the int range for rows far away).
int VirtualRowTop(int nIndex, int nRowHeight, int nListTop, int nScrollPos);

// Walks nCount display rows from nIndex (inclusive) forward or backward and
// returns the index of the nSteps-th row for which isVisible(i) holds, or of
// the last one met when there are fewer, or nIndex when none is.
template <class IsVisible>
int StepVisibleIndex(int nIndex, int nSteps, bool bForward, int nCount, IsVisible isVisible)
{
    int nResult = nIndex;
    int nMet = 0;
    for (int i = nIndex; i >= 0 && i < nCount; i += bForward ? 1 : -1)
    {
        if (!isVisible(i))
            continue;
        nResult = i;
        if (++nMet >= nSteps)
            break;
    }
    return nResult;
}

// Counts the display rows in view from nFirst (from 0 below 1) among nCount
// rows whose rectangles rectOf(i) gives (an empty one is a row not shown):
// the walk stops at the first row whose bottom reaches nListBottom, and
// counts the rows whose bottom reaches nListTop. nFirstInView is the first
// counted row (-1 for none); nLast the row before the stopping one, or, when
// the walk reached the end, the last row walked (-1 when none was counted).
template <class RectOf>
int CountRowsInView(int nFirst, int nCount, RectOf rectOf, int nListTop, int nListBottom, int& nFirstInView, int& nLast)
{
    nFirstInView = -1;
    nLast = -1;
    int nInView = 0;
    int nWalked = -1;
    for (int i = nFirst < 1 ? 0 : nFirst; i < nCount; i++)
    {
        const CRect rect = rectOf(i);
        if (rect.IsRectEmpty())
            continue;
        if (rect.bottom >= nListBottom)
        {
            nLast = i - 1;
            return nInView;
        }
        nWalked = i;
        if (rect.bottom >= nListTop)
        {
            if (nFirstInView < 0)
                nFirstInView = i;
            nInView++;
        }
    }
    nLast = nInView > 0 ? nWalked : -1;
    return nInView;
}
