#include "grid/VDRGridColumnChooser.h"

IMPLEMENT_DYNAMIC(CVDRGridColumnChooser, CFrameWnd)

CVDRGridColumnChooser::CVDRGridColumnChooser(CVDRGridColumnsInfo& columns) : m_pColumns(&columns) {}

CVDRGridColumnChooser::~CVDRGridColumnChooser()
{
    if (m_pOwnerGrid != nullptr)
        m_pOwnerGrid->ForgetColumnChooser(this);
}
