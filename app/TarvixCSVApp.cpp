// CTarvixCSVApp: start-up, shut-down, the product page and the About command.
#include "app/TarvixCSVApp.h"
#include "app/AboutDlg.h"
#include "app/MainFrm.h"
#include "app/ProductPage.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "kit/KitDialog.h"
#include "kit/KitGlobalData.h"
#include "res/resource.h"

#include <commctrl.h>
#include <shellapi.h>

// Stays null until InitInstance has a main window to show.
CWnd* g_pMainWnd = nullptr;

BEGIN_MESSAGE_MAP(CTarvixCSVApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpenCommitted)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CTarvixCSVApp::CTarvixCSVApp() : CWinApp(nullptr), CKitWorkspace(TRUE) {}

CTarvixCSVApp::~CTarvixCSVApp() = default;

BOOL CTarvixCSVApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&icc);

    CWinApp::InitInstance();

    // Without OLE the program stops here, before any window or profile setting exists.
    if (!AfxOleInit())
    {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    AfxEnableControlContainer();
    KITGLOBAL_DATA::SetDPIAware();

    // Profile calls go to the registry under this key from here on, so it must come before
    // LoadStdProfileSettings reads the 16-entry recent-file list.
    SetRegistryKey(L"Veldra Technologies, Inc.");
    LoadStdProfileSettings(16);

    SetRegistryBase(L"Settings");
    InitContextMenuManager();
    InitKeyboardManager();
    EnableUserTools(ID_TOOLS_ENTRY, ID_USER_TOOL1, ID_USER_TOOL10, RUNTIME_CLASS(CKitUserTool), 0, 0);
    InitTooltipManager();
    CKitToolTipParams params;
    params.m_bVislManagerTheme = TRUE;
    GetTooltipManager()->SetTooltipParams(CKitTooltipManager::AFX_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CKitToolTipCtrl),
                                          &params);

    CSingleDocTemplate* pDocTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarvixCSVDoc),
                                                              RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTarvixCSVView));
    // The template is not yet owned by the application, so a failed load frees it here.
    if (!pDocTemplate->LoadTemplate())
    {
        delete pDocTemplate;
        return FALSE;
    }
    AddDocTemplate(pDocTemplate);

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // This makes the main window, for a new document or the file named on the command line; with
    // no main window afterwards there is nothing to run.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    if (m_pMainWnd == nullptr)
        return FALSE;

    g_pMainWnd = m_pMainWnd;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles(TRUE);

    // The window is already shown, so an opened browser page appears over it.
    CheckProductPage();

    // Taskbar interaction is on unless the stored value is 0.
    EnableTaskBarInteraction(GetProfileInt(L"Windows7", L"TaskBar", 1) != 0);
    return TRUE;
}

int CTarvixCSVApp::ExitInstance()
{
    KitCleanUp();
    return CWinApp::ExitInstance();
}

void CTarvixCSVApp::PreLoadState()
{
    if (GetContextMenuManager() != nullptr)
        GetContextMenuManager()->AddMenu(L"My menu", IDR_POPUP_EDIT);
}

void CTarvixCSVApp::CheckProductPage()
{
    // Missing values read as 0, which Decide treats as never stored and answers with Store only.
    const int nMonth = static_cast<int>(GetProfileInt(L"Settings", L"NM", 0));
    const int nYear = static_cast<int>(GetProfileInt(L"Settings", L"NY", 0));
    __time64_t now = _time64(nullptr);
    const ProductPage::Action action = ProductPage::Decide(nMonth, nYear, now);
    if (action == ProductPage::Action::None)
        return;
    if (action == ProductPage::Action::OpenAndStore)
    {
        OpenProductPage();
        // The time is taken again so that the stored month counts from after the page was opened.
        // For example, an opening on 10 April gives 11 May, so May is stored.
        now = _time64(nullptr);
    }
    int nNextMonth = 0, nNextYear = 0;
    // When the moment cannot be converted, the old values stay and the next start decides again.
    if (ProductPage::NextDue(now, nNextMonth, nNextYear))
    {
        WriteProfileInt(L"Settings", L"NM", nNextMonth);
        WriteProfileInt(L"Settings", L"NY", nNextYear);
    }
}

BOOL CTarvixCSVApp::OpenProductPage()
{
    CString strPage;
    // Nothing is launched when the string resource is missing or KitIsWebLocation rejects it.
    if (!strPage.LoadString(IDS_PRODUCT_PAGE) || !KitIsWebLocation(strPage))
        return FALSE;
    HINSTANCE hResult = ::ShellExecuteW(nullptr, nullptr, strPage, nullptr, nullptr, SW_SHOWNOACTIVATE);
    // ShellExecute reports success with a value above 32.
    return reinterpret_cast<INT_PTR>(hResult) > 32;
}

void CTarvixCSVApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    // The version line comes from this module's own version resource.
    aboutDlg.m_strVersion = ReadAboutVersionLine(AfxGetInstanceHandle());
    aboutDlg.EnableVisualManagerStyle(TRUE, TRUE);
    aboutDlg.DoModal();
}

void CTarvixCSVApp::OnFileOpenCommitted()
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    auto* pDoc = pFrame != nullptr ? dynamic_cast<CTarvixCSVDoc*>(pFrame->GetActiveDocument()) : nullptr;
    // A refused cell value stops the Open; with no frame or CSV document the dialog opens at once.
    if (pDoc != nullptr && !pDoc->CommitOpenEdit())
        return;
    CWinApp::OnFileOpen();
}
