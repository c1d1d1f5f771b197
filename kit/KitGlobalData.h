// The kit's global data (one object, globalData): the system colours and
// brushes, the bar colours (copies of the button colours that a visual
// manager may retint), the fonts of the interface, and window classes
// registered by prefix.
#pragma once

#include "framework/Framework.h"

struct KITGLOBAL_DATA
{
    KITGLOBAL_DATA();
    ~KITGLOBAL_DATA();
    KITGLOBAL_DATA(const KITGLOBAL_DATA&) = delete;
    KITGLOBAL_DATA& operator=(const KITGLOBAL_DATA&) = delete;

    // --- system colours (UpdateSysColors reads them again)
    COLORREF clrBtnFace = 0;
    COLORREF clrBtnShadow = 0;
    COLORREF clrBtnDkShadow = 0;
    COLORREF clrBtnLight = 0;
    COLORREF clrBtnHilite = 0;
    COLORREF clrBtnText = 0;
    COLORREF clrGrayedText = 0;
    COLORREF clrWindow = 0;
    COLORREF clrWindowText = 0;
    COLORREF clrWindowFrame = 0;
    COLORREF clrHilite = 0;
    COLORREF clrTextHilite = 0;
    COLORREF clrHotLight = 0;
    COLORREF clrActiveCaption = 0;
    COLORREF clrInactiveCaption = 0;
    COLORREF clrCaptionText = 0;
    COLORREF clrInactiveCaptionText = 0;
    COLORREF clrMenuText = 0;
    COLORREF clrInfoBk = 0;
    COLORREF clrInfoText = 0;
    // The bars' colours: the button colours unless a visual manager sets
    // others.
    COLORREF clrBarFace = 0;
    COLORREF clrBarShadow = 0;
    COLORREF clrBarDkShadow = 0;
    COLORREF clrBarLight = 0;
    COLORREF clrBarHilite = 0;
    COLORREF clrBarText = 0;

    // --- solid brushes of those colours
    CBrush brBtnFace;
    CBrush brBarFace;
    CBrush brWindow;
    CBrush brHilite;
    CBrush brLight;
    CBrush brBlack;

    // --- fonts: the interface font (the system's message font) and its
    // bold, underlined and small kinds, the tooltip font, and the
    // vertical font of bars docked at a side
    CFont fontRegular;
    CFont fontBold;
    CFont fontUnderline;
    CFont fontSmall;
    CFont fontTooltip;
    CFont fontVert;

    int m_nBitsPerPixel = 0;
    int m_nTextHeightHorz = 0; // height of a line of fontRegular
    int m_nTextHeightVert = 0;
    double m_dblDpiScale = 1.0; // LOGPIXELSY / 96

    void UpdateSysColors();
    void UpdateFonts();
    // The text height of a horizontal (or vertical) line in the regular font.
    int GetTextHeight(BOOL bHorz = TRUE) const { return bHorz ? m_nTextHeightHorz : m_nTextHeightVert; }

    // Registers, once per process, a window class for the prefix with
    // CS_DBLCLKS, the arrow cursor and no background brush; returns its name
    // ("prefix:instance:style:cursor:brush").
    CString RegisterWindowClass(LPCWSTR lpszClassNamePrefix);

    // Marks the process as aware of the screen's dots per inch.
    static BOOL SetDPIAware();

    // Releases the fonts and brushes (at the program's end).
    void CleanUp();
};

extern KITGLOBAL_DATA globalData;

// Moves a screen rectangle onto the work area of the monitor nearest to it;
// one larger than the work area keeps its left and top edges in view.
void KitMoveOntoWorkArea(CRect& rect);
