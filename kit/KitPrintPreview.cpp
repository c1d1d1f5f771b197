// The print preview's bar, buttons and background in the kit's colours.
#include "kit/KitPrintPreview.h"
#include "framework/GdiScopes.h"

#include "kit/KitFrameWnd.h"
#include "kit/KitGlobalData.h"
#include "kit/KitVisualManager.h"

// The frame's preview window is made as this kit class, so the preview's bar, buttons and
// background come from the overrides below.
CPrintPreviewWnd* CKitFrameWnd::CreatePrintPreviewWnd()
{
    return new CKitPrintPreviewWnd;
}

void CKitPrintPreviewWnd::DrawBar(CDC* pDC, const CRect& rect)
{
    CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rect);
}

void CKitPrintPreviewWnd::DrawButton(CDC* pDC, const CRect& rect, const CString& strText, UINT nState)
{
    // A pressed button swaps the highlight and shadow edges so it looks sunk, and its text moves
    // one pixel down and right.
    const BOOL bPressed = (nState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(rect, globalData.clrBarFace);
    if (bPressed)
        pDC->Draw3dRect(rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else
        pDC->Draw3dRect(rect, globalData.clrBarHilite, globalData.clrBarShadow);
    // Disabled buttons take the grayed text colour and all others the bar text colour, for the
    // DrawText below.
    CTextColorScope color(pDC, (nState & ODS_DISABLED) ? globalData.clrGrayedText : globalData.clrBarText);
    CRect rectText = rect;
    if (bPressed)
        rectText.OffsetRect(1, 1);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void CKitPrintPreviewWnd::DrawBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, globalData.clrBarShadow);
}

COLORREF CKitPrintPreviewWnd::GetBarTextColor() const
{
    return globalData.clrBarText;
}
