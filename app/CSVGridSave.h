// Writing a grid as a CSV file.
//
// One record per row, in the order the grid shows its rows (sorted order
// while a column is sorted), the visible columns in display order, fields
// separated by commas, every record ended by CR LF. An optional first record
// holds the column names.
//
// A file is never left half written: the records go to a temporary file in
// the target's folder, which replaces the target (keeping its attributes)
// only once everything has been written.
#pragma once

#include "app/TextFile.h"

class CVDRGridCtrl;

enum CSVSaveResult
{
    CSVSaveFailed = 0, // the target is as it was; the cause is in strError
    CSVSaveDone = 1,
    CSVSaveInexact = 2 // written in ANSI, but some characters had no exact
                       // counterpart in the code page
};

// Saves grid to lpszPath in the encoding nEncoding (the numbers of
// CTextFileBase). Returns a CSVSaveResult; strError is set on failure only.
int SaveCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, LPCTSTR lpszPath, int nEncoding, CString& strError);

// Writes the records into an open file. The file's exceptions pass through.
void WriteCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, CTextFileWrite& file);
