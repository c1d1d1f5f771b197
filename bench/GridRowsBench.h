// The grid's share of the benchmark: filling, laying out, finding and
// scrolling a grid of short texts in a real window.
#pragma once

// Measures a grid of nRows rows of ten text columns, and the scroll steps of
// the same window over 1,000 rows for comparison. Prints "name value unit"
// lines. Then the seconds to sort nRows rows by a column of words, of
// numbers written as texts and of numbers, and to change rows and columns
// of the sorted grid.
void RunGridRowsBench(int nRows);
