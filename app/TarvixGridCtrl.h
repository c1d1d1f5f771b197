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

    BOOL m_bFirstRowHeader;
};
