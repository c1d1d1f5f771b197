// CTarvixGridCtrl: the editor's grid, a CVDRGridCtrl that knows whether the
// first row of the file is shown as the column header.
#pragma once

#include "grid/VDRGridCtrl.h"

// What a search covers: scope 0 every cell, 1 the cells of row nRow (a row
// id), 2 the cells of column nColumn; any other scope nothing.
struct CGridFindScope
{
    int nScope = 0;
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

    // Replaces, case-sensitively, every occurrence of strFind in the current
    // cell's text by strReplace and redraws it; FALSE when there is no
    // current cell (a whole row or column current counts as none).
    BOOL ReplaceInCurrentItem(const CString& strFind, const CString& strReplace);
    // One pass over the scope's cells from its start: every cell that
    // matches (as Find compares) gets strFind replaced by strReplace in its
    // text; the pass never wraps, so a replacement that still matches is not
    // visited again. Ends as a search that finds nothing: no selection, the
    // last changed row scrolled into view, the grid repainted once. The
    // number of cells that matched.
    int ReplaceAll(const CGridFindScope& scope, const CString& strFind, const CString& strReplace, BOOL bMatchCase,
                   BOOL bMatchCell);

    BOOL m_bFirstRowHeader;
};
