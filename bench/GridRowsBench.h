// The grid's share of the benchmark: filling, laying out, finding and
// scrolling a grid of short texts in a real window.
#pragma once

class CVDRGridCtrl;

// Measures a grid of nRows rows of ten text columns, and the scroll steps of
// the same window over 1,000 rows for comparison, then the removal of 10,000
// rows at once from a sorted grid of nRows rows. Prints "name value unit"
// lines. Then the seconds to sort nRows rows by a column of words, of
// numbers written as texts and of numbers, and to change rows and columns
// of the sorted grid.
void RunGridRowsBench(int nRows);
// The sort figures of RunGridRowsBench alone: sorting nRows rows three ways,
// then changing rows and columns of the sorted grid.
void RunGridSortBench(int nRows);

// Measures only the grid's answers to mouse and keyboard (GridInputBench.h)
// on a grid of nRows rows beside one of 1,000 rows. Prints "name value unit"
// lines.
void RunGridInputBench(int nRows);

// Measures a virtual grid of 100,000,000 rows (or as many as its scroll
// range holds) beside one of 1,000: scroll steps, jumps to the end and back,
// repaints, the memory the big one took and the rows each cache kept. Prints "name value unit" lines.
void RunVirtualGridBench();

// Adds nRows rows of ten short texts (and the ten columns) without layout.
void FillBenchGrid(CVDRGridCtrl& grid, int nRows);
