// The kit's bars: the base bar (gripper, docking drag), the menu bar, toolbars and the status bar.
#include "kit/KitBars.h"
#include "kit/KitFrameWnd.h"
#include "framework/GdiScopes.h"

#include <commctrl.h>
#include "kit/KitGlobalData.h"
#include "kit/KitVisualManager.h"

// ----------------------------------------------------------------- CKitBaseBar

IMPLEMENT_DYNAMIC(CKitBaseBar, CWnd)

BEGIN_MESSAGE_MAP(CKitBaseBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_CONTEXTMENU()
ON_WM_ERASEBKGND()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CKitBaseBar::CKitBaseBar() : m_dwBarStyle(0), m_dwDockingAlignment(0) {}

CKitBaseBar::~CKitBaseBar()
{
    // The window goes with the object. Calling DestroyWindow on a bar that never got a window does
    // nothing.
    DestroyWindow();
}

// A base bar takes no room; toolbars and the status bar override both sizes.
int CKitBaseBar::CalcHeight(int)
{
    return 0;
}

int CKitBaseBar::CalcWidth(int)
{
    return 0;
}

DWORD CKitBaseBar::GetDockSide() const
{
    // The first alignment bit found, in top, bottom, left, right order, wins. A style with no
    // alignment bit counts as top.
    for (DWORD dwSide : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
    {
        if (m_dwBarStyle & dwSide)
            return dwSide;
    }
    return CBRS_ALIGN_TOP;
}

BOOL CKitBaseBar::SetDockSide(DWORD dwSide)
{
    // The side must be exactly one side and must be allowed by m_dwDockingAlignment. For example,
    // CBRS_ALIGN_LEFT with alignment TOP|BOTTOM returns FALSE.
    if ((dwSide != CBRS_ALIGN_TOP && dwSide != CBRS_ALIGN_BOTTOM && dwSide != CBRS_ALIGN_LEFT &&
         dwSide != CBRS_ALIGN_RIGHT) ||
        (m_dwDockingAlignment & dwSide) == 0)
        return FALSE;
    // Asking for the current side again succeeds without a frame change or an OnDockSideChanged
    // call.
    if (dwSide == GetDockSide())
        return TRUE;
    // Only the alignment bits are replaced; the other bar style bits stay.
    m_dwBarStyle = (m_dwBarStyle & ~CBRS_ALIGN_ANY) | dwSide;
    if (m_hWnd != nullptr)
    {
        // The gripper moves to the new leading edge.
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    OnDockSideChanged();
    return TRUE;
}

CRect CKitBaseBar::GetGripperRect() const
{
    CRect rc;
    ::GetWindowRect(m_hWnd, &rc);
    // The rectangle is in window coordinates with its origin at the window's top-left. It is cut
    // to the first kGripperSize pixels across the top of a vertical bar or down the left of a
    // horizontal one, but never beyond the window's size.
    rc.OffsetRect(-rc.left, -rc.top);
    if (IsVertical())
        rc.bottom = std::min<LONG>(rc.bottom, kGripperSize);
    else
        rc.right = std::min<LONG>(rc.right, kGripperSize);
    return rc;
}

void CKitBaseBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // Default computes the normal client area first. The gripper strip is then taken off its
    // leading edge, clamped at the opposite edge, so a tiny bar gets an empty client area rather
    // than an inverted one.
    Default();
    if (!HasGripper())
        return;
    RECT& rc = lpncsp->rgrc[0];
    if (IsVertical())
        rc.top = std::min<LONG>(rc.bottom, rc.top + kGripperSize);
    else
        rc.left = std::min<LONG>(rc.right, rc.left + kGripperSize);
}

void CKitBaseBar::OnNcPaint()
{
    Default();
    if (!HasGripper())
        return;
    // The gripper lies in the non-client area, so it is drawn after the default frame, on a DC for
    // the whole window.
    CGetDCScope hDC(m_hWnd, CGetDCScope::WholeWindow);
    CRect rc = GetGripperRect();
    ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // Two raised lines along the bar.
    CRect rcLine = rc;
    // Two raised bars, each 3 pixels thick, inset by 2 pixels from the edges, with the second
    // placed 3 pixels after the first.
    if (IsVertical())
    {
        rcLine.DeflateRect(2, 2, 2, 0);
        rcLine.bottom = rcLine.top + 3;
        ::DrawEdge(hDC, &rcLine, BDR_RAISEDINNER, BF_RECT);
        rcLine.OffsetRect(0, 3);
    }
    else
    {
        rcLine.DeflateRect(2, 2, 0, 2);
        rcLine.right = rcLine.left + 3;
        ::DrawEdge(hDC, &rcLine, BDR_RAISEDINNER, BF_RECT);
        rcLine.OffsetRect(3, 0);
    }
    ::DrawEdge(hDC, &rcLine, BDR_RAISEDINNER, BF_RECT);
}

LRESULT CKitBaseBar::OnNcHitTest(CPoint point)
{
    // A point on the gripper is reported as a caption hit, which is what OnNcLButtonDown takes as
    // the start of a docking drag.
    if (HasGripper())
    {
        CRect rcWindow;
        ::GetWindowRect(m_hWnd, &rcWindow);
        CRect rcGripper = GetGripperRect();
        // GetGripperRect is window-relative, and the hit-test point is in screen coordinates.
        rcGripper.OffsetRect(rcWindow.left, rcWindow.top);
        if (rcGripper.PtInRect(point))
            return HTCAPTION;
    }
    return Default();
}

void CKitBaseBar::OnNcLButtonDown(UINT nHitTest, CPoint)
{
    // Any other non-client press keeps its default behaviour.
    if (nHitTest != HTCAPTION || !HasGripper())
    {
        Default();
        return;
    }
    // Dragged until the button goes up; where it goes up says the side.
    m_bDragging = TRUE;
    ::SetCapture(m_hWnd);
}

void CKitBaseBar::OnMouseMove(UINT, CPoint)
{
    // While dragging, only the cursor changes; the bar does not move until the button is released.
    if (m_bDragging)
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    else
        Default();
}

void CKitBaseBar::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bDragging)
    {
        Default();
        return;
    }
    m_bDragging = FALSE;
    ::ReleaseCapture();
    // The frame receives the release point in screen coordinates, together with the bar.
    ClientToScreen(&point);
    // Only a parent that is a permanent CKitFrameWnd object can dock the bar; otherwise the drag
    // just ends where the button went up.
    CKitFrameWnd* pFrame = dynamic_cast<CKitFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (pFrame != nullptr)
        pFrame->DockPaneAt(this, point);
}

void CKitBaseBar::OnCaptureChanged(CWnd*)
{
    // If capture is lost any other way, the drag ends without docking.
    m_bDragging = FALSE;
    Default();
}

CString CKitBaseBar::GetBarName() const
{
    CString strName;
    if (m_hWnd != nullptr)
    {
        // The name is the window caption, and a bar without a window has an empty name.
        const int n = ::GetWindowTextLengthW(m_hWnd);
        ::GetWindowTextW(m_hWnd, strName.GetBuffer(n + 1), n + 1);
        strName.ReleaseBuffer();
    }
    return strName;
}

BOOL CKitBaseBar::IsBarVisible() const
{
    return m_hWnd != nullptr && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CKitBaseBar::OnUpdateCmdUI(CKitFrameWnd*, BOOL) {}

void CKitBaseBar::QueryItemState(CKitFrameWnd* pTarget, UINT nID, int nIndex, BOOL bDisableIfNoHandler,
                                 CTestCmdUI& state)
{
    // The state object is filled with this bar's command id and position, and the frame's update
    // routing is run through DoUpdate. The caller reads the result from the state object
    // afterwards.
    state.m_nID = nID;
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_pOther = this;
    state.DoUpdate(pTarget, bDisableIfNoHandler);
}

LRESULT CKitBaseBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Idle update from the frame. Hidden bars skip it, and wParam is passed on as the
    // disable-if-no-handler flag.
    if (!IsBarVisible())
        return 0;
    CKitFrameWnd* pFrame = dynamic_cast<CKitFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (pFrame != nullptr)
        OnUpdateCmdUI(pFrame, static_cast<BOOL>(wParam));
    return 0;
}

void CKitBaseBar::OnContextMenu(CWnd*, CPoint point)
{
    // A right click on any bar opens the frame's bars menu at the click point.
    CKitFrameWnd* pFrame = dynamic_cast<CKitFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (pFrame != nullptr)
        pFrame->ShowBarsContextMenu(point);
}

// ----------------------------------------------------------------- CKitMenuBar

IMPLEMENT_DYNAMIC(CKitMenuBar, CKitBaseBar)

BOOL CKitMenuBar::m_bRecentlyUsedMenus = TRUE;

CKitMenuBar::CKitMenuBar() = default;
CKitMenuBar::~CKitMenuBar() = default;

BOOL CKitMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The low word of dwStyle carries the bar bits, and the high word the window styles.
    m_dwBarStyle = dwStyle & 0xFFFF;
    // The menu itself is the frame's window menu; this window only stands
    // for the bar among the frame's bars and never takes room.
    const DWORD dwWndStyle = (dwStyle & ~WS_VISIBLE & 0xFFFF0000) | WS_CHILD;
    if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), L"Menu Bar", dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Success also needs the frame to have a window menu. Without one, the window exists but
    // Create returns FALSE.
    return ::GetMenu(pParentWnd->GetSafeHwnd()) != nullptr;
}

HMENU CKitMenuBar::GetMenu() const
{
    // The menu is read from the parent on each call, so it follows whatever menu the frame
    // currently has.
    HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return hParent ? ::GetMenu(hParent) : nullptr;
}

// ----------------------------------------------------------- CKitToolBarImages

CKitToolBarImages::~CKitToolBarImages()
{
    // The image list belongs to this object and goes with it.
    if (m_hImages != nullptr)
        ImageList_Destroy(m_hImages);
}

// ----------------------------------------------------------------- CKitToolBar

IMPLEMENT_DYNAMIC(CKitToolBar, CKitBaseBar)

BEGIN_MESSAGE_MAP(CKitToolBar, CKitBaseBar)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CKitToolBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTBCUSTOMDRAW* pDraw = reinterpret_cast<NMTBCUSTOMDRAW*>(pNMHDR);
    switch (pDraw->nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
    {
        CDC* pDC = CDC::FromHandle(pDraw->nmcd.hdc);
        // The pixel at the button's top-left corner is taken as the background the button is drawn
        // on.
        const COLORREF clrBack = ::GetPixel(pDC->m_hDC, pDraw->nmcd.rc.left, pDraw->nmcd.rc.top);
        // Weighted brightness 299R+587G+114B, compared with 128000 (128 on a 0 to 255 scale). For
        // example, RGB(40,40,40) gives 40000, so the background counts as dark and the text is
        // drawn light.
        const BOOL bDark = GetRValue(clrBack) * 299 + GetGValue(clrBack) * 587 + GetBValue(clrBack) * 114 < 128000;
        pDraw->clrText = bDark ? RGB(235, 235, 235) : globalData.clrBarText;
        *pResult = CDRF_DODEFAULT;
        return;
    }
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
}

// RegisterWindowMessageW returns the same value for the same name in every module of the session.
const UINT KITM_TOOLBAR_RESET = ::RegisterWindowMessageW(L"KITTOOLBAR_RESETTOOLBAR");

// The label comes from the string resource: the part after the first newline when it is not empty,
// otherwise the part before it. For example, "Open a file\nOpen" gives "Open" and "Save\n" gives
// "Save". A missing or empty string gives "Command <id>".
CString KitCommandLabel(UINT nID)
{
    CString strText;
    if (strText.LoadString(nID))
    {
        const int nNewline = strText.Find(L'\n');
        if (nNewline >= 0)
        {
            const CString strTip = strText.Mid(nNewline + 1);
            strText = strTip.IsEmpty() ? strText.Left(nNewline) : strTip;
        }
    }
    if (strText.IsEmpty())
        strText.Format(L"Command %u", nID);
    return strText;
}

BOOL CKitToolBar::m_bAltCustomization = FALSE;
// The first toolbar that loads images supplies this shared list together with its command ids. A
// bar without images of its own shows this list.
HIMAGELIST CKitToolBar::m_hSharedImages = nullptr;
CArray<UINT, UINT> CKitToolBar::m_arrSharedImageIDs;

namespace
{

// The toolbar resource: the image size and the buttons' commands (0 for a
// separator). Two layouts exist: words after a version word of 1, or, as
// the GNU resource compiler writes it, double words without a version.
BOOL ReadToolBarResource(UINT uiResID, CSize& sizeImage, CArray<UINT, UINT>& ids)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    // Type 241 is the toolbar resource type.
    HRSRC hRsrc = ::FindResourceW(hInst, MAKEINTRESOURCEW(uiResID), MAKEINTRESOURCEW(241));
    if (hRsrc == nullptr)
        return FALSE;
    const DWORD cb = ::SizeofResource(hInst, hRsrc);
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const BYTE* p = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    // Fewer than 8 bytes cannot hold either header.
    if (p == nullptr || cb < 8)
        return FALSE;
    ids.RemoveAll();
    const WORD* pWords = reinterpret_cast<const WORD*>(p);
    // Word layout: version, width, height, count, then one word per command. For example, a count
    // of 3 needs at least 14 bytes.
    if (pWords[0] == 1 && cb >= 8u + pWords[3] * 2u && cb < 12u + pWords[3] * 4u)
    {
        sizeImage = CSize(pWords[1], pWords[2]);
        for (WORD i = 0; i < pWords[3]; ++i)
            ids.Add(pWords[4 + i]);
        return TRUE;
    }
    const DWORD* pDwords = reinterpret_cast<const DWORD*>(p);
    // Double-word layout: width, height, count, then one double word per command. It is accepted
    // only with both sizes in 1 to 255 and at most 1024 commands fitting in the resource.
    if (cb >= 12 && pDwords[2] <= 1024 && cb >= 12 + pDwords[2] * 4 && pDwords[0] > 0 && pDwords[0] < 256 &&
        pDwords[1] > 0 && pDwords[1] < 256)
    {
        sizeImage = CSize(static_cast<int>(pDwords[0]), static_cast<int>(pDwords[1]));
        for (DWORD i = 0; i < pDwords[2]; ++i)
            ids.Add(pDwords[3 + i]);
        return TRUE;
    }
    return FALSE;
}

// Light grey pixels of the bitmap become transparent through the mask.
const COLORREF kTransparent = RGB(192, 192, 192);

HIMAGELIST LoadImages(UINT uiBitmapID, CSize size, int nCount)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiBitmapID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return nullptr;
    // The list has 24-bit colour with a mask, is sized for the images up front and grows by 4 if
    // more are added.
    HIMAGELIST hList = ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, nCount, 4);
    // A list that the bitmap could not be added to is discarded. The bitmap is freed in either
    // case, since the image list keeps its own copy of the images.
    if (hList != nullptr && ImageList_AddMasked(hList, hBitmap, kTransparent) < 0)
    {
        ImageList_Destroy(hList);
        hList = nullptr;
    }
    ::DeleteObject(hBitmap);
    return hList;
}

} // namespace

CKitToolBar::CKitToolBar()
    : m_uiResID(0), m_hImages(nullptr), m_hHotImages(nullptr), m_bCustomizeButton(FALSE), m_uiCustomizeID(0),
      m_bUserDefined(FALSE), m_sizeImage(16, 15)
{
}

void CKitToolBar::ReleaseSharedImages()
{
    // The next toolbar to load images then becomes the new source of the shared list.
    if (m_hSharedImages != nullptr)
        ImageList_Destroy(m_hSharedImages);
    m_hSharedImages = nullptr;
    m_arrSharedImageIDs.RemoveAll();
}

CKitToolBar::~CKitToolBar()
{
    DestroyWindow();
    // The shared list is not destroyed here because other toolbars may still show it;
    // ReleaseSharedImages frees it.
    if (m_hImages != nullptr && m_hImages != m_hSharedImages)
        ImageList_Destroy(m_hImages);
    if (m_hHotImages != nullptr)
        ImageList_Destroy(m_hHotImages);
}

BOOL CKitToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Flat control style; the rectangle is not used by CreateEx.
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CKitToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The bar keeps the low-word bits plus the gripper flag; the gripper flag is then removed from
    // the window style.
    m_dwBarStyle = (dwStyle & 0xFFFF) | (dwStyle & CBRS_GRIPPER);
    // TBSTYLE_LIST with mixed buttons puts text beside images and shows text only on BTNS_SHOWTEXT
    // buttons. The CCS_ flags stop the control from sizing and placing itself, which leaves that
    // to the frame.
    DWORD dwWndStyle = (dwStyle & 0xFFFF0000) | WS_CHILD | WS_CLIPSIBLINGS | dwCtrlStyle | TBSTYLE_LIST |
                       CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
    if (dwStyle & CBRS_TOOLTIPS)
        dwWndStyle |= TBSTYLE_TOOLTIPS;
    // The gripper bit lies in the window-style word, where the system would read it as a frame
    // style; the bar draws its own gripper instead.
    dwWndStyle &= ~CBRS_GRIPPER;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, dwWndStyle, CRect(0, 0, 100, 26), pParentWnd, nID))
        return FALSE;
    ::SendMessageW(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(m_hWnd, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS | TBSTYLE_EX_DRAWDDARROWS);
    return TRUE;
}

BOOL CKitToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL, UINT, UINT, UINT uiHotResID)
{
    // Only uiResID and uiHotResID are used, and the window must already exist.
    if (m_hWnd == nullptr)
        return FALSE;
    CSize sizeImage;
    CArray<UINT, UINT> ids;
    // A missing or unreadable resource leaves the toolbar as it was.
    if (!ReadToolBarResource(uiResID, sizeImage, ids))
        return FALSE;

    m_uiResID = uiResID;
    m_sizeImage = sizeImage;
    m_arrDefault.RemoveAll();
    m_arrImageIDs.RemoveAll();
    // A separator (id 0) takes a button slot but no image, so the n-th non-zero id is the n-th
    // image of the bitmap. For example, ids 10, 0, 11 map 10 to image 0 and 11 to image 1.
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    {
        m_arrDefault.Add(ids[i]);
        if (ids[i] != 0)
            m_arrImageIDs.Add(ids[i]);
    }

    HIMAGELIST hImages = LoadImages(uiResID, m_sizeImage, static_cast<int>(m_arrImageIDs.GetSize()));
    if (hImages == nullptr)
        return FALSE;
    // A private list loaded earlier is freed; the shared one stays for the other bars.
    if (m_hImages != nullptr && m_hImages != m_hSharedImages)
        ImageList_Destroy(m_hImages);
    m_hImages = hImages;
    if (m_hSharedImages == nullptr)
    {
        m_hSharedImages = m_hImages;
        m_arrSharedImageIDs.Copy(m_arrImageIDs);
    }
    if (uiHotResID != 0)
    {
        // The hot images are cut with the same size and count as the normal ones.
        m_hHotImages = LoadImages(uiHotResID, m_sizeImage, static_cast<int>(m_arrImageIDs.GetSize()));
        if (m_hHotImages == nullptr)
            return FALSE;
    }
    ::SendMessageW(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELONG(m_sizeImage.cx, m_sizeImage.cy));
    ::SendMessageW(m_hWnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImages));
    if (m_hHotImages != nullptr)
        ::SendMessageW(m_hWnd, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hHotImages));
    SetButtons(m_arrDefault);
    return TRUE;
}

int CKitToolBar::ImageOf(UINT nID) const
{
    // The id list chosen matches the image list in use: the shared ids when this bar shows the
    // shared list or has no ids of its own.
    const CArray<UINT, UINT>& ids =
        m_hImages == m_hSharedImages || m_arrImageIDs.IsEmpty() ? m_arrSharedImageIDs : m_arrImageIDs;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    {
        if (ids[i] == nID)
            return static_cast<int>(i);
    }
    return -1;
}

UINT CKitToolBar::GetItemID(int nIndex) const
{
    // An index out of range gives 0, the same as a separator.
    return nIndex >= 0 && nIndex < GetCount() ? m_arrButtons[nIndex] : 0;
}

int CKitToolBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrButtons[i] == nID)
            return i;
    }
    return -1;
}

void CKitToolBar::SetButtons(const CArray<UINT, UINT>& arrIDs)
{
    CArray<UINT, UINT> ids;
    // The ids are copied first, so passing this bar's own m_arrButtons does not empty the source
    // before it is read.
    ids.Copy(arrIDs);
    m_arrButtons.RemoveAll();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        m_arrButtons.Add(ids[i]);
    RebuildControl();
}

BOOL CKitToolBar::InsertButton(UINT nID, int nIndex)
{
    // An index out of range appends the button. For example, -1 on a bar with 5 buttons inserts at
    // 5.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_arrButtons.InsertAt(nIndex, nID);
    RebuildControl();
    return TRUE;
}

BOOL CKitToolBar::RemoveButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_arrButtons.RemoveAt(nIndex);
    RebuildControl();
    return TRUE;
}

BOOL CKitToolBar::MoveButton(int nFrom, int nTo)
{
    // Both positions refer to the current list. For example, moving 0 to 2 in A, B, C gives B, C,
    // A.
    if (nFrom < 0 || nFrom >= GetCount() || nTo < 0 || nTo >= GetCount() || nFrom == nTo)
        return FALSE;
    const UINT nID = m_arrButtons[nFrom];
    m_arrButtons.RemoveAt(nFrom);
    m_arrButtons.InsertAt(nTo, nID);
    RebuildControl();
    return TRUE;
}

void CKitToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiID, LPCWSTR lpszText, BOOL)
{
    m_bCustomizeButton = bEnable;
    m_uiCustomizeID = uiID;
    // The text is stored, but the customise button is built without it.
    m_strCustomizeText = lpszText ? lpszText : L"";
    RebuildControl();
}

void CKitToolBar::RebuildControl()
{
    // The control's buttons are deleted and rebuilt from m_arrButtons, which every change to the
    // list goes through.
    if (m_hWnd == nullptr)
        return;
    // A bar that loaded no images of its own shows the shared list.
    if (m_hImages == nullptr && m_hSharedImages != nullptr)
    {
        m_hImages = m_hSharedImages;
        ::SendMessageW(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELONG(m_sizeImage.cx, m_sizeImage.cy));
        ::SendMessageW(m_hWnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImages));
    }
    ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    // With redraw off, buttons are deleted from the front one at a time until none are left.
    while (::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0) > 0)
        ::SendMessageW(m_hWnd, TB_DELETEBUTTON, 0, 0);

    for (int i = 0; i < GetCount(); ++i)
    {
        TBBUTTON b = {};
        const UINT nID = m_arrButtons[i];
        if (nID == 0)
        {
            b.fsStyle = BTNS_SEP;
            // On a vertical bar each item wraps, which stacks the buttons in one column.
            b.fsState = IsVertical() ? TBSTATE_WRAP : 0;
        }
        else
        {
            b.idCommand = static_cast<int>(nID);
            b.fsState = TBSTATE_ENABLED | (IsVertical() ? TBSTATE_WRAP : 0);
            b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
            const int nImage = ImageOf(nID);
            if (nImage >= 0)
            {
                b.iBitmap = nImage;
                // No string: with mixed buttons the control shows a hidden
                // text as the tooltip, and index 0 would be the first string
                // of its pool (the customise button's). Without one it asks
                // the frame, which names the command.
                b.iString = -1;
            }
            else
            {
                // A command without an image shows its name.
                const CString strText = KitCommandLabel(nID);
                b.iBitmap = I_IMAGENONE;
                b.fsStyle |= BTNS_SHOWTEXT | BTNS_AUTOSIZE;
                // TB_ADDSTRINGW reads a list of strings ended by an empty one, hence the extra
                // null. It returns the new string's index.
                b.iString = ::SendMessageW(m_hWnd, TB_ADDSTRINGW, 0,
                                           reinterpret_cast<LPARAM>((strText + CString(L'\0')).GetString()));
            }
        }
        ::SendMessageW(m_hWnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
    }
    if (m_bCustomizeButton)
    {
        TBBUTTON b = {};
        // The customise button is text only and always comes after all the other buttons.
        b.idCommand = static_cast<int>(m_uiCustomizeID);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT | BTNS_AUTOSIZE;
        b.iBitmap = I_IMAGENONE;
        b.iString = ::SendMessageW(m_hWnd, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(L"\x00BB\0"));
        ::SendMessageW(m_hWnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
    }
    ::SendMessageW(m_hWnd, TB_AUTOSIZE, 0, 0);
    ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);

    // The frame lays out its bars again, since the buttons and their sizes may have changed.
    CKitFrameWnd* pFrame = dynamic_cast<CKitFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (pFrame != nullptr)
        pFrame->RecalcLayout();
}

int CKitToolBar::CalcHeight(int)
{
    if (m_hWnd == nullptr)
        return 0;
    SIZE size = {};
    const DWORD dwSize = static_cast<DWORD>(::SendMessageW(m_hWnd, TB_GETBUTTONSIZE, 0, 0));
    size.cy = HIWORD(dwSize);
    // The height is at least the image height plus 7, plus 4. For example, 15-pixel images and
    // 22-pixel buttons give max(22, 22) + 4 = 26.
    return std::max<int>(size.cy, m_sizeImage.cy + 7) + 4;
}

int CKitToolBar::CalcWidth(int)
{
    if (m_hWnd == nullptr)
        return 0;
    // The widest button.
    int cx = 0;
    const int nButtons = static_cast<int>(::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < nButtons; ++i)
    {
        RECT rc = {};
        if (::SendMessageW(m_hWnd, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc)))
            cx = std::max<int>(cx, rc.right - rc.left);
    }
    // For example, a widest button of 23 pixels with 16-pixel images gives max(23, 24) + 4 = 28.
    return std::max<int>(cx, m_sizeImage.cx + 8) + 4;
}

CString CKitToolBar::GetBarName() const
{
    CString strName = CKitBaseBar::GetBarName();
    // An untitled toolbar is named "Toolbar".
    if (strName.IsEmpty())
        strName = L"Toolbar";
    return strName;
}

void CKitToolBar::OnUpdateCmdUI(CKitFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const UINT nID = m_arrButtons[i];
        if (nID == 0)
            continue;
        CTestCmdUI state;
        QueryItemState(pTarget, nID, i, bDisableIfNoHandler, state);
        const BOOL bEnabled = ::SendMessageW(m_hWnd, TB_ISBUTTONENABLED, nID, 0) != 0;
        // Only a state that differs from the control's is sent, so an idle pass with no changes
        // sends nothing.
        if (bEnabled != state.m_bEnabled)
            ::SendMessageW(m_hWnd, TB_ENABLEBUTTON, nID, MAKELONG(state.m_bEnabled, 0));
        // Only a non-negative m_nCheck changes the check state; any non-zero value checks the
        // button.
        if (state.m_nCheck >= 0)
        {
            const BOOL bChecked = ::SendMessageW(m_hWnd, TB_ISBUTTONCHECKED, nID, 0) != 0;
            if (bChecked != (state.m_nCheck != 0))
                ::SendMessageW(m_hWnd, TB_CHECKBUTTON, nID, MAKELONG(state.m_nCheck != 0, 0));
        }
    }
}

// --------------------------------------------------------------- CKitStatusBar

IMPLEMENT_DYNAMIC(CKitStatusBar, CKitBaseBar)

BEGIN_MESSAGE_MAP(CKitStatusBar, CKitBaseBar)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CKitStatusBar::CKitStatusBar() = default;

CKitStatusBar::~CKitStatusBar()
{
    DestroyWindow();
}

BOOL CKitStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_dwBarStyle = dwStyle & 0xFFFF;
    // The control gets a size grip, and the CCS_ flags leave its size and position to the frame.
    const DWORD dwWndStyle = (dwStyle & 0xFFFF0000) | WS_CHILD | WS_CLIPSIBLINGS | SBARS_SIZEGRIP | CCS_NOPARENTALIGN |
                             CCS_NORESIZE | CCS_NODIVIDER;
    return CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, dwWndStyle, CRect(0, 0, 100, 20), pParentWnd, nID);
}

BOOL CKitStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // Between 1 and 255 indicator ids are accepted; the old panes are dropped once the call gets
    // this far.
    if (m_hWnd == nullptr || lpIDArray == nullptr || nIDCount <= 0 || nIDCount > 255)
        return FALSE;
    m_arrIDs.RemoveAll();
    m_arrTexts.RemoveAll();
    m_arrWidths.RemoveAll();

    {
        CGetDCScope hDC(m_hWnd);
        CSelectObjectScope font(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
        for (int i = 0; i < nIDCount; ++i)
        {
            const UINT nID = lpIDArray[i];
            CString strText;
            // An id of 0 is a stretching pane with no text. Any other id must have a string
            // resource, or the call returns FALSE.
            if (nID != 0 && !strText.LoadString(nID))
                return FALSE;
            SIZE size = {};
            ::GetTextExtentPoint32W(hDC, strText, strText.GetLength(), &size);
            m_arrIDs.Add(nID);
            m_arrTexts.Add(strText);
            // A fixed pane is its text width plus 12, so a 40-pixel text gives 52. The -1 marks a
            // stretching pane.
            m_arrWidths.Add(nID == 0 ? -1 : size.cx + 12);
        }
    }
    // The parts are created before their texts are set.
    LayoutPanes();
    for (int i = 0; i < nIDCount; ++i)
        SetPaneText(i, m_arrIDs[i] == 0 ? L"" : m_arrTexts[i].GetString());
    return TRUE;
}

void CKitStatusBar::LayoutPanes()
{
    if (m_hWnd == nullptr || m_arrWidths.IsEmpty())
        return;
    RECT rc = {};
    ::GetClientRect(m_hWnd, &rc);
    // One scroll-bar width is kept free for the size grip.
    const int nGrip = ::GetSystemMetrics(SM_CXVSCROLL);
    int nFixed = 0;
    for (INT_PTR i = 0; i < m_arrWidths.GetSize(); ++i)
        nFixed += m_arrWidths[i] > 0 ? m_arrWidths[i] : 0;
    // Each stretching pane gets all of the space left over. For example, a 500-wide bar with fixed
    // panes of 52 and 60 and a 17-pixel grip gives 371.
    const int nStretch = std::max<int>(0, rc.right - nFixed - nGrip);
    CArray<int, int> rights;
    int x = 0;
    for (INT_PTR i = 0; i < m_arrWidths.GetSize(); ++i)
    {
        x += m_arrWidths[i] > 0 ? m_arrWidths[i] : nStretch;
        // The last part's right edge is -1, so it runs to the bar's right edge.
        rights.Add(i + 1 == m_arrWidths.GetSize() ? -1 : x);
    }
    ::SendMessageW(m_hWnd, SB_SETPARTS, static_cast<WPARAM>(rights.GetSize()),
                   reinterpret_cast<LPARAM>(rights.GetData()));
}

void CKitStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CKitBaseBar::OnSize(nType, cx, cy);
    // The panes are laid out again for the new width.
    LayoutPanes();
}

int CKitStatusBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrIDs[i] == nID)
            return i;
    }
    return -1;
}

CString CKitStatusBar::GetPaneText(int nIndex) const
{
    CString strText;
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetCount())
        return strText;
    // The text length is in the low word of the result.
    const int n = LOWORD(::SendMessageW(m_hWnd, SB_GETTEXTLENGTHW, nIndex, 0));
    ::SendMessageW(m_hWnd, SB_GETTEXTW, nIndex, reinterpret_cast<LPARAM>(strText.GetBuffer(n + 1)));
    strText.ReleaseBuffer();
    return strText;
}

BOOL CKitStatusBar::SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    // The same text is not sent again, so idle updates leave an unchanged pane alone.
    if (GetPaneText(nIndex) == (lpszNewText ? lpszNewText : L""))
        return TRUE;
    return ::SendMessageW(m_hWnd, SB_SETTEXTW, nIndex, reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : L"")) != 0;
}

int CKitStatusBar::CalcHeight(int)
{
    if (m_hWnd == nullptr)
        return 0;
    CGetDCScope hDC(m_hWnd);
    CSelectObjectScope font(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hDC, &tm);
    // The font height plus 8; for example, a 16-pixel font gives 24.
    return tm.tmHeight + 8;
}

void CKitStatusBar::OnUpdateCmdUI(CKitFrameWnd* pTarget, BOOL)
{
    // Indicators show their text while their update handler enables them.
    for (int i = 0; i < GetCount(); ++i)
    {
        const UINT nID = m_arrIDs[i];
        if (nID == 0)
            continue;
        CTestCmdUI state;
        QueryItemState(pTarget, nID, i, FALSE, state);
        // A disabled indicator is blanked rather than greyed, and its text comes back from
        // m_arrTexts once it is enabled again.
        SetPaneText(i, state.m_bEnabled ? m_arrTexts[i].GetString() : L"");
    }
}
