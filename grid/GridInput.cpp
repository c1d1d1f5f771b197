// Column resizing: following the mouse and storing the width.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::TrackColumnResize(int) {}

BOOL CVDRGridCtrl::ApplyColumnWidth(int, int)
{
    return FALSE;
}
