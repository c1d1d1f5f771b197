// The in-place tooltip that shows a cut cell text or row caption in full.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::ShowTooltipAt(CPoint) {}

void CVDRGridCtrl::HideTooltip()
{
    if (m_ToolTip.GetSafeHwnd() == nullptr || !m_ToolTip.IsWindowVisible())
        return;
    m_ToolTip.Deactivate();
    if (m_bTooltipCapture && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bTooltipCapture = FALSE;
}
