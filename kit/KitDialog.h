// The kit's dialog base (drawn by the visual manager when asked) and its
// link button, which opens the web location it shows.
#pragma once

#include "framework/Framework.h"

// TRUE for a colour on which light text reads better.
BOOL KitIsDarkColor(COLORREF clr);
// The colour painted at the middle of rc.
COLORREF KitBackColorOf(CDC* pDC, const CRect& rc);

// TRUE for an http or https location: the only kind the kit opens.
BOOL KitIsWebLocation(LPCWSTR lpszLocation);

class CKitDialog : public CDialog
{
    DECLARE_DYNAMIC(CKitDialog)
public:
    CKitDialog() = default;
    explicit CKitDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CKitDialog() override;

    // The visual manager paints the dialog's background (and its frame).
    void EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bVisualManagerNCArea = FALSE;

    DECLARE_MESSAGE_MAP()
};

// A button that looks like a link and opens its own text (or the location
// set with SetURL) in the default browser when clicked.
class CKitURLLinkButton : public CButton
{
    DECLARE_DYNAMIC(CKitURLLinkButton)
public:
    CKitURLLinkButton();
    ~CKitURLLinkButton() override;

    void SetURL(LPCWSTR lpszURL) { m_strURL = lpszURL ? lpszURL : L""; }
    CString GetURL() const;

    // Opens the location; FALSE when it is no web location or the shell
    // refused it. Tests replace the opener so that no browser starts.
    BOOL OpenURL();
    using Opener = BOOL (*)(LPCWSTR lpszURL);
    static Opener SetOpener(Opener pfn);

protected:
    void PreSubclassWindow() override;
    afx_msg void OnClicked();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    CString m_strURL;

    DECLARE_MESSAGE_MAP()
};
