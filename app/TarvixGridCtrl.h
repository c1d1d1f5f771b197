// CTarvixGridCtrl: the editor's grid, a CVDRGridCtrl that knows whether the
// first row of the file is shown as the column header.
#pragma once

#include "grid/VDRGridCtrl.h"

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

    // Moves the first row shown into the column names, or (when it is there)
    // back into a first row, the columns named "Column %d" again. Nothing
    // happens on a grid without rows.
    void ToggleFirstRowHeader();
    // Puts the row first in the storage order (where a sort places it at
    // the next layout); the grid owns it from now on. Always 0.
    int InsertRowAtTop(CVDRGridRow* pRow);
    // The names of all columns in column-index order, hidden ones included.
    BOOL GetColumnNames(CStringList& list);

    BOOL m_bFirstRowHeader;

protected:
    // The first press on a header item makes its whole column current (the
    // column commands act on it); a press on the current column's header,
    // or anywhere else, is the grid's own (resize, drag, cells).
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
