// The About box: the product picture, the version line and a link to the
// maker's web site.
#pragma once

#include "kit/KitDialog.h"
#include "app/ModuleVersion.h"
#include "res/resource.h"

class CAboutDlg : public CKitDialog
{
public:
    enum
    {
        IDD = IDD_ABOUTBOX
    };

    CAboutDlg();
    ~CAboutDlg() override;

    CKitURLLinkButton m_btnLink;
    CString m_strVersion;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
