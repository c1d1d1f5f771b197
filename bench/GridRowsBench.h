// The grid's share of the benchmark: filling, laying out, finding and
// scrolling a grid of short texts in a real window.
#pragma once

class CVDRGridCtrl;

// Measures a grid of nRows rows of ten text columns, and the scroll steps of
// the same window over 1,000 rows for comparison. Prints "name value unit"
// lines.
void RunGridRowsBench(int nRows);

// Adds nRows rows of ten short texts (and the ten columns) without layout.
void FillBenchGrid(CVDRGridCtrl& grid, int nRows);
