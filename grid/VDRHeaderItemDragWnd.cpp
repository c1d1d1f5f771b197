#include "grid/VDRHeaderItemDragWnd.h"

void CVDRHeaderItemDragWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    delete this;
}

void CVDRHeaderItemDropWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    delete this;
}
