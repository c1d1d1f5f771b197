// CVDRGridView: creating the grid, keeping it in the client area, and printing through it.
#include "grid/VDRGridView.h"

IMPLEMENT_DYNCREATE(CVDRGridView, CView)

BEGIN_MESSAGE_MAP(CVDRGridView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVDRGridView::CVDRGridView() : m_pGridCtrl(nullptr) {}

CVDRGridView::~CVDRGridView() = default;

// The base view makes a plain CVDRGridCtrl; OnCreate gives the object its window, and from then on
// the view deletes it in OnDestroy.
CVDRGridCtrl* CVDRGridView::CreateGridCtrl()
{
    return new CVDRGridCtrl;
}

int CVDRGridView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The base OnCreate runs first, so the view's window exists to parent the grid.
    m_pGridCtrl = CreateGridCtrl();
    if (m_pGridCtrl == nullptr)
        return -1;
    // Created with an empty rectangle at the client origin; the first WM_SIZE stretches it over
    // the client area. Id 1 is the control id the grid's owner receives as wParam of
    // VDRM_GRID_ITEM_CHANGED.
    if (!m_pGridCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1))
    {
        // A grid without a window is no use: it goes now, and the view's
        // creation fails cleanly.
        delete m_pGridCtrl;
        m_pGridCtrl = nullptr;
        return -1;
    }
    return 0;
}

void CVDRGridView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Only the size changes, because the grid stays at the client origin where it was created. The
    // check covers a WM_SIZE that arrives before the grid exists or after its creation failed.
    if (m_pGridCtrl != nullptr && m_pGridCtrl->GetSafeHwnd() != nullptr)
        m_pGridCtrl->SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The grid covers the whole client area, so erasing the view's background would only flicker under
// it.
BOOL CVDRGridView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVDRGridView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    // Focus given to the view passes straight on to the grid, so keyboard input reaches the grid.
    if (m_pGridCtrl != nullptr && m_pGridCtrl->GetSafeHwnd() != nullptr)
        m_pGridCtrl->SetFocus();
}

void CVDRGridView::OnDestroy()
{
    if (m_pGridCtrl != nullptr)
    {
        // The child window is destroyed while the view's window still exists, and only then is its
        // C++ object deleted; the base handler runs last.
        m_pGridCtrl->DestroyWindow();
        delete m_pGridCtrl;
        m_pGridCtrl = nullptr;
    }
    CView::OnDestroy();
}

void CVDRGridView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
}

// Nothing to draw here: the grid child paints the whole client area itself.
void CVDRGridView::OnDraw(CDC*) {}

int CVDRGridView::GetLastPrintRow() const
{
    // For example, 10 rows give 9 and an empty grid still gives 0, so the printed range is never
    // negative.
    return m_pGridCtrl != nullptr ? std::max(0, m_pGridCtrl->GetRowCount() - 1) : 0;
}

BOOL CVDRGridView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The grid is given the row range before DoPreparePrinting shows the print dialog.
    if (m_pGridCtrl != nullptr)
        m_pGridCtrl->PreparePrinting(pInfo, 0, GetLastPrintRow());
    return DoPreparePrinting(pInfo);
}

void CVDRGridView::DeductPrintMargins(CDC* pDC, CPrintInfo* pInfo)
{
    // Shrinks the drawing rectangle by the grid's margin on each side. For example, a 4800-wide
    // area with left and right margins of 300 keeps 4200.
    const CRect margins = m_pGridCtrl->GetPrintMargins(pDC, pInfo);
    pInfo->m_rectDraw.left += margins.left;
    pInfo->m_rectDraw.top += margins.top;
    pInfo->m_rectDraw.right -= margins.right;
    pInfo->m_rectDraw.bottom -= margins.bottom;
}

void CVDRGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pGridCtrl == nullptr)
        return;
    // Order matters: the row range first, then print mode on this DC, then the grid's own start.
    // The page area is set next, from the device size minus the margins, and CalcPrintPages comes
    // last because it counts pages on that m_rectDraw.
    m_pGridCtrl->PreparePrinting(pInfo, 0, GetLastPrintRow());
    m_pGridCtrl->EnterPrintMode(pDC);
    m_pGridCtrl->OnBeginPrinting(pDC, pInfo);
    // Device sizes are read from the attribute DC when there is one, which print preview keeps
    // apart from the output DC.
    HDC hAttrib = pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->m_hDC;
    pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(hAttrib, HORZRES), ::GetDeviceCaps(hAttrib, VERTRES));
    DeductPrintMargins(pDC, pInfo);
    pInfo->SetMaxPage(static_cast<UINT>(m_pGridCtrl->CalcPrintPages(pDC, pInfo)));
}

void CVDRGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Prints nothing unless OnBeginPrinting put the grid into print mode with a DC.
    if (m_pGridCtrl == nullptr || !m_pGridCtrl->IsPrinting() || m_pGridCtrl->GetPrintDC() == nullptr)
        return;
    DeductPrintMargins(pDC, pInfo);
    m_pGridCtrl->OnPrint(pDC, pInfo);
}

void CVDRGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pGridCtrl == nullptr)
        return;
    m_pGridCtrl->OnEndPrinting(pDC, pInfo);
    m_pGridCtrl->LeavePrintMode();
    // After print mode ends, the layout is recomputed for the screen.
    m_pGridCtrl->RecalcLayout();
}
