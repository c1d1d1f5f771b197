// The Find dialog (modal) and the Replace dialog (modeless, beside the
// grid). Both share the find history and the three stored options, so a
// text searched in one is offered by the other.
#pragma once

#include "app/HistoryCombo.h"
#include "kit/KitDialog.h"
#include "res/resource.h"

class CCSVFindDlg : public CKitDialog
{
    DECLARE_DYNAMIC(CCSVFindDlg)
public:
    enum
    {
        IDD = IDD_FIND
    };
    explicit CCSVFindDlg(CWnd* pParent = nullptr);
    ~CCSVFindDlg() override;

    CHistoryCombo m_comboFind;
    CString m_strFind;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bMatchCell = FALSE;
    int m_nScope = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Made on the heap; deletes itself once its window is gone. Its buttons
// drive its owner window (the view) with WM_REPLACE_FINDNEXT, _ONE and _ALL;
// its window's end, however it comes, sends WM_REPLACE_CLOSED.
class CCSVReplaceDialog : public CKitDialog
{
    DECLARE_DYNAMIC(CCSVReplaceDialog)
public:
    enum
    {
        IDD = IDD_REPLACE
    };
    explicit CCSVReplaceDialog(CWnd* pParent);
    ~CCSVReplaceDialog() override;

    CHistoryCombo m_comboFind;
    CString m_strFind;
    CHistoryCombo m_comboReplace;
    CString m_strReplace;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bMatchCell = FALSE;
    int m_nScope = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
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
