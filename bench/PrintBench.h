// Print figures of the grid on a 600 dpi PostScript printer: paginating a
// grid of many rows, and printing its first, middle and last page, against
// the same pages of a grid of 1,000 rows.
#pragma once

// Prints "name value unit" lines; nRows is the row count of the large grid.
void RunPrintBench(int nRows);
