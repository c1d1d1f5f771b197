// CKitDialog's look and CKitURLLinkButton, which opens the address it shows.
#include "kit/KitDialog.h"

#include <shellapi.h>
#include "kit/KitGlobalData.h"
#include "kit/KitVisualManager.h"

// Weighs red, green and blue by 299, 587 and 114, which sum to 1000, so the threshold 128000 means
// a weighted brightness below 128; RGB(100,100,100) gives 100000 and counts as dark,
// RGB(200,200,200) gives 200000 and does not.
BOOL KitIsDarkColor(COLORREF clr)
{
    return GetRValue(clr) * 299 + GetGValue(clr) * 587 + GetBValue(clr) * 114 < 128000;
}

// Reads the single pixel at the rectangle's centre, so it only means something after the
// background has been painted into the DC.
COLORREF KitBackColorOf(CDC* pDC, const CRect& rc)
{
    return ::GetPixel(pDC->m_hDC, rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
}

BOOL KitIsWebLocation(LPCWSTR lpszLocation)
{
    if (lpszLocation == nullptr)
        return FALSE;
    // Left returns the whole string when it is shorter, so "http:" fails both tests; the match
    // ignores case.
    const CString strLocation(lpszLocation);
    return strLocation.Left(8).CompareNoCase(L"https://") == 0 || strLocation.Left(7).CompareNoCase(L"http://") == 0;
}

// ------------------------------------------------------------------ CKitDialog

IMPLEMENT_DYNAMIC(CKitDialog, CDialog)

BEGIN_MESSAGE_MAP(CKitDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CKitDialog::CKitDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CKitDialog::~CKitDialog() = default;

void CKitDialog::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea)
{
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bNCArea;
    // Before the window exists only the flags are stored; they take effect at the first paint.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

BOOL CKitDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bVisualManagerStyle)
        return CDialog::OnEraseBkgnd(pDC);
    CRect rc;
    GetClientRect(&rc);
    // Returning TRUE tells Windows the background is erased, so the dialog's own brush never
    // paints over the manager's fill.
    CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rc);
    return TRUE;
}

HBRUSH CKitDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Static texts lie on the manager's background.
    if (m_bVisualManagerStyle && nCtlColor == CTLCOLOR_STATIC)
    {
        CRect rc;
        pWnd->GetClientRect(&rc);
        // The fill must come before the colour test below, because that test samples the centre
        // pixel just painted.
        CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, pWnd, rc);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(KitIsDarkColor(KitBackColorOf(pDC, rc)) ? RGB(235, 235, 235) : globalData.clrBtnText);
        // The null brush keeps the control from overwriting the fill behind its text.
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return hbr;
}

// ------------------------------------------------------------ CKitURLLinkButton

IMPLEMENT_DYNAMIC(CKitURLLinkButton, CButton)

BEGIN_MESSAGE_MAP(CKitURLLinkButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace
{

BOOL ShellOpen(LPCWSTR lpszURL)
{
    HINSTANCE hResult = ::ShellExecuteW(nullptr, nullptr, lpszURL, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32.
    return reinterpret_cast<INT_PTR>(hResult) > 32;
}

CKitURLLinkButton::Opener g_pfnOpener = ShellOpen;

} // namespace

CKitURLLinkButton::CKitURLLinkButton() = default;
CKitURLLinkButton::~CKitURLLinkButton() = default;

CKitURLLinkButton::Opener CKitURLLinkButton::SetOpener(Opener pfn)
{
    Opener pfnOld = g_pfnOpener;
    // Passing null restores the shell opener; the previous opener is returned so a caller can put
    // it back.
    g_pfnOpener = pfn != nullptr ? pfn : ShellOpen;
    return pfnOld;
}

void CKitURLLinkButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Flat, without the button's frame: it reads as a link.
    ModifyStyle(0, BS_FLAT);
}

CString CKitURLLinkButton::GetURL() const
{
    // An explicit URL wins over the caption.
    if (!m_strURL.IsEmpty())
        return m_strURL;
    CString strText;
    GetWindowText(strText);
    return strText;
}

BOOL CKitURLLinkButton::OpenURL()
{
    const CString strURL = GetURL();
    // Anything other than http or https is refused without calling the opener.
    if (!KitIsWebLocation(strURL))
        return FALSE;
    return g_pfnOpener(strURL);
}

void CKitURLLinkButton::OnClicked()
{
    OpenURL();
}

BOOL CKitURLLinkButton::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    // TRUE stops the default arrow from replacing the hand cursor.
    return TRUE;
}
