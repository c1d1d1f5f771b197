// Column state of the grid kept in the registry.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridCtrl::LoadState(LPCTSTR, int)
{
    return FALSE;
}

BOOL CVDRGridCtrl::SaveState(LPCTSTR, int)
{
    return FALSE;
}
