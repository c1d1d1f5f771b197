// The document/view side of CWinApp: the templates, New and Open, the
// command line's shell commands, the recent-file list, the shell
// registration, printer selection and exit.
#include "framework/Framework.h"
#include "framework/FrameWnd.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/CommandLine.h"
#include "framework/RecentFiles.h"

#include <commdlg.h>

namespace
{

// This is set only by a successful AfxOleInit, so AfxOleTerm calls OleUninitialize once for each
// successful initialisation.
BOOL g_bOleInitialized = FALSE;

// Returns a new movable block of the same size and bytes, or null for a null source or a failed
// allocation. The caller owns the copy and must free it with GlobalFree.
HGLOBAL CopyGlobal(HGLOBAL hSource)
{
    if (hSource == nullptr)
        return nullptr;
    // GlobalSize can exceed the size first asked for; the copy takes the whole block.
    const SIZE_T cb = ::GlobalSize(hSource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    if (hCopy == nullptr)
        return nullptr;
    void* pSource = ::GlobalLock(hSource);
    void* pCopy = ::GlobalLock(hCopy);
    if (pSource != nullptr && pCopy != nullptr)
        memcpy(pCopy, pSource, cb);
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(hSource);
    return hCopy;
}

} // namespace

BOOL AfxOleInit()
{
    const HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    g_bOleInitialized = TRUE;
    return TRUE;
}

void AfxOleTerm()
{
    if (g_bOleInitialized)
    {
        g_bOleInitialized = FALSE;
        ::OleUninitialize();
    }
}

void AfxEnableControlContainer() {}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The document manager is made when the first template is added; every other member checks it
    // for null instead.
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR lpszFileName)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    // Without a manager no name is asked for, and FALSE is returned.
    return m_pDocManager != nullptr &&
           m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

BOOL CWinApp::SaveAllModified()
{
    // With no manager there is nothing unsaved, so the answer is TRUE.
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    rCmdInfo.ParseCommandLine(::GetCommandLineW());
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE: // no DDE conversation: a new document
        // ID_FILE_NEW goes through the command map first, so a handler there takes precedence;
        // OnFileNew runs only when none handles it.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr))
            OnFileNew();
        // Success means that a main window exists afterwards.
        return m_pMainWnd != nullptr;

    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr;

    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
    {
        // Print the file without showing the program, then end.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr || m_pMainWnd == nullptr)
            return FALSE;
        if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo)
        {
            // Creating a DC checks that the named printer can be opened; it is deleted at once,
            // and only the names are kept, by SelectPrinter.
            HDC hDC = ::CreateDCW(rCmdInfo.m_strDriverName, rCmdInfo.m_strPrinterName, nullptr, nullptr);
            if (hDC == nullptr)
                return FALSE;
            ::DeleteDC(hDC);
            SelectPrinter(rCmdInfo.m_strPrinterName, rCmdInfo.m_strDriverName, rCmdInfo.m_strPortName);
        }
        // SendMessage returns only after the command is handled, so printing is done before FALSE
        // is returned.
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return FALSE;
    }

    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        return FALSE;

    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileNothing:
    default:
        // AppUnregister does nothing here.
        return FALSE;
    }
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // A zero keeps any existing list and reads nothing.
    if (nMaxMRU == 0)
        return;
    delete m_pRecentFileList;
    // The list is capped at 16 entries, matching the ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 range
    // in the message map: asking for 20 gives 16.
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d",
                                            static_cast<int>(std::min<UINT>(nMaxMRU, 16)));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCWSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // ID_FILE_MRU_FILE1 gives index 0; an id below it wraps in the unsigned subtraction and casts
    // to a negative index, which is rejected next.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // The path is copied before the file is opened, so it stays valid whatever happens to the list
    // entry meanwhile.
    const CString strPath = (*m_pRecentFileList)[nIndex];
    // A file that is gone leaves the list.
    if (OpenDocumentFile(strPath) == nullptr && ::GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES)
        m_pRecentFileList->Remove(nIndex);
    // TRUE is returned even when opening fails: the command counts as handled.
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    const int nIndex = static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
    // An item is enabled only for an index with a non-empty entry, the same test that
    // OnOpenRecentFile makes.
    pCmdUI->Enable(m_pRecentFileList != nullptr && nIndex >= 0 && nIndex < m_pRecentFileList->GetSize() &&
                   !(*m_pRecentFileList)[nIndex].IsEmpty());
}

void CWinApp::EnableShellOpen()
{
    m_bShellOpen = TRUE;
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->RegisterShellFileTypes(bCompat);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    pd.Flags = PD_PRINTSETUP;
    // The dialog works on copies. The application's handles change only when the dialog returns
    // success, through UpdatePrinterSelection, which copies again, so both handles in pd are freed
    // below in every case.
    pd.hDevMode = CopyGlobal(m_hDevMode);
    pd.hDevNames = CopyGlobal(m_hDevNames);
    if (AfxRunModal([&] { return ::PrintDlgW(&pd); }))
    {
        UpdatePrinterSelection(pd.hDevMode, pd.hDevNames);
    }
    else if (::CommDlgExtendedError() == PDERR_NODEFAULTPRN)
    {
        AfxMessageBox(L"No printer is installed.", MB_OK | MB_ICONINFORMATION);
    }
    if (pd.hDevMode != nullptr)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        ::GlobalFree(pd.hDevNames);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg)
{
    // The defaults are fetched from the system once; later calls copy the stored selection.
    if (m_hDevNames == nullptr)
    {
        PRINTDLGW pd = {};
        pd.lStructSize = sizeof(pd);
        pd.Flags = PD_RETURNDEFAULT;
        // PD_RETURNDEFAULT fills pd with the default printer without showing a dialog.
        if (!::PrintDlgW(&pd))
            return FALSE;
        UpdatePrinterSelection(pd.hDevMode, pd.hDevNames);
        if (pd.hDevMode != nullptr)
            ::GlobalFree(pd.hDevMode);
        if (pd.hDevNames != nullptr)
            ::GlobalFree(pd.hDevNames);
    }
    // The caller gets its own copies and must free them.
    pPrintDlg->hDevMode = CopyGlobal(m_hDevMode);
    pPrintDlg->hDevNames = CopyGlobal(m_hDevNames);
    // Success depends on the device names alone; hDevMode can still be null.
    return pPrintDlg->hDevNames != nullptr;
}

void CWinApp::UpdatePrinterSelection(HGLOBAL hDevMode, HGLOBAL hDevNames)
{
    // The old handles are freed and copies of the arguments stored, so the caller keeps ownership
    // of what it passed; null, null simply clears the selection.
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    m_hDevMode = CopyGlobal(hDevMode);
    m_hDevNames = CopyGlobal(hDevNames);
}

void CWinApp::SelectPrinter(LPCWSTR lpszPrinter, LPCWSTR lpszDriver, LPCWSTR lpszPort)
{
    // DEVNAMES: offsets (in characters) of the driver, device and port names.
    const CString strDriver(lpszDriver), strDevice(lpszPrinter), strPort(lpszPort);
    // The three names plus a terminator each: driver "drv", device "P1" and port "LPT1:" give 3 +
    // 2 + 5 + 3 = 13 characters.
    const int nChars = strDriver.GetLength() + strDevice.GetLength() + strPort.GetLength() + 3;
    const SIZE_T cb = sizeof(DEVNAMES) + nChars * sizeof(wchar_t);
    // GMEM_ZEROINIT gives the terminators and the remaining DEVNAMES fields a zero value.
    HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb);
    if (hNames == nullptr)
        return;
    DEVNAMES* pNames = static_cast<DEVNAMES*>(::GlobalLock(hNames));
    wchar_t* base = reinterpret_cast<wchar_t*>(pNames);
    // Offsets count wchar_t units from the start of the block, so the first name begins right
    // after the 8-byte header, at offset 4.
    WORD nOffset = sizeof(DEVNAMES) / sizeof(wchar_t);
    pNames->wDriverOffset = nOffset;
    lstrcpyW(base + nOffset, strDriver);
    nOffset = static_cast<WORD>(nOffset + strDriver.GetLength() + 1);
    pNames->wDeviceOffset = nOffset;
    lstrcpyW(base + nOffset, strDevice);
    nOffset = static_cast<WORD>(nOffset + strDevice.GetLength() + 1);
    pNames->wOutputOffset = nOffset;
    lstrcpyW(base + nOffset, strPort);
    ::GlobalUnlock(hNames);
    // With no DEVMODE passed, the old mode is dropped together with the old names.
    UpdatePrinterSelection(nullptr, hNames);
    ::GlobalFree(hNames);
}

CString CWinApp::GetProfileKeyPath() const
{
    // Registry key "Key" and profile "App" give "Software\Key\App"; with no key it is
    // "Software\App".
    CString strPath(L"Software\\");
    if (m_pszRegistryKey != nullptr && m_pszRegistryKey[0] != 0)
        strPath += CString(m_pszRegistryKey) + L"\\";
    strPath += m_pszProfileName != nullptr ? m_pszProfileName : (m_pszAppName != nullptr ? m_pszAppName : L"");
    return strPath;
}

void CWinApp::ExitDocuments()
{
    // The recent-file list is written before FreeDocuments deletes it, and OLE ends last.
    SaveStdProfileSettings();
    FreeDocuments();
    AfxOleTerm();
}

void CWinApp::FreeDocuments()
{
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    UpdatePrinterSelection(nullptr, nullptr);
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()
