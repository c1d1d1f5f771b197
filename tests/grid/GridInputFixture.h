// Grids for the selection, mouse and keyboard tests: text rows in a host
// window that records the notifications, a grid that records what input asks
// of in-place editing, an independent check of the selected flags, and
// helpers that wait for real input to be handled.
#pragma once

#include "GridTestWindow.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

inline void PrintTo(const CVDRGridItemRef& id, std::ostream* os)
{
    *os << "(row " << id.m_nRow << ", column " << id.m_nColumn << ")";
}

inline void PrintTo(const CVDRGridRange& range, std::ostream* os)
{
    *os << "{left " << range.m_nLeft << ", top " << range.m_nTop << ", right " << range.m_nRight << ", bottom "
        << range.m_nBottom << "}";
}

inline bool operator==(const CVDRGridRange& a, const CVDRGridRange& b)
{
    return a.m_nLeft == b.m_nLeft && a.m_nTop == b.m_nTop && a.m_nRight == b.m_nRight && a.m_nBottom == b.m_nBottom;
}

// Counts the editor openings that input asks for. With m_bOpenEditors it
// opens a real edit window (control id 1) over the current cell, closing
// the one open before, as the in-place editing does.
struct EditorMessage
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class InputGrid : public CVDRGridCtrl
{
public:
    int m_nBeginEdit = 0;
    BOOL m_bOpenEditors = FALSE;
    // The edit windows opened, and the mouse messages they received.
    std::vector<HWND> m_editors;
    static std::vector<EditorMessage> s_editorMessages;
    BOOL BeginEditItem(CVDRGridRow* pRow, LPPOINT pt) override;
    BOOL EndEditItem(BOOL bCommit = TRUE) override;
};

// Columns of width 100 and nRows rows of text cells "r<row>c<column>", then
// one layout pass.
void FillTextRows(CVDRGridCtrl& grid, int nRows, int nColumns);

std::vector<CVDRGridRange> Ranges(CVDRGridCtrl& grid);

// Every row's selected flag says whether a range reaches its row, and every
// cell's whether a range covers it: its row lies in the range's rows and its
// column, in display order, between the range's two end columns.
testing::AssertionResult FlagsMatchRanges(CVDRGridCtrl& grid);

// The centre of a cell in client coordinates.
CPoint CellCentre(CVDRGridCtrl& grid, int nRow, int nColumn);

// The host in front, the keyboard focus in the grid; FALSE when the system
// does not give them.
bool FocusGrid(GridHostWindow& host, CVDRGridCtrl& grid);

// A wheel turn by a delta through real input.
void Wheel(int nDelta);

// An InputGrid in its host for tests of the mouse with real input; the
// button is let go after each test.
class InputGridMouseTest : public testing::Test
{
protected:
    void TearDown() override;

    CPoint ToScreen(CPoint point);
    // The button up; done once the grid has ended its selecting and every
    // message is handled.
    void Release();

    GridHostWindow m_host;
    InputGrid m_grid;
};
