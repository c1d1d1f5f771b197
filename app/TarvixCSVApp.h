// CTarvixCSVApp: the editor's application object: start-up (registry
// profile, the kit's workspace, the document template, the shell
// registration, the command line, the product page) and shut-down.
#pragma once

#include "framework/Framework.h"
#include "kit/KitWorkspace.h"

class CTarvixCSVApp : public CWinApp, public CKitWorkspace
{
public:
    CTarvixCSVApp();
    ~CTarvixCSVApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    void PreLoadState() override;

    // Opens the product page when it is due and stores the next due month
    // (see app/ProductPage.h).
    void CheckProductPage();
    // Opens the page in the default browser; TRUE when the shell took it.
    virtual BOOL OpenProductPage();

protected:
    afx_msg void OnAppAbout();
    // The file dialog takes the focus from a cell being edited, which drops
    // the edit: it is stored before the dialog opens.
    afx_msg void OnFileOpenCommitted();

    DECLARE_MESSAGE_MAP()
};

// The main frame window, remembered at start-up.
extern CWnd* g_pMainWnd;
