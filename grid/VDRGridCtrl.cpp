// The grid control: construction, defaults, initialisation of the window,
// fonts, destruction and the message table.
#include "grid/VDRGridCtrl.h"

#include "grid/VDRGridColumnChooser.h"
#include "grid/VDRHeaderItemDragWnd.h"

#include "kit/KitGlobalData.h"

IMPLEMENT_DYNAMIC(CVDRGridCtrl, CWnd)

HCURSOR CVDRGridCtrl::s_hcurResize = nullptr;
HCURSOR CVDRGridCtrl::s_hcurHideColumn = nullptr;
HCURSOR CVDRGridCtrl::s_hcurNoDrop = nullptr;

namespace
{
// Cursor resources of the grid: the column-resize split bar, the cross shown
// while a header item dragged out of the header hides its column, and the
// no-drop sign. A module without them gets the nearest system cursors.
const UINT kCursorResize = 30980;
const UINT kCursorHideColumn = 17063;
const UINT kCursorNoDrop = 30982;

HCURSOR LoadGridCursor(UINT nId, LPCWSTR lpszSystemCursor)
{
    HCURSOR hCursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId));
    return hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, lpszSystemCursor);
}
} // namespace

BEGIN_MESSAGE_MAP(CVDRGridCtrl, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_GETDLGCODE()
ON_WM_STYLECHANGED()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_WM_CANCELMODE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_CBN_SELENDOK(1, OnComboSelEndOk)
ON_CBN_CLOSEUP(1, OnComboCloseUp)
ON_EN_KILLFOCUS(1, OnEditKillFocus)
ON_CBN_KILLFOCUS(1, OnComboKillFocus)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_CTLCOLOR()
ON_WM_TIMER()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// Construction

CVDRGridCtrl::CVDRGridCtrl()
    : m_lstRows(10), m_lstDisplayRows(10), m_lstGroupRows(10), m_mapItemClass(10), m_lstMergedItems(10),
      m_lstOldGroupRows(10)
{
    m_mapItemClass.InitHashTable(17);

    // Containers and records are built above; InitDefaults sets the rest.
    // Members that InitDefaults leaves alone start here.
    m_hFont = nullptr;
    m_nRowBlockSize = 10;
    m_pDefaultItemClass = nullptr;
    m_pClickedItem = nullptr;
    m_pPrintDC = nullptr;
    m_pDragWnd = nullptr;
    m_pDropWnd = nullptr;
    m_pColumnChooser = nullptr;
    m_pSortKeys = nullptr;
    m_nSortKeys = 0;
    m_nGroupKeys = 0;
    m_clrVisualBackground = static_cast<COLORREF>(-1);

    InitDefaults();
}

CVDRGridCtrl::~CVDRGridCtrl()
{
    DestroyFloatingWindows();
    // A control deleted with its window still there destroys it now, while
    // its own WM_DESTROY handling can still run.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    // A control that never had a window (or whose creation failed) still
    // owns the rows and ranges it was given; after WM_DESTROY the lists are
    // empty and this frees nothing.
    FreeRowsAndSelection();
    // A print job that never ended (an error on the way) leaves its fonts.
    DeleteOwnPrintFonts();
}

void CVDRGridCtrl::InitDefaults()
{
    m_bHeader = TRUE;
    m_dwHeaderFlags = 0xFFFFFFFF;
    m_bRowHeader = FALSE;
    m_dwRowHeaderFlags = 0xFFFFFFFF;
    m_bGroupByBox = FALSE;
    m_bVirtualMode = FALSE;
    m_nVirtualRows = 0;
    m_pfnVirtualCallback = nullptr;
    m_lVirtualCallbackParam = 0;
    m_strTrue = L"True";
    m_strFalse = L"False";
    m_chListDelimiter = L',';
    m_bVertScrollBar = TRUE;
    m_bHorzScrollBar = TRUE;
    m_bAlwaysHorzScrollBar = FALSE;
    m_nEditLeftMargin = 0;
    m_pImages = nullptr;
    m_pHeaderImages = nullptr;
    m_nGroupByBoxHeight = 0;
    m_rectList.SetRectEmpty();
    m_rectClip.SetRectEmpty();
    m_rectHeader.SetRectEmpty();
    m_rectRowHeader.SetRectEmpty();
    m_rectSelectAll.SetRectEmpty();
    m_nRowHeight = 0;
    m_nGroupRowHeight = 0;
    m_bVariableRowHeights = FALSE;
    m_nRowHeaderWidth = 0;
    m_nRowNumberWidth = 0;
    m_nTopBandHeight = 0;
    m_nBottomBandHeight = 0;
    m_nTreeColumn = -1;
    m_nVertScrollPos = 0;
    m_nVertScrollTotal = 0;
    m_nVertScrollPage = 0;
    m_nHorzScrollPos = 0;
    m_nHorzScrollTotal = 0;
    m_nHorzScrollPage = 0;
    m_nFirstVisibleRow = -1;
    m_rectResizeTrack.SetRectEmpty();
    m_rectResizeEdge.SetRectEmpty();
    m_bResizingColumn = FALSE;
    m_nResizedColumn = 0;
    m_bTrackingMouseLeave = FALSE;
    m_bAllowEdit = TRUE;
    m_bSelecting = FALSE;
    m_bClickPending = FALSE;
    m_ptClick = CPoint(0, 0);
    m_bClickOnNewCell = FALSE;
    m_bClickInButton = FALSE;
    m_bClickInRowHeader = FALSE;
    m_bRebuildRows = TRUE;
    m_bNoImmediateUpdate = FALSE;
    m_bInRecalcLayout = FALSE;
    m_bFocused = FALSE;
    m_bReadOnly = FALSE;
    m_bShowSelectionFrame = TRUE;
    m_bEditOnClick = TRUE;
    m_bPlainGroupRows = FALSE;
    m_bUseWindowColors = FALSE;
    m_bLiveColumnResize = TRUE;
    m_bSingleSelection = FALSE;
    m_bWholeRowSelection = FALSE;
    m_bHighlightSortedColumn = FALSE;
    m_bFocusRect = FALSE;
    m_bShowTooltips = TRUE;
    m_bShowRowMarker = TRUE;
    m_bShowRowNumbers = FALSE;
    m_bHighlightCurrentCell = FALSE;
    m_bFrameCurrentCell = TRUE;
    m_bGridItemBorders = TRUE;
    m_hPrintFont = nullptr;
    m_hPrintBoldFont = nullptr;
    m_hOwnPrintFont = nullptr;
    m_hOwnPrintBoldFont = nullptr;
    m_bPrinting = FALSE;
    m_bDragHeaderItems = TRUE;
    m_nDragColumn = -1;
    m_ptDragStart = CPoint(0, 0);
    m_bDragFromGroupByBox = FALSE;
    m_bDragFromChooser = FALSE;
    m_rectColumnChooser.SetRectEmpty();
    m_bColumnChooserVisible = FALSE;
    m_bFilter = FALSE;
    m_pfnFilter = nullptr;
    m_lFilterParam = 0;
    m_nRowCounter = -1;

    RedrawScrollBars();
}

namespace
{
// Destroys a floating window of the grid; such an object deletes itself
// with its window, so only one that never got a window is deleted here.
template <class TWnd>
void DestroyFloating(TWnd*& pWnd)
{
    TWnd* p = pWnd;
    pWnd = nullptr;
    if (p == nullptr)
        return;
    if (p->GetSafeHwnd() != nullptr)
        p->DestroyWindow();
    else
        delete p;
}
} // namespace

void CVDRGridCtrl::DestroyFloatingWindows()
{
    DestroyFloating(m_pColumnChooser);
    DestroyHeaderDragWindows();
}

void CVDRGridCtrl::DestroyHeaderDragWindows()
{
    DestroyFloating(m_pDragWnd);
    DestroyFloating(m_pDropWnd);
}

// ---------------------------------------------------------------------------
// Window creation and initialisation

void CVDRGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A window created through Create is initialised by WM_CREATE; an
    // existing window attached to the control is initialised here.
    if (AfxGetThreadState()->m_pWndInit == nullptr)
        InitControl();
}

BOOL CVDRGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const CString strClass = globalData.RegisterWindowClass(L"VDRGridCtrl");
    return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID, nullptr);
}

int CVDRGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitControl();
    return 0;
}

void CVDRGridCtrl::InitControl()
{
    if (s_hcurResize == nullptr)
    {
        s_hcurResize = LoadGridCursor(kCursorResize, IDC_SIZEWE);
        s_hcurHideColumn = LoadGridCursor(kCursorHideColumn, IDC_CROSS);
        s_hcurNoDrop = LoadGridCursor(kCursorNoDrop, IDC_NO);
    }

    ApplyColors();
    m_Columns.SetOwnerGrid(this);

    const CRect rectEmpty(0, 0, 0, 0);
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectEmpty, this, 2);
    m_wndScrollHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, rectEmpty, this, 3);

    m_ToolTip.Create(this);

    CWnd* pParent = GetParent();
    m_bUseWindowColors = pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CDialog));

    RecalcLayout();
    CreateFonts();
    CalcEditMargin();
}

void CVDRGridCtrl::OnDestroy()
{
    FreeRowsAndSelection();
    DeleteFonts();
    m_ToolTip.DestroyWindow();
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Fonts

HFONT CVDRGridCtrl::GetGridFont() const
{
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void CVDRGridCtrl::CreateFonts()
{
    DeleteFonts();
    LOGFONTW lf{};
    if (::GetObjectW(GetGridFont(), sizeof lf, &lf) == 0)
        return;
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
}

void CVDRGridCtrl::DeleteFonts()
{
    if (m_fontBold.GetSafeHandle() != nullptr)
        m_fontBold.DeleteObject();
}

// ---------------------------------------------------------------------------
// Small message handlers of the control itself

BOOL CVDRGridCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVDRGridCtrl::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    ApplyColors();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

UINT CVDRGridCtrl::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CVDRGridCtrl::OnStyleChanged(int, LPSTYLESTRUCT)
{
    Default();
    m_bRebuildRows = TRUE;
    RecalcLayout();
}

void CVDRGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 1)
    {
        // The press timer: a press held this long is no click. A press on
        // the row header that is still held keeps selecting whole rows when
        // it is dragged; the release lets go of that.
        KillTimer(1);
        m_bClickPending = FALSE;
        m_ptClick = CPoint(0, 0);
        m_bClickOnNewCell = FALSE;
        m_bClickInButton = FALSE;
        if (!m_bSelecting)
            m_bClickInRowHeader = FALSE;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    CWnd::OnTimer(nIDEvent);
}
