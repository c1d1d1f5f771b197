// CView: the view window, its activation and command routing, and printing; CPrintInfo.
#include "framework/View.h"
#include "framework/Document.h"
#include "framework/DocTemplate.h"
#include "framework/PrintPreview.h"

#include <algorithm>

// Provides the view window's link to its document, its activation and command routing, and
// printing and print preview, with CPrintInfo carrying one job's dialog settings and page range. A
// view joins its document when created with a CCreateContext and leaves it in its destructor. It
// becomes the frame's active view on a mouse click and offers commands to itself before its
// document. Printing runs OnPreparePrinting (which gets a DC), then OnBeginPrinting, then
// OnPrepareDC and OnPrint for each page, then OnEndPrinting; preview hands the prepared CPrintInfo
// to a preview window instead.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

// ------------------------------------------------------------------ CPrintInfo

CPrintInfo::CPrintInfo()
    : m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1), m_nNumPreviewPages(0),
      m_lpUserData(nullptr), m_nOffsetPage(0), m_nMinPage(1), m_nMaxPage(kUnknownMaxPage)
{
    // Zeroing leaves every handle null, so the destructor frees only what printing later stores;
    // 0xFFFF is the largest page number the dialog's WORD fields hold.
    m_pd = {};
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    // The CPrintInfo frees any DC and printer handles still left in m_pd, including those that
    // PrintDlgW returned.
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    if (m_pd.hDevMode != nullptr)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != nullptr)
        ::GlobalFree(m_pd.hDevNames);
}

void CPrintInfo::SetMinPage(UINT nMinPage)
{
    m_nMinPage = nMinPage;
    // The full value is kept, and the dialog sees it capped: 70000 is stored as 70000 but shown as
    // 65535.
    m_pd.nMinPage = static_cast<WORD>(std::min<UINT>(nMinPage, 0xFFFF));
}

void CPrintInfo::SetMaxPage(UINT nMaxPage)
{
    m_nMaxPage = nMaxPage;
    m_pd.nMaxPage = static_cast<WORD>(std::min<UINT>(nMaxPage, 0xFFFF));
}

UINT CPrintInfo::GetFromPage() const
{
    // Without PD_PAGENUMS (no range was chosen in the dialog) the job starts at the document's
    // first page.
    return (m_pd.Flags & PD_PAGENUMS) ? m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    // A range chosen in the dialog ends at the document's last page at most.
    return (m_pd.Flags & PD_PAGENUMS) ? std::min<UINT>(m_pd.nToPage, GetMaxPage()) : GetMaxPage();
}

// ----------------------------------------------------------------------- CView

CView::CView() : m_pDocument(nullptr) {}

CView::~CView()
{
    // Unregisters the view so its document keeps no pointer to a deleted view.
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs)
{
    // A default class is registered only when the caller named none.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creator passes a CCreateContext through lpCreateParams; the view joins that document
    // here.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    // Clears the frame's active view first, so the frame does not keep a pointer to a window being
    // destroyed.
    if (pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // The view deletes itself once its window is gone, so it must be created with new.
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // With no CPrintInfo, the base OnPrepareDC leaves printing state alone.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base class refuses activation, the click does not make this the active view either.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    return nResult;
}

void CView::OnInitialUpdate()
{
    // No sender and no hint, so the default OnUpdate repaints the whole view.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this)
    {
        CFrameWnd* pFrame = GetParentFrame();
        // Focus moves only while the frame is the active window, so a frame in the background
        // keeps focus where it is.
        if (pFrame != nullptr && ::GetActiveWindow() == pFrame->GetSafeHwnd())
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers take precedence; only unhandled commands reach the document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ------------------------------------------------------------------- printing

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a known page count only the first page is printed.
    if (pInfo != nullptr)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != CPrintInfo::kUnknownMaxPage || pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    PRINTDLGW& pd = pInfo->m_pd;
    pd.hwndOwner = GetParentFrame() != nullptr ? GetParentFrame()->GetSafeHwnd() : GetSafeHwnd();
    // The application's defaults are used only when no printer has been chosen for this job.
    if (pd.hDevMode == nullptr && pd.hDevNames == nullptr)
        AfxGetApp()->GetPrinterDeviceDefaults(&pd);
    // Direct printing and preview get a DC without showing the dialog.
    if (pInfo->m_bDirect || pInfo->m_bPreview)
    {
        PRINTDLGW def = {};
        def.lStructSize = sizeof(def);
        def.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
        if (pd.hDevNames != nullptr)
        {
            // The chosen printer: a DC from its names and mode.
            DEVNAMES* pNames = static_cast<DEVNAMES*>(::GlobalLock(pd.hDevNames));
            DEVMODEW* pMode = pd.hDevMode ? static_cast<DEVMODEW*>(::GlobalLock(pd.hDevMode)) : nullptr;
            const wchar_t* base = reinterpret_cast<const wchar_t*>(pNames);
            pd.hDC = ::CreateDCW(base + pNames->wDriverOffset, base + pNames->wDeviceOffset, nullptr, pMode);
            if (pMode != nullptr)
                ::GlobalUnlock(pd.hDevMode);
            ::GlobalUnlock(pd.hDevNames);
            return pd.hDC != nullptr;
        }
        // PD_RETURNDEFAULT returns the default printer's DC and handles with no UI; m_pd then owns
        // them.
        if (!::PrintDlgW(&def))
            return FALSE;
        pd.hDC = def.hDC;
        pd.hDevMode = def.hDevMode;
        pd.hDevNames = def.hDevNames;
        return TRUE;
    }
    pd.Flags |= PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    // The dialog needs min <= max: a minimum of 5 with a maximum of 3 becomes the range 5..5.
    if (pd.nMinPage > pd.nMaxPage)
        pd.nMaxPage = pd.nMinPage;
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    // The dialog owns new handles when it returns; the application keeps
    // the printer the user chose for the next job.
    if (!AfxRunModal([&] { return ::PrintDlgW(&pd); }))
        return FALSE;
    // The chosen printer becomes the default for later jobs.
    AfxGetApp()->UpdatePrinterSelection(pd.hDevMode, pd.hDevNames);
    return pd.hDC != nullptr;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* pMsg = CWnd::GetCurrentMessage();
    // Direct printing is chosen by the command id of the message being handled.
    if (pMsg != nullptr && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo) || printInfo.m_pd.hDC == nullptr)
        return;

    CDC dc;
    dc.Attach(printInfo.m_pd.hDC);
    // The DC now belongs to dc; clearing it keeps ~CPrintInfo from deleting it a second time.
    printInfo.m_pd.hDC = nullptr;
    // The view's print hooks tell paper from screen by this: without it
    // they would draw with screen fonts, whose sizes mean printer units here.
    dc.m_bPrinting = TRUE;

    CString strTitle;
    if (m_pDocument != nullptr)
        strTitle = m_pDocument->GetTitle();
    DOCINFOW di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = strTitle.GetString();

    CWaitCursor wait;
    OnBeginPrinting(&dc, &printInfo);
    // For example, SetMaxPage(0) with the minimum at 1 leaves no page, so StartDocW is never
    // called.
    if (printInfo.GetMaxPage() < printInfo.GetMinPage())
    {
        // No page: no job reaches the printer (an empty one would still
        // feed a sheet or make a file).
        OnEndPrinting(&dc, &printInfo);
        ::DeleteDC(dc.Detach());
        AfxMessageBox(L"There is nothing to print.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // If StartDocW fails, the loop condition skips every page, and the document is aborted below.
    BOOL bError = ::StartDocW(dc.m_hDC, &di) <= 0;
    // With an unknown maximum this is kUnknownMaxPage, and the base OnPrepareDC stops the loop
    // after page 1.
    const UINT nEndPage = printInfo.GetToPage();
    for (printInfo.m_nCurPage = printInfo.GetFromPage(); !bError && printInfo.m_nCurPage <= nEndPage;
         ++printInfo.m_nCurPage)
    {
        OnPrepareDC(&dc, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        if (::StartPage(dc.m_hDC) <= 0)
        {
            bError = TRUE;
            break;
        }
        // The page's printable area in device pixels, given to OnPrint as the drawing rectangle.
        printInfo.m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(dc.m_hDC, HORZRES), ::GetDeviceCaps(dc.m_hDC, VERTRES));
        OnPrint(&dc, &printInfo);
        if (::EndPage(dc.m_hDC) <= 0)
            bError = TRUE;
    }
    if (bError)
        ::AbortDoc(dc.m_hDC);
    else
        ::EndDoc(dc.m_hDC);
    OnEndPrinting(&dc, &printInfo);
    ::DeleteDC(dc.Detach());
    if (bError)
        AfxMessageBox(L"Printing failed.", MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview()
{
    // Kept on the heap because the preview outlives this call and takes ownership in Start.
    auto pInfo = std::make_unique<CPrintInfo>();
    pInfo->m_bPreview = TRUE;
    if (!OnPreparePrinting(pInfo.get()) || pInfo->m_pd.hDC == nullptr)
    {
        // Pages are laid out for a printer: without one there is nothing
        // to show them on.
        AfxMessageBox(L"Print preview needs a printer. Install a printer, then try again.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CFrameWnd* pFrame = GetTopLevelFrame();
    // A frame may supply its own preview window; without a frame, a plain one is created.
    CPrintPreviewWnd* pPreview = pFrame != nullptr ? pFrame->CreatePrintPreviewWnd() : new CPrintPreviewWnd;
    pPreview->Start(this, pFrame, std::move(pInfo)); // the window owns itself from here
}
