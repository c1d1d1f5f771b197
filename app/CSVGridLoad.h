// Reading CSV files into a grid.
//
// Rows are built while the file is read, one record at a time, so the file's
// text is never held twice: what stays in memory is the grid. Every field
// becomes a text cell (VT_BSTR); the column count is the largest field count
// of any record, and shorter records are padded with empty texts.
//
// Records follow CCSVRecordReader: a line, or several lines joined while a
// quoted field is open. An empty line is a record of one empty field; only
// the empty line after the file's final line end is no record.
#pragma once

#include "app/TextFile.h"
#include "framework/Collections.h"

#include <string>
#include <string_view>
#include <vector>

class CVDRGridCtrl;

class CCSVGridLoader
{
public:
    // Appends rows to grid and a name "Column %d" to arrColumnNames for every
    // field position past the names it holds. The grid's columns are made by
    // FillCSVGrid once every record is in.
    CCSVGridLoader(CVDRGridCtrl& grid, CStringArray& arrColumnNames);
    CCSVGridLoader(const CCSVGridLoader&) = delete;
    CCSVGridLoader& operator=(const CCSVGridLoader&) = delete;

    // Reads every record of the file into rows. The CFileException of a
    // failed read passes through; the rows made so far stay in the grid.
    void ReadFile(CTextFileRead& file);
    // After ReadFile: the number (from 1) of the first line whose quoted
    // field never closes (read as text to the end of that line); 0 for none.
    int GetFirstUnclosedQuoteLine() const { return m_nFirstUnclosedQuoteLine; }
    // One record as it stood in the file (an empty one is one empty field).
    void AddRecord(const CString& strRecord);

private:
    // A row of the fields of m_fields, padded with empty texts.
    void AddRow();

    CVDRGridCtrl& m_grid;
    CStringArray& m_arrColumnNames;
    CString m_strField;
    // The fields of the record being added: views into the record itself, or
    // into m_fieldText when they had quotes to take off.
    std::vector<std::wstring_view> m_fields;
    // Unquoted fields one after another, and where each ends.
    std::wstring m_fieldText;
    std::vector<size_t> m_fieldEnds;
    int m_nFirstUnclosedQuoteLine = 0;
};

// What reading a file found that the user should hear of, though the file
// was read: the text shown is not exactly what the file holds.
struct CSVReadNotes
{
    // Bytes that could not be read as they stand
    // (CTextFileRead::GetReplacedByteCount).
    size_t nReplacedBytes = 0;
    // CCSVGridLoader::GetFirstUnclosedQuoteLine.
    int nFirstUnclosedQuoteLine = 0;
};

// Empties the grid and arrColumnNames, then reads the file at lpszPath into
// rows and names (FillCSVGrid makes the columns). nEncoding receives the
// file's encoding, and *pNotes, when given, what the user should hear of. On
// a failure the grid and the names are left empty and FALSE comes back with
// the cause in strError.
BOOL ReadCSVFile(CVDRGridCtrl& grid, CStringArray& arrColumnNames, LPCTSTR lpszPath, int& nEncoding, CString& strError,
                 CSVReadNotes* pNotes = nullptr);

// Empties the grid of its rows and columns.
void ClearCSVGrid(CVDRGridCtrl& grid);

// Gives the grid a column of width 100 for each name of arrColumnNames past
// the columns it has, pads every row that has fewer cells than columns with
// empty texts, and lays the grid out when it holds rows.
void FillCSVGrid(CVDRGridCtrl& grid, const CStringArray& arrColumnNames);
