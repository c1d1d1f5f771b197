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

    BOOL m_bFirstRowHeader;
};
