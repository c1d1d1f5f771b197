// The colour pop-up: a small top-level window under a cell or a button that
// offers a palette of colour swatches, optionally an automatic-colour button
// above them and an other-colours button below them (which opens the
// system's colour dialog). Picking tells the window that opened it and
// closes the pop-up; Esc, or activating another window, closes it without a
// pick. The pop-up deletes itself when its window goes.
#pragma once

#include "framework/Framework.h"

#include <vector>

// What a colour pop-up tells the window that opened it. The kit knows no
// grid: whoever opens a pop-up implements this.
class CKitColorPopupTarget
{
public:
    // A colour was picked: (COLORREF)-1 for the automatic button.
    virtual void OnColorSelected(COLORREF color) = 0;
    // The pop-up's window is going away (after a pick, Esc or deactivation).
    virtual void OnColorPopupClosed() = 0;

protected:
    ~CKitColorPopupTarget() = default;
};

// The bar inside the pop-up: lays out, draws and picks the swatches and the
// two buttons, and takes the keyboard while the pop-up is open.
class CKitColorBar : public CWnd
{
public:
    // crAutomatic: where the system's colour dialog starts while the
    // selected colour is the automatic one.
    CKitColorBar(const CArray<COLORREF, COLORREF>& palette, COLORREF crSelected, int nColumns, COLORREF crAutomatic);
    ~CKitColorBar() override = default;

    // Who hears of picks and of the closing; NULL closes silently.
    void SetTarget(CKitColorPopupTarget* pTarget) { m_pTarget = pTarget; }
    CKitColorPopupTarget* GetTarget() const { return m_pTarget; }
    // The automatic button, shown with this label and colour (empty: none).
    void EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF crAutomatic);
    // The other-colours button (empty label: none). bSystemDialog asks for
    // the system's colour dialog rather than one of the kit's own; the kit
    // has none of its own, so the button opens the system's either way.
    void EnableOtherButton(LPCWSTR lpszLabel, BOOL bSystemDialog = TRUE);
    BOOL IsSystemDialogAsked() const { return m_bSystemDialog; }

    // Places the swatches and buttons; the size the bar needs.
    CSize CalcLayout();

    // Client rectangles of the parts (empty for a part not shown).
    int GetColorCount() const { return static_cast<int>(m_colors.size()); }
    CRect GetColorRect(int nIndex) const;
    CRect GetAutomaticRect() const { return m_rectAutomatic; }
    CRect GetOtherRect() const { return m_rectOther; }
    // The system's colour dialog is open over the pop-up: losing the
    // activation to it does not close the pop-up.
    bool IsDialogOpen() const { return m_bDialogOpen; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    // The parts: a colour index, or one of these.
    enum
    {
        kNone = -1,
        kAutomatic = -2,
        kOther = -3
    };
    int HitTest(CPoint point) const;
    void SetHot(int nHot);
    CRect PartRect(int nPart) const;
    // Moves the highlight by the arrow keys through the parts in their order.
    void MoveHot(UINT nKey);
    // Acts on a part: a colour or the automatic button picks and closes,
    // the other-colours button asks the system's dialog first.
    void Pick(int nPart);
    // The system's colour dialog, starting from the selected colour; FALSE
    // when cancelled.
    bool ChooseOtherColor(COLORREF& color);
    void DrawSwatch(CDC* pDC, CRect rect, COLORREF color, bool bHot, bool bSelected);
    void DrawButton(CDC* pDC, CRect rect, const CString& strLabel, COLORREF crSample, bool bHot, bool bSelected);
    HFONT GetBarFont() const;

    std::vector<COLORREF> m_colors;
    COLORREF m_crSelected;
    int m_nColumns;
    CString m_strAutoLabel;
    COLORREF m_crAutomatic;
    CString m_strOtherLabel;
    BOOL m_bSystemDialog = TRUE;
    CKitColorPopupTarget* m_pTarget = nullptr;

    int m_nSwatch = 0; // side of a swatch
    int m_nGap = 0;    // between swatches and around the parts
    CPoint m_ptPalette;
    CRect m_rectAutomatic;
    CRect m_rectOther;
    int m_nHot = kNone; // highlighted by the mouse or the arrow keys
    int m_nPressed = kNone;
    bool m_bDialogOpen = false;
};

// The pop-up window around the bar.
class CColorPopup : public CWnd
{
public:
    // An empty palette offers the standard colours; nColumns below 1 is 1.
    CColorPopup(const CArray<COLORREF, COLORREF>& palette, COLORREF crSelected, int nColumns, COLORREF crAutomatic);
    ~CColorPopup() override = default;

    CKitColorBar& GetColorBar() { return m_wndBar; }
    // A pointer to this pop-up that the opener keeps: the pop-up sets it to
    // NULL when its window goes, so that it never points at a deleted pop-up.
    void ClearOnClose(CColorPopup** ppPopup) { m_ppKeptBy = ppPopup; }

    // Shows the pop-up with its top left corner at ptScreen (moved onto the
    // work area of its monitor), owned by pOwner, whose window gets the
    // focus back when the pop-up closes. FALSE when a window could not be
    // made: the object is then still the caller's to delete; after a TRUE it
    // deletes itself when its window is destroyed.
    BOOL Create(CWnd* pOwner, CPoint ptScreen);

protected:
    void PostNcDestroy() override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CKitColorBar m_wndBar;
    HWND m_hOwner = nullptr;
    CColorPopup** m_ppKeptBy = nullptr;
    bool m_bAutoDelete = false;
    bool m_bClosing = false;
    // Activation went to another application's or top level's window: the
    // focus is not taken back when closing.
    bool m_bLostToOther = false;
};
