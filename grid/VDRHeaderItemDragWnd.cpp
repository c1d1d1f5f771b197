// The floating windows of a header drag delete themselves when their window goes.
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
