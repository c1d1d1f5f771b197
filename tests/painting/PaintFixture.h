// Helpers of the painting tests: a grid in a real top-level window with the
// CSV editor's colour scheme and the Carbon look, filled with text rows, and
// captures of what it paints (WM_PRINTCLIENT into a 32-bit DIB section).
#pragma once

#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"
#include "support/ForcedStateGrid.h"
#include "support/TextValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The colour scheme that the CSV view installs.
CVDRGridColorScheme CsvColorScheme();

// What a window painted: one 32-bit pixel per point of its client area.
class PaintCapture
{
public:
    // Sends WM_PRINTCLIENT to hwnd with a DC on a DIB section of the client
    // size, pre-filled with magenta so that unpainted pixels show; with
    // pClip, the DC lets only that part be painted (a partial repaint).
    explicit PaintCapture(HWND hwnd, const RECT* pClip = nullptr);
    ~PaintCapture();
    PaintCapture(const PaintCapture&) = delete;
    PaintCapture& operator=(const PaintCapture&) = delete;

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // The colour at (x, y) as a COLORREF; -1 outside the capture.
    COLORREF At(int x, int y) const;
    COLORREF At(CPoint pt) const { return At(pt.x, pt.y); }
    // The pixels of rect, row by row (for comparing two areas).
    std::vector<COLORREF> Area(const CRect& rect) const;
    // Writes the capture as a 32-bit BMP file next to the test program
    // (a look at the painting for people; no test reads it).
    bool SaveNextToProgram(const wchar_t* pszName) const;
    // Number of pixels of rect whose colour satisfies pred.
    template <class Pred>
    int Count(const CRect& rect, Pred pred) const
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                if (pred(At(x, y)))
                    n++;
        return n;
    }

private:
    int m_cx = 0;
    int m_cy = 0;
    HBITMAP m_hBitmap = nullptr;
    const DWORD* m_pBits = nullptr;
};

// A grid in a visible top-level window, with the CSV look: row header with
// row numbers, header, highlighted sorted column, the CSV colour scheme and
// the Carbon visual manager.
class PaintGrid
{
public:
    explicit PaintGrid(int cx = 420, int cy = 260);
    ~PaintGrid();
    PaintGrid(const PaintGrid&) = delete;
    PaintGrid& operator=(const PaintGrid&) = delete;

    CForcedStateGrid& Grid() { return m_grid; }
    HWND Handle() const { return m_grid.GetSafeHwnd(); }

    // Adds columns "Column 1".. of the given width until there are nColumns.
    void AddColumns(int nColumns, int nWidth);
    // Adds a row of text cells; texts beyond the columns are ignored.
    CVDRGridRow* AddRow(const std::vector<std::wstring>& texts);
    // Adds nRows rows of cells "r<row>c<column>" for every column.
    void AddRows(int nRows);
    void Layout();
    // Gives the grid (and its window) a new client size and lays it out.
    void Resize(int cx, int cy);
    // Makes the grid just tall enough to show every row without a vertical
    // scroll bar, whatever the row height of the font, and lays it out.
    void FitRows();
    // Columns of one width and rows of texts "r<row>c<column>", laid out.
    void Fill(int nColumns, int nWidth, int nRows);
    // Makes (nCurRow, nCurColumn) the current cell and the block from it to
    // (nLastRow, nLastColumn) the one selection range, as the selection
    // leaves them, with the selection frame's rectangle.
    void SelectBlock(int nCurRow, int nCurColumn, int nLastRow, int nLastColumn);

    // The rectangle of the cell at (row id, column), empty when none.
    CRect CellRect(int nRow, int nColumn);

private:
    HWND m_hwndTop = nullptr;
    CForcedStateGrid m_grid;
};

// Within tolerance per channel (gradients and anti-aliasing).
bool NearColor(COLORREF a, COLORREF b, int nTolerance = 0);
// The colour of a pen.
COLORREF PenColor(const CPen& pen);
