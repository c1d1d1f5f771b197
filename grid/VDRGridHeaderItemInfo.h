// The record with which one header-like item (a column's header item, a
// row-header cell or the select-all box) is handed to the grid's drawing
// operations.
#pragma once

#include "framework/Geometry.h"

class CVDRGridRow;

// Kinds of header-like items.
#define VDRGRID_HEADER_ITEM_COLUMN 1
#define VDRGRID_HEADER_ITEM_ROW 2
#define VDRGRID_HEADER_ITEM_SELECT_ALL 3

// States of a header-like item.
#define VDRGRID_HEADER_STATE_NORMAL 1
#define VDRGRID_HEADER_STATE_HOT 2
#define VDRGRID_HEADER_STATE_PRESSED 3

struct CVDRGridHeaderItemInfo
{
    int nKind = 0; // VDRGRID_HEADER_ITEM_*
    int nState = VDRGRID_HEADER_STATE_NORMAL;
    BOOL bSelected = FALSE;      // the column, the row or the whole grid is selected
    CRect rect;                  // the item's rectangle
    CRect rectInnerBorders;      // border widths inside the item (left, top, right, bottom)
    CRect rectOuterBorders;      // border widths outside the item
    int nColumn = -1;            // the column index (column items)
    CVDRGridRow* pRow = nullptr; // the row (row-header cells)
};
