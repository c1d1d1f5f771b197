// The grid's share of the benchmark: filling, laying out, finding and
// scrolling a grid of short texts in a real window.
#pragma once

class CVDRGridCtrl;

// Rows of ten short texts ("%07d" of the row, then the column's letter from
// 'a'), added without layout; the columns are made first.
void FillBenchGrid(CVDRGridCtrl& grid, int nRows);

// Measures a grid of nRows rows of ten text columns, and the scroll steps of
// the same window over 1,000 rows for comparison. Prints "name value unit"
// lines.
void RunGridRowsBench(int nRows);

// Measures a virtual grid of 100,000,000 rows (or as many as its scroll
// range holds) beside one of 1,000: scroll steps, jumps to the end and back,
// repaints, the memory the big one took and the rows each cache kept. Prints "name value unit" lines.
void RunVirtualGridBench();
