// Helpers of the row and layout tests: a top-level window hosting a grid in
// a real window, and grids filled with text rows.
#pragma once

#include "grid/VDRGridCtrl.h"
#include "support/ForcedStateGrid.h"
#include "support/TextValue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for rectangles and cell references.
inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

inline void PrintTo(const CVDRGridItemRef& id, std::ostream* os)
{
    *os << "(row " << id.m_nRow << ", column " << id.m_nColumn << ")";
}

// A grid created as the child of a visible top-level window, with a client
// area of cx x cy pixels. The top-level window is made once and serves every
// test; the grid's window goes with the object.
class GridWindow
{
public:
    explicit GridWindow(CVDRGridCtrl& grid, int cx = 400, int cy = 300, UINT nId = 1000);
    ~GridWindow();
    GridWindow(const GridWindow&) = delete;
    GridWindow& operator=(const GridWindow&) = delete;

    HWND Handle() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
    CVDRGridCtrl& m_grid;
};

// A double value (VT_R8).
inline VARIANT Real(double d)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = d;
    return v;
}

// Appends nColumns columns of width 100 when the grid has fewer.
void EnsureColumns(CVDRGridCtrl& grid, int nColumns);
// Adds a row of text cells "r<row>c<column>" without laying out; returns it.
CVDRGridRow* AddTextRow(CVDRGridCtrl& grid, int nColumns, int nRow);
// Adds nRows rows of nColumns text cells, then lays out once.
void FillGrid(CVDRGridCtrl& grid, int nRows, int nColumns);
// The text of the first cell of every row by id 0 .. GetRowCount() - 1.
std::vector<std::wstring> FirstColumnById(CVDRGridCtrl& grid);
// Runs the thread's message queue until it is empty.
void PumpMessages();
