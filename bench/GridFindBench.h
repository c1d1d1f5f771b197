// Searching and replacing in the editor's grid of short texts.
#pragma once

// Measures, on a grid of nRows rows of ten text columns in a window, a search
// over every cell that finds nothing (without and with case) and Replace All
// with a hit in every tenth row. Prints "name value unit" lines.
void RunGridFindBench(int nRows);
