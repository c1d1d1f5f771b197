// Internal to the grid and its selection: setting the selected flags of the
// rows and cells of a range, invalidating only what of it is in view.
#pragma once

#include "grid/VDRGridCtrl.h"

#include <vector>

// The visible columns in display order.
std::vector<int> VisibleColumnOrder(const CVDRGridCtrl* pGrid);

// Sets the selected flag of the display rows nFirstRow to nLastRow (limited
// to the rows that exist) and of their cells in the columns that the
// normalised range covers; with bRedraw the rows in view are invalidated.
// The rows are walked once, in display order.
void ApplyRangeToRows(CVDRGridCtrl* pGrid, const CVDRGridRange& normalized, int nFirstRow, int nLastRow, BOOL bSelect,
                      BOOL bRedraw);

// Clears the flags of one normalised range and sets those of another: in
// one walk when their rows overlap (a block that replaces a large block
// reads its rows once, not twice), else each over its own rows.
void ReplaceRangeFlags(CVDRGridCtrl* pGrid, const CVDRGridRange& oldNormalized, const CVDRGridRange& newNormalized,
                       BOOL bRedraw);

// For a range kept per column: repaints the rows of it in view and gives
// their selected cells their buttons (and takes them from the others), noting
// the rows in whole; the flags of the rows and cells are left alone.
void RefreshRowsInView(CVDRGridCtrl* pGrid, CVDRGridWholeColumns& whole, const CVDRGridRange& normalized, BOOL bRedraw);

// Takes the buttons from the cells that a range kept per column gave them
// and that are no longer selected, in view or not.
void EmptyButtonsLeftBehind(CVDRGridCtrl* pGrid, CVDRGridWholeColumns& whole);
