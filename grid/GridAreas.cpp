// CVDRGridCtrl: the areas of the control and of a printed page: group-by
// box, header, row header, select-all box, list and the two bands.
#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"

#include <algorithm>

namespace
{
// Scales a screen length to the printer while printing with a device
// context (vertical pixels per inch); the length itself otherwise.
int ScaleY(const CVDRGridCtrl* pGrid, CDC* pDC, int n)
{
    if (!pGrid->IsPrinting() || pDC == nullptr)
        return n;
    // The screen's vertical pixels per inch come from a screen device context, so a length keeps
    // its physical size on the printer: 4 pixels at 96 becomes MulDiv(4, 600, 96) = 25 at 600.
    const int nScreen = ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSY);
    return ::MulDiv(n, pDC->GetDeviceCaps(LOGPIXELSY), nScreen);
}

// These helpers take the print state's measure while printing and the on-screen measure otherwise,
// so the Calc methods below serve both the control and the printed page.
int RowHeightInUse(const CVDRGridCtrl* pGrid)
{
    return pGrid->IsPrinting() ? pGrid->GetPrintState().m_nRowHeight : pGrid->GetValueRowHeight();
}

int GroupByBoxHeightInUse(const CVDRGridCtrl* pGrid)
{
    return pGrid->IsPrinting() ? pGrid->GetPrintState().m_nGroupByBoxHeight : pGrid->GetGroupByBoxHeight();
}

int RowHeaderWidthInUse(const CVDRGridCtrl* pGrid)
{
    // On screen the row header is as wide as the larger of its own width and the width the row
    // numbers need.
    return pGrid->IsPrinting() ? pGrid->GetPrintState().m_nRowHeaderWidth
                               : std::max(pGrid->GetRowHeaderWidth(), pGrid->GetRowNumberWidth());
}

const CRect& HeaderInUse(const CVDRGridCtrl* pGrid)
{
    return pGrid->IsPrinting() ? pGrid->GetPrintState().m_rectHeader : pGrid->GetHeaderRect();
}

const CRect& RowHeaderInUse(const CVDRGridCtrl* pGrid)
{
    return pGrid->IsPrinting() ? pGrid->GetPrintState().m_rectRowHeader : pGrid->GetRowHeaderRect();
}
} // namespace

CRect CVDRGridCtrl::CalcGroupByBoxRect(CDC* pDC, const CRect& rectArea)
{
    if (!m_bGroupByBox)
        return CRect();
    const int n = m_Columns.GetGroupColumnCount();
    int nHeight;
    // On screen, with one group column or none, the box is a row plus 16 high; with three columns
    // and rows of 20 it is 20 + 3 + 10 * 2 + 14 = 57. When printing with no group column, the box
    // takes no height at all.
    if (!m_bPrinting)
        nHeight = n <= 1 ? m_nRowHeight + 16 : m_nRowHeight + 3 + 10 * (n - 1) + 2 * 7;
    else if (n == 0)
        nHeight = 0;
    else
        nHeight = m_PrintState.m_nRowHeight + ScaleY(this, pDC, 3) + ScaleY(this, pDC, 10) * (n - 1) +
                  2 * ScaleY(this, pDC, 7);
    return CRect(rectArea.left, rectArea.top, rectArea.right, rectArea.top + nHeight);
}

CRect CVDRGridCtrl::CalcHeaderRect(CDC* pDC, const CRect& rectArea)
{
    if (!m_bHeader)
        return CRect();
    // The header starts below the group-by box and, when the row header is shown, right of its
    // column. It is a row plus 4 pixels high, with the 4 scaled when printing.
    const int nTop = rectArea.top + GroupByBoxHeightInUse(this);
    const int nLeft = rectArea.left + (m_bRowHeader ? RowHeaderWidthInUse(this) : 0);
    return CRect(nLeft, nTop, rectArea.right, nTop + RowHeightInUse(this) + ScaleY(this, pDC, 4));
}

CRect CVDRGridCtrl::CalcRowHeaderRect(CDC* /*pDC*/, const CRect& rectArea)
{
    if (!m_bRowHeader)
        return CRect();
    CRect rect(rectArea.left, rectArea.top + GroupByBoxHeightInUse(this), rectArea.left + RowHeaderWidthInUse(this),
               rectArea.bottom);
    // Reads the stored header rectangle, so the header must be laid out before the row header.
    const CRect& rectHeader = HeaderInUse(this);
    if (!rectHeader.IsRectEmpty())
        rect.top = rectHeader.bottom;
    return rect;
}

CRect CVDRGridCtrl::CalcSelectAllRect(CDC* /*pDC*/, const CRect& /*rectArea*/)
{
    const CRect& rectRowHeader = RowHeaderInUse(this);
    const CRect& rectHeader = HeaderInUse(this);
    // The select-all box is the corner where the row header column meets the header row. It reads
    // the stored rectangles, so both must already hold the current layout.
    return CRect(rectRowHeader.left, rectHeader.top, rectRowHeader.right, rectHeader.bottom);
}

CRect CVDRGridCtrl::CalcListRect(CDC* /*pDC*/, const CRect& rectArea)
{
    CRect rect = rectArea;
    if (m_bPrinting)
    {
        // A printed page has no bands, and its list runs down to the bottom of the area.
        rect.top = rectArea.top + m_PrintState.m_nGroupByBoxHeight + m_PrintState.m_rectHeader.Height();
        rect.left = rectArea.left + m_PrintState.m_rectRowHeader.Width();
        return rect;
    }
    // On screen the bottom band is taken off only while a row fits below the list top, and the
    // bottom never rises above one row below it. For example, with top 100, rows of 20, area
    // bottom 300 and band 190, the bottom is max(110, 120) = 120.
    rect.top = rectArea.top + m_nTopBandHeight + m_nGroupByBoxHeight + m_rectHeader.Height();
    if (rect.top + m_nRowHeight < rectArea.bottom)
        rect.bottom = std::max(rectArea.bottom - m_nBottomBandHeight, rect.top + m_nRowHeight);
    rect.left = rectArea.left + m_rectRowHeader.Width();
    return rect;
}

CRect CVDRGridCtrl::CalcTopBandRect() const
{
    // The bands exist only on screen and with a window; otherwise they are empty.
    if (m_bPrinting || GetSafeHwnd() == nullptr)
        return CRect();
    CRect rectClient;
    GetClientRect(rectClient);
    const int nTop = rectClient.top + m_nGroupByBoxHeight + m_rectHeader.Height();
    // The top band lies just below the header, cut off at the client bottom.
    return CRect(rectClient.left, nTop, rectClient.right, std::min<int>(nTop + m_nTopBandHeight, rectClient.bottom));
}

CRect CVDRGridCtrl::CalcBottomBandRect() const
{
    if (m_bPrinting || GetSafeHwnd() == nullptr)
        return CRect();
    CRect rectClient;
    GetClientRect(rectClient);
    int nBottom = rectClient.bottom;
    // A horizontal scroll bar is shown while there is horizontal scroll range, so its height comes
    // off the client bottom.
    if (m_nHorzScrollTotal > 0)
        nBottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    // Starts at the stored list bottom, so the list must be laid out first. The band is at least
    // its own height even when that reaches past the client bottom.
    const int nTop = m_rectList.bottom;
    return CRect(rectClient.left, nTop, rectClient.right, std::max(nBottom, nTop + m_nBottomBandHeight));
}
