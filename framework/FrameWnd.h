// CFrameWnd: a top-level frame window with a menu and an accelerator table.
//
// - Keys: PreTranslateMessage translates the frame's accelerators
//   (AfxTranslateAccelerator) for keys aimed at the frame or its children
//   after those children had their own PreTranslateMessage.
// - Commands: OnCmdMsg routes a command to the pane child (the window with
//   id AFX_IDW_PANE_FIRST, usually the view, which routes on to its
//   document), then to the frame itself, then to the application. A command
//   whose update handler disables it is refused (CWnd::OnCommand).
// - Menus: OnInitMenuPopup runs the update handlers of a popup's items;
//   with m_bAutoMenuEnable an item without any command handler is disabled.
// - Layout: RecalcLayout gives the pane child the whole client area.
// - A frame lives on the heap and deletes itself when its window is gone
//   (PostNcDestroy); closing the main frame ends the program's loop.
// - While the program runs a modal dialog, message box or common dialog
//   (AfxInModalLoop), WM_CLOSE is ignored before any frame's OnClose sees
//   it: the code that waits for the dialog still uses the frame, its view
//   and document. The user ends the dialog first.
// - The end of the session (a logoff or shutdown) asks the main frame first
//   (WM_QUERYENDSESSION) as a close does: its document may be saved, its
//   changes given up, or the end refused (Cancel, a save that fails, or a
//   modal loop that runs). When the session does end (WM_ENDSESSION), the
//   main frame closes without asking again, and so the program ends.
// - A close that comes in under code that still uses the frame once it
//   returns is put off until that code has returned, so that no code runs
//   on in a frame or bar that is gone: a close (WM_CLOSE from another
//   program, the task bar) while the thread tracks a menu (AfxInMenuLoop: a
//   popup menu, the menu bar's or the window menu; the code that started
//   the menu uses its owner, this frame or a bar of it), and the end of the
//   session (WM_ENDSESSION) under a menu or while a handler waits for
//   another thread (AfxInNestedMessage: for the clipboard, a window of
//   another thread). A menu that runs ends, and the frame closes from the
//   queue. WM_CLOSE asks about the document then, as a close does; the end
//   of the session asks nothing then either (the answer was given to
//   WM_QUERYENDSESSION, and a Yes saved the document then).
#pragma once

#include "framework/Wnd.h"

#define AFX_IDW_PANE_FIRST 0xE900

// LoadFrame style: the title shows "document - application".
#define FWS_ADDTOTITLE 0x00008000L

class CView;
class CPrintPreviewWnd;
class CDocument;

// The frame's default position and size (CW_USEDEFAULT).
extern const CRect rectDefault;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // A top-level window (WS_OVERLAPPEDWINDOW by default) with the menu
    // resource lpszMenuName, when given.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    BOOL LoadAccelTable(LPCWSTR lpszResourceName);
    BOOL LoadAccelTable(UINT nIDResource) { return LoadAccelTable(MAKEINTRESOURCEW(nIDResource)); }
    // Takes an accelerator table that the frame then owns.
    void SetAccelTable(HACCEL hAccel);
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }

    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void ActivateFrame(int nCmdShow = -1);
    // The window that gets commands and the focus first: the pane child.
    virtual CWnd* GetActivePane() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

    BOOL m_bAutoMenuEnable = TRUE;
    CString m_strTitle;

    // --- document/view (framework/FrameDocView.cpp)
    // Creates the frame from resource nIDResource: its menu, accelerators,
    // icon and title (the first field of the string), and its view from
    // the context.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // After New or Open: the views' OnInitialUpdate, then shown and titled.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    UINT GetResourceID() const { return m_nIDHelp; }
    // The window of a print preview over this frame, in the frame's look
    // (framework/PrintPreview.cpp); made on the heap, it deletes itself.
    virtual CPrintPreviewWnd* CreatePrintPreviewWnd();

protected:
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnClose();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // What a close asks before the frame goes: its document, or for the main
    // frame without one the application's documents, may be saved; FALSE
    // when the user keeps them (Cancel, or a save that failed).
    BOOL QueryClose();
    // The close put off until the code under the current message has
    // returned: a menu that runs ends, and WM_CLOSE is posted.
    void CloseFromQueue();
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    HACCEL m_hAccelTable = nullptr;
    CView* m_pViewActive = nullptr;
    UINT m_nIDHelp = 0;
    BOOL m_bAddToTitle = FALSE;
    BOOL m_bOwnsAccelTable = FALSE;
    // The session ends: the close that follows asks nothing.
    BOOL m_bEndingSession = FALSE;
    // A close was put off (see CloseFromQueue): it comes from the queue.
    BOOL m_bCloseFromQueue = FALSE;

    DECLARE_MESSAGE_MAP()
};
