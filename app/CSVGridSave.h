// Writing a grid as a CSV file.
//
// One record per row, in the order the grid shows its rows (sorted order
// while a column is sorted), the visible columns in display order, fields
// separated by commas, every record ended by CR LF. An optional first record
// holds the column names.
//
// A file is never left half written, and stays the file it was (links,
// owner, mode, attributes): the records go to a copy beside it first, whose
// content goes into the file only once everything has been written
// (CSaveCopy).
#pragma once

#include "app/TextFile.h"

class CVDRGridCtrl;

enum CSVSaveResult
{
    CSVSaveFailed = 0, // the target is as it was, or the error names the copy that
                       // holds the data; the cause is in strError
    CSVSaveDone = 1,
    CSVSaveInexact = 2 // written in ANSI, but some characters had no exact
                       // counterpart in the code page
};

// Saves grid to lpszPath in the encoding nEncoding (the numbers of
// CTextFileBase). Returns a CSVSaveResult; strError is set on failure only.
int SaveCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, LPCTSTR lpszPath, int nEncoding, CString& strError);

// Writes the records into an open file. The file's exceptions pass through.
void WriteCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, CTextFileWrite& file);

// The characters of the records that the ANSI code page cannot hold, which a
// save in ANSI would write as other characters.
size_t CountCharsOutsideAnsi(CVDRGridCtrl& grid, BOOL bHeaderRecord);
