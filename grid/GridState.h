// Checks of a column layout read back from the registry. The stored values
// may be stale (the columns changed since) or corrupt; these keep only what
// still names a column, so that no index reaches past the column list and
// the display order keeps every visible column once and no hidden one.
#pragma once

#include "framework/Framework.h"

#include <vector>

// The widest stored column width taken back; wider or negative ones are
// corrupt and leave the column's width as it is.
const int VDRGRID_MAX_STORED_WIDTH = 32767;

// Keeps the first entry of each visible column in range and appends the
// visible columns missing, in column-index order. An empty order (the
// natural order) stays empty.
void RepairColumnOrder(CArray<int, int>& arrOrder, const std::vector<bool>& visible);

// Drops entries out of 0 .. nColumns - 1 and repeated ones.
void DropInvalidGroupColumns(CList<int, int>& lstGroups, int nColumns);

// Drops keys out of 0 .. nColumns - 1 and directions of 0; any other
// direction becomes +1 (ascending) or -1 (descending).
void DropInvalidSortColumns(CMap<int, int, int, int>& mapSort, int nColumns);
