// The Find dialog (modal) and the Replace dialog (modeless, beside the
// grid). Both share the find history and the three stored options, so a
// text searched in one is offered by the other.
#pragma once

#include "app/HistoryCombo.h"
#include "kit/KitDialog.h"
#include "res/resource.h"

// What both dialogs share: the "Find what:" box with the history "Find",
// and the three options, stored in "FindHistory".
class CCSVSearchDlg : public CKitDialog
{
    DECLARE_DYNAMIC(CCSVSearchDlg)
public:
    CHistoryCombo m_comboFind;
    CString m_strFind;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bMatchCell = FALSE;
    int m_nScope = 0;

protected:
    CCSVSearchDlg(UINT nIDTemplate, CWnd* pParent);
    ~CCSVSearchDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    // Fills the boxes (histories, scopes) and the options from the profile,
    // then puts the members into the controls.
    BOOL OnInitDialog() override;
    // Binds the dialog's history boxes and fills them, each with its
    // member's text added unless an entry begins with it; the member then
    // holds the text the box shows.
    virtual void ReadHistories();
    // The box texts into the histories and the options into the profile.
    virtual void WriteHistories();
    void WriteOptions() const;
};

class CCSVFindDlg : public CCSVSearchDlg
{
    DECLARE_DYNAMIC(CCSVFindDlg)
public:
    enum
    {
        IDD = IDD_FIND
    };
    explicit CCSVFindDlg(CWnd* pParent = nullptr);
    ~CCSVFindDlg() override;

protected:
    void OnOK() override;
};

// Made on the heap; deletes itself once its window is gone. Its buttons
// drive its owner window (the view) with WM_REPLACE_FINDNEXT, _ONE and _ALL;
// its window's end, however it comes, sends WM_REPLACE_CLOSED.
class CCSVReplaceDialog : public CCSVSearchDlg
{
    DECLARE_DYNAMIC(CCSVReplaceDialog)
public:
    enum
    {
        IDD = IDD_REPLACE
    };
    explicit CCSVReplaceDialog(CWnd* pParent);
    ~CCSVReplaceDialog() override;

    // Makes the dialog and its window with pView as parent and owner and
    // shows it; the object deletes itself once its window goes. NULL when
    // the window could not be made (the object is gone then as well).
    static CCSVReplaceDialog* Open(CWnd* pView);

    CHistoryCombo m_comboReplace;
    CString m_strReplace;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void ReadHistories() override;
    void WriteHistories() override;
    // Enter is Find Next; Escape and the close box are Close.
    void OnOK() override { OnFindNextButton(); }
    void OnCancel() override { OnCloseButton(); }

    afx_msg void OnFindNextButton();
    afx_msg void OnReplaceButton();
    afx_msg void OnReplaceAllButton();
    afx_msg void OnCloseButton();
    afx_msg void OnDestroy();

    // Reads the controls and sends message to the owner.
    void SendToOwner(UINT message);

    DECLARE_MESSAGE_MAP()
};
