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
    int nZone = -1;
    CVDRGridRow* pRow = nullptr;
    if (m_bShowTooltips && !m_rectColumnChooser.PtInRect(ptScreen) && m_rectList.PtInRect(point))
        pRow = HitTest(point, id, pItem, &nZone);
    if (pRow != nullptr && nZone == 1)
    {
        rect = pRow->GetCaptionRect();
        if (point.x >= rect.left)
            strText = pRow->GetCaptionTooltip();
    }
    else if (pRow != nullptr && nZone == 2)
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

BOOL CVDRGridCtrl::PreTranslateTooltipMessage(const MSG* pMsg)
{
    if (IsMouseModeActive() || m_ToolTip.GetSafeHwnd() == nullptr)
        return FALSE;
    switch (pMsg->message)
    {
    case WM_MOUSEMOVE:
        // Only a plain move: no button, no Shift, no Ctrl.
        if (pMsg->wParam == 0)
        {
            CPoint point;
            ::GetCursorPos(&point);
            ScreenToClient(&point);
            ShowTooltipAt(point);
        }
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!m_ToolTip.IsWindowVisible())
            return FALSE;
        m_ToolTip.Deactivate();
        ReleaseTooltipCapture();
        return TRUE;
    default:
        return FALSE;
    }
}
