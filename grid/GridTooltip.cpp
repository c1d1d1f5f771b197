// The in-place tooltip that shows a cut cell text or row caption in full.
#include "grid/VDRGridCtrl.h"

namespace
{
// Zones of a row hit (CVDRGridRow::HitTest): the row outside its cells, a
// cell.
constexpr int kZoneRow = 1;
constexpr int kZoneCell = 2;
} // namespace

void CVDRGridCtrl::ShowTooltipAt(CPoint point)
{
    if (IsMouseModeActive() || m_bClickPending || m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const BOOL bShown = m_ToolTip.IsWindowVisible();
    if (bShown && m_ToolTip.GetLastRect().PtInRect(ptScreen))
        return;
    // The capture the tooltip took to see the mouse leave; an open editor's
    // capture stays.
    if (m_bTooltipCapture && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bTooltipCapture = FALSE;

    CVDRGridItemRef id;
    CVDRGridItem* pItem = nullptr;
    int nZone = 0;
    CVDRGridRow* pRow = nullptr;
    if (m_bShowTooltips && !m_rectColumnChooser.PtInRect(ptScreen) && m_rectList.PtInRect(point))
        pRow = HitTest(point, id, pItem, &nZone);
    if (pRow == nullptr)
    {
        m_ToolTip.Deactivate();
        return;
    }

    CString strText;
    CRect rect;
    if (nZone == kZoneRow)
    {
        rect = pRow->GetCaptionRect();
        if (point.x >= rect.left)
            strText = pRow->GetCaptionTooltip();
    }
    else if (nZone == kZoneCell)
    {
        if (!pRow->HasValueItems() || pRow->IsAutoGroup())
        {
            rect = pRow->GetRect();
            strText = pRow->GetTooltipDescription();
        }
        else if (pItem != nullptr && pItem->IsEditing())
            return; // the editor shows the whole text
        else if (pItem != nullptr)
        {
            rect = pItem->GetValueRect();
            strText = pItem->GetTooltipText();
        }
    }
    if (strText.IsEmpty())
    {
        m_ToolTip.Deactivate();
        return;
    }

    ClientToScreen(&rect);
    if (bShown && rect.TopLeft() == m_ToolTip.GetLastRect().TopLeft())
        return;
    m_ToolTip.SetTextMargin(3);
    m_ToolTip.SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), TRUE);
    m_ToolTip.Track(rect, strText);
    // The next move anywhere comes back here to hide or move the tooltip;
    // while an editor is open the grid holds the mouse already.
    if (::GetCapture() == nullptr)
    {
        SetCapture();
        m_bTooltipCapture = TRUE;
    }
}

void CVDRGridCtrl::HideTooltip()
{
    if (m_ToolTip.GetSafeHwnd() == nullptr || !m_ToolTip.IsWindowVisible())
        return;
    m_ToolTip.Deactivate();
    if (m_bTooltipCapture && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bTooltipCapture = FALSE;
}
