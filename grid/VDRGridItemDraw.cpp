// CVDRGridItem: the cell's drawing. The look of a cell comes with the
// painting of the grid; until then a cell draws nothing of its own.
#include "grid/VDRGridCtrl.h"

void CVDRGridItem::DrawValue(CDC* /*pDC*/, CRect /*rect*/)
{
}

void CVDRGridItem::DrawImage(CDC* /*pDC*/, CRect& /*rect*/)
{
}

COLORREF CVDRGridItem::FillBackground(CDC* /*pDC*/, CRect /*rect*/)
{
    return static_cast<COLORREF>(-1);
}

void CVDRGridItem::DrawButton(CDC* /*pDC*/, CRect /*rect*/)
{
}

void CVDRGridItem::DrawBorders(CDC* /*pDC*/, CRect /*rect*/)
{
}

void CVDRGridItem::PrintValue(CDC* /*pDC*/, CRect /*rect*/)
{
}

CRect CVDRGridItem::GetValueRect()
{
    return GetRect();
}
