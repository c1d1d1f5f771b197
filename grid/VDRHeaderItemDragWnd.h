// The floating windows of a header drag: the image of the dragged header
// item and the red marker of the drop place. Both live on the heap and
// delete themselves when their window is destroyed.
#pragma once

#include "grid/VDRGridCtrl.h"

class CVDRHeaderItemDragWnd : public CWnd
{
public:
    CVDRHeaderItemDragWnd() = default;
    ~CVDRHeaderItemDragWnd() override = default;

    CVDRGridCtrl* m_pOwnerGrid = nullptr;
    int m_nColumn = -1;
    BOOL m_bOverDropTarget = TRUE;

protected:
    void PostNcDestroy() override;
};

class CVDRHeaderItemDropWnd : public CWnd
{
public:
    CVDRHeaderItemDropWnd() = default;
    ~CVDRHeaderItemDropWnd() override = default;

protected:
    void PostNcDestroy() override;
};
