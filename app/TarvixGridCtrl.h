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

    BOOL m_bFirstRowHeader;
};
