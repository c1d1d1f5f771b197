// The Carbon look: a dark charcoal frame and bars with an amber accent, and
// grids on light paper under steel-grey headers.
#pragma once

#include "kit/KitVisualManager.h"

class CKitVisualManagerCarbon : public CKitVisualManager
{
    DECLARE_DYNCREATE(CKitVisualManagerCarbon)

public:
    CKitVisualManagerCarbon();
    ~CKitVisualManagerCarbon() override;

    // The palette of the look.
    static const COLORREF clrFrame;        // frame background, darkest
    static const COLORREF clrBarFace;      // toolbars, menu bar, status bar
    static const COLORREF clrBarFaceLight; // hot items, separators
    static const COLORREF clrBarBorder;
    static const COLORREF clrBarText;
    static const COLORREF clrAccent;      // selection frame, pressed items
    static const COLORREF clrPaper;       // grid background and plain cells
    static const COLORREF clrPaperSorted; // cells of a sorted column
    static const COLORREF clrInk;         // text on paper
    static const COLORREF clrHeaderTop;   // header faces, a vertical gradient
    static const COLORREF clrHeaderBottom;
    static const COLORREF clrHeaderBorder;

    void OnUpdateSystemColors() override;

    // --- controls and bars
    void OnDrawControlBorder(CWnd* pWnd) override;
    void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient) override;

    // --- the grid
    COLORREF GetGridIndentColor(CWnd* pGrid) override;
    void OnFillGridBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridSelection(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bFocused, BOOL bGroupRow,
                                 BOOL bSortedColumn) override;
    COLORREF OnFillGridItem(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bSelected, BOOL bCurrent,
                            BOOL bSortedColumn) override;
    void OnFillGridGroupBackground(CWnd* pGrid, CDC* pDC, CRect rect) override;
    void OnDrawGridGroupUnderline(CWnd* pGrid, CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupSelection(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bSelected) override;
    void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) override;
    void OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) override;
    void OnDrawGridSelectionBorder(CWnd* pGrid, CDC* pDC, CRect rect) override;
    void OnFillGridHeaderBackground(CWnd* pGrid, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridHeaderItemBorder(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnFillGridRowHeaderBackground(CWnd* pGrid, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnFillGridSelectAllAreaBackground(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridSortArrow(CWnd* pGrid, CDC* pDC, CRect rectArrow, BOOL bIsUp) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupByBoxLineColor() const override;
    void OnDrawGridGroupByBoxItemBorder(CWnd* pGrid, CDC* pDC, CRect rect) override;

    // --- buttons inside controls
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                               CKitToolbarComboBoxButton* pButton) override;
    void OnDrawButtonBorder(CDC* pDC, CKitToolbarComboBoxButton* pButton, CRect rect, int nState) override;

    // The bars' colours of the kit's global data take the look's: dark
    // faces, light text.
    static void RetintBars();

private:
    // A steel face: vertical gradient, a light line along the top and a
    // border on the right and bottom edges (pressed: darker and flat).
    void DrawSteelFace(CDC* pDC, CRect rect, BOOL bPressed);
};
