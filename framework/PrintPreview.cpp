// Print preview: recording pages as metafiles and the preview window.
#include "framework/PrintPreview.h"
#include "framework/Document.h"
#include "framework/GdiScopes.h"

#include <algorithm>

// Records one page as an enhanced metafile. The view's OnPrepareDC and OnPrint run against a CDC
// that draws into the metafile but takes its attributes, such as text metrics and device caps,
// from the printer. Returns an empty handle when the metafile cannot be created.
CEnhMetaFileHandle RecordPrintPage(CView* pView, CDC* pPrinterDC, CPrintInfo* pInfo, UINT nPage)
{
    HDC hdcPrinter = pPrinterDC->m_hAttribDC;
    const int cx = ::GetDeviceCaps(hdcPrinter, HORZRES);
    const int cy = ::GetDeviceCaps(hdcPrinter, VERTRES);
    // The frame is the whole page, in hundredths of a millimetre.
    const RECT rectFrame = {0, 0, ::MulDiv(cx, 2540, std::max(1, ::GetDeviceCaps(hdcPrinter, LOGPIXELSX))),
                            ::MulDiv(cy, 2540, std::max(1, ::GetDeviceCaps(hdcPrinter, LOGPIXELSY)))};
    // With HORZRES 4800 and LOGPIXELSX 600, the frame width is 4800*2540/600 = 20320, which is
    // 203.2 mm. The max(1, ...) keeps MulDiv from dividing by zero.
    HDC hdcMeta = ::CreateEnhMetaFileW(hdcPrinter, nullptr, &rectFrame, nullptr);
    if (hdcMeta == nullptr)
        return CEnhMetaFileHandle();
    {
        CDC dc;
        // The CDC only borrows both handles; they are set back to NULL before it leaves scope.
        // CloseEnhMetaFile closes the metafile DC, and the printer DC stays with the caller.
        dc.m_hDC = hdcMeta;
        dc.m_hAttribDC = hdcPrinter;
        dc.m_bPrinting = TRUE;
        // The page number is stored before OnPrepareDC, so both hooks see which page is being
        // recorded. m_rectDraw is set afterwards to the whole printer page in device pixels.
        pInfo->m_nCurPage = nPage;
        pView->OnPrepareDC(&dc, pInfo);
        pInfo->m_rectDraw.SetRect(0, 0, cx, cy);
        pView->OnPrint(&dc, pInfo);
        dc.m_hDC = nullptr;
        dc.m_hAttribDC = nullptr;
    }
    return CEnhMetaFileHandle(::CloseEnhMetaFile(hdcMeta));
}

// ------------------------------------------------------------ the preview window

namespace
{
const int kGap = 16;    // around and between the pages
const int kShadow = 4;  // the pages' shadow
// Each zoom step doubles the scale (1 << m_nZoom), so a value of 2 gives four times the fitted
// size.
const int kMaxZoom = 2; // four times the whole page
// The size at which GetPage starts evicting recorded pages.
const size_t kPagesKept = 4;

struct CPreviewButton
{
    UINT nID;
    const wchar_t* pszText;
};
// OnSize lays the buttons out left to right in this order. OnPaint starts the status text right of
// the Close button, so Close is expected to stay last.
const CPreviewButton kButtons[] = {{AFX_ID_PREVIEW_PRINT, L"&Print..."}, {AFX_ID_PREVIEW_NEXT, L"&Next Page"},
                                   {AFX_ID_PREVIEW_PREV, L"Pre&v Page"}, {AFX_ID_PREVIEW_NUMPAGE, L"&Two Page"},
                                   {AFX_ID_PREVIEW_ZOOMIN, L"Zoom &In"}, {AFX_ID_PREVIEW_ZOOMOUT, L"Zoom &Out"},
                                   {AFX_ID_PREVIEW_CLOSE, L"&Close"}};

HFONT BarFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}
} // namespace

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_CLOSE()
ON_WM_DRAWITEM()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPage)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
END_MESSAGE_MAP()

CPrintPreviewWnd* CFrameWnd::CreatePrintPreviewWnd()
{
    return new CPrintPreviewWnd;
}

CPrintPreviewWnd::CPrintPreviewWnd() = default;

CPrintPreviewWnd::~CPrintPreviewWnd()
{
    EndJob();
}

// Takes ownership of pInfo and of the printer DC that was in m_pd.hDC. If CreateEx fails, the
// object deletes itself and returns FALSE, so the caller must not touch it afterwards. By then
// OnBeginPrinting has run, so the destructor's EndJob calls OnEndPrinting.
BOOL CPrintPreviewWnd::Start(CView* pView, CFrameWnd* pFrame, std::unique_ptr<CPrintInfo> pInfo)
{
    m_pView = pView;
    m_pFrame = pFrame;
    m_pInfo = std::move(pInfo);
    m_dcPrinter.Attach(m_pInfo->m_pd.hDC);
    m_pInfo->m_pd.hDC = nullptr;
    m_dcPrinter.m_bPrinting = TRUE;
    // Clamped to 1 so GetContentSize never divides by zero.
    m_sizePaper =
        CSize(std::max(1, m_dcPrinter.GetDeviceCaps(HORZRES)), std::max(1, m_dcPrinter.GetDeviceCaps(VERTRES)));

    m_pView->OnBeginPrinting(&m_dcPrinter, m_pInfo.get());
    m_bJobBegun = TRUE;
    // m_nPages holds the last page number, not a count. With min 3 and max 10, m_nPages is 10 and
    // paging starts at 3. A min above the max gives 0, which shows "There is nothing to print."
    const UINT nMax = m_pInfo->GetMaxPage();
    if (nMax == CPrintInfo::kUnknownMaxPage)
        m_nPages = 1; // without a count only the first page prints
    else
        m_nPages = nMax >= m_pInfo->GetMinPage() ? nMax : 0;
    m_nCurPage = std::max<UINT>(1, m_pInfo->GetMinPage());

    // This size is used when there is no frame window to copy.
    CRect rect(0, 0, 800, 600);
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->GetWindowRect(rect);
    CString strTitle = L"Print Preview";
    if (CDocument* pDoc = m_pView->GetDocument(); pDoc != nullptr && !pDoc->GetTitle().IsEmpty())
        strTitle = pDoc->GetTitle() + L" - " + strTitle;
    LPCWSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                                            ::LoadIconW(nullptr, IDI_APPLICATION));
    if (!CreateEx(0, lpszClass, strTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, rect.left,
                  rect.top, rect.Width(), rect.Height(), m_pFrame != nullptr ? m_pFrame->GetSafeHwnd() : nullptr,
                  nullptr))
    {
        // On this path no window exists, so PostNcDestroy will not run and the object deletes
        // itself here.
        delete this;
        return FALSE;
    }
    // The document cannot change under the pages while they are shown.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->EnableWindow(FALSE);
    // Button states and scroll bars are set before the window is first shown.
    UpdateControls();
    ShowWindow(SW_SHOWNORMAL);
    SetForegroundWindow();
    SetFocus();
    return TRUE;
}

// Can run twice, from ClosePreview and then from the destructor. m_bJobBegun makes OnEndPrinting
// run once, and the m_hDC test guards the DeleteDC.
void CPrintPreviewWnd::EndJob()
{
    m_pages.clear();
    if (m_bJobBegun)
    {
        m_bJobBegun = FALSE;
        m_pView->OnEndPrinting(&m_dcPrinter, m_pInfo.get());
    }
    if (m_dcPrinter.m_hDC != nullptr)
        ::DeleteDC(m_dcPrinter.Detach());
}

void CPrintPreviewWnd::ClosePreview()
{
    EndJob();
    // The frame comes back before this window goes, so that it is the one
    // activated.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->EnableWindow(TRUE);
    // DestroyWindow leads to PostNcDestroy, which deletes this object, so no member may be used
    // after this call.
    DestroyWindow();
}

void CPrintPreviewWnd::PostNcDestroy()
{
    delete this;
}

// Each button's control ID is its command ID, so its clicks reach the ON_COMMAND entries.
// BS_OWNERDRAW sends its painting to OnDrawItem. If any button fails, -1 makes CreateEx fail in
// Start.
int CPrintPreviewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    for (const CPreviewButton& button : kButtons)
    {
        HWND hwnd = ::CreateWindowExW(0, L"BUTTON", button.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                                      0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.nID)),
                                      ::GetModuleHandleW(nullptr), nullptr);
        if (hwnd == nullptr)
            return -1;
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(BarFont()), FALSE);
    }
    return 0;
}

void CPrintPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CClientDC dc(this);
    CSelectObjectScope font(&dc, BarFont());
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    // With tmHeight 16, the bar is 32 pixels high and each button is 24 high at y 4, leaving a
    // 4-pixel margin above and below.
    m_nBarHeight = tm.tmHeight + 16;
    int x = 6;
    for (const CPreviewButton& button : kButtons)
    {
        // Wide enough for either text of the One/Two Page button.
        const CSize size = dc.GetTextExtent(button.nID == AFX_ID_PREVIEW_NUMPAGE ? L"&Two Page" : button.pszText);
        const int nWidth = size.cx + 20;
        ::MoveWindow(::GetDlgItem(m_hWnd, static_cast<int>(button.nID)), x, 4, nWidth, m_nBarHeight - 8, TRUE);
        x += nWidth + 4;
    }
    // The scroll ranges depend on the client size, so they are recomputed on every resize.
    UpdateScrollBars();
    Invalidate(FALSE);
}

BOOL CPrintPreviewWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // the paint covers everything
}

CRect CPrintPreviewWnd::GetPagesRect() const
{
    CRect rect;
    GetClientRect(rect);
    // The min keeps top at or above bottom when the window is shorter than the bar.
    rect.top = std::min<int>(rect.bottom, rect.top + m_nBarHeight);
    return rect;
}

// Finds the scale that fits m_nPagesShown pages side by side with kGap around each, then applies
// the zoom. Example: area 1000x700, one page, paper 4800x6600. Then fx = 968/4800 = 0.2017 and fy
// = 668/6600 = 0.1012. At zoom 0 the page is 485x668; at zoom 2 it is 1943x2672.
CSize CPrintPreviewWnd::GetContentSize() const
{
    const CRect rectArea = GetPagesRect();
    const int n = m_nPagesShown;
    const double fx = static_cast<double>(std::max(1, rectArea.Width() - (n + 1) * kGap)) / (n * m_sizePaper.cx);
    const double fy = static_cast<double>(std::max(1, rectArea.Height() - 2 * kGap)) / m_sizePaper.cy;
    const double f = std::min(fx, fy) * (1 << m_nZoom);
    return CSize(static_cast<int>(m_sizePaper.cx * f), static_cast<int>(m_sizePaper.cy * f));
}

// Content smaller than the area is centred on that axis and ignores the scroll offset; larger
// content is shifted by m_ptScroll. pRects must hold m_nPagesShown entries.
void CPrintPreviewWnd::GetPageRects(CRect* pRects, int& nRects) const
{
    const CRect rectArea = GetPagesRect();
    const CSize page = GetContentSize();
    const int n = m_nPagesShown;
    const CSize content(n * page.cx + (n + 1) * kGap, page.cy + 2 * kGap);
    CPoint origin(rectArea.left - m_ptScroll.x, rectArea.top - m_ptScroll.y);
    if (content.cx < rectArea.Width())
        origin.x = rectArea.left + (rectArea.Width() - content.cx) / 2;
    if (content.cy < rectArea.Height())
        origin.y = rectArea.top + (rectArea.Height() - content.cy) / 2;
    nRects = 0;
    // Stops at the last page, so two-page mode on the last page yields one rectangle.
    for (int i = 0; i < n && m_nCurPage + i <= m_nPages; i++)
    {
        const int x = origin.x + kGap + i * (page.cx + kGap);
        pRects[nRects++] = CRect(x, origin.y + kGap, x + page.cx, origin.y + kGap + page.cy);
    }
}

// Returns a cached recording or records the page now. The returned reference lasts only until a
// later GetPage evicts that entry. A failed recording is cached as an empty handle and is not
// retried while it stays cached.
const CEnhMetaFileHandle& CPrintPreviewWnd::GetPage(UINT nPage)
{
    auto it = m_pages.find(nPage);
    if (it != m_pages.end())
        return it->second;
    // Only the pages near the current one are kept.
    while (m_pages.size() >= kPagesKept)
    {
        auto itFarthest =
            std::max_element(m_pages.begin(), m_pages.end(),
                             [this](const auto& a, const auto& b)
                             {
                                 // The distance is computed in both directions so the unsigned
                                 // subtraction cannot wrap.
                                 const UINT da = a.first > m_nCurPage ? a.first - m_nCurPage : m_nCurPage - a.first;
                                 const UINT db = b.first > m_nCurPage ? b.first - m_nCurPage : m_nCurPage - b.first;
                                 return da < db;
                             });
        m_pages.erase(itFarthest);
    }
    return m_pages[nPage] = RecordPrintPage(m_pView, &m_dcPrinter, m_pInfo.get(), nPage);
}

// Paints in order: the bar, the status text, the page background, then the pages. The background
// covers everything because OnEraseBkgnd erases nothing.
void CPrintPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    const CRect rectBar(rectClient.left, rectClient.top, rectClient.right, rectClient.top + m_nBarHeight);
    DrawBar(&dc, rectBar);

    CSelectObjectScope font(&dc, BarFont());
    CBkModeScope mode(&dc, TRANSPARENT);
    CString strStatus;
    // In two-page mode with pages 3 of 9 current, this reads "Pages 3-4 of 9". On the last page it
    // falls back to the single-page text.
    if (m_nPages > 0 && m_nPagesShown == 2 && m_nCurPage < m_nPages)
        strStatus.Format(L"Pages %u-%u of %u", m_nCurPage, m_nCurPage + 1, m_nPages);
    else if (m_nPages > 0)
        strStatus.Format(L"Page %u of %u", m_nCurPage, m_nPages);
    CRect rectLast;
    ::GetWindowRect(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_CLOSE), rectLast);
    ScreenToClient(rectLast);
    CRect rectStatus(rectLast.right + 12, rectBar.top, rectBar.right - 6, rectBar.bottom);
    {
        CTextColorScope color(&dc, GetBarTextColor());
        dc.DrawText(strStatus, rectStatus, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }

    const CRect rectArea = GetPagesRect();
    DrawBackground(&dc, rectArea);
    if (m_nPages == 0)
    {
        CTextColorScope color(&dc, GetBackgroundTextColor());
        CRect rectText = rectArea;
        dc.DrawText(L"There is nothing to print.", rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        return;
    }
    // Two entries suffice because OnNumPage only ever sets m_nPagesShown to 1 or 2.
    CRect rects[2];
    int nRects = 0;
    GetPageRects(rects, nRects);
    for (int i = 0; i < nRects; i++)
    {
        const CRect& rect = rects[i];
        // The shadow is filled first, offset by kShadow. The white page drawn over it leaves a
        // dark strip along the right and bottom edges.
        dc.FillSolidRect(rect.left + kShadow, rect.top + kShadow, rect.Width(), rect.Height(),
                         ::GetSysColor(COLOR_3DDKSHADOW));
        dc.FillSolidRect(rect, RGB(255, 255, 255));
        const CEnhMetaFileHandle& page = GetPage(m_nCurPage + static_cast<UINT>(i));
        // A page whose recording failed shows as a blank white page.
        if (page.Get() == nullptr)
            continue;
        // The saved DC restores the clip region after each page, so one page's clip does not limit
        // the next.
        CSaveDCScope saved(dc.m_hDC);
        ::IntersectClipRect(dc.m_hDC, rect.left, rect.top, rect.right, rect.bottom);
        ::PlayEnhMetaFile(dc.m_hDC, page.Get(), rect);
    }
}

void CPrintPreviewWnd::DrawBar(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
}

void CPrintPreviewWnd::DrawButton(CDC* pDC, const CRect& rect, const CString& strText, UINT nState)
{
    // Pushed and disabled owner-draw states map onto the frame control's pushed and inactive
    // styles.
    CRect rectFace = rect;
    ::DrawFrameControl(pDC->m_hDC, rectFace, DFC_BUTTON,
                       DFCS_BUTTONPUSH | ((nState & ODS_SELECTED) ? DFCS_PUSHED : 0) |
                           ((nState & ODS_DISABLED) ? DFCS_INACTIVE : 0));
    CTextColorScope color(pDC, ::GetSysColor((nState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    CRect rectText = rect;
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void CPrintPreviewWnd::DrawBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, ::GetSysColor(COLOR_APPWORKSPACE));
}

COLORREF CPrintPreviewWnd::GetBarTextColor() const
{
    return ::GetSysColor(COLOR_BTNTEXT);
}

COLORREF CPrintPreviewWnd::GetBackgroundTextColor() const
{
    return RGB(255, 255, 255);
}

// The system's HDC is attached only for this call and detached at the end. The label is read back
// from the button, so the One/Two Page text set by UpdateControls is what gets drawn.
void CPrintPreviewWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType != ODT_BUTTON)
        return;
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    wchar_t szText[64] = {};
    ::GetWindowTextW(lpDrawItemStruct->hwndItem, szText, 64);
    CBkModeScope mode(&dc, TRANSPARENT);
    DrawButton(&dc, lpDrawItemStruct->rcItem, szText, lpDrawItemStruct->itemState);
    if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0)
    {
        CRect rectFocus = lpDrawItemStruct->rcItem;
        rectFocus.DeflateRect(3, 3);
        ::DrawFocusRect(dc.m_hDC, rectFocus);
    }
    dc.Detach();
}

// The common refresh after any change of page, zoom or page mode. Next is enabled while the last
// shown page is below m_nPages. With page 4 current, two pages shown and m_nPages 5, the last
// shown page is 4+2-1 = 5, so Next is disabled.
void CPrintPreviewWnd::UpdateControls()
{
    auto enable = [this](UINT nID, BOOL bEnable)
    {
        HWND hwnd = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
        // A button that goes disabled gives the focus to the window.
        if (!bEnable && ::GetFocus() == hwnd)
            SetFocus();
        ::EnableWindow(hwnd, bEnable);
    };
    const BOOL bPages = m_nPages > 0;
    enable(AFX_ID_PREVIEW_PRINT, bPages);
    enable(AFX_ID_PREVIEW_NEXT, bPages && m_nCurPage + m_nPagesShown - 1 < m_nPages);
    enable(AFX_ID_PREVIEW_PREV, bPages && m_nCurPage > 1);
    // Two-page mode needs at least two pages.
    enable(AFX_ID_PREVIEW_NUMPAGE, m_nPages > 1);
    enable(AFX_ID_PREVIEW_ZOOMIN, bPages && m_nZoom < kMaxZoom);
    enable(AFX_ID_PREVIEW_ZOOMOUT, bPages && m_nZoom > 0);
    ::SetDlgItemTextW(m_hWnd, AFX_ID_PREVIEW_NUMPAGE, m_nPagesShown == 2 ? L"&One Page" : L"&Two Page");
    UpdateScrollBars();
    Invalidate(FALSE);
}

// Clamps the scroll offset to the range 0 to (content minus area). For example, content 1975 wide
// in a 1000-wide area allows x from 0 to 975. When the content fits, nPage exceeds the range and
// Windows hides that bar.
void CPrintPreviewWnd::UpdateScrollBars()
{
    const CRect rectArea = GetPagesRect();
    const CSize page = GetContentSize();
    const CSize content(m_nPagesShown * page.cx + (m_nPagesShown + 1) * kGap, page.cy + 2 * kGap);
    m_ptScroll.x = std::clamp<int>(m_ptScroll.x, 0, std::max<int>(0, content.cx - rectArea.Width()));
    m_ptScroll.y = std::clamp<int>(m_ptScroll.y, 0, std::max<int>(0, content.cy - rectArea.Height()));
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = content.cx - 1;
    si.nPage = static_cast<UINT>(std::max(0, rectArea.Width()));
    si.nPos = m_ptScroll.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = content.cy - 1;
    si.nPage = static_cast<UINT>(std::max(0, rectArea.Height()));
    si.nPos = m_ptScroll.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

// The new position is not clamped here; UpdateScrollBars clamps it. For example, SB_BOTTOM's nMax
// is pulled back to (content minus area).
void CPrintPreviewWnd::Scroll(int nBar, UINT nSBCode, int nLine)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, nBar, &si);
    int nPos = si.nPos;
    switch (nSBCode)
    {
    case SB_LINEUP:
        nPos -= nLine;
        break;
    case SB_LINEDOWN:
        nPos += nLine;
        break;
    case SB_PAGEUP:
        nPos -= static_cast<int>(si.nPage);
        break;
    case SB_PAGEDOWN:
        nPos += static_cast<int>(si.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nPos = si.nTrackPos;
        break;
    case SB_TOP:
        nPos = si.nMin;
        break;
    case SB_BOTTOM:
        nPos = si.nMax;
        break;
    default:
        return;
    }
    (nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y) = nPos;
    UpdateScrollBars();
    Invalidate(FALSE);
}

void CPrintPreviewWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    // Each line step is 40 pixels.
    Scroll(SB_VERT, nSBCode, 40);
}

void CPrintPreviewWnd::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode, 40);
}

BOOL CPrintPreviewWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Zoomed in, the wheel scrolls the page; a whole page, it turns pages.
    const CSize page = GetContentSize();
    // The test uses the same height check as the vertical scroll range. Each wheel message moves
    // one step whatever the size of zDelta.
    if (page.cy + 2 * kGap > GetPagesRect().Height())
        Scroll(SB_VERT, zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 120);
    else if (zDelta < 0 && m_nCurPage < m_nPages)
        GoToPage(m_nCurPage + 1);
    else if (zDelta > 0 && m_nCurPage > 1)
        GoToPage(m_nCurPage - 1);
    return TRUE;
}

void CPrintPreviewWnd::GoToPage(UINT nPage)
{
    if (m_nPages == 0)
        return;
    // Moving past either end stops at page 1 or at m_nPages. In two-page mode, the last page can
    // then be shown alone.
    m_nCurPage = std::clamp<UINT>(nPage, 1, m_nPages);
    UpdateControls();
}

void CPrintPreviewWnd::OnNextPage()
{
    GoToPage(m_nCurPage + 1);
}

void CPrintPreviewWnd::OnPrevPage()
{
    if (m_nCurPage > 1)
        GoToPage(m_nCurPage - 1);
}

void CPrintPreviewWnd::OnNumPage()
{
    // Toggles between one and two pages, but stays at one when there is a single page. The scroll
    // offset is reset because the layout changes.
    m_nPagesShown = m_nPagesShown == 1 && m_nPages > 1 ? 2 : 1;
    m_ptScroll = CPoint();
    UpdateControls();
}

void CPrintPreviewWnd::OnZoomIn()
{
    // Zooming in keeps the scroll offset, and UpdateScrollBars clamps it to the larger content.
    // Zooming out resets the offset to the top left.
    m_nZoom = std::min(kMaxZoom, m_nZoom + 1);
    UpdateControls();
}

void CPrintPreviewWnd::OnZoomOut()
{
    m_nZoom = std::max(0, m_nZoom - 1);
    m_ptScroll = CPoint();
    UpdateControls();
}

void CPrintPreviewWnd::OnPreviewPrint()
{
    // The print dialog takes over: the preview goes first, as its job ends.
    HWND hwndView = m_pView->GetSafeHwnd();
    ClosePreview();
    ::PostMessageW(hwndView, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPrintPreviewWnd::OnPreviewClose()
{
    ClosePreview();
}

void CPrintPreviewWnd::OnClose()
{
    ClosePreview();
}

// Every key message is consumed here and returns TRUE. IsDialogMessageW supplies Tab and
// Alt+letter handling for the buttons, and other keys are dispatched directly. Messages other than
// keys return FALSE and take the normal path.
BOOL CPrintPreviewWnd::PreTranslateMessage(MSG* pMsg)
{
    // Keys stay with the preview: the frame's accelerators would act on a
    // document that is being shown.
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN && pMsg->message != WM_CHAR &&
        pMsg->message != WM_SYSCHAR)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN)
    {
        switch (pMsg->wParam)
        {
        case VK_ESCAPE:
            // ClosePreview deletes this object, so the method returns at once.
            ClosePreview();
            return TRUE;
        case VK_NEXT:
            OnNextPage();
            return TRUE;
        case VK_PRIOR:
            OnPrevPage();
            return TRUE;
        case VK_HOME:
            GoToPage(1);
            return TRUE;
        case VK_END:
            // When m_nPages is 0, GoToPage returns without changing anything.
            GoToPage(m_nPages);
            return TRUE;
        default:
            break;
        }
    }
    if (!::IsDialogMessageW(m_hWnd, pMsg))
    {
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
    }
    return TRUE;
}
