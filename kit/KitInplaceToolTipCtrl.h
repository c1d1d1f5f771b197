// A tooltip window laid exactly over a cut text to show it in full: shown
// without activation over a screen rectangle, sized to its text.
#pragma once

#include "framework/Framework.h"

class CKitInplaceToolTipCtrl : public CWnd
{
public:
    CKitInplaceToolTipCtrl() = default;
    ~CKitInplaceToolTipCtrl() override = default;

    // Makes the (hidden) pop-up window, owned by pParent.
    BOOL Create(CWnd* pParent);

    // Shows strText over rectScreen: at its left edge, at least its height,
    // as wide as the text plus twice the text margin, kept on the work area
    // of its monitor; the window is not activated.
    void Track(CRect rectScreen, const CString& strText);
    // Hides the window and forgets its text and rectangle.
    void Deactivate();

    const CString& GetText() const { return m_strText; }
    // The screen rectangle the tooltip was last shown over; empty when hidden.
    CRect GetLastRect() const { return m_rectLast; }
    void SetTextMargin(int nMargin) { m_nTextMargin = nMargin; }
    int GetTextMargin() const { return m_nTextMargin; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HFONT GetTextFont() const;

    CString m_strText;
    CRect m_rectLast;
    int m_nTextMargin = 3;
    HFONT m_hFont = nullptr;
};
