// The two small dialogs of the column commands: Fill Column asks for the
// value every cell of the column gets, Rename Column for the column's new
// name. OK and Cancel are the dialog's own; the text is exchanged with the
// member on OK.
#pragma once

#include "framework/Framework.h"
#include "res/resource.h"

class CColumnValueDlg : public CDialog
{
    DECLARE_DYNAMIC(CColumnValueDlg)
public:
    enum
    {
        IDD = IDD_FILL_COLUMN
    };
    explicit CColumnValueDlg(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    CString m_strValue;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class CRenameColumnDialog : public CDialog
{
    DECLARE_DYNAMIC(CRenameColumnDialog)
public:
    enum
    {
        IDD = IDD_RENAME_COLUMN
    };
    explicit CRenameColumnDialog(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
