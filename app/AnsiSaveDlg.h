// The question before a save in ANSI that would change characters: how many
// characters the code page cannot hold, and three answers: save in UTF-8
// instead, save anyway (those characters replaced), or cancel.
#pragma once

#include "framework/Framework.h"
#include "res/resource.h"

class CAnsiSaveDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_ANSI_SAVE
    };

    // nChars: the characters that the ANSI code page cannot hold.
    CAnsiSaveDlg(LPCWSTR lpszPathName, size_t nChars, CWnd* pParentWnd = nullptr);

    // DoModal returns IDC_SAVE_UTF8, IDC_SAVE_ANYWAY or IDCANCEL.
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSaveUtf8();
    afx_msg void OnSaveAnyway();

    DECLARE_MESSAGE_MAP()
};
