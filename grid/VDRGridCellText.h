// Internal to the grid: the strings of text cells. A cell's VT_BSTR value is
// laid out as the system lays out a BSTR (a byte length before the
// characters, a NUL after them), so everything that reads it as a BSTR (a
// copy, a conversion, a comparison) works unchanged; but short texts come
// from size-classed free lists of the grid's own instead of the system's
// string allocator, which costs a quarter of a cell's memory and most of the
// time of filling a grid. Only the cell that holds such a string frees it.
#pragma once

#include <windows.h>
#include <oleauto.h>

// A string of nLength characters; long texts come from the system
// (SysAllocStringLen) and *pbOwn tells which allocator made it. Raises the
// class library's memory exception when out of memory.
BSTR VDRAllocCellText(LPCWSTR pch, UINT nLength, bool* pbOwn);
// Frees a string made by VDRAllocCellText with *pbOwn true.
void VDRFreeCellText(BSTR bstr);
// A text of nLength characters (more than none) comes from the grid's lists.
bool VDRCellTextFits(UINT nLength);
