// Clipboard figures of the editor's grid: Copy of a whole column, and Paste
// of a large text into an empty grid.
#pragma once

#include <windows.h>

class CTarvixGridCtrl;

// Seconds to copy the third column of the grid, laid out in its window, to
// the clipboard; printed as "clipboard_copy_column_LABEL". Leaves nothing
// selected.
void MeasureCopyColumn(CTarvixGridCtrl& grid, LPCWSTR pszLabel);

// Seconds to paste 100,000 lines of ten fields into an empty grid in a window
// of its own, from the clipboard to the laid-out grid; printed as
// "clipboard_paste_100000x10".
void RunPasteBench();
