// The in-place tooltip that shows a cut cell text or row caption in full.
#include "grid/VDRGridCtrl.h"

#include "grid/GridInputHelpers.h"

namespace
{
// Room left and right of the text in the tooltip.
const int kTooltipMargin = 3;
} // namespace

void CVDRGridCtrl::ShowTooltipAt(CPoint point)
{
    if (IsMouseModeActive() || m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // Moving within the tooltip keeps it, without flicker.
    if (m_ToolTip.GetLastRect().PtInRect(ptScreen) && m_ToolTip.IsWindowVisible())
        return;
    ReleaseTooltipCapture();

    CString strText;
    CRect rect;
    CVDRGridItemRef id;
    CVDRGridItem* pItem = nullptr;
    VDRGridHitZone nZone = VDRGRID_ZONE_NONE;
    CVDRGridRow* pRow = nullptr;
    if (m_bShowTooltips && !m_rectColumnChooser.PtInRect(ptScreen) && m_rectList.PtInRect(point))
        pRow = HitTest(point, id, pItem, &nZone);
    if (pRow != nullptr && nZone == VDRGRID_ZONE_ROW)
    {
        rect = pRow->GetCaptionRect();
        if (point.x >= rect.left)
            strText = pRow->GetCaptionTooltip();
    }
    else if (pRow != nullptr && nZone == VDRGRID_ZONE_CELL)
    {
        if (!pRow->HasValueItems() || pRow->IsAutoGroup())
        {
            strText = pRow->GetTooltipDescription();
            rect = pRow->GetRect();
        }
        else if (pItem != nullptr && pItem->IsEditing())
            return; // the editor shows the whole text
        else if (pItem != nullptr)
        {
            strText = pItem->GetTooltipText();
            rect = pItem->GetValueRect();
        }
    }
    if (strText.IsEmpty())
    {
        m_ToolTip.Deactivate();
        return;
    }

    ClientToScreen(&rect);
    if (rect.TopLeft() == m_ToolTip.GetLastRect().TopLeft())
        return;
    m_ToolTip.SetTextMargin(kTooltipMargin);
    m_ToolTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGridFont()), TRUE);
    m_ToolTip.Track(rect, strText);
    // The next move anywhere comes back here and hides or moves the tooltip;
    // a capture that another window (an open editor) holds is left to it.
    if (::GetCapture() == nullptr)
    {
        SetCapture();
        m_bTooltipCapture = TRUE;
    }
}

void CVDRGridCtrl::ReleaseTooltipCapture()
{
    if (m_bTooltipCapture)
        ReleaseCaptureOf(this);
    m_bTooltipCapture = FALSE;
}

void CVDRGridCtrl::HideTooltip()
{
    if (m_ToolTip.GetSafeHwnd() == nullptr || !m_ToolTip.IsWindowVisible())
        return;
    m_ToolTip.Deactivate();
    ReleaseTooltipCapture();
}
