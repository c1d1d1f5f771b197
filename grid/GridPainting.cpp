// Painting of the grid: the list and its rows, the header, the row header,
// the group-by box and the selection frame.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CVDRGridCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

// Draws nothing, so a paint message only validates the window through the CPaintDC in OnPaint.
void CVDRGridCtrl::OnDraw(CDC*)
{
}

// TRUE lets DrawList go on to the next row.
BOOL CVDRGridCtrl::DrawRow(CDC*, CVDRGridRow*)
{
    return TRUE;
}

void CVDRGridCtrl::FillListBackground(CDC*, CRect)
{
}

COLORREF CVDRGridCtrl::FillSelectionBackground(CDC*, CRect, CVDRGridItem*)
{
    // The all-ones value is kNoColor, which callers take as no text colour chosen.
    return static_cast<COLORREF>(-1);
}

void CVDRGridCtrl::FillRowIndent(CDC*, CRect, CVDRGridRow*, BOOL)
{
}

// No rows or grid lines are drawn.
void CVDRGridCtrl::DrawList(CDC*)
{
}

void CVDRGridCtrl::DrawGroupByBox(CDC*, CRect)
{
}

void CVDRGridCtrl::DrawHeader(CDC*)
{
}

void CVDRGridCtrl::DrawHeaderPart(CDC*, CRect, BOOL)
{
}

void CVDRGridCtrl::FillHeaderBackground(CDC*, CRect)
{
}

void CVDRGridCtrl::DrawColumnHeaderItem(CDC*, CRect, int)
{
}

void CVDRGridCtrl::FillHeaderArea(CDC*, CRect)
{
}

void CVDRGridCtrl::DrawRowHeader(CDC*, CVDRGridRow*)
{
}

void CVDRGridCtrl::DrawSelectAllBox(CDC*)
{
}

void CVDRGridCtrl::DrawRowNumber(CDC*, CVDRGridRow*, CRect, BOOL, BOOL)
{
}

void CVDRGridCtrl::FillTopBand(CDC*)
{
}

void CVDRGridCtrl::FillBottomBand(CDC*)
{
}

void CVDRGridCtrl::DrawSelectionFrame(CDC*)
{
}

void CVDRGridCtrl::DrawHeaderItemFace(CDC*, CVDRGridHeaderItemInfo&)
{
}

void CVDRGridCtrl::FillRowHeaderItem(CDC*, CVDRGridHeaderItemInfo&)
{
}

void CVDRGridCtrl::GetHeaderItemBorders(CRect&, CRect&, const CVDRGridHeaderItemInfo&)
{
}

CRect CVDRGridCtrl::CalcSelectionRect()
{
    // The frame rectangle is emptied, and the empty result means no selection frame is shown.
    m_rectSelFrame.SetRectEmpty();
    return CRect();
}
