// The bars' faces: the visual manager paints the background of every bar,
// and the status bar draws its panes on it in the bars' text colour.
#include "kit/KitBars.h"
#include "framework/GdiScopes.h"

#include "kit/KitGlobalData.h"
#include "kit/KitMemDC.h"
#include "kit/KitVisualManager.h"

#include <commctrl.h>

BOOL CKitBaseBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rect);
    return TRUE;
}

void CKitStatusBar::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CKitMemDC memDC(dcPaint, rectClient);
    CDC& dc = memDC.GetDC();
    CKitVisualManager::GetInstance()->OnFillBarBackground(&dc, this, rectClient);

    CSelectObjectScope font(dc.GetSafeHdc(), reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(globalData.clrBarText);
    const int nParts = static_cast<int>(SendMessage(SB_GETPARTS, 0, 0));
    for (int i = 0; i < nParts; ++i)
    {
        CRect rect;
        SendMessage(SB_GETRECT, i, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rect)));
        // A separator left of every pane but the first.
        if (i > 0)
            dc.FillSolidRect(rect.left - 1, rect.top + 2, 1, rect.Height() - 4, globalData.clrBarShadow);
        CRect rectText = rect;
        rectText.DeflateRect(4, 0);
        dc.DrawText(GetPaneText(i), rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}
