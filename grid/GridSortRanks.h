// Sorting a million rows by ranks instead of by pairs: each key column is
// read once, its values ranked (equal values share a rank), and the rows are
// then ordered by their ranks alone. Asking the comparisons pair by pair
// walks from row to cell to value for both rows some twenty times per row;
// over rows spread across the heap, that walk, not the comparing, is what
// takes the time.
#pragma once

#include <utility>
#include <vector>

class CVDRGridRow;

// The ranks of the values of column nColumn over the rows, in the grid's
// order of cell values: texts in the collation of the user's locale (by
// their sort keys, which order as the locale compares), numbers, dates and
// Booleans by value with NaN last. Equal values get equal ranks. FALSE when
// the column cannot be ranked so and must be compared pair by pair: a row
// without value items or without the cell, cells of different types (empty
// cells aside), or a type that compares by its display text. nRanks receives the number of
// distinct values (ranks run from 0 to nRanks - 1).
bool VDRRankColumn(const std::vector<CVDRGridRow*>& rows, int nColumn, std::vector<unsigned>& ranks, unsigned& nRanks);

// Orders the rows by the key columns (column index, direction +1 or -1, 0
// for a key that orders nothing), stably: rows equal in every key keep their
// order. FALSE, with the rows untouched, when a key column cannot be ranked.
bool VDRSortRowsByRanks(std::vector<CVDRGridRow*>& rows, const std::vector<std::pair<int, int>>& keys);
