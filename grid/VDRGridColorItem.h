// CVDRGridColorItem: a cell whose value is a colour. It draws a colour
// square before the colour's hexadecimal text, is edited as six hexadecimal
// digits in a masked edit or picked from the kit's colour pop-up behind its
// drop-down button, and keeps the colour as a VT_I4 COLORREF in which -1
// means the automatic colour. A caller registers the class for a column
// (m_mapItemClass) and sets the palette, labels and automatic colour that
// the pop-up offers.
#pragma once

#include "grid/VDRGridItem.h"

class CColorPopup;

// The text form of a colour: its red, green and blue bytes as six
// lower-case hexadecimal digits ("ffffff" for the automatic colour -1).
CString VDRFormatColorHex(COLORREF color);
// Reads a colour back from that text: up to three fields of at most two
// hexadecimal digits each, blanks before a field skipped, red first. A
// field that does not read ends the reading and it and the fields after it
// are 0: "ff" is red, "zz" black.
COLORREF VDRScanColorHex(LPCWSTR lpszText);

class CVDRGridColorItem : public CVDRGridItem
{
    DECLARE_DYNCREATE(CVDRGridColorItem)

public:
    CVDRGridColorItem();
    ~CVDRGridColorItem() override;

    void DrawValue(CDC* pDC, CRect rect) override;
    void PrintValue(CDC* pDC, CRect rect) override;
    CString FormatValue() override;
    BOOL CommitInPlaceEdit() override;
    BOOL BeginInPlaceEdit(LPPOINT pt) override;
    void ShowDropDown() override;
    CRect GetValueRect() override;
    void CalcEditRect(CRect& rectEdit, CRect& rectSpin) override;
    BOOL CanEndEditOnFocus(CWnd* pNewFocus) override;
    BOOL CanCommitEdit() override;

    // The colour: m_crValue, which SetColor keeps in the value too; a VT_I4
    // value stored as any cell's (SetValue, a virtual row's callback) is the
    // colour from then on.
    COLORREF GetColor() const;
    // Stores the colour and shows it (in an open editor too); tells nobody.
    void SetColor(COLORREF color);

    // The open colour pop-up, NULL when none; it deletes itself.
    CColorPopup* GetColorPopup() const { return m_pColorPopup; }
    // The pop-up has closed: the button comes up again.
    void ForgetColorPopup();

    // The colour as SetColor stored it (-1: automatic); read it, SetColor
    // changes it.
    COLORREF m_crValue;
    // What the pop-up offers, read each time it opens.
    COLORREF m_crAutomatic;    // drawn and offered for the automatic colour
    CString m_strAutoLabel;    // the automatic button's label; empty: no button
    BOOL m_bSystemColorDialog; // the other-colours button asks for the system's colour dialog
    CString m_strOtherLabel;   // the other-colours button's label; empty: no button

private:
    CColorPopup* m_pColorPopup;

public:
    CArray<COLORREF, COLORREF> m_arrPalette;
    int m_nPaletteColumns;

private:
    // The colour a square is filled with: the automatic one for -1.
    COLORREF GetDrawnColor() const;
};
