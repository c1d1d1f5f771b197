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

#define PASTE_COLUMNS_SWITCH L"--paste-columns"

// Seconds and peak memory to paste one line of 100,000 fields at the first
// cell of a file of three rows of three columns in the editor, until it is
// painted ("clipboard_paste_1x100000", "clipboard_paste_peak_memory_1x100000"),
// then to cut all 100,000 columns, selected whole ("clipboard_cut_100000_columns");
// beside them the open figures of a file of the shape the paste makes, three
// rows of 100,000 columns ("csv_open_3x100000" and the others of
// CSVOpenSaveBench.h). The paste runs in a process of its own.
void RunPasteColumnsBench();
// The child: the paste and the cut in the editor opened on pszPath.
int RunPasteColumnsChild(LPCWSTR pszPath, LPCWSTR pszLabel);
