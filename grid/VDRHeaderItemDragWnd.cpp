// The floating windows of a header drag: the image that follows the mouse and
// the red marker of the drop place.
#include "grid/VDRHeaderItemDragWnd.h"

#include "grid/VDRGridColumnChooser.h"

#include "framework/GdiScopes.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
// Both windows: saved bits under them, the arrow, the button face.
LPCWSTR FloatingWindowClass()
{
    // Both windows use this one class. CS_SAVEBITS lets the system restore what the moving windows
    // covered, without asking the windows below to repaint.
    return AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
}

// Disabled pop-ups take neither the mouse nor the activation away from the grid that runs the
// drag.
const DWORD kFloatingStyle = WS_POPUP | WS_DISABLED;

// Room around the column name of an image dragged from the box or the chooser.
const int kNameMargin = 5;
} // namespace

// ---------------------------------------------------------------------------
// The drag image

BEGIN_MESSAGE_MAP(CVDRHeaderItemDragWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CVDRHeaderItemDragWnd::Create(CVDRGridCtrl* pGrid, int nColumn)
{
    // Stored before the checks, so the object knows its grid and column even when creation is
    // refused.
    m_pOwnerGrid = pGrid;
    m_nColumn = nColumn;
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return FALSE;

    CRect rect;
    // The window starts from the header item's own rectangle in screen coordinates. A drag from
    // the header keeps exactly that size.
    std::as_const(*pGrid).GetColumnsInfo().GetColumnRect(nColumn, rect);
    pGrid->ClientToScreen(&rect);
    if (pGrid->IsDragFromGroupByBox() || pGrid->IsDragFromChooser())
    {
        CSize size;
        {
            // The DC and font scopes end inside this block, before the window is created.
            CGetDCScope hdc(pGrid->GetSafeHwnd());
            const CSelectObjectScope font = pGrid->SelectGridFont(hdc);
            const CString strName = pGrid->GetColumnName(nColumn);
            ::GetTextExtentPoint32W(hdc, strName, strName.GetLength(), &size);
        }
        // For a box drag the width is the name plus 52, so a 60-pixel name gives 112. For a
        // chooser drag it is the name plus 20, widened to the chooser list's width, so an 80-pixel
        // name against a 150-pixel list gives 150.
        int cx = size.cx + 52;
        if (pGrid->IsDragFromChooser())
        {
            const int nListWidth = pGrid->GetColumnChooser() != nullptr ? pGrid->GetColumnChooser()->GetListWidth() : 0;
            cx = std::max<int>(size.cx + 20, nListWidth);
        }
        rect.right = rect.left + cx;
        // The height is the text height plus kNameMargin above and below.
        rect.bottom = rect.top + size.cy + 2 * kNameMargin;
    }
    // m_bInCreate stays TRUE only while CreateEx runs. If the window dies during creation,
    // PostNcDestroy leaves the object alive and the caller deletes it.
    CValueScope<BOOL> creating(m_bInCreate, TRUE);
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, FloatingWindowClass(), L"", kFloatingStyle, rect, nullptr, 0);
}

void CVDRHeaderItemDragWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Only a window destroyed after Create has returned frees its object.
    if (!m_bInCreate)
        delete this;
}

// OnPaint fills the whole client area itself, so erasing first would only flicker.
BOOL CVDRHeaderItemDragWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVDRHeaderItemDragWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    if (m_pOwnerGrid == nullptr)
        return;

    const CSelectObjectScope font = m_pOwnerGrid->SelectGridFont(&dc);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    // A box or chooser drag shows the centred column name in a raised frame. A header drag shows
    // the header's own image of the column.
    if (m_pOwnerGrid->IsDragFromGroupByBox() || m_pOwnerGrid->IsDragFromChooser())
    {
        CRect rectText = rect;
        rectText.DeflateRect(kNameMargin, 0);
        dc.DrawText(m_pOwnerGrid->GetColumnName(m_nColumn), rectText,
                    DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        dc.Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    m_pOwnerGrid->GetColumnsInfo().DrawDragImage(&dc, m_nColumn, rect);
}

BOOL CVDRHeaderItemDragWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Away from every drop target the grid's own cursor says what happens.
    if (m_bOverDropTarget)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The drop marker

BEGIN_MESSAGE_MAP(CVDRHeaderItemDropWnd, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CVDRHeaderItemDropWnd::Create(int nHeaderHeight)
{
    const int h = nHeaderHeight;
    {
        CValueScope<BOOL> creating(m_bInCreate, TRUE);
        // The window is 9 pixels wide and 18 taller than the header, which leaves room for one
        // arrow above the header and one below it.
        if (!CreateEx(WS_EX_TOOLWINDOW, FloatingWindowClass(), L"", kFloatingStyle, CRect(0, 0, 9, h + 18), nullptr, 0))
            return FALSE;
    }

    // The downward arrow has its shaft from y 0 to 4 and its tip at (5, 9). The upward arrow
    // mirrors it at the bottom edge, with its tip at (5, h + 8).
    const POINT ptDown[] = {{3, 0}, {3, 4}, {0, 4}, {5, 9}, {5, 8}, {9, 4}, {6, 4}, {6, 0}};
    const POINT ptUp[] = {{3, h + 18}, {3, h + 14}, {-1, h + 14}, {5, h + 8},
                          {5, h + 9},  {9, h + 14}, {6, h + 14},  {6, h + 18}};
    CRgn rgnDown;
    CRgn rgnUp;
    CRgn rgnBoth;
    // If any region step fails, the window keeps its plain rectangle and Create still returns
    // TRUE.
    if (rgnDown.CreatePolygonRgn(ptDown, static_cast<int>(std::size(ptDown)), ALTERNATE) &&
        rgnUp.CreatePolygonRgn(ptUp, static_cast<int>(std::size(ptUp)), ALTERNATE) &&
        rgnBoth.CreateRectRgn(0, 0, 0, 0) && rgnBoth.CombineRgn(&rgnDown, &rgnUp, RGN_OR) != ERROR)
    {
        // The window owns the region from here on.
        if (::SetWindowRgn(GetSafeHwnd(), static_cast<HRGN>(rgnBoth.m_hObject), FALSE) != 0)
            rgnBoth.Detach();
    }
    return TRUE;
}

void CVDRHeaderItemDropWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    if (!m_bInCreate)
        delete this;
}

BOOL CVDRHeaderItemDropWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // The window region clips this red fill to the two arrow shapes.
    pDC->FillSolidRect(rect, RGB(255, 0, 0));
    return TRUE;
}
