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

void CVDRGridCtrl::DestroyFloatingWindows()
{
    // The drop marker deletes its own object when its window goes; one that
    // never got a window is deleted here.
    if (m_pDropWnd != nullptr)
    {
        if (m_pDropWnd->GetSafeHwnd() != nullptr)
            m_pDropWnd->DestroyWindow();
        else
            delete m_pDropWnd;
        m_pDropWnd = nullptr;
    }
}
