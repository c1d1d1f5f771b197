// CWinThread (the message loop of the user-interface thread) and CWinApp
// (the application object: start-up, profile in the registry, the loop).
//
// The loop (Run): idle processing when the queue is empty (OnIdle: update
// handlers of the visible bars, then the temporary wrappers are deleted);
// for each message PreTranslateMessage, which offers it to the target window
// and each of its ancestors (a frame translates its accelerators there, a
// dialog calls IsDialogMessage), then to the main window for messages of
// other top-level windows; then TranslateMessage and DispatchMessage.
//
// The program's entry calls AfxWinMain, which runs InitInstance and, when it
// succeeds, Run; Run ends with ExitInstance.
#pragma once

#include <windows.h>
#include "framework/CmdTarget.h"
#include "framework/Geometry.h"
#include "framework/Strings.h"

class CWnd;
class CDocTemplate;
class CDocManager;
class CDocument;
class CCommandLineInfo;
class CRecentFileList;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override = default;

    CWnd* m_pMainWnd = nullptr; // the main window: the loop ends when it is destroyed
    MSG m_msgCur{};             // the message being pumped

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    // Offers a message to the windows before it is dispatched; TRUE: eaten.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Gets and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // lCount 0: update handlers of the visible bars; 1: the temporary
    // wrappers are deleted. TRUE asks for more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    // FALSE for messages that must not restart idle processing (mouse moves
    // to the same point, paints, caret blinks).
    virtual BOOL IsIdleMessage(MSG* pMsg);

    // nCode 1 shows the wait cursor (nested), -1 takes one back, 0 shows it
    // again when it is on.
    virtual void DoWaitCursor(int nCode);
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;

private:
    CPoint m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // NULL: the name is string 57344 (the application title), else the
    // program's file name. The newest application object is the current one.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszExeName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr; // the company key; NULL: no registry profile
    LPCWSTR m_pszProfileName = nullptr; // the application's key under the company

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;

    // The box of AfxMessageBox.
    virtual int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // --- the profile: HKEY_CURRENT_USER\Software\<key>\<application>\<section>
    void SetRegistryKey(LPCWSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Opened keys (create: made when missing); the caller closes them.
    HKEY GetAppRegistryKey(BOOL bCreate = TRUE);
    HKEY GetSectionKey(LPCWSTR lpszSection, BOOL bCreate = TRUE);
    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
    CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr);
    // lpszEntry NULL deletes the section; lpszValue NULL deletes the entry.
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
    // *ppData is allocated with new[]; the caller deletes it with delete[].
    BOOL GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    // pData NULL deletes the entry.
    BOOL WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // --- resources
    HCURSOR LoadCursor(LPCWSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCWSTR lpszCursorName) const;
    HICON LoadIcon(LPCWSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCWSTR lpszIconName) const;

    // Fills m_hInstance, m_lpCmdLine, m_nCmdShow and the names.
    void SetCurrentHandles(HINSTANCE hInstance, LPWSTR lpCmdLine, int nCmdShow);

    // --- documents (framework/AppDocView.cpp)
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The command line into rCmdInfo, and what it asks done (FALSE: end).
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The recent-file list of nMaxMRU entries ("Recent File List").
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCWSTR lpszPathName);
    void EnableShellOpen();
    // The templates' file types with the shell (quoted program paths).
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    // The printer chosen with Print Setup (copies for the caller).
    BOOL GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg);
    void UpdatePrinterSelection(HGLOBAL hDevMode, HGLOBAL hDevNames);
    void SelectPrinter(LPCWSTR lpszPrinter, LPCWSTR lpszDriver, LPCWSTR lpszPort);
    // "Software\\company\\application": the key of the profile.
    CString GetProfileKeyPath() const;

    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    BOOL m_bShellOpen = FALSE;
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // Saves the recent files and frees the documents' state (ExitInstance).
    void ExitDocuments();
    // Frees the templates, the recent-file list and the printer selection.
    void FreeDocuments();

    DECLARE_MESSAGE_MAP()

private:
    CWinApp* m_pPrevApp = nullptr;
};

CWinApp* AfxGetApp();
// OLE for the program's thread (undone when the application exits).
BOOL AfxOleInit();
void AfxOleTerm();
void AfxEnableControlContainer();
CWinThread* AfxGetThread(); // the application, or the thread's own loop without one
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCWSTR AfxGetAppName();
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
// One message through the current thread's PumpMessage; FALSE on WM_QUIT.
BOOL AfxPumpMessage();

// Translates a key message by the accelerator table: a match sends
// WM_COMMAND (high word 1) to hWnd and eats the key. The layer does this
// itself: the system's translation drops commands found in a window's menu
// while any window holds the mouse capture.
BOOL AfxTranslateAccelerator(HWND hWnd, HACCEL hAccel, const MSG* pMsg);

// The wait cursor from construction to destruction.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore(); // shows it again after something changed the cursor
};
