// CAnsiSaveDlg: the three answers to a save in ANSI that would change characters.
#include "app/AnsiSaveDlg.h"

BEGIN_MESSAGE_MAP(CAnsiSaveDlg, CDialog)
ON_BN_CLICKED(IDC_SAVE_UTF8, OnSaveUtf8)
ON_BN_CLICKED(IDC_SAVE_ANYWAY, OnSaveAnyway)
END_MESSAGE_MAP()

CAnsiSaveDlg::CAnsiSaveDlg(LPCWSTR lpszPathName, size_t nChars, CWnd* pParentWnd) : CDialog(IDD, pParentWnd)
{
    // Narrowed for the %lu specifier and used again to choose the wording: a count of 1 gives
    // "that character is", 2 gives "those characters are".
    const unsigned long nCount = static_cast<unsigned long>(nChars);
    // GetACP gives the number of the code page, shown in parentheses.
    m_strText.Format(L"The file \"%s\" is saved in the ANSI code page of this computer (%u), which cannot hold "
                     L"%lu of the document's characters.\n\n"
                     L"Save as UTF-8: every character is kept; the file is written in UTF-8 from now on.\n"
                     L"Save anyway: the file stays ANSI; %s replaced by similar or default characters.\n"
                     L"Cancel: nothing is saved.",
                     lpszPathName, ::GetACP(), nCount, nCount == 1 ? L"that character is" : L"those characters are");
}

void CAnsiSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ANSI_SAVE_TEXT, m_strText);
}

// The button's control ID becomes the result of DoModal, so the caller tells the answers apart by
// IDC_SAVE_UTF8 and IDC_SAVE_ANYWAY, while Cancel keeps the dialog's standard IDCANCEL.
void CAnsiSaveDlg::OnSaveUtf8()
{
    EndDialog(IDC_SAVE_UTF8);
}

void CAnsiSaveDlg::OnSaveAnyway()
{
    EndDialog(IDC_SAVE_ANYWAY);
}
