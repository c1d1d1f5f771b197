// The document/view side of CFrameWnd: loading a frame from its resources,
// creating its view, its active view and document, its title, dropped
// files, and closing with the document's consent.
#include "framework/Framework.h"
#include "framework/Document.h"
#include "framework/DocTemplate.h"
#include "framework/View.h"

#include <shellapi.h>

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    m_bAddToTitle = (dwDefaultStyle & FWS_ADDTOTITLE) != 0;
    dwDefaultStyle &= ~FWS_ADDTOTITLE;

    // The title is the first field of the resource's string.
    CString strFull;
    if (strFull.LoadString(nIDResource))
    {
        const int n = strFull.Find(L'\n');
        m_strTitle = n >= 0 ? strFull.Left(n) : strFull;
    }
    HICON hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    LPCWSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                            hIcon != nullptr ? hIcon : ::LoadIconW(nullptr, IDI_APPLICATION));
    const BOOL bHasMenu = ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource), RT_MENU) != nullptr;
    if (!Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                bHasMenu ? MAKEINTRESOURCEW(nIDResource) : nullptr, 0, pContext))
        return FALSE;
    LoadAccelTable(nIDResource);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && !OnCreateClient(lpcs, pContext))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CView* pView = dynamic_cast<CView*>(pObject);
    if (pView == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    // A view whose creation failed has deleted itself with its window
    // (its final message); one that never got a window is not used again.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    if (GetActiveView() == nullptr)
        SetActiveView(pView, FALSE);
    return pView;
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = pViewNew;
    if (!bNotify)
        return;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (pViewNew != nullptr)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CWnd* CFrameWnd::GetActivePane() const
{
    if (m_pViewActive != nullptr && m_pViewActive->GetSafeHwnd() != nullptr)
        return m_pViewActive;
    return m_hWnd != nullptr ? FromHandle(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) : nullptr;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (GetActiveView() == nullptr)
    {
        CView* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
        if (pView != nullptr)
            SetActiveView(pView, FALSE);
    }
    // Every view of the document in this frame learns that it is filled.
    if (pDoc != nullptr)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        while (pos != nullptr)
        {
            CView* pView = pDoc->GetNextView(pos);
            if (pView->GetParentFrame() == this)
                pView->OnInitialUpdate();
        }
    }
    else if (GetActiveView() != nullptr)
    {
        GetActiveView()->OnInitialUpdate();
    }

    if (bMakeVisible)
    {
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this && !IsWindowVisible())
        {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1; // only the first showing takes it
        }
        ActivateFrame(nCmdShow);
        if (GetActiveView() != nullptr)
            GetActiveView()->OnActivateView(TRUE, GetActiveView(), GetActiveView());
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (m_hWnd == nullptr)
        return;
    CDocument* pDoc = GetActiveDocument();
    CString strTitle;
    if (bAddToTitle && m_bAddToTitle && pDoc != nullptr && !pDoc->GetTitle().IsEmpty())
        strTitle = pDoc->GetTitle() + L" - " + m_strTitle;
    else
        strTitle = m_strTitle;
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strTitle)
        SetWindowText(strTitle);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    const UINT nFiles = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    // One document at a time: the first file is opened.
    if (nFiles > 0 && pApp != nullptr)
    {
        const UINT nLength = ::DragQueryFileW(hDropInfo, 0, nullptr, 0);
        CString strFile;
        ::DragQueryFileW(hDropInfo, 0, strFile.GetBuffer(static_cast<int>(nLength) + 1), nLength + 1);
        strFile.ReleaseBuffer();
        ::DragFinish(hDropInfo);
        pApp->OpenDocumentFile(strFile);
        return;
    }
    ::DragFinish(hDropInfo);
}

BOOL CFrameWnd::QueryClose()
{
    // The document may refuse (its changes are kept when the user cancels).
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp == nullptr || pApp->m_pMainWnd != this || pDocument != nullptr || pApp->SaveAllModified();
}

void CFrameWnd::OnClose()
{
    if (!m_bEndingSession && !QueryClose())
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this)
    {
        // Closing the documents destroys their frames, this one included.
        HWND hWnd = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        if (!::IsWindow(hWnd))
            return;
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    // A dialog or box runs: the code waiting for it still uses the document,
    // so the session does not end now (the user ends the dialog first).
    if (AfxInModalLoop())
        return FALSE;
    // The main frame asks as a close would: its answer is the user's.
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pMainWnd != this)
        return TRUE;
    return QueryClose();
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    // A session that goes on (some program refused) changes nothing; nor can
    // the frame go from under a dialog that runs.
    CWinApp* pApp = AfxGetApp();
    if (!bEnding || AfxInModalLoop() || pApp == nullptr || pApp->m_pMainWnd != this)
        return;
    // The user has answered for the document: the frame closes as the user
    // would close it, and the program ends before the system ends it.
    m_bEndingSession = TRUE;
    // The end came in under a menu's loop, or while a handler waits for
    // another thread: that code uses the frame once this returns. The close
    // comes from the queue, still without asking (what the user chose to
    // save is saved already).
    if (AfxInMenuLoop() || AfxInNestedMessage())
    {
        CloseFromQueue();
        return;
    }
    const HWND hWnd = m_hWnd;
    SendMessage(WM_CLOSE);
    if (::IsWindow(hWnd))
        m_bEndingSession = FALSE;
}
