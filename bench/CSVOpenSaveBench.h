// Open, save and export figures of the editor: a CSV file opened into the
// grid until it is painted and ready for input, then saved back, with the
// peak memory of the process, then exported as an HTML page. Each file is
// measured in a process of its own (this program started again with
// CSV_OPEN_SAVE_SWITCH), so that the peak belongs to that file alone.
#pragma once

#include <windows.h>

#include "framework/Strings.h"

#define CSV_OPEN_SAVE_SWITCH L"--csv-open-save"

// Measures the reference file of nRows / 10 rows (made when missing) and
// then strPath, whose row count is nRows, each in a child process.
void RunCSVOpenSaveBench(LPCWSTR pszPath, int nRows);

// Measures the limits the same way (files made when missing): 100,000 columns
// and ten rows beside 100,000 rows of the reference kind (as many cells)...
void RunManyColumnsBench();
// ...and 6,000,000 rows of the reference kind.
void RunLargestFileBench();

// The child: opens, paints, saves and exports pszPath, prints the figures with the
// label. Returns the process exit code.
int RunCSVOpenSaveChild(LPCWSTR pszPath, LPCWSTR pszLabel);

// What the measurements in a process of their own share: this program run
// again as "SWITCH PATH LABEL", waited for; the file of nRows rows of
// nColumns columns of the reference kind in the temporary folder, made when
// missing (its path, empty when it cannot be made); the open, save and export
// figures of such a file, labelled pszLabel; the messages waiting, handled;
// the peak memory of this process in MB.
void RunBenchChild(LPCWSTR pszSwitch, LPCWSTR pszPath, LPCWSTR pszLabel);
CString MakeBenchFile(int nRows, int nColumns);
void MeasureMadeFile(int nRows, int nColumns, LPCWSTR pszLabel);
void PumpBenchMessages();
double PeakMemoryMB();
