// CVDRGridCtrl: rows of virtual mode, which the page cache builds on
// request. Until virtual mode is built a virtual grid shows no rows: finding
// and hit testing give nothing.
#include "grid/VDRGridCtrl.h"

CVDRGridRow* CVDRGridCtrl::GetVirtualRow(int /*nRow*/)
{
    return nullptr;
}

CVDRGridItemRef CVDRGridCtrl::HitTestVirtualRow(CPoint /*pt*/, int* /*pnHitArea*/)
{
    return CVDRGridItemRef(-1, -1);
}
