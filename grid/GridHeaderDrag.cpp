// Header drag and drop: moving, hiding and grouping columns by dragging
// their header items, and the hit tests of the group-by box and row header.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridCtrl::StartHeaderDrag(int, CRect, BOOL, BOOL)
{
    return FALSE;
}

BOOL CVDRGridCtrl::DragHeaderTo(CPoint)
{
    return FALSE;
}

BOOL CVDRGridCtrl::DropHeader(CPoint, BOOL)
{
    return FALSE;
}

void CVDRGridCtrl::ShowColumnChooser()
{
    // No chooser window yet: nothing opens.
}

int CVDRGridCtrl::HitTestGroupByDropPos(CPoint, CPoint*)
{
    return -1;
}

CVDRGridRow* CVDRGridCtrl::HitTestRowHeader(CPoint, CRect*)
{
    return nullptr;
}
