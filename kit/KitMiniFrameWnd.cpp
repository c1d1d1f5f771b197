// The mini frame: a tool-window frame that follows its owner's activation.
#include "kit/KitMiniFrameWnd.h"

IMPLEMENT_DYNAMIC(CKitMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CKitMiniFrameWnd, CFrameWnd)
ON_WM_NCACTIVATE()
ON_WM_NCHITTEST()
ON_WM_SYSCOMMAND()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

BOOL CKitMiniFrameWnd::CreateMiniFrame(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                                       const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_dwMiniFrameStyle = dwStyle & MFS_ALLSTYLES;
    m_strTitle = lpszWindowName;
    return CreateEx(dwExStyle | WS_EX_TOOLWINDOW, lpszClassName, lpszWindowName, (dwStyle & ~MFS_ALLSTYLES) | WS_POPUP,
                    rect, pParentWnd, nID);
}

BOOL CKitMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    if ((m_dwMiniFrameStyle & MFS_SYNCACTIVE) != 0 && !bActive)
    {
        // Inactive only when neither the frame nor its owner's top-level
        // window is the active one.
        const HWND hActive = ::GetActiveWindow();
        CWnd* pOwner = GetOwner();
        const HWND hOwnerTop = pOwner != nullptr ? ::GetAncestor(pOwner->GetSafeHwnd(), GA_ROOT) : nullptr;
        bActive = hActive != nullptr && (hActive == GetSafeHwnd() || hActive == hOwnerTop);
    }
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

LRESULT CKitMiniFrameWnd::OnNcHitTest(CPoint point)
{
    const LRESULT nHit = Default();
    if ((m_dwMiniFrameStyle & MFS_MOVEFRAME) != 0 && nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT)
        return HTCAPTION;
    return nHit;
}

void CKitMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT nCommand = nID & 0xFFF0;
    if ((m_dwMiniFrameStyle & MFS_BLOCKSYSMENU) != 0 && (nCommand == SC_KEYMENU || nCommand == SC_MOUSEMENU))
        return;
    CFrameWnd::OnSysCommand(nID, lParam);
}

void CKitMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
    // A palette may be smaller than the system's smallest captioned window.
    lpMMI->ptMinTrackSize = CPoint(0, 0);
}
