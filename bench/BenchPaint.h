// Paint figures of the grid: a full repaint at the top and at the end, and
// scrolling steps up from the end, of a grid of 1,000 rows and of one of a
// million rows, in a real window.
#pragma once

// Prints "name value unit" lines; nLargeRows is the row count of the large
// grid (1,000,000 unless the caller asks for another).
void RunPaintBench(int nLargeRows);
