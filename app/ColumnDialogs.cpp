// The Fill Column and Rename Column dialogs.
#include "app/ColumnDialogs.h"

// Gives both column dialogs runtime type information and empty message maps, so OK and Cancel stay
// the dialog's own; each dialog's data exchange binds one edit control's text to its string
// member.
IMPLEMENT_DYNAMIC(CColumnValueDlg, CDialog)
IMPLEMENT_DYNAMIC(CRenameColumnDialog, CDialog)

BEGIN_MESSAGE_MAP(CColumnValueDlg, CDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRenameColumnDialog, CDialog)
END_MESSAGE_MAP()

void CColumnValueDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The base exchange runs first; this line then fills the edit from m_strValue when the dialog
    // opens and copies the edit back into m_strValue when OK is pressed.
    DDX_Text(pDX, IDC_COLUMN_VALUE, m_strValue);
}

void CRenameColumnDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COLUMN_NAME, m_strName);
}
