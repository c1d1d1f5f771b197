// The selection: current cell, anchor and selected ranges.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridCtrl::SelectCells(CVDRGridItemRef, DWORD, BOOL)
{
    return FALSE;
}

void CVDRGridCtrl::SelectAll() {}

void CVDRGridCtrl::SelectRow(CVDRGridRow*, CRect) {}
