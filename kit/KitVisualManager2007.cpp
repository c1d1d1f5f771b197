// CKitVisualManager2007: the colour style chosen before the manager is made.
#include "kit/KitVisualManager2007.h"

IMPLEMENT_DYNCREATE(CKitVisualManager2007, CKitVisualManager)

CKitVisualManager2007::Style CKitVisualManager2007::m_Style = CKitVisualManager2007::VS2007_LunaBlue;

void CKitVisualManager2007::SetStyle(Style style, LPCWSTR)
{
    m_Style = style;
}
