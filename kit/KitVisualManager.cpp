// CKitVisualManager: the one instance and the default look of bars, buttons and the grid.
#include "kit/KitVisualManager.h"
#include "kit/KitGlobalData.h"
#include "framework/GdiScopes.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitVisualManager, CObject)

namespace
{

// Function-local statics hold the single instance and the class to create, so both are set up on
// first use, whatever the order of static initialisation.
CKitVisualManager*& Instance()
{
    static CKitVisualManager* pInstance = nullptr;
    return pInstance;
}

CRuntimeClass*& DefaultClass()
{
    static CRuntimeClass* pClass = nullptr;
    return pClass;
}

} // namespace

CKitVisualManager::CKitVisualManager() = default;

CKitVisualManager::~CKitVisualManager()
{
    // A manager deleted directly clears the shared pointer, so GetInstance makes a new one rather
    // than returning the deleted object.
    if (Instance() == this)
        Instance() = nullptr;
}

// Made on first use: from the default class when it is set and derives from the manager, otherwise
// as the base manager. CreateObject may return null for a class that cannot be made dynamically,
// and the base manager is used then too.
CKitVisualManager* CKitVisualManager::GetInstance()
{
    if (Instance() == nullptr)
    {
        CRuntimeClass* pClass = DefaultClass();
        CObject* pObject = nullptr;
        if (pClass != nullptr && pClass->IsDerivedFrom(RUNTIME_CLASS(CKitVisualManager)))
            pObject = pClass->CreateObject();
        Instance() = pObject != nullptr ? static_cast<CKitVisualManager*>(pObject) : new CKitVisualManager;
    }
    return Instance();
}

void CKitVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    // A class not derived from the manager is ignored; null goes back to the base look.
    if (pRTI != nullptr && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CKitVisualManager)))
        return;
    DefaultClass() = pRTI;
    // Order matters: the class is stored, the old instance deleted, the new one made from the
    // class, colours refreshed, and then the whole main window, frame and children included, is
    // repainted at once.
    DestroyInstance();
    GetInstance()->OnUpdateSystemColors();
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr)
        pMainWnd->RedrawWindow(nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKitVisualManager::DestroyInstance()
{
    CKitVisualManager* p = Instance();
    // The pointer is cleared before the delete, so the destructor's check finds nothing to reset
    // and the dying object is no longer returned.
    Instance() = nullptr;
    delete p;
}

void CKitVisualManager::OnUpdateSystemColors()
{
    globalData.UpdateSysColors();
}

// Pressed shows a flat shadow frame; raised shows the highlight top and left and the shadow bottom
// and right.
void CKitVisualManager::DrawButtonFace(CDC* pDC, CRect rect, BOOL bPressed)
{
    pDC->FillRect(rect, &globalData.brBarFace);
    if (bPressed)
        pDC->Draw3dRect(rect, globalData.clrBarShadow, globalData.clrBarShadow);
    else
        pDC->Draw3dRect(rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

// --- controls and bars

void CKitVisualManager::OnDrawControlBorder(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    // A window DC covers the non-client area, with its origin at the window's top-left, so the
    // window rectangle is moved to (0, 0) and the frame lands on the window's outer edge.
    CWindowDC dc(pWnd);
    CRect rect;
    pWnd->GetWindowRect(&rect);
    rect.OffsetRect(-rect.left, -rect.top);
    dc.Draw3dRect(rect, globalData.clrBarShadow, globalData.clrBarShadow);
}

void CKitVisualManager::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    pDC->FillRect(rectClient, &globalData.brBarFace);
}

// --- the grid's list

COLORREF CKitVisualManager::GetGridIndentColor(CWnd*)
{
    return globalData.clrBarFace;
}

void CKitVisualManager::OnFillGridBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &globalData.brWindow);
}

// Returns the text colour for the selection: the highlight colour on a focused grid, and the
// button text on button face otherwise.
COLORREF CKitVisualManager::OnFillGridSelection(CWnd*, CDC* pDC, CRect rect, BOOL bFocused, BOOL, BOOL)
{
    if (bFocused)
    {
        pDC->FillRect(rect, &globalData.brHilite);
        return globalData.clrTextHilite;
    }
    pDC->FillRect(rect, &globalData.brBtnFace);
    return globalData.clrBtnText;
}

void CKitVisualManager::OnFillGridGroupBackground(CWnd*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &globalData.brWindow);
}

void CKitVisualManager::OnDrawGridGroupUnderline(CWnd*, CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, globalData.clrBtnShadow);
}

COLORREF CKitVisualManager::OnFillGridGroupSelection(CWnd*, CDC* pDC, CRect rect, BOOL bSelected)
{
    // An unselected group row paints nothing and gets the normal window text colour.
    if (!bSelected)
        return globalData.clrWindowText;
    pDC->FillRect(rect, &globalData.brHilite);
    return globalData.clrTextHilite;
}

void CKitVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    // A framed square with a minus, and a plus while closed.
    pDC->Draw3dRect(rect, colorBox, colorBox);
    CRect rectInner = rect;
    // The sign lies 2 pixels inside the frame: a 9 x 9 rect at (0, 0) has an inner rect of (2,
    // 2)-(7, 7), so the minus runs 5 pixels from x 2 at y 4, and the plus adds a bar at x 4.
    rectInner.DeflateRect(2, 2);
    const CPoint center = rect.CenterPoint();
    pDC->FillSolidRect(rectInner.left, center.y, rectInner.Width(), 1, colorBox);
    if (!bIsOpened)
        pDC->FillSolidRect(center.x, rectInner.top, 1, rectInner.Height(), colorBox);
}

void CKitVisualManager::OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

void CKitVisualManager::OnDrawGridSelectionBorder(CWnd*, CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, globalData.clrWindowText, globalData.clrWindowText);
}

// --- the grid's header parts

void CKitVisualManager::OnFillGridHeaderBackground(CWnd*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &globalData.brBarFace);
}

BOOL CKitVisualManager::OnDrawGridHeaderItemBorder(CWnd*, CDC* pDC, CRect rect, BOOL bPressed)
{
    DrawButtonFace(pDC, rect, bPressed);
    return bPressed;
}

void CKitVisualManager::OnFillGridRowHeaderBackground(CWnd*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &globalData.brBarFace);
}

BOOL CKitVisualManager::OnDrawGridRowHeaderItemBorder(CWnd*, CDC* pDC, CRect rect, BOOL bPressed)
{
    DrawButtonFace(pDC, rect, bPressed);
    return bPressed;
}

void CKitVisualManager::OnFillGridSelectAllAreaBackground(CWnd*, CDC* pDC, CRect rect, BOOL)
{
    pDC->FillRect(rect, &globalData.brBarFace);
}

BOOL CKitVisualManager::OnDrawGridSelectAllAreaBorder(CWnd*, CDC* pDC, CRect rect, BOOL bPressed)
{
    DrawButtonFace(pDC, rect, bPressed);
    return bPressed;
}

void CKitVisualManager::OnDrawGridSortArrow(CWnd*, CDC* pDC, CRect rectArrow, BOOL bIsUp)
{
    // A small filled triangle in the bar text colour, as large on paper as
    // on the screen: there its 4 pixels are measured in the printer's units.
    int nMaxHalf = 4;
    if (pDC->IsPrinting())
    {
        // When printing, the 4 pixels are scaled by printer dots per inch over screen dots per
        // inch: 600 over 96 gives MulDiv(4, 600, 96) = 25. A screen that reports 0 counts as 96.
        const int nScreen = ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSY);
        nMaxHalf = ::MulDiv(nMaxHalf, pDC->GetDeviceCaps(LOGPIXELSY), nScreen > 0 ? nScreen : 96);
    }
    // The half-width is also capped at half the rect's width; a rect 5 wide allows 2, and a rect
    // under 2 wide draws nothing.
    const int nHalf = std::min(rectArrow.Width() / 2, nMaxHalf);
    if (nHalf <= 0)
        return;
    const CPoint c = rectArrow.CenterPoint();
    for (int i = 0; i < nHalf; i++)
    {
        // Row i is 2i + 1 pixels wide and centred on c.x. With nHalf 4 pointing up, the rows run
        // from c.y - 2 to c.y + 1 with widths 1, 3, 5, 7, so the tip is on top; pointing down
        // mirrors this.
        const int y = bIsUp ? c.y - nHalf / 2 + i : c.y + nHalf / 2 - i;
        pDC->FillSolidRect(c.x - i, y, 2 * i + 1, 1, globalData.clrBarText);
    }
}

COLORREF CKitVisualManager::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    // The group-by box is filled with the button shadow colour, and the button text colour is
    // returned for its contents.
    pDC->FillSolidRect(rect, globalData.clrBtnShadow);
    return globalData.clrBtnText;
}

COLORREF CKitVisualManager::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &globalData.brBarFace);
    return globalData.clrBtnShadow;
}

COLORREF CKitVisualManager::GetGridGroupByBoxLineColor() const
{
    return globalData.clrBtnText;
}

void CKitVisualManager::OnDrawGridGroupByBoxItemBorder(CWnd*, CDC* pDC, CRect rect)
{
    DrawButtonFace(pDC, rect, FALSE);
}
