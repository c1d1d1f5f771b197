// HTML output of a range of the grid.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::GetRangeAsHtml(CString&, const CVDRGridRange&) {}

void CVDRGridCtrl::GetAllAsHtml(CString&) {}

void CVDRGridCtrl::GetItemsAsHtml(CVDRGridRow*, CString&) {}

void CVDRGridCtrl::EscapeHtml(CString&) {}
