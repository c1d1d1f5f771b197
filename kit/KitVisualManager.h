// The visual manager: the one object that paints the kit's parts and the
// grid's parts whose colours are not set, so that the whole interface
// changes its look by replacing it. GetInstance gives the current one
// (made on first use: the class set by SetDefaultManager, else this plain
// look in the system colours). A look derives from CKitVisualManager with
// DECLARE_DYNCREATE and overrides what it draws differently.
//
// Operations that take the grid get it as a CWnd (the grid lives above the
// kit).
#pragma once

#include "framework/Framework.h"

class CKitToolbarComboBoxButton;

class CKitVisualManager : public CObject
{
    DECLARE_DYNCREATE(CKitVisualManager)
public:
    CKitVisualManager();
    ~CKitVisualManager() override;

    // The current manager; never NULL.
    static CKitVisualManager* GetInstance();
    // Makes an object of pRTI (a class derived from CKitVisualManager; NULL:
    // the plain look) the current manager, deletes the former one and
    // repaints the main window with all its children.
    static void SetDefaultManager(CRuntimeClass* pRTI);
    // Deletes the current manager (at the program's end).
    static void DestroyInstance();

    // The system colours changed (WM_SYSCOLORCHANGE): fetch them again.
    virtual void OnUpdateSystemColors();

    // --- controls and bars
    // The one-pixel border of a control with WS_BORDER, on its window DC.
    virtual void OnDrawControlBorder(CWnd* pWnd);
    virtual void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient);

    // --- the grid: the list and its rows
    // The colour left of each row's first cell (the indent area).
    virtual COLORREF GetGridIndentColor(CWnd* pGrid);
    virtual void OnFillGridBackground(CDC* pDC, CRect rect);
    // Fills selected cells; returns the text colour to draw on them.
    virtual COLORREF OnFillGridSelection(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bFocused, BOOL bGroupRow,
                                         BOOL bSortedColumn);
    virtual void OnFillGridGroupBackground(CWnd* pGrid, CDC* pDC, CRect rect);
    virtual void OnDrawGridGroupUnderline(CWnd* pGrid, CDC* pDC, CRect rect);
    // Fills the caption of a selected group row; returns its text colour.
    virtual COLORREF OnFillGridGroupSelection(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bSelected);
    virtual void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnDrawGridSelectionBorder(CWnd* pGrid, CDC* pDC, CRect rect);
    // Fills a cell the grid's colours leave to the look: a current cell, a
    // cell of a sorted column, a plain one. Returns the text colour to draw
    // on it, -1 for the current one.
    virtual COLORREF OnFillGridItem(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bSelected, BOOL bCurrent,
                                    BOOL bSortedColumn);

    // --- the grid: header, row header, select-all box, group-by box
    virtual void OnFillGridHeaderBackground(CWnd* pGrid, CDC* pDC, CRect rect);
    // The face of a header item; returns whether a pressed item is shown
    // inverted.
    virtual BOOL OnDrawGridHeaderItemBorder(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridRowHeaderBackground(CWnd* pGrid, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridSelectAllAreaBackground(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CWnd* pGrid, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnDrawGridSortArrow(CWnd* pGrid, CDC* pDC, CRect rectArrow, BOOL bIsUp);
    // Fills the group-by box; returns its text colour.
    virtual COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect);
    // Fills the hint shown in an empty group-by box; returns its text colour.
    virtual COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect);
    virtual COLORREF GetGridGroupByBoxLineColor() const;
    virtual void OnDrawGridGroupByBoxItemBorder(CWnd* pGrid, CDC* pDC, CRect rect);

    // --- buttons drawn inside controls (a cell's drop-down or "..." button)
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                       CKitToolbarComboBoxButton* pButton);
    enum ButtonState
    {
        ButtonRegular = 0,
        ButtonPressed = 1,
        ButtonHighlighted = 2
    };
    virtual void OnDrawButtonBorder(CDC* pDC, CKitToolbarComboBoxButton* pButton, CRect rect, int nState);

protected:
    // Fills rect with the bar face and frames it raised (or pressed).
    static void DrawButtonFace(CDC* pDC, CRect rect, BOOL bPressed);
};
