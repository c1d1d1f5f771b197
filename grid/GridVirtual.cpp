// Virtual mode: rows built on request from the owner's answers.
#include "grid/VDRGridCtrl.h"

BOOL CVDRGridCtrl::InitVirtualItemRequest(CVDRGridDispInfo*)
{
    return FALSE;
}

CVDRGridRow* CVDRGridCtrl::CreateVirtualRow(int)
{
    return nullptr;
}

CVDRGridRow* CVDRGridCtrl::CreateVirtualRowObject(CVDRGridDispInfo*)
{
    return nullptr;
}

CVDRGridItem* CVDRGridCtrl::CreateVirtualItem(CVDRGridDispInfo*)
{
    return nullptr;
}
