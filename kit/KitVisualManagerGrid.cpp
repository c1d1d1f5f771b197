// The plain look of grid cells and of the buttons drawn inside controls:
// system colours and flat shapes. Other looks override these operations.
#include "kit/KitVisualManager.h"

#include "kit/KitDrawManager.h"
#include "kit/KitGlobalData.h"
#include "kit/KitToolbarComboBoxButton.h"

COLORREF CKitVisualManager::OnFillGridItem(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bSelected, BOOL bCurrent,
                                           BOOL bSortedColumn)
{
    // A selected cell that is not current gets the selection fill, always drawn as focused here; a
    // current selected cell falls through to the branches below.
    if (bSelected && !bCurrent)
        return OnFillGridSelection(pGrid, pDC, rect, TRUE, FALSE, bSortedColumn);
    // The sorted column comes first, so a current cell in it also gets the mixed colour; a plain
    // cell is not filled at all, and every path but the first returns -1.
    if (bSortedColumn)
        pDC->FillSolidRect(rect, CKitDrawManager::Mix(globalData.clrWindow, globalData.clrBtnFace, 128));
    else if (bCurrent)
        pDC->FillRect(rect, &globalData.brWindow);
    return static_cast<COLORREF>(-1);
}

void CKitVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL,
                                              CKitToolbarComboBoxButton*)
{
    DrawButtonFace(pDC, rect, bPressed);
    CRect rectArrow = rect;
    rectArrow.DeflateRect(3, 3);
    // The arrow shifts one pixel down and right when pressed so it follows the sunken face.
    if (bPressed)
        rectArrow.OffsetRect(1, 1);
    CKitDrawManager(*pDC).DrawTriangle(rectArrow, CKitDrawManager::Down,
                                       bDisabled ? globalData.clrGrayedText : globalData.clrBtnText);
}

void CKitVisualManager::OnDrawButtonBorder(CDC* pDC, CKitToolbarComboBoxButton*, CRect rect, int nState)
{
    // Pressed swaps the shadow and highlight edges so the border looks sunk.
    if (nState == ButtonPressed)
        pDC->Draw3dRect(rect, globalData.clrBtnShadow, globalData.clrBtnHilite);
    else
        pDC->Draw3dRect(rect, globalData.clrBtnHilite, globalData.clrBtnShadow);
}
