// The kit's grid colours: the default line colour and the drawing of one
// area's colour block.
#include "kit/KitGridColors.h"

#include "kit/KitDrawManager.h"
#include "kit/KitGlobalData.h"

COLORREF KitGetGridLineColor()
{
    return globalData.clrBarShadow;
}

BOOL CKitGridColors::ColorData::Draw(CDC* pDC, CRect rect, BOOL bNoBorder) const
{
    const COLORREF kNone = static_cast<COLORREF>(-1);
    if (m_clrBackground == kNone)
        return FALSE;
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return TRUE;

    if (m_clrGradient == kNone)
        pDC->FillSolidRect(rect, m_clrBackground);
    else
        CKitDrawManager(*pDC).FillGradientAngle(rect, m_clrBackground, m_clrGradient, m_nGradientAngle);

    if (m_clrBorder != kNone && !bNoBorder)
        pDC->Draw3dRect(rect, m_clrBorder, m_clrBorder);
    return TRUE;
}
