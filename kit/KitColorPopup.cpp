// CColorPopup and CKitColorBar: laying out, drawing and picking the colours
// of the pop-up, its keyboard, the system's colour dialog, and the pop-up's
// closing.
#include "kit/KitColorPopup.h"
#include "kit/KitGlobalData.h"
#include "framework/GdiScopes.h"

#include <algorithm>
#include <commdlg.h>
#include <utility>

namespace
{
// Offered when the caller gives no palette: the sixteen standard colours.
constexpr COLORREF kStandardColors[] = {RGB(0, 0, 0),   RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255),
                                        RGB(128, 0, 0), RGB(255, 0, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),
                                        RGB(0, 128, 0), RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 255, 255),
                                        RGB(0, 0, 128), RGB(0, 0, 255),     RGB(128, 0, 128),   RGB(255, 0, 255)};

constexpr COLORREF kAutomaticColor = static_cast<COLORREF>(-1);

// The custom colours of the system's colour dialog, kept while the program
// runs as the dialog expects.
COLORREF s_customColors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                               RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                               RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                               RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

// Width in pixels of str in the font currently selected into hdc. If the measuring call fails, the
// result is 0, because size starts zeroed.
int TextWidth(HDC hdc, const CString& str)
{
    SIZE size{};
    ::GetTextExtentPoint32W(hdc, str, str.GetLength(), &size);
    return size.cx;
}
} // namespace

// ---------------------------------------------------------------------------
// The bar

BEGIN_MESSAGE_MAP(CKitColorBar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CKitColorBar::CKitColorBar(const CArray<COLORREF, COLORREF>& palette, COLORREF crSelected, int nColumns,
                           COLORREF crAutomatic)
    : m_crSelected(crSelected), m_nColumns(std::max(nColumns, 1)), m_crAutomatic(crAutomatic)
{
    // The caller's palette is copied in order. An empty palette falls back to the sixteen standard
    // colours, so after construction m_colors is never empty, which MoveHot relies on when it
    // takes parts.front().
    for (INT_PTR i = 0; i < palette.GetSize(); i++)
        m_colors.push_back(palette[i]);
    if (m_colors.empty())
        m_colors.assign(std::begin(kStandardColors), std::end(kStandardColors));
    // The first swatch equal to the selected colour starts highlighted; with duplicate colours the
    // earliest one wins. A colour not in the palette leaves m_nHot at kNone.
    const auto it = std::find(m_colors.begin(), m_colors.end(), crSelected);
    if (it != m_colors.end())
        m_nHot = static_cast<int>(it - m_colors.begin());
}

void CKitColorBar::EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF crAutomatic)
{
    // A null label becomes empty, and an empty label makes CalcLayout leave the button out. Call
    // this before CalcLayout, since the layout reads the label.
    m_strAutoLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_crAutomatic = crAutomatic;
    // The automatic button starts highlighted only when the selection is the automatic colour and
    // the button is actually shown.
    if (m_crSelected == kAutomaticColor && !m_strAutoLabel.IsEmpty())
        m_nHot = kAutomatic;
}

void CKitColorBar::EnableOtherButton(LPCWSTR lpszLabel, BOOL bSystemDialog)
{
    // As with the automatic button, a null or empty label removes the button from the layout. The
    // flag is only stored and reported back.
    m_strOtherLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_bSystemDialog = bSystemDialog;
}

HFONT CKitColorBar::GetBarFont() const
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Sizes everything from the text metrics of the bar font, measured on a DC from CGetDCScope for no
// window. Call it before the bar is created or painted: GetColorRect, HitTest, MoveHot and OnPaint
// all read the rectangles and sizes set here. Example with tmHeight 13: swatch 19, gap max(3, 3) =
// 3, button 21; 16 colours in 8 columns make 2 rows, and the palette is 8 * 22 - 3 = 173 wide.
CSize CKitColorBar::CalcLayout()
{
    CGetDCScope hdc(nullptr);
    CSelectObjectScope font(static_cast<HDC>(hdc), GetBarFont());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    // Everything follows the height of the text, so the bar grows with
    // the system's font size.
    m_nSwatch = tm.tmHeight + 6;
    m_nGap = std::max<int>(3, tm.tmHeight / 4);
    const int nButtonHeight = tm.tmHeight + 8;

    const int nCount = GetColorCount();
    // Columns are capped by the colour count so a short palette gets no empty columns; 3 colours
    // with 8 columns give 3. GetColorRect still divides by m_nColumns, which gives the same
    // places, because every index is then below the capped count.
    const int nColumns = std::min(m_nColumns, std::max(nCount, 1));
    // Rounds up: 16 colours in 5 columns need 4 rows, the last one holding a single swatch.
    const int nRows = (nCount + nColumns - 1) / nColumns;
    const int nPaletteWidth = nColumns * (m_nSwatch + m_nGap) - m_nGap;
    int nWidth = nPaletteWidth;
    if (!m_strAutoLabel.IsEmpty())
        nWidth = std::max(nWidth, TextWidth(hdc, m_strAutoLabel) + nButtonHeight + 4 * m_nGap);
    if (!m_strOtherLabel.IsEmpty())
        nWidth = std::max(nWidth, TextWidth(hdc, m_strOtherLabel) + 4 * m_nGap);

    int y = m_nGap;
    m_rectAutomatic.SetRectEmpty();
    if (!m_strAutoLabel.IsEmpty())
    {
        m_rectAutomatic.SetRect(m_nGap, y, m_nGap + nWidth, y + nButtonHeight);
        y = m_rectAutomatic.bottom + m_nGap;
    }
    // When a button is wider than the palette, the palette is centred under it. For example,
    // nWidth 200 and a palette 173 wide put the first swatch at x = 3 + 13 = 16.
    m_ptPalette = CPoint(m_nGap + (nWidth - nPaletteWidth) / 2, y);
    y += nRows * (m_nSwatch + m_nGap);
    m_rectOther.SetRectEmpty();
    if (!m_strOtherLabel.IsEmpty())
    {
        m_rectOther.SetRect(m_nGap, y, m_nGap + nWidth, y + nButtonHeight);
        y = m_rectOther.bottom + m_nGap;
    }
    // A gap is added on both sides horizontally; y already includes the gap below the last part.
    return CSize(nWidth + 2 * m_nGap, y);
}

// Swatches run row by row: index 10 with 8 columns is column 2, row 1. An index outside the
// palette, including the negative part codes, gives an empty rectangle, which callers treat as not
// shown.
CRect CKitColorBar::GetColorRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetColorCount())
        return CRect();
    const int x = m_ptPalette.x + (nIndex % m_nColumns) * (m_nSwatch + m_nGap);
    const int y = m_ptPalette.y + (nIndex / m_nColumns) * (m_nSwatch + m_nGap);
    return CRect(x, y, x + m_nSwatch, y + m_nSwatch);
}

// kNone falls through to GetColorRect and comes back empty.
CRect CKitColorBar::PartRect(int nPart) const
{
    if (nPart == kAutomatic)
        return m_rectAutomatic;
    if (nPart == kOther)
        return m_rectOther;
    return GetColorRect(nPart);
}

// The buttons are tested first, then the swatches in order. A point in the gaps between parts
// gives kNone.
int CKitColorBar::HitTest(CPoint point) const
{
    if (m_rectAutomatic.PtInRect(point))
        return kAutomatic;
    if (m_rectOther.PtInRect(point))
        return kOther;
    for (int i = 0; i < GetColorCount(); i++)
        if (GetColorRect(i).PtInRect(point))
            return i;
    return kNone;
}

void CKitColorBar::SetHot(int nHot)
{
    if (nHot == m_nHot)
        return;
    // Repaints both the part losing the highlight and the part gaining it. Each rectangle is grown
    // by 2 pixels because DrawSwatch draws its frames up to 2 pixels outside the swatch. Empty
    // rectangles and a bar with no window yet are skipped, and only m_nHot changes.
    for (int nPart : {m_nHot, nHot})
    {
        CRect rect = PartRect(nPart);
        if (!rect.IsRectEmpty() && GetSafeHwnd() != nullptr)
        {
            rect.InflateRect(2, 2);
            InvalidateRect(rect, TRUE);
        }
    }
    m_nHot = nHot;
}

void CKitColorBar::MoveHot(UINT nKey)
{
    // The parts in their order: the automatic button, the colours, the
    // other-colours button.
    std::vector<int> parts;
    if (!m_rectAutomatic.IsRectEmpty())
        parts.push_back(kAutomatic);
    for (int i = 0; i < GetColorCount(); i++)
        parts.push_back(i);
    if (!m_rectOther.IsRectEmpty())
        parts.push_back(kOther);
    // A highlight not in the list, such as kNone or a button that is not shown, jumps to the first
    // part.
    const auto it = std::find(parts.begin(), parts.end(), m_nHot);
    if (it == parts.end())
    {
        SetHot(parts.front());
        return;
    }
    int nPos = static_cast<int>(it - parts.begin());
    // Up and down go a row of colours at a time; from a button, to the
    // nearest colour row.
    int nStep = 1;
    // Up and down move a whole row only from a colour. From a button they move one position, which
    // lands on the first or last colour.
    if ((nKey == VK_UP || nKey == VK_DOWN) && m_nHot >= 0)
        nStep = m_nColumns;
    if (nKey == VK_LEFT || nKey == VK_UP)
        nStep = -nStep;
    nPos += nStep;
    // Handles a colour move that leaves the list or lands on a button. With both buttons and 16
    // colours in 8 columns, the parts are [A, 0..15, O]. Up from colour 3 (position 4) gives -4,
    // and the edge part is A, so A is taken. Without the automatic button, the edge is colour 0,
    // so the highlight stays on colour 3.
    if (m_nHot >= 0 && (nPos < 0 || nPos >= static_cast<int>(parts.size()) || parts[nPos] < 0))
    {
        // Past the first or last row: the button there, or stay.
        const int nEdge = nStep < 0 ? 0 : static_cast<int>(parts.size()) - 1;
        nPos = parts[nEdge] < 0 ? nEdge : static_cast<int>(it - parts.begin());
    }
    // Covers moves from a button past either end. For example, left on the automatic button at
    // position 0 gives -1, which is clamped back to 0.
    nPos = std::clamp(nPos, 0, static_cast<int>(parts.size()) - 1);
    SetHot(parts[nPos]);
}

bool CKitColorBar::ChooseOtherColor(COLORREF& color)
{
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = ::GetParent(m_hWnd);
    // CC_RGBINIT below makes the dialog open on this colour. While the selection is the automatic
    // colour, it opens on the automatic button's colour instead.
    cc.rgbResult = m_crSelected == kAutomaticColor ? m_crAutomatic : m_crSelected;
    // The custom colours live in one static array shared by every pop-up, so colours the user adds
    // come back the next time the dialog opens.
    cc.lpCustColors = s_customColors;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    // The handle is kept in a local because the bar is a member of the pop-up, which deletes
    // itself when its window goes. After the dialog, only the handle may be checked, never the
    // members.
    const HWND hBar = m_hWnd;
    // Tells CColorPopup::OnActivate not to close the pop-up when the dialog takes the activation.
    m_bDialogOpen = true;
    const BOOL bChosen = AfxRunModal([&] { return ::ChooseColorW(&cc); });
    // Whatever ended the pop-up meanwhile ended this bar with it.
    if (!::IsWindow(hBar))
        return false;
    // Reached only while the bar still exists.
    m_bDialogOpen = false;
    if (!bChosen)
        return false;
    color = cc.rgbResult;
    return true;
}

void CKitColorBar::Pick(int nPart)
{
    // Kept locally for the same reason as in ChooseOtherColor: the target's handler, or the
    // dialog, may end the pop-up and this object with it.
    const HWND hBar = m_hWnd;
    // The automatic button picks this value unchanged. kNone, or any other unknown part, returns
    // before anything is reported.
    COLORREF color = kAutomaticColor;
    if (nPart == kOther)
    {
        if (!ChooseOtherColor(color))
        {
            // Cancelled: the pop-up stays for another choice.
            if (::IsWindow(hBar))
                SetFocus();
            return;
        }
    }
    else if (nPart >= 0 && nPart < GetColorCount())
        color = m_colors[static_cast<size_t>(nPart)];
    else if (nPart != kAutomatic)
        return;
    // The target hears of the colour first. Destroying the pop-up afterwards runs
    // CColorPopup::OnDestroy, which tells the target of the closing.
    if (m_pTarget != nullptr)
        m_pTarget->OnColorSelected(color);
    // The target may have closed the pop-up already.
    if (::IsWindow(hBar))
        ::DestroyWindow(::GetParent(hBar));
}

void CKitColorBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // Only a move over a part changes the highlight; over a gap, the last highlight stays.
    const int nPart = HitTest(point);
    if (nPart != kNone)
        SetHot(nPart);
}

void CKitColorBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // The pressed part is only remembered here; no pick happens until the button comes back up.
    m_nPressed = HitTest(point);
    if (m_nPressed != kNone)
        SetHot(m_nPressed);
}

void CKitColorBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // A release over the part that was pressed picks it: the release of
    // the click that opened the pop-up picks nothing.
    const int nPressed = std::exchange(m_nPressed, static_cast<int>(kNone));
    if (nPressed != kNone && HitTest(point) == nPressed)
        Pick(nPressed);
}

void CKitColorBar::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // Esc closes the pop-up without telling the target of a colour. Enter and Space act on the
    // highlighted part, and do nothing while it is kNone.
    switch (nChar)
    {
    case VK_ESCAPE:
        ::DestroyWindow(::GetParent(m_hWnd));
        break;
    case VK_RETURN:
    case VK_SPACE:
        Pick(m_nHot);
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        MoveHot(nChar);
        break;
    default:
        break;
    }
}

UINT CKitColorBar::OnGetDlgCode()
{
    // Asks the dialog manager to pass every key, so that Esc, Enter and the arrows reach
    // OnKeyDown.
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS;
}

BOOL CKitColorBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Erasing is skipped because OnPaint fills the whole client area first.
    return TRUE;
}

void CKitColorBar::DrawSwatch(CDC* pDC, CRect rect, COLORREF color, bool bHot, bool bSelected)
{
    // Two one-pixel frames, 2 and 1 pixels outside the swatch. They use the highlight colour when
    // the swatch is hot, and the menu text colour when it is only selected.
    if (bHot || bSelected)
    {
        const COLORREF clrFrame = ::GetSysColor(bHot ? COLOR_HIGHLIGHT : COLOR_MENUTEXT);
        CRect rectFrame = rect;
        rectFrame.InflateRect(2, 2);
        pDC->Draw3dRect(rectFrame, clrFrame, clrFrame);
        rectFrame.DeflateRect(1, 1);
        pDC->Draw3dRect(rectFrame, clrFrame, clrFrame);
    }
    pDC->FillSolidRect(rect, color);
    const COLORREF clrEdge = ::GetSysColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(rect, clrEdge, clrEdge);
}

void CKitColorBar::DrawButton(CDC* pDC, CRect rect, const CString& strLabel, COLORREF crSample, bool bHot,
                              bool bSelected)
{
    const COLORREF clrFrame = ::GetSysColor(bHot ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
    if (bHot || bSelected)
    {
        CRect rectInner = rect;
        rectInner.DeflateRect(1, 1);
        pDC->Draw3dRect(rectInner, clrFrame, clrFrame);
    }
    CRect rectText = rect;
    rectText.DeflateRect(m_nGap, 0);
    // The other-colours button passes kAutomaticColor to get no sample square.
    if (crSample != kAutomaticColor)
    {
        // The sample is square, inset by the gap on every side. A button 21 high with gap 3 gets a
        // 15 by 15 sample, and the label starts a gap to its right.
        CRect rectSample(rectText.left, rect.top + m_nGap, rectText.left + rect.Height() - 2 * m_nGap,
                         rect.bottom - m_nGap);
        pDC->FillSolidRect(rectSample, crSample);
        const COLORREF clrEdge = ::GetSysColor(COLOR_BTNSHADOW);
        pDC->Draw3dRect(rectSample, clrEdge, clrEdge);
        rectText.left = rectSample.right + m_nGap;
    }
    pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CKitColorBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(rect, ::GetSysColor(COLOR_MENU));
    CSelectObjectScope font(&dc, GetBarFont());
    CBkModeScope mode(&dc, TRANSPARENT);
    CTextColorScope text(&dc, ::GetSysColor(COLOR_MENUTEXT));
    if (!m_rectAutomatic.IsRectEmpty())
        DrawButton(&dc, m_rectAutomatic, m_strAutoLabel, m_crAutomatic, m_nHot == kAutomatic,
                   m_crSelected == kAutomaticColor);
    for (int i = 0; i < GetColorCount(); i++)
    {
        const COLORREF color = m_colors[static_cast<size_t>(i)];
        // Every swatch equal to the selected colour gets the selection frame, so a duplicated
        // colour is framed more than once.
        DrawSwatch(&dc, GetColorRect(i), color, m_nHot == i, color == m_crSelected);
    }
    if (!m_rectOther.IsRectEmpty())
        DrawButton(&dc, m_rectOther, m_strOtherLabel, kAutomaticColor, m_nHot == kOther, false);
}

// ---------------------------------------------------------------------------
// The pop-up

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
ON_WM_ACTIVATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& palette, COLORREF crSelected, int nColumns,
                         COLORREF crAutomatic)
    : m_wndBar(palette, crSelected, nColumns, crAutomatic)
{
}

BOOL CColorPopup::Create(CWnd* pOwner, CPoint ptScreen)
{
    m_hOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    // The layout must be known before the window is sized.
    const CSize sizeBar = m_wndBar.CalcLayout();
    const DWORD dwStyle = WS_POPUP | WS_BORDER;
    const DWORD dwExStyle = WS_EX_TOOLWINDOW;
    CRect rect(ptScreen, sizeBar);
    ::AdjustWindowRectEx(&rect, dwStyle, FALSE, dwExStyle);
    // The rectangle is grown for the border and then moved back, so the outer top-left corner of
    // the window sits at ptScreen.
    rect.OffsetRect(ptScreen - rect.TopLeft());
    KitMoveOntoWorkArea(rect);
    LPCWSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
    if (!CreateEx(dwExStyle, lpszClass, L"", dwStyle, rect.left, rect.top, rect.Width(), rect.Height(), m_hOwner,
                  nullptr))
        return FALSE;
    // The bar fills the client area at (0, 0) with the size from CalcLayout. If the bar cannot be
    // made, the pop-up window is destroyed while m_bAutoDelete is still false, so PostNcDestroy
    // leaves the object to the caller.
    if (!m_wndBar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), sizeBar), this, 1))
    {
        DestroyWindow();
        return FALSE;
    }
    // Only after both windows exist does the pop-up start owning itself.
    m_bAutoDelete = true;
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CColorPopup::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Hiding or destroying the pop-up deactivates it too: only another
    // window taking the activation from the shown pop-up closes it.
    if (nState != WA_INACTIVE || m_wndBar.IsDialogOpen() || m_bClosing || !m_bAutoDelete || !IsWindowVisible())
        return;
    // Another window was activated: the pop-up goes at once, before the
    // click that activated it is handled. The owner's own top level gets
    // the focus back to the owner; any other window keeps it.
    const HWND hOther = pWndOther != nullptr ? pWndOther->GetSafeHwnd() : nullptr;
    // Activation moving to the owner's top-level window hands the focus back to the owner on
    // closing. Any other window, or none, sets m_bLostToOther so that OnDestroy leaves the focus
    // where it is.
    m_bLostToOther = hOther == nullptr || hOther != ::GetAncestor(m_hOwner, GA_ROOT);
    // Set before destroying, so that the deactivation caused by the destruction itself returns
    // early.
    m_bClosing = true;
    DestroyWindow();
}

void CColorPopup::OnDestroy()
{
    // Set here too, so that a destruction started elsewhere (a pick or Esc) also silences
    // OnActivate.
    m_bClosing = true;
    // Clears the opener's pointer only while it still points at this pop-up; a pointer already
    // moved to another pop-up is left alone.
    if (m_ppKeptBy != nullptr && *m_ppKeptBy == this)
        *m_ppKeptBy = nullptr;
    CKitColorPopupTarget* pTarget = m_wndBar.GetTarget();
    if (m_bAutoDelete && pTarget != nullptr)
    {
        // The focus goes back to the owner first, so that the target can
        // pass it on (to an editor of its own) when it hears of the closing.
        const HWND hFocus = ::GetFocus();
        // The focus is taken back only if it was inside the pop-up or nowhere, and the activation
        // did not go to another window.
        const bool bFocusHere = hFocus == nullptr || hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus);
        if (bFocusHere && !m_bLostToOther && ::IsWindow(m_hOwner))
            ::SetFocus(m_hOwner);
        // The target is detached before it is told, so a pop-up already closing never reports a
        // pick to it.
        m_wndBar.SetTarget(nullptr);
        pTarget->OnColorPopupClosed();
    }
    CWnd::OnDestroy();
}

void CColorPopup::PostNcDestroy()
{
    // Deletes only after a successful Create. After a failed one, the object stays the caller's.
    if (m_bAutoDelete)
        delete this;
}
