// CTarvixGridCtrl: the editor's grid, a CVDRGridCtrl that knows whether the
// first row of the file is shown as the column header.
#pragma once

#include "grid/VDRGridCtrl.h"

// The scopes of a search, the entries of the "Where:" box in their order
// (the index is what the profile's "Scope" stores).
enum GridFindScopeKind
{
    FindScopeAllFields = 0, // every cell
    FindScopeRow = 1,       // the cells of one row
    FindScopeColumn = 2     // the cells of one column
};

// What a search covers: every cell, the cells of row nRow (a row id) or the
// cells of column nColumn; any other scope nothing (a damaged "Scope" reads
// back as -1).
struct CGridFindScope
{
    int nScope = FindScopeAllFields;
    int nRow = 0;
    int nColumn = 0;
};

class CTarvixGridCtrl : public CVDRGridCtrl
{
    DECLARE_DYNAMIC(CTarvixGridCtrl)
public:
    CTarvixGridCtrl();
    ~CTarvixGridCtrl() override;

    // Sizes every column to its header and the cell texts in view, within
    // bounds, and shares the width left over in the list out evenly.
    void AutoSizeColumns();
    // Fits the column left of a header divider to its texts in view.
    void OnHeaderDividerDblClick(int nColumn) override;

    // Whether the first row of the file is shown as the column header.
    void SetFirstRowHeader(BOOL bFirstRowHeader) { m_bFirstRowHeader = bFirstRowHeader; }

    // File, Export as HTML: asks for the name of the page and writes it;
    // nothing when the grid has no rows.
    void PromptExportHTML();
    // Writes the page of the grid to the file, whole or not at all: TRUE
    // when it was written; FALSE after telling the user why not, the file
    // being then as it was.
    BOOL ExportHTML(LPCTSTR lpszPath);

    // Fill column: the cell at nColumn of every row that has one gets the
    // text, all or nothing: when memory runs out (and at once when the texts
    // cannot fit at all) it raises with every cell as it was. Nothing is
    // selected or current afterwards, and the grid is laid out.
    void FillColumn(int nColumn, const CString& strText);

    // Moves the first row shown into the column names, or (when it is there)
    // back into a first row, the columns named "Column %d" again. Nothing
    // happens on a grid without rows.
    void ToggleFirstRowHeader();
    // Puts the row first in the storage order (where a sort places it at
    // the next layout); the grid owns it from now on. Always 0.
    int InsertRowAtTop(CVDRGridRow* pRow);
    // The names of all columns in column-index order, hidden ones included.
    BOOL GetColumnNames(CStringList& list);
    // Edit, Copy: the selected cells onto the clipboard, as tab-separated
    // text and in the format "Csv", each row's cells in the order the
    // columns are shown. While the first row of the file is the header, the
    // names of the columns selected as whole columns come first, as a line
    // of their own (and the copy is marked so that a paste at the first row
    // takes them back as names). FALSE, after telling the user, when the
    // texts do not fit in memory (the clipboard is then as it was) or the
    // clipboard does not take them.
    BOOL CopyToClipboard();
    // Edit, Paste: the clipboard's text into the cells from the selection's
    // first cell on (else the current cell), a line a row and a TAB between
    // two cells, a quoted field one cell with its TABs and line breaks (see
    // app/ClipboardText.h); the fields of a line go into the columns as they
    // are shown from the start cell's on, and the grid grows by rows and by
    // columns shown at the end ("Column %d") as far as the text needs. While
    // the first row of the file is the header, a paste onto columns selected
    // as whole columns, or of a copy of whole columns with their names at
    // the first row, takes the first line as the names of the columns it
    // writes and the rest as their cells from the first row on. The block
    // written is selected afterwards (the columns as whole columns when
    // names were written and the cells reach the last row, or there are
    // none). All or nothing: FALSE, the grid as it was, after telling the
    // user that memory ran out (also for a text too large to take in), and
    // when the clipboard held no text or another program kept it open
    // (which the user is told); TRUE otherwise.
    BOOL PasteFromClipboard();
    // The clipboard's Unicode text as the lines a paste writes: split at the
    // CRs and LFs outside quoted fields, a run of several of them counting
    // as one break, so that no line is empty; the lines keep their quotes.
    // The widest line's field count (a line with n TABs outside quoted
    // fields has n + 1 fields), at least 1 when the clipboard holds text,
    // even an empty one; 0, without lines, when it holds none or cannot be
    // read (which the user is told).
    int ReadClipboardLines(CStringArray& arrLines);
    // The fields of a pasted line: the texts between its TABs, a quoted
    // field without its quotes and with each doubled quote made one, any
    // other field as it is.
    static void SplitTabFields(const CString& strLine, CStringArray& arrFields);
    // A cell's text as Copy puts it into the tab-separated text: between
    // double quotes, its quotes doubled, when it holds a TAB, a CR or an LF
    // or begins with a double quote; else as it is.
    static void CleanClipboardText(CString& strText);
    // A cell's text as Copy puts it into the "Csv" text: between double
    // quotes, its quotes doubled, when it holds a comma, a double quote, a
    // CR or an LF; else as it is.
    static void QuoteClipboardCSV(CString& strText);
    // Edit, Cut: copies the selection, then removes it: the current row in
    // whole-row selection; else every column selected as a whole column
    // (IsWholeColumnSelected), and the text of each other selected cell,
    // also where a block of cells covers every row. Nothing when
    // nothing is selected or current or when the copy failed; TRUE when the
    // grid changed. All or nothing: out of memory, the user is told and
    // nothing is removed (FALSE).
    BOOL CutToClipboard();
    // A current row, a whole column current or any selected range: what Cut
    // and Copy act on.
    BOOL HasCutCopyTarget() const;
    // Searches (TarvixGridCtrlFind.cpp). Each starts after the current cell
    // when bFromCurrent and there is one, wraps once at the end and examines
    // the current cell last; else it runs from the start of its cells to the
    // end. A hit becomes the current, selected cell, scrolled into view;
    // after a miss nothing is selected. The status text goes to the main
    // window (WM_FIND_STATUS). A row or column that does not exist: FALSE,
    // the selection untouched.
    BOOL FindAll(CString strText, BOOL bFromCurrent, BOOL bMatchCase, BOOL bMatchCell);
    BOOL FindInRow(int nRow, CString strText, BOOL bFromCurrent, BOOL bMatchCase, BOOL bMatchCell);
    BOOL FindInColumn(int nColumn, CString strText, BOOL bFromCurrent, BOOL bMatchCase, BOOL bMatchCell);
    BOOL Find(const CGridFindScope& scope, const CString& strText, BOOL bFromCurrent, BOOL bMatchCase, BOOL bMatchCell);
    static BOOL MatchCellText(CString strFind, CString strCell, BOOL bMatchCase, BOOL bMatchCell);

    // Replaces what Find finds in the current cell's text and redraws it,
    // when the cell lies in the scope's cells and matches strFind as Find
    // compares (bMatchCase, bMatchCell): every occurrence of strFind,
    // compared the same way, by strReplace as it stands, or with bMatchCell
    // the whole text; TRUE then. FALSE, nothing changed, when it does not
    // match or there is no current cell (a whole row or column current
    // counts as none).
    BOOL ReplaceInCurrentItem(const CGridFindScope& scope, const CString& strFind, const CString& strReplace,
                              BOOL bMatchCase, BOOL bMatchCell);
    // One pass over the scope's cells from its start: every cell that
    // matches (as Find compares) has its text replaced in as
    // ReplaceInCurrentItem replaces; the pass never wraps, so a replacement
    // that still matches is not visited again. Ends with no selection, the
    // last changed row scrolled into view, the grid repainted once, and
    // "Cannot find" in the status only when no cell matched. The number of
    // cells that matched. All or nothing: when memory runs out, every cell
    // gets its text back and the memory exception goes on to the caller,
    // nothing selected.
    int ReplaceAll(const CGridFindScope& scope, const CString& strFind, const CString& strReplace, BOOL bMatchCase,
                   BOOL bMatchCell);

    // The editor's grid sorts with the plain grid's comparisons, so its sorts
    // rank the values of each key column; a class derived from it is asked
    // pair by pair unless it says the same.
    BOOL ComparesRowsDifferently() const override;

    BOOL m_bFirstRowHeader;

protected:
    // The first press on a header item makes its whole column current (the
    // column commands act on it); a press on the current column's header,
    // or anywhere else, is the grid's own (resize, drag, cells).
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// The name a column gets where the file gives none: "Column 1" for the
// column index 0 and so on. Made for every column of a file, so without a
// format string.
CString DefaultColumnName(int nColumn);
