// CAboutDlg: the About box's resource and its version line and link button.
#include "app/AboutDlg.h"

CAboutDlg::CAboutDlg() : CKitDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CKitDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINK_BUTTON, m_btnLink);
    DDX_Text(pDX, IDC_VERSION, m_strVersion);
}
