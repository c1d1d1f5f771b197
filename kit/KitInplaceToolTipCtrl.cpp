// CKitInplaceToolTipCtrl: sizing the tip to its text, placing it on a monitor and painting it.
#include "kit/KitInplaceToolTipCtrl.h"
#include "kit/KitGlobalData.h"
#include "framework/GdiScopes.h"

#include <algorithm>

// WM_SETFONT and WM_GETFONT are handled here because this plain CWnd keeps its font in m_hFont,
// where Track and OnPaint read it.
BEGIN_MESSAGE_MAP(CKitInplaceToolTipCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

BOOL CKitInplaceToolTipCtrl::Create(CWnd* pParent)
{
    // The window is created hidden at zero size, topmost and never activated, over the info
    // background colour; Track sizes and shows it.
    LPCWSTR lpszClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1));
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, lpszClass, L"", WS_POPUP | WS_BORDER, 0, 0, 0,
                    0, pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr);
}

HFONT CKitInplaceToolTipCtrl::GetTextFont() const
{
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Before Create this does nothing. The width is the text width plus two margins plus 2 for the
// border: 100 pixels of text with a margin of 3 gives 108. The height is the larger of the
// rectangle's height and the text height plus 2.
void CKitInplaceToolTipCtrl::Track(CRect rectScreen, const CString& strText)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_strText = strText;
    m_rectLast = rectScreen;

    CSize sizeText(0, 0);
    // The text is measured with the same font that OnPaint selects, so the window fits what gets
    // drawn.
    if (CGetDCScope hdc(m_hWnd); hdc != nullptr)
    {
        CSelectObjectScope font(hdc, GetTextFont());
        ::GetTextExtentPoint32W(hdc, m_strText, m_strText.GetLength(), &sizeText);
    }
    CRect rect(rectScreen.left, rectScreen.top, rectScreen.left + sizeText.cx + 2 * m_nTextMargin + 2,
               rectScreen.top + std::max<int>(rectScreen.Height(), sizeText.cy + 2));

    KitMoveOntoWorkArea(rect);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
}

void CKitInplaceToolTipCtrl::Deactivate()
{
    m_strText.Empty();
    m_rectLast.SetRectEmpty();
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

// The background is not erased here because OnPaint fills the whole client area itself.
BOOL CKitInplaceToolTipCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CKitInplaceToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, ::GetSysColor(COLOR_INFOBK));
    CSelectObjectScope font(dc.GetSafeHdc(), GetTextFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    rect.DeflateRect(m_nTextMargin, 0);
    dc.DrawText(m_strText, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
}

// The font handle is only stored, not owned. A nonzero low word of lParam is the redraw request;
// nullptr makes GetTextFont fall back to the stock GUI font.
LRESULT CKitInplaceToolTipCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0)
        Invalidate();
    return 0;
}

// This returns nullptr when no font was set, even though painting then uses the stock GUI font.
LRESULT CKitInplaceToolTipCtrl::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}
