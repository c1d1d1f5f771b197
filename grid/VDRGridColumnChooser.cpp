// The column chooser window and its list, and the grid's operations that
// show it and keep its list up to date.
#include "grid/VDRGridColumnChooser.h"

#include "framework/GdiScopes.h"
#include "kit/KitGlobalData.h"

#include <algorithm>

namespace
{
// Kit strings, with their text for a module whose string table lacks them.
const UINT kIdsChooserCaption = 17065;
// Like kIdsChooserCaption, it falls back to LoadStringOr's built-in text.
const UINT kIdsNoFields = 17106;
// A string that, when the program has it, names the Close command of the
// chooser's system menu.
const UINT kIdsCloseCommand = 61457;

// At most this many entries tall; a longer list scrolls.
const int kMaxListRows = 10;
// Room around the list in the window, and after the caption text.
const int kFrameRoom = 20;
// Room for the raised frame of an entry, above and below its text.
const int kEntryRoom = 6;
// Room left and right of an entry's column name.
const int kNameMargin = 5;

// Falls back to the given text when the module's string table has no such string.
CString LoadStringOr(UINT nId, LPCWSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nId))
        str = lpszDefault;
    return str;
}

int TextWidth(CDC& dc, const CString& str)
{
    return dc.GetTextExtent(str).cx;
}
} // namespace

// ---------------------------------------------------------------------------
// The list

BEGIN_MESSAGE_MAP(CVDRGridColumnListBox, CListBox)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CVDRGridCtrl* CVDRGridColumnListBox::GetGrid() const
{
    // The list reaches the grid through the column info set by the chooser's constructor; it is
    // null before that.
    return m_pColumns != nullptr ? m_pColumns->GetOwnerGrid() : nullptr;
}

int CVDRGridColumnListBox::GetEntryHeight() const
{
    CVDRGridCtrl* pGrid = GetGrid();
    TEXTMETRICW tm{};
    CGetDCScope hdc(GetSafeHwnd());
    const CSelectObjectScope font =
        pGrid != nullptr ? pGrid->SelectGridFont(hdc) : CSelectObjectScope(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetricsW(hdc, &tm);
    // The height of the grid's font, or of the default GUI font without a grid, plus room for the
    // frame: a tmHeight of 13 gives entries of 19 pixels.
    return tm.tmHeight + kEntryRoom;
}

int CVDRGridColumnListBox::FillHiddenColumns()
{
    // The list is rebuilt from scratch on each call.
    ResetContent();
    if (m_pColumns == nullptr)
        return 0;
    for (int i = 0; i < m_pColumns->GetColumnCount(); i++)
    {
        if (m_pColumns->IsColumnVisible(i))
            continue;
        // Entries carry no text. The column index goes in the item data, and DrawItem reads the
        // name through it, so a renamed column shows its new name without a refill.
        const int nIndex = AddString(L"");
        // An entry that could not be added gets no data. The count returned covers only the
        // entries added.
        if (nIndex >= 0)
            SetItemData(nIndex, static_cast<DWORD_PTR>(i));
    }
    return GetCount();
}

int CVDRGridColumnListBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    CVDRGridCtrl* pGrid = GetGrid();
    CWnd* pChooser = GetParent();
    if (pGrid == nullptr || pChooser == nullptr)
        return 0;

    // Sized for the columns, hidden or not: up to ten rows, as wide as the
    // widest name or the caption.
    const int nRows = std::min(m_pColumns->GetColumnCount(), kMaxListRows);
    const int nHeight = GetEntryHeight() * nRows;
    int nWidth = 0;
    {
        CClientDC dc(this);
        const CSelectObjectScope font = pGrid->SelectGridFont(&dc);
        CString strCaption;
        pChooser->GetWindowText(strCaption);
        // The caption gets extra room after its text; the names do not.
        nWidth = TextWidth(dc, strCaption) + kFrameRoom;
        for (int i = 0; i < m_pColumns->GetColumnCount(); i++)
            nWidth = std::max(nWidth, TextWidth(dc, m_pColumns->GetColumnName(i)));
    }
    const int nEntries = FillHiddenColumns();
    // The chooser's window gets the list's width, plus a scroll bar's width, plus kFrameRoom each
    // way. A widest text of 120 with a 17-pixel scroll bar gives 157.
    pChooser->SetWindowPos(nullptr, 0, 0, nWidth + ::GetSystemMetrics(SM_CXVSCROLL) + kFrameRoom, nHeight + kFrameRoom,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The list was created hidden. It is shown only when it has entries, so that the chooser's
    // OnPaint can draw the no-fields text on an empty chooser.
    if (nEntries > 0 && !IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    else if (nEntries == 0)
        ShowWindow(SW_HIDE);
    return 0;
}

void CVDRGridColumnListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(GetEntryHeight());
}

int CVDRGridColumnListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Entries keep the order of the column indexes.
    return 0;
}

void CVDRGridColumnListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An itemID of -1 comes with an empty list box, which has no entry to draw.
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0 || m_pColumns == nullptr)
        return;
    CVDRGridCtrl* pGrid = GetGrid();
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CSelectObjectScope font =
        pGrid != nullptr ? pGrid->SelectGridFont(pDC) : CSelectObjectScope(pDC, ::GetStockObject(DEFAULT_GUI_FONT));
    CTextColorScope color(pDC, ::GetSysColor(COLOR_WINDOWTEXT));
    CBkModeScope mode(pDC, TRANSPARENT);

    // A raised button, framed twice.
    CRect rect = lpDrawItemStruct->rcItem;
    // Two one-pixel frames, light above and dark below, make the raised entry. The name is drawn
    // inside them.
    pDC->FillRect(rect, &globalData.brBtnFace);
    pDC->Draw3dRect(rect, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    rect.DeflateRect(1, 1);

    // The column index that FillHiddenColumns stored for this entry.
    const int nColumn = static_cast<int>(lpDrawItemStruct->itemData);
    CRect rectText = rect;
    rectText.DeflateRect(kNameMargin, 0);
    pDC->DrawText(m_pColumns->GetColumnName(nColumn), rectText,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // A selected entry is shown by inverting everything inside its frame.
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) != 0)
        pDC->InvertRect(rect);
}

void CVDRGridColumnListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class runs first, so the clicked entry is selected before the drag starts.
    CListBox::OnLButtonDown(nFlags, point);
    CVDRGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    BOOL bOutside = TRUE;
    const UINT nIndex = ItemFromPoint(point, bOutside);
    // A click below the last entry, or on no entry, starts nothing.
    if (bOutside || static_cast<int>(nIndex) >= GetCount())
        return;
    CRect rect;
    GetItemRect(static_cast<int>(nIndex), rect);
    // The entry's rectangle in grid client coordinates, where the drag image starts.
    MapWindowPoints(pGrid, rect);
    // The entry is already away from where the drag starts: the first move
    // shows the drag image. The grid takes the capture and the rest.
    pGrid->StartHeaderDragFromChooser(static_cast<int>(GetItemData(static_cast<int>(nIndex))), rect);
}

void CVDRGridColumnListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CVDRGridCtrl* pGrid = GetGrid();
    // Escape during a column drag goes to the grid's DropHeader instead of the list.
    if (nChar == VK_ESCAPE && pGrid != nullptr && pGrid->GetDragColumn() >= 0)
    {
        pGrid->DropHeader(CPoint(-1, -1), FALSE);
        return;
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------
// The chooser window

IMPLEMENT_DYNAMIC(CVDRGridColumnChooser, CKitMiniFrameWnd)

BEGIN_MESSAGE_MAP(CVDRGridColumnChooser, CKitMiniFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_PAINT()
END_MESSAGE_MAP()

CVDRGridColumnChooser::CVDRGridColumnChooser(CVDRGridColumnsInfo& columns)
{
    // The list's column info is set before its window exists, so the list's OnCreate can size the
    // chooser from it.
    m_wndList.m_pColumns = &columns;
}

CVDRGridColumnChooser::~CVDRGridColumnChooser()
{
    // The grid is told to forget this chooser, so it keeps no pointer to a deleted window object.
    if (m_pOwnerGrid != nullptr)
        m_pOwnerGrid->ForgetColumnChooser(this);
}

BOOL CVDRGridColumnChooser::Create(CVDRGridCtrl* pOwnerGrid, const CRect& rect, CWnd* pParent)
{
    m_pOwnerGrid = pOwnerGrid;
    // CS_SAVEBITS, an arrow cursor and the button-face system colour (COLOR_BTNFACE + 1, the Win32
    // form for a system-colour brush) as background.
    LPCWSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    const CString strCaption = LoadStringOr(kIdsChooserCaption, L"Field Chooser");
    // Of the parent's extended styles, only right-to-left layout is inherited.
    const DWORD dwExStyle = pParent != nullptr ? pParent->GetExStyle() & WS_EX_LAYOUTRTL : 0;
    if (!CreateMiniFrame(dwExStyle, lpszClass, strCaption,
                         WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_MOVEFRAME | MFS_BLOCKSYSMENU, rect,
                         pParent, 0))
        return FALSE;

    // A palette that is neither sized, minimised nor maximised.
    if (CMenu* pMenu = GetSystemMenu(FALSE))
    {
        for (UINT nCommand : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            pMenu->DeleteMenu(nCommand, MF_BYCOMMAND);
        CString strClose;
        // The Close command is relabelled only when the string exists: deleted and appended again
        // with the new text, which moves it to the end of the menu. Otherwise the system's own
        // entry stays.
        if (strClose.LoadString(kIdsCloseCommand))
        {
            pMenu->DeleteMenu(SC_CLOSE, MF_BYCOMMAND);
            pMenu->AppendMenu(MF_STRING, SC_CLOSE, strClose);
        }
    }
    return TRUE;
}

int CVDRGridColumnChooser::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    // The list is created without WS_VISIBLE. Its own OnCreate fills it, resizes this window and
    // shows itself when it has entries, so the count read next is already final.
    if (!m_wndList.Create(WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, rectClient, this, 1))
        return -1;
    m_bNoFields = m_wndList.GetCount() == 0;

    // A position saved on another screen layout is brought onto the work
    // area of the nearest monitor.
    CRect rect;
    GetWindowRect(rect);
    CRect rectWork;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The work area of the monitor nearest the window's top-left corner, or the primary work area
    // if that query fails.
    if (::GetMonitorInfoW(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    const CPoint ptOld = rect.TopLeft();
    // On each axis the rectangle moves by the edge that sticks out, left and top first. With a
    // work area of 0..1920, a window at 1850..1950 moves by -30 to 1820..1920.
    if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    else if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    else if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectWork.bottom - rect.bottom);
    // The window is moved only when clamping changed its place.
    if (rect.TopLeft() != ptOld)
        SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CVDRGridColumnChooser::OnSize(UINT nType, int cx, int cy)
{
    CKitMiniFrameWnd::OnSize(nType, cx, cy);
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVDRGridColumnChooser::OnClose()
{
    // Closing only hides it: the next ShowColumnChooser brings it back.
    ShowWindow(SW_HIDE);
    // The grid records that the chooser is off and runs its hide handler.
    if (m_pOwnerGrid != nullptr)
    {
        m_pOwnerGrid->SetColumnChooserOn(FALSE);
        m_pOwnerGrid->OnHideColumnChooser();
    }
}

void CVDRGridColumnChooser::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CKitMiniFrameWnd::OnWindowPosChanged(lpwndpos);
    if (m_pOwnerGrid != nullptr)
    {
        CRect rect;
        GetWindowRect(&rect);
        // The grid is given the window's screen rectangle after every move or resize.
        m_pOwnerGrid->SetColumnChooserRect(rect);
    }
}

void CVDRGridColumnChooser::OnPaint()
{
    CPaintDC dc(this);
    // With entries, the list covers the client area, and the paint only validates it.
    if (!m_bNoFields)
        return;
    CRect rect;
    GetClientRect(rect);
    dc.FillRect(rect, &globalData.brBtnFace);
    CSelectObjectScope font(&dc, &globalData.fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    // The message starts at the vertical middle less half a text line. DT_WORDBREAK wraps it in a
    // narrow window.
    const int nTop = (rect.top + rect.bottom) / 2 - globalData.GetTextHeight() / 2;
    rect.top = std::max<int>(rect.top, nTop);
    dc.DrawText(LoadStringOr(kIdsNoFields, L"(no fields available)"), rect, DT_CENTER | DT_WORDBREAK);
}

void CVDRGridColumnChooser::UpdateList()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_wndList.FillHiddenColumns() > 0)
    {
        // An entry list already on show only needed the refill, so nothing is repainted.
        if (m_wndList.IsWindowVisible())
            return;
        m_bNoFields = FALSE;
        m_wndList.ShowWindow(SW_SHOWNOACTIVATE);
    }
    else
    {
        m_bNoFields = TRUE;
        m_wndList.ShowWindow(SW_HIDE);
    }
    Invalidate();
}

int CVDRGridColumnChooser::GetListWidth() const
{
    if (GetSafeHwnd() == nullptr || m_wndList.GetSafeHwnd() == nullptr)
        return 0;
    CRect rect;
    m_wndList.GetWindowRect(rect);
    // The width leaves out a scroll bar's width, whether or not the bar is shown.
    return rect.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
}

// ---------------------------------------------------------------------------
// The grid's side

void CVDRGridCtrl::ShowColumnChooser()
{
    if (m_pColumnChooser == nullptr)
    {
        if (m_rectColumnChooser.IsRectEmpty())
        {
            CRect rect;
            GetWindowRect(rect);
            // With no saved place, the chooser first opens 100 by 100 pixels at the grid's top
            // right, 50 pixels below its top, in screen coordinates.
            m_rectColumnChooser.SetRect(rect.right - 100, rect.top + 50, rect.right, rect.top + 150);
        }
        // A chooser whose window is lost while it is made deletes itself
        // (and clears m_pColumnChooser); one that never got a window stays,
        // windowless, and is not made again.
        m_pColumnChooser = new CVDRGridColumnChooser(m_Columns);
        m_pColumnChooser->Create(this, m_rectColumnChooser, this);
    }
    // Nothing is shown while the chooser has no window.
    if (m_pColumnChooser == nullptr || m_pColumnChooser->GetSafeHwnd() == nullptr)
        return;
    m_pColumnChooser->ShowWindow(SW_SHOWNOACTIVATE);
    m_bColumnChooserVisible = TRUE;
}

BOOL CVDRGridCtrl::IsColumnChooserVisible() const
{
    return m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr &&
           m_pColumnChooser->IsWindowVisible();
}

void CVDRGridCtrl::UpdateColumnChooserList()
{
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
        m_pColumnChooser->UpdateList();
}

void CVDRGridCtrl::StartHeaderDragFromChooser(int nColumn, CRect rectEntry)
{
    m_ptDragStart = CPoint(0, 0);
    // Starts the grid's own header drag for the chosen column from the entry's rectangle.
    StartHeaderDrag(nColumn, rectEntry, FALSE, TRUE);
}
