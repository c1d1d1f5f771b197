// The painted grid of the painting tests and the captures of what it paints.
#include "PaintFixture.h"

#include "app/TarvixCSVView.h"
#include "kit/KitVisualManagerCarbon.h"
#include "support/BitmapFile.h"
#include "support/Pump.h"

#include <algorithm>
#include <cstdlib>

// Returns a copy of the CSV view's static scheme; PaintGrid applies it, and the row and selection
// colours the tests expect come from it.
CVDRGridColorScheme CsvColorScheme()
{
    return CTarvixCSVView::m_Colors;
}

// ---------------------------------------------------------------------------

PaintCapture::PaintCapture(HWND hwnd, const RECT* pClip)
{
    RECT rc{};
    ::GetClientRect(hwnd, &rc);
    // The client rect starts at 0,0, so its right and bottom are the width and height.
    m_cx = rc.right;
    m_cy = rc.bottom;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = m_cx;
    // A negative height makes the DIB top-down, so row y starts at m_pBits[y * m_cx] and At needs
    // no flip.
    bmi.bmiHeader.biHeight = -m_cy; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HDC hdcScreen = ::GetDC(nullptr);
    // A DIB section gives direct access to the pixels through pBits, so nothing has to be read
    // back from the DC.
    m_hBitmap = ::CreateDIBSection(hdcScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    ::ReleaseDC(nullptr, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, m_hBitmap);
    // Magenta is filled first so any pixel the grid leaves unpainted reads RGB(255, 0, 255);
    // several tests count those.
    HBRUSH hMagenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(hdc, &rc, hMagenta);
    ::DeleteObject(hMagenta);
    // When a clip is given, the paint can only reach pixels inside it.
    if (pClip != nullptr)
        ::IntersectClipRect(hdc, pClip->left, pClip->top, pClip->right, pClip->bottom);
    ::SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
    ::GdiFlush();
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // GdiFlush above makes sure the drawing has finished before the pixels are read; they stay
    // valid until the destructor deletes the bitmap.
    m_pBits = static_cast<const DWORD*>(pBits);
}

PaintCapture::~PaintCapture()
{
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

COLORREF PaintCapture::At(int x, int y) const
{
    // Out-of-range points, or a failed bitmap, give (COLORREF)-1, and no RGB value equals that.
    if (m_pBits == nullptr || x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return static_cast<COLORREF>(-1);
    // 32-bit DIB pixels keep blue in the low byte and red in bits 16 to 23, while COLORREF keeps
    // red low, so the bytes are swapped: 0x00FF0000 becomes RGB(255, 0, 0).
    const DWORD bgra = m_pBits[static_cast<size_t>(y) * m_cx + x];
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

bool PaintCapture::SaveNextToProgram(const wchar_t* pszName) const
{
    return WriteBitmapFile(PathNextToProgram(pszName), m_pBits, m_cx, m_cy);
}

std::vector<COLORREF> PaintCapture::Area(const CRect& rect) const
{
    // Row-major, the same order for equal rects, so two vectors can be compared pixel by pixel;
    // points outside the capture add -1.
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            pixels.push_back(At(x, y));
    return pixels;
}

// ---------------------------------------------------------------------------

PaintGrid::PaintGrid(int cx, int cy)
{
    // The Carbon look must be the default before the grid is created, so that the grid paints with
    // it.
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerCarbon));
    // Grows the rect to the window size whose client area is cx by cy.
    RECT rc{0, 0, cx, cy};
    ::AdjustWindowRectEx(&rc, WS_POPUP, FALSE, 0);
    m_hwndTop = ::CreateWindowExW(0, L"STATIC", L"painting", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                                  rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                  nullptr);
    EXPECT_NE(nullptr, m_hwndTop);
    // The grid covers the host's whole client area, with control ID 1.
    EXPECT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), CWnd::FromHandle(m_hwndTop), 1));
    // The CSV view's look.
    CVDRGridUpdateScope hold(m_grid);
    m_grid.ShowRowHeader(TRUE, 0xFFFFFFFF, 30);
    m_grid.ShowRowNumbers(TRUE);
    m_grid.HighlightSortedColumn(TRUE);
    m_grid.SetColorScheme(CsvColorScheme());
    // The update scope is ended before pumping, so the queued messages are handled after the
    // settings are applied.
    hold.End();
    PumpUntilIdle();
}

PaintGrid::~PaintGrid()
{
    if (m_hwndTop != nullptr && ::IsWindow(m_hwndTop))
        ::DestroyWindow(m_hwndTop);
}

void PaintGrid::AddColumns(int nColumns, int nWidth)
{
    CVDRGridColumnsInfo& columns = m_grid.GetColumnsInfo();
    // Only columns past the current count are added, so existing columns keep their widths and a
    // smaller nColumns does nothing; names count from 1.
    while (columns.GetColumnCount() < nColumns)
    {
        const std::wstring name = L"Column " + std::to_wstring(columns.GetColumnCount() + 1);
        columns.InsertColumn(columns.GetColumnCount(), name.c_str(), nWidth);
    }
    m_grid.RequestRowRebuild();
}

CVDRGridRow* PaintGrid::AddRow(const std::vector<std::wstring>& texts)
{
    const int nColumns = m_grid.GetColumnsInfo().GetColumnCount();
    CVDRGridRow* pRow = m_grid.CreateRow(nColumns);
    // Texts beyond the column count are ignored; cells without a text get no value.
    for (int c = 0; c < nColumns && c < static_cast<int>(texts.size()); c++)
    {
        TextValue value(texts[static_cast<size_t>(c)].c_str());
        pRow->GetItem(c)->SetValue(value, FALSE);
    }
    m_grid.AddRow(pRow, FALSE);
    return pRow;
}

void PaintGrid::AddRows(int nRows)
{
    const int nColumns = m_grid.GetColumnsInfo().GetColumnCount();
    const int nFirst = m_grid.GetRowCount();
    // Row numbers continue from the existing rows, so every cell text differs, e.g. "r2c1" for the
    // third row's second column.
    for (int r = nFirst; r < nFirst + nRows; r++)
    {
        std::vector<std::wstring> texts;
        for (int c = 0; c < nColumns; c++)
            texts.push_back(L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
        AddRow(texts);
    }
}

void PaintGrid::Layout()
{
    m_grid.RecalcLayout();
    // Pumping after RecalcLayout lets the messages raised by the layout be handled before the next
    // step.
    PumpUntilIdle();
}

void PaintGrid::Resize(int cx, int cy)
{
    RECT rc{0, 0, cx, cy};
    ::AdjustWindowRectEx(&rc, WS_POPUP, FALSE, 0);
    ::SetWindowPos(m_hwndTop, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    // The grid is resized to the host's new client size.
    m_grid.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    Layout();
}

void PaintGrid::FitRows()
{
    Layout();
    CRect rectClient;
    m_grid.GetClientRect(&rectClient);
    // Everything but the list keeps its height; the list takes every row.
    const int nRows = m_grid.GetSortedOrGroupedRows().GetCount();
    // Only the list's height changes, to rows times row height plus one. With a 300 client, a 200
    // list and 15 rows of 20 pixels: 300 - 200 + 301 = 401.
    Resize(rectClient.Width(),
           rectClient.Height() - m_grid.GetListRect().Height() + nRows * m_grid.GetValueRowHeight() + 1);
}

void PaintGrid::Fill(int nColumns, int nWidth, int nRows)
{
    AddColumns(nColumns, nWidth);
    AddRows(nRows);
    Layout();
}

void PaintGrid::SelectBlock(int nCurRow, int nCurColumn, int nLastRow, int nLastColumn)
{
    // A click on the first cell and a Shift click on the last, without a
    // repaint.
    m_grid.SelectCells(CVDRGridItemRef(nCurRow, nCurColumn), GSEL_NEW | GSEL_CLICK, FALSE);
    // GSEL_CONTINUE extends from the cell clicked first, so that cell stays current and the block
    // spans to the second.
    m_grid.SelectCells(CVDRGridItemRef(nLastRow, nLastColumn), GSEL_CONTINUE | GSEL_CLICK, FALSE);
}

CRect PaintGrid::CellRect(int nRow, int nColumn)
{
    CVDRGridRow* pRow = m_grid.GetRow(nRow);
    CVDRGridItem* pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr;
    // Returns an empty rect when the row or item does not exist.
    return pItem != nullptr ? pItem->GetRect() : CRect();
}

// ---------------------------------------------------------------------------

bool NearColor(COLORREF a, COLORREF b, int nTolerance)
{
    // Each channel separately must lie within the tolerance.
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

COLORREF PenColor(const CPen& pen)
{
    LOGPEN lp{};
    ::GetObjectW(pen.GetSafeHandle(), sizeof(lp), &lp);
    // The colour is read back from the pen's LOGPEN.
    return lp.lopnColor;
}
