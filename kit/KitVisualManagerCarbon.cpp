// The Carbon look.
#include "kit/KitVisualManagerCarbon.h"
#include "framework/GdiScopes.h"

#include "kit/KitDrawManager.h"
#include "kit/KitGlobalData.h"
#include "kit/KitToolbarComboBoxButton.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitVisualManagerCarbon, CKitVisualManager)

const COLORREF CKitVisualManagerCarbon::clrFrame = RGB(37, 39, 43);
const COLORREF CKitVisualManagerCarbon::clrBarFace = RGB(50, 53, 58);
const COLORREF CKitVisualManagerCarbon::clrBarFaceLight = RGB(68, 72, 79);
const COLORREF CKitVisualManagerCarbon::clrBarBorder = RGB(24, 25, 28);
const COLORREF CKitVisualManagerCarbon::clrBarText = RGB(224, 227, 231);
const COLORREF CKitVisualManagerCarbon::clrAccent = RGB(232, 138, 24);
const COLORREF CKitVisualManagerCarbon::clrPaper = RGB(249, 250, 251);
const COLORREF CKitVisualManagerCarbon::clrPaperSorted = RGB(235, 238, 242);
const COLORREF CKitVisualManagerCarbon::clrInk = RGB(22, 24, 28);
const COLORREF CKitVisualManagerCarbon::clrHeaderTop = RGB(228, 231, 235);
const COLORREF CKitVisualManagerCarbon::clrHeaderBottom = RGB(198, 202, 208);
const COLORREF CKitVisualManagerCarbon::clrHeaderBorder = RGB(146, 151, 158);

namespace
{
const COLORREF kNoColor = static_cast<COLORREF>(-1);
const COLORREF kIndent = RGB(210, 214, 220);
const COLORREF kGroupTop = RGB(222, 226, 232);
const COLORREF kGroupBottom = RGB(204, 209, 216);
const COLORREF kSelection = RGB(255, 221, 148);
const COLORREF kSelectionInactive = RGB(220, 224, 230);

// TRUE only when pWnd has a window and that window itself holds the focus; a NULL pointer, a
// window not yet created, or focus on one of its children all give FALSE.
BOOL HasFocus(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::GetFocus() == pWnd->GetSafeHwnd();
}
} // namespace

CKitVisualManagerCarbon::CKitVisualManagerCarbon() = default;

CKitVisualManagerCarbon::~CKitVisualManagerCarbon() = default;

void CKitVisualManagerCarbon::OnUpdateSystemColors()
{
    // The base fetches the system colours first; the bar colours are set after it so that the
    // look's values win over the system ones.
    CKitVisualManager::OnUpdateSystemColors();
    RetintBars();
}

void CKitVisualManagerCarbon::RetintBars()
{
    globalData.clrBarFace = clrBarFace;
    globalData.clrBarShadow = RGB(168, 172, 178);
    globalData.clrBarDkShadow = clrBarBorder;
    globalData.clrBarLight = clrBarFaceLight;
    globalData.clrBarHilite = RGB(92, 97, 105);
    globalData.clrBarText = clrBarText;
    // CreateSolidBrush needs the CBrush to hold no handle, so the old brush goes first; brBarFace
    // then matches the new clrBarFace.
    globalData.brBarFace.DeleteObject();
    globalData.brBarFace.CreateSolidBrush(clrBarFace);
}

void CKitVisualManagerCarbon::DrawSteelFace(CDC* pDC, CRect rect, BOOL bPressed)
{
    CKitDrawManager dm(*pDC);
    // Pressed: one flat colour mixed from the header's bottom and border colours, with no
    // gradient.
    if (bPressed)
        pDC->FillSolidRect(rect, CKitDrawManager::Mix(clrHeaderBottom, clrHeaderBorder, 96));
    else
        dm.FillGradientAngle(rect, clrHeaderBottom, clrHeaderTop, 90);
    // The light line along the top is what marks a raised face, so a pressed one lacks it.
    if (!bPressed)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, RGB(244, 246, 248));
    // The right and bottom borders are drawn in both states and after the fill, so they stay on
    // top of it; side by side, items then show one line between them.
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrHeaderBorder);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrHeaderBorder);
}

// ---------------------------------------------------------------------------
// Controls and bars

void CKitVisualManagerCarbon::OnDrawControlBorder(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    CWindowDC dc(pWnd);
    CRect rect;
    pWnd->GetWindowRect(rect);
    // A CWindowDC has its origin at the window's top-left corner, so the screen rectangle moves to
    // 0,0: a window at (100,50)-(300,80) becomes (0,0)-(200,30).
    rect.OffsetRect(-rect.left, -rect.top);
    dc.Draw3dRect(rect, clrBarBorder, clrBarBorder);
}

void CKitVisualManagerCarbon::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient)
{
    // A dark face with a faint light line along the top edge.
    CKitDrawManager(*pDC).FillGradientAngle(rectClient, clrBarFace, clrBarFaceLight, 90);
    pDC->FillSolidRect(rectClient.left, rectClient.bottom - 1, rectClient.Width(), 1, clrBarBorder);
}

// ---------------------------------------------------------------------------
// The grid control

COLORREF CKitVisualManagerCarbon::GetGridIndentColor(CWnd*)
{
    return kIndent;
}

void CKitVisualManagerCarbon::OnFillGridBackground(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, clrPaper);
}

COLORREF CKitVisualManagerCarbon::OnFillGridSelection(CWnd*, CDC* pDC, CRect rect, BOOL bFocused, BOOL, BOOL)
{
    pDC->FillSolidRect(rect, bFocused ? kSelection : kSelectionInactive);
    return clrInk;
}

COLORREF CKitVisualManagerCarbon::OnFillGridItem(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bSelected, BOOL bCurrent,
                                                 BOOL bSortedColumn)
{
    // A selected cell that is not the current one gets the selection fill, bright or inactive
    // depending on whether the grid window itself holds the focus.
    if (bSelected && !bCurrent)
        return OnFillGridSelection(pGrid, pDC, rect, HasFocus(pGrid), FALSE, bSortedColumn);
    // A current cell is white with ink text whether or not it is also selected, so it stands out
    // from the selection around it.
    if (bCurrent)
    {
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
        return clrInk;
    }
    // Plain cells: the sorted column gets the slightly darker paper, and kNoColor (-1) is returned
    // instead of a text colour.
    pDC->FillSolidRect(rect, bSortedColumn ? clrPaperSorted : clrPaper);
    return kNoColor;
}

void CKitVisualManagerCarbon::OnFillGridGroupBackground(CWnd*, CDC* pDC, CRect rect)
{
    CKitDrawManager(*pDC).FillGradientAngle(rect, kGroupBottom, kGroupTop, 90);
}

void CKitVisualManagerCarbon::OnDrawGridGroupUnderline(CWnd*, CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, clrHeaderBorder);
}

COLORREF CKitVisualManagerCarbon::OnFillGridGroupSelection(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bSelected)
{
    // An unselected group caption is not filled here; only the ink colour is returned for its
    // text.
    if (!bSelected)
        return clrInk;
    // Focused: amber fill with white text; without focus, the same pale fill as inactive cell
    // selections.
    if (HasFocus(pGrid))
    {
        pDC->FillSolidRect(rect, clrAccent);
        return RGB(255, 255, 255);
    }
    pDC->FillSolidRect(rect, kSelectionInactive);
    return clrInk;
}

void CKitVisualManagerCarbon::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF)
{
    CKitDrawManager dm(*pDC);
    // The colorBox argument is ignored: the box always has this light gradient, a header-border
    // frame and an ink sign.
    dm.FillGradientAngle(rect, clrHeaderBottom, RGB(255, 255, 255), 90);
    // The box is light whatever the bars' text colour: its sign is ink.
    dm.DrawPlusMinusBox(rect, bIsOpened, clrHeaderBorder, clrInk);
}

void CKitVisualManagerCarbon::OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

void CKitVisualManagerCarbon::OnDrawGridSelectionBorder(CWnd*, CDC* pDC, CRect rect)
{
    CKitDrawManager(*pDC).DrawFrame(rect, clrAccent, 2);
}

void CKitVisualManagerCarbon::OnFillGridHeaderBackground(CWnd*, CDC* pDC, CRect rect)
{
    CKitDrawManager(*pDC).FillGradientAngle(rect, clrHeaderBottom, clrHeaderTop, 90);
}

BOOL CKitVisualManagerCarbon::OnDrawGridHeaderItemBorder(CWnd*, CDC* pDC, CRect rect, BOOL bPressed)
{
    DrawSteelFace(pDC, rect, bPressed);
    // FALSE: a pressed header item shows as DrawSteelFace's flat face, never inverted.
    return FALSE;
}

void CKitVisualManagerCarbon::OnFillGridRowHeaderBackground(CWnd*, CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, clrHeaderTop);
}

BOOL CKitVisualManagerCarbon::OnDrawGridRowHeaderItemBorder(CWnd*, CDC* pDC, CRect rect, BOOL bPressed)
{
    // Row-header cells shade from left to right so that a column of them
    // reads as one bar.
    if (bPressed)
        pDC->FillSolidRect(rect, CKitDrawManager::Mix(clrHeaderBottom, clrHeaderBorder, 96));
    else
        CKitDrawManager(*pDC).FillGradientAngle(rect, clrHeaderTop, clrHeaderBottom, 0);
    // As in DrawSteelFace the right and bottom border lines come last, but there is no light top
    // line in either state.
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrHeaderBorder);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrHeaderBorder);
    return FALSE;
}

void CKitVisualManagerCarbon::OnFillGridSelectAllAreaBackground(CWnd*, CDC* pDC, CRect rect, BOOL)
{
    pDC->FillSolidRect(rect, clrHeaderBottom);
}

BOOL CKitVisualManagerCarbon::OnDrawGridSelectAllAreaBorder(CWnd*, CDC* pDC, CRect rect, BOOL bPressed)
{
    DrawSteelFace(pDC, rect, bPressed);
    // A small corner triangle pointing to the cells it selects.
    const int n = std::min(rect.Width(), rect.Height()) / 2;
    // n is half the shorter side, and below 4 the triangle is skipped. For a 20x16 box n is 8,
    // giving a right triangle with 6-pixel legs whose corner sits 4 pixels in from the right and
    // bottom edges.
    if (n >= 4)
    {
        POINT pts[3] = {{rect.right - 4, rect.bottom - 4 - n + 2},
                        {rect.right - 4, rect.bottom - 4},
                        {rect.right - 4 - n + 2, rect.bottom - 4}};
        CPen pen(PS_SOLID, 1, clrHeaderBorder);
        CBrush brush(clrHeaderBorder);
        // The scopes are declared after the pen and brush, so they end first while the pen and
        // brush still exist.
        CSelectObjectScope selectPen(pDC, &pen);
        CSelectObjectScope selectBrush(pDC, &brush);
        pDC->Polygon(pts, 3);
    }
    return FALSE;
}

void CKitVisualManagerCarbon::OnDrawGridSortArrow(CWnd*, CDC* pDC, CRect rectArrow, BOOL bIsUp)
{
    CKitDrawManager(*pDC).DrawTriangle(rectArrow, bIsUp ? CKitDrawManager::Up : CKitDrawManager::Down, RGB(78, 83, 90));
}

COLORREF CKitVisualManagerCarbon::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, clrBarFace);
    // The text colour is that of the buttons, which wear the header's face.
    return clrInk;
}

COLORREF CKitVisualManagerCarbon::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    // The hint sits on the lighter bar colour inside a dark frame, so its text takes the light bar
    // text colour.
    pDC->FillSolidRect(rect, clrBarFaceLight);
    pDC->Draw3dRect(rect, clrBarBorder, clrBarBorder);
    return clrBarText;
}

COLORREF CKitVisualManagerCarbon::GetGridGroupByBoxLineColor() const
{
    return clrBarText;
}

void CKitVisualManagerCarbon::OnDrawGridGroupByBoxItemBorder(CWnd*, CDC* pDC, CRect rect)
{
    DrawSteelFace(pDC, rect, FALSE);
    // A frame over the steel face: header border on the top and left, the darker bar border on the
    // bottom and right.
    pDC->Draw3dRect(rect, clrHeaderBorder, clrBarBorder);
}

void CKitVisualManagerCarbon::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                    BOOL bHighlighted, CKitToolbarComboBoxButton*)
{
    if (bPressed || bHighlighted)
        pDC->FillSolidRect(rect, CKitDrawManager::Mix(clrHeaderTop, clrAccent, 80));
    else
        CKitDrawManager(*pDC).FillGradientAngle(rect, clrHeaderBottom, clrHeaderTop, 90);
    pDC->Draw3dRect(rect, clrHeaderBorder, clrHeaderBorder);
    CRect rectArrow = rect;
    // The arrow sits 4 pixels in from each edge: a 16x20 button gets an 8x12 arrow area.
    rectArrow.DeflateRect(4, 4);
    CKitDrawManager(*pDC).DrawTriangle(rectArrow, CKitDrawManager::Down, bDisabled ? clrHeaderBorder : clrInk);
}

void CKitVisualManagerCarbon::OnDrawButtonBorder(CDC* pDC, CKitToolbarComboBoxButton*, CRect rect, int nState)
{
    // Draw3dRect takes the top-left colour, then the bottom-right one: pressed is amber all round,
    // hot has an amber-tinted top-left, and regular has a white top-left edge for a raised look.
    if (nState == ButtonPressed)
        pDC->Draw3dRect(rect, clrAccent, clrAccent);
    else if (nState == ButtonHighlighted)
        pDC->Draw3dRect(rect, CKitDrawManager::Mix(clrHeaderBorder, clrAccent, 128), clrHeaderBorder);
    else
        pDC->Draw3dRect(rect, RGB(255, 255, 255), clrHeaderBorder);
}
