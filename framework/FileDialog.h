// CFileDialog: the system's Open and Save As dialogs.
//
// The dialog is explorer-style with neither hook nor template of ours, so
// the system shows its newer dialog where it has one. The filter is given
// the class library's way, pairs of a description and a pattern separated by
// '|' and ended by "||": "HTML Files (*.html)|*.html||".
#pragma once

#include "framework/Dialogs.h"

#include <commdlg.h>

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK with the chosen name, IDCANCEL when the user cancelled or the
    // dialog failed (CommDlgExtendedError tells which).
    INT_PTR DoModal() override;

    // The full path of the chosen file.
    CString GetPathName() const;

    OPENFILENAMEW m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter; // with NULs in place of the separators
    CString m_strDefExt;
    CString m_strFile; // the buffer the dialog writes the chosen name into
};
