// CVDRGridColumnChooser: the chooser's link to its columns and to the grid that owns it.
#include "grid/VDRGridColumnChooser.h"

IMPLEMENT_DYNAMIC(CVDRGridColumnChooser, CFrameWnd)

CVDRGridColumnChooser::CVDRGridColumnChooser(CVDRGridColumnsInfo& columns) : m_pColumns(&columns) {}

CVDRGridColumnChooser::~CVDRGridColumnChooser()
{
    if (m_pOwnerGrid != nullptr)
        m_pOwnerGrid->ForgetColumnChooser(this);
}
