// Internal to the grid: setting the selected flags of the rows and cells of
// a range, invalidating only what of it is in view.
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

// Clears the flags of one normalised range and sets those of another in one
// walk over their rows: a click that replaces a whole column reads a million
// rows once, not twice.
void ReplaceRangeFlags(CVDRGridCtrl* pGrid, const CVDRGridRange& oldNormalized, const CVDRGridRange& newNormalized,
                       BOOL bRedraw);
