// CKitFrameWnd: the bars' layout and docking, their menus, user tools and saved state.
#include "kit/KitFrameWnd.h"
#include "kit/KitWorkspace.h"

#include <commctrl.h>

// DYNCREATE lets MFC construct the frame from its runtime class, as document templates do.
IMPLEMENT_DYNCREATE(CKitFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CKitFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_ENDSESSION()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_COMMAND_EX_RANGE(KIT_ID_VIEW_BARS_FIRST, KIT_ID_VIEW_BARS_LAST, OnBarCheck)
ON_UPDATE_COMMAND_UI_RANGE(KIT_ID_VIEW_BARS_FIRST, KIT_ID_VIEW_BARS_LAST, OnUpdateBarMenu)
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CKitFrameWnd::CKitFrameWnd()
    : m_dwDockStyle(0), m_dwAutoHideStyle(0), m_bPaneMenu(FALSE), m_uiCustomizeCmd(0), m_uiViewToolbarsID(0),
      m_uiUserToolbarFirst(KIT_IDW_FIRST_USER_TOOLBAR),
      m_uiUserToolbarLast(KIT_IDW_FIRST_USER_TOOLBAR + KIT_MAX_USER_TOOLBARS - 1)
{
}

// The user toolbars are created with new by CreateUserToolbar and are owned by this list.
// DeleteUserToolbar unlinks a toolbar before deleting it, so no toolbar is deleted twice.
CKitFrameWnd::~CKitFrameWnd()
{
    POSITION pos = m_lstUserToolbars.GetHeadPosition();
    while (pos != nullptr)
        delete static_cast<CKitToolBar*>(m_lstUserToolbars.GetNext(pos));
    m_lstUserToolbars.RemoveAll();
}

BOOL CKitFrameWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // WS_CLIPCHILDREN keeps the frame's own painting out of the areas covered by the bars and the
    // view.
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

BOOL CKitFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The bars exist now: the saved workspace applies to them.
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    if (pWorkspace != nullptr)
        pWorkspace->LoadState(this);
    // Lays the bars out again, so their positions reflect whatever the loaded state changed.
    RecalcLayout();
    return TRUE;
}

// Only the first activation can take the saved placement. A request to minimise stays a minimise,
// a saved maximised state is kept, and any other saved state becomes a normal show. Clearing flags
// drops any saved restore-to-maximised flag.
void CKitFrameWnd::ActivateFrame(int nCmdShow)
{
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    WINDOWPLACEMENT wp = {};
    if (!m_bPlacementRestored && nCmdShow != SW_HIDE && pWorkspace != nullptr && pWorkspace->GetSavedPlacement(wp))
    {
        m_bPlacementRestored = TRUE;
        // Only a place that is still on a screen is taken again.
        if (::MonitorFromRect(&wp.rcNormalPosition, MONITOR_DEFAULTTONULL) != nullptr &&
            wp.rcNormalPosition.right > wp.rcNormalPosition.left &&
            wp.rcNormalPosition.bottom > wp.rcNormalPosition.top)
        {
            if (nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINNOACTIVE)
                wp.showCmd = nCmdShow;
            else if (wp.showCmd != SW_SHOWMAXIMIZED)
                wp.showCmd = SW_SHOWNORMAL;
            wp.flags = 0;
            SetWindowPlacement(&wp);
            BringWindowToTop();
            return;
        }
    }
    // Every path that did not apply the saved placement reaches this line, including a first call
    // with SW_HIDE. The saved placement is therefore tried at most once.
    m_bPlacementRestored = TRUE;
    CFrameWnd::ActivateFrame(nCmdShow);
}

int CKitFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return CFrameWnd::OnCreate(lpcs);
}

void CKitFrameWnd::OnClose()
{
    // The workspace is saved while the frame and its bars still exist; a
    // close that the document refuses keeps the program running.
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    if (pWorkspace != nullptr)
        pWorkspace->SaveState(this);
    CFrameWnd::OnClose();
}

void CKitFrameWnd::OnEndSession(BOOL bEnding)
{
    // The handle is copied before the base call. If that call destroys the window, the frame
    // object may be gone too, so IsWindow checks the copy before any member is read.
    const HWND hWnd = m_hWnd;
    CFrameWnd::OnEndSession(bEnding);
    // The frame closes from the queue (a menu runs, or a handler waits), and
    // the system may end the program before that: the workspace is saved
    // now, as the close saves it.
    if (::IsWindow(hWnd) && m_bEndingSession && m_bCloseFromQueue)
    {
        CKitWorkspace* pWorkspace = KitGetWorkspace();
        if (pWorkspace != nullptr)
            pWorkspace->SaveState(this);
    }
}

void CKitFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // While the window is minimised its client area has no size. The WM_SIZE that restores it lays
    // the bars out again.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CKitFrameWnd::GetBars(CPtrArray& arrBars) const
{
    arrBars.RemoveAll();
    if (m_hWnd == nullptr)
        return;
    // Walks the direct children in z order. Only windows with a permanent MFC object that is a
    // CKitBaseBar are kept, so windows that were never subclassed are skipped.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CKitBaseBar* pBar = dynamic_cast<CKitBaseBar*>(CWnd::FromHandlePermanent(hChild));
        if (pBar != nullptr)
            arrBars.Add(pBar);
    }
}

// Linear search over the bars in z order. When two bars share an ID, the first one wins; when no
// bar matches, the result is nullptr.
CKitBaseBar* CKitFrameWnd::GetBar(UINT nID) const
{
    CPtrArray bars;
    GetBars(bars);
    for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    {
        CKitBaseBar* pBar = static_cast<CKitBaseBar*>(bars[i]);
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

CKitStatusBar* CKitFrameWnd::GetStatusBar() const
{
    return dynamic_cast<CKitStatusBar*>(GetBar(AFX_IDW_STATUS_BAR));
}

void CKitFrameWnd::DockPane(CKitBaseBar* pBar)
{
    if (pBar == nullptr)
        return;
    // Docking a bar twice keeps its first place in the docking order. That order decides which bar
    // RecalcLayout gives the outer strip.
    if (m_lstDockedBars.Find(pBar) == nullptr)
        m_lstDockedBars.AddTail(pBar);
    RecalcLayout();
}

BOOL CKitFrameWnd::DockPaneTo(CKitBaseBar* pBar, DWORD dwSide)
{
    // The side must be allowed by m_dwDockStyle and accepted by the bar. The bar's place in the
    // docking order is not changed.
    if (pBar == nullptr || (m_dwDockStyle & dwSide) == 0 || !pBar->SetDockSide(dwSide))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

void CKitFrameWnd::DockPaneAt(CKitBaseBar* pBar, CPoint ptScreen)
{
    CRect rc;
    GetClientRect(&rc);
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    if (!rc.PtInRect(pt))
        return;
    // The nearest client edge wins, and ties go to the earlier entry in the order top, bottom,
    // left, right. In a 200x100 client, the point (20,50) has distances 50, 50, 20 and 180, so it
    // docks left.
    const LONG distances[] = {pt.y - rc.top, rc.bottom - pt.y, pt.x - rc.left, rc.right - pt.x};
    const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    int nNearest = 0;
    for (int i = 1; i < 4; ++i)
    {
        if (distances[i] < distances[nNearest])
            nNearest = i;
    }
    DockPaneTo(pBar, sides[nNearest]);
}

// Each visible bar cuts a strip off the remaining rectangle, and the view gets whatever is left.
// In a 400x300 client, a 20-pixel status bar at the bottom leaves rc.bottom = 280. A 26-pixel top
// toolbar then leaves the view at (0,26)-(400,280).
void CKitFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);

    // Bars that are not docked (the status bar) along the whole edge first,
    // then the docked bars in docking order.
    CPtrArray all, order;
    GetBars(all);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
    {
        if (m_lstDockedBars.Find(all[i]) == nullptr)
            order.Add(all[i]);
    }
    POSITION pos = m_lstDockedBars.GetHeadPosition();
    while (pos != nullptr)
    {
        // Docked bars that are no longer children are not found in all, so they are skipped.
        void* p = m_lstDockedBars.GetNext(pos);
        for (INT_PTR i = 0; i < all.GetSize(); ++i)
        {
            if (all[i] == p)
            {
                order.Add(p);
                break;
            }
        }
    }

    // The extra slot is for the view. All the moves are applied together by EndDeferWindowPos.
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(order.GetSize()) + 1);
    for (INT_PTR i = 0; i < order.GetSize(); ++i)
    {
        CKitBaseBar* pBar = static_cast<CKitBaseBar*>(order[i]);
        // A hidden bar takes no space. A bar that reports a size of zero or less is also skipped
        // and keeps its old position.
        if (!pBar->IsBarVisible())
            continue;
        CRect rcBar = rc;
        const DWORD dwSide = pBar->GetDockSide();
        if (pBar->IsVertical())
        {
            const int cx = pBar->CalcWidth(rc.Height());
            if (cx <= 0)
                continue;
            // A vertical bar goes to the right only for CBRS_ALIGN_RIGHT and to the left for any
            // other side. Horizontal bars likewise go to the bottom only for CBRS_ALIGN_BOTTOM.
            // The clamps keep each strip inside what remains, so the remaining rect can shrink to
            // nothing but never past its far edge.
            if (dwSide == CBRS_ALIGN_RIGHT)
            {
                rcBar.left = std::max(rc.left, rc.right - cx);
                rc.right = rcBar.left;
            }
            else
            {
                rcBar.right = std::min(rc.right, rc.left + cx);
                rc.left = rcBar.right;
            }
        }
        else
        {
            const int cy = pBar->CalcHeight(rc.Width());
            if (cy <= 0)
                continue;
            if (dwSide == CBRS_ALIGN_BOTTOM)
            {
                rcBar.top = std::max(rc.top, rc.bottom - cy);
                rc.bottom = rcBar.top;
            }
            else
            {
                rcBar.bottom = std::min(rc.bottom, rc.top + cy);
                rc.top = rcBar.bottom;
            }
        }
        hdwp = ::DeferWindowPos(hdwp, pBar->GetSafeHwnd(), nullptr, rcBar.left, rcBar.top, rcBar.Width(),
                                rcBar.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (hView != nullptr)
    {
        // Once the bars have used up the space, the view's width and height are clamped to zero.
        hdwp = ::DeferWindowPos(hdwp, hView, nullptr, rc.left, rc.top, std::max<int>(0, rc.Width()),
                                std::max<int>(0, rc.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::EndDeferWindowPos(hdwp);
}

void CKitFrameWnd::ShowPane(CKitBaseBar* pBar, BOOL bShow, BOOL bDelay, BOOL)
{
    // Bars that cannot be hidden are ignored, whether the call asks to show them or to hide them.
    // SW_SHOWNA shows a bar without activating it.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !pBar->CanBeHidden())
        return;
    ::ShowWindow(pBar->GetSafeHwnd(), bShow ? SW_SHOWNA : SW_HIDE);
    // With bDelay, the caller lays the frame out later, for example after showing several bars.
    if (!bDelay)
        RecalcLayout();
}

BOOL CKitFrameWnd::OnBarCheck(UINT nID)
{
    CKitBaseBar* pBar = GetBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowPane(pBar, !pBar->IsBarVisible());
    return TRUE;
}

void CKitFrameWnd::OnUpdateBarMenu(CCmdUI* pCmdUI)
{
    CKitBaseBar* pBar = GetBar(pCmdUI->m_nID);
    if (pBar == nullptr)
    {
        // IDs in the range that belong to no bar are left for other handlers to update.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsBarVisible() ? 1 : 0);
}

void CKitFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    UINT nVK = 0;
    switch (pCmdUI->m_nID)
    {
    case ID_INDICATOR_CAPS:
        nVK = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVK = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVK = VK_SCROLL;
        break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    // The low bit of GetKeyState is the lock key's toggle state, so the indicator is enabled only
    // while that lock is on.
    pCmdUI->Enable((::GetKeyState(nVK) & 1) != 0);
}

void CKitFrameWnd::EnablePaneMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeLabel,
                                  UINT uiViewToolbarsMenuEntryID, BOOL, BOOL)
{
    // These settings are read later by ShowBarsContextMenu, CreateBarsContextMenu, OnInitMenuPopup
    // and OnNotify.
    m_bPaneMenu = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeLabel = strCustomizeLabel;
    m_uiViewToolbarsID = uiViewToolbarsMenuEntryID;
}

void CKitFrameWnd::FillBarsMenu(HMENU hMenu, int nPos, BOOL bToolbarsOnly) const
{
    CPtrArray bars;
    GetBars(bars);
    int nAt = nPos;
    // Inserts one entry per bar, starting at nPos, in z order. Each entry's command is the bar's
    // control ID, and it is checked while the bar is visible.
    for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    {
        CKitBaseBar* pBar = static_cast<CKitBaseBar*>(bars[i]);
        if (!pBar->CanBeHidden())
            continue;
        if (bToolbarsOnly && dynamic_cast<CKitToolBar*>(pBar) == nullptr)
            continue;
        const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
        ::InsertMenuW(hMenu, nAt++, MF_BYPOSITION | MF_STRING | (pBar->IsBarVisible() ? MF_CHECKED : MF_UNCHECKED), nID,
                      pBar->GetBarName());
    }
}

void CKitFrameWnd::SetPaneMenuResource(UINT uiMenuResID, UINT uiUserToolbarCmdFirst)
{
    // A uiUserToolbarCmdFirst of zero turns off the mapping from menu commands to user toolbars.
    m_uiPaneMenuResID = uiMenuResID;
    m_uiUserToolbarCmdFirst = uiUserToolbarCmdFirst;
}

UINT CKitFrameWnd::BarOfMenuCommand(UINT nCmd) const
{
    // Maps the user-toolbar menu commands onto the toolbars' IDs. With commands starting at 500
    // and toolbars 1000..1009, command 503 maps to 1003, while 510 (offset 10 > 9) falls through.
    // The >= test comes first, so the unsigned subtraction cannot wrap.
    if (m_uiUserToolbarCmdFirst != 0 && nCmd >= m_uiUserToolbarCmdFirst &&
        nCmd - m_uiUserToolbarCmdFirst <= m_uiUserToolbarLast - m_uiUserToolbarFirst)
        return m_uiUserToolbarFirst + (nCmd - m_uiUserToolbarCmdFirst);
    if (nCmd >= KIT_ID_VIEW_BARS_FIRST && nCmd <= KIT_ID_VIEW_BARS_LAST)
        return nCmd;
    return 0;
}

namespace
{

// No separator at either end, none doubled.
void TidySeparators(HMENU hMenu)
{
    // Starting with TRUE removes leading separators. After a deletion i is not advanced, because
    // the following items shift down. For example [sep, A, sep, sep, B, sep] becomes [A, sep, B,
    // sep], and the trailing separator is then removed.
    BOOL bPrevSeparator = TRUE;
    for (int i = 0; i < ::GetMenuItemCount(hMenu);)
    {
        const BOOL bSeparator = (::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (bSeparator && bPrevSeparator)
        {
            ::DeleteMenu(hMenu, i, MF_BYPOSITION);
            continue;
        }
        bPrevSeparator = bSeparator;
        ++i;
    }
    const int nLast = ::GetMenuItemCount(hMenu) - 1;
    if (nLast >= 0 && (::GetMenuState(hMenu, nLast, MF_BYPOSITION) & MF_SEPARATOR) != 0)
        ::DeleteMenu(hMenu, nLast, MF_BYPOSITION);
}

} // namespace

// The caller owns the returned menu and must destroy it.
HMENU CKitFrameWnd::CreateBarsContextMenu() const
{
    HMENU hMenu = nullptr;
    if (m_uiPaneMenuResID != 0)
    {
        HMENU hResMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_uiPaneMenuResID));
        if (hResMenu != nullptr)
        {
            // The popup is detached from its parent before the parent is destroyed, so it survives
            // as a menu of its own.
            hMenu = ::GetSubMenu(hResMenu, 0);
            if (hMenu != nullptr)
                ::RemoveMenu(hResMenu, 0, MF_BYPOSITION);
            ::DestroyMenu(hResMenu);
        }
    }
    if (hMenu == nullptr)
    {
        // Without a resource: every bar that can be hidden, then the
        // customise command.
        hMenu = ::CreatePopupMenu();
        FillBarsMenu(hMenu, 0, FALSE);
        if (m_uiCustomizeCmd != 0)
        {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            ::AppendMenuW(hMenu, MF_STRING, m_uiCustomizeCmd, m_strCustomizeLabel);
        }
        return hMenu;
    }
    // Walks backwards, so deleting an entry does not shift the entries still to be visited.
    // Submenus report -1 and are left alone. Entries for bars that are missing or cannot be hidden
    // are removed, and the separators are tidied afterwards.
    for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; --i)
    {
        const UINT nCmd = ::GetMenuItemID(hMenu, i);
        const UINT nBarID = nCmd == static_cast<UINT>(-1) ? 0 : BarOfMenuCommand(nCmd);
        if (nBarID == 0)
            continue;
        CKitBaseBar* pBar = GetBar(nBarID);
        if (pBar == nullptr || !pBar->CanBeHidden())
        {
            ::DeleteMenu(hMenu, i, MF_BYPOSITION);
            continue;
        }
        // A user toolbar's entry shows the toolbar's name.
        if (nBarID != nCmd)
            ::ModifyMenuW(hMenu, i, MF_BYPOSITION | MF_STRING, nCmd, pBar->GetBarName());
        ::CheckMenuItem(hMenu, i, MF_BYPOSITION | (pBar->IsBarVisible() ? MF_CHECKED : MF_UNCHECKED));
    }
    TidySeparators(hMenu);
    return hMenu;
}

void CKitFrameWnd::ShowBarsContextMenu(CPoint ptScreen)
{
    if (!m_bPaneMenu)
        return;
    HMENU hMenu = CreateBarsContextMenu();
    // Marks this menu as open, so that OnInitMenuPopup does not rebuild it while it is shown.
    m_hOpenBarsMenu = hMenu;
    // With TPM_RETURNCMD, the chosen command is returned instead of posted, and 0 means the menu
    // was dismissed. The menu is destroyed first, and the command is then sent through the normal
    // routing, including OnCmdMsg.
    const UINT nCmd = ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, ptScreen.x, ptScreen.y,
                                       0, m_hWnd, nullptr);
    m_hOpenBarsMenu = nullptr;
    ::DestroyMenu(hMenu);
    if (nCmd != 0)
        SendMessage(WM_COMMAND, nCmd, 0);
}

void CKitFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    if (!bSysMenu && pPopupMenu != nullptr)
    {
        HMENU hMenu = pPopupMenu->GetSafeHmenu();
        // The bars' list in place of the View menu's entry (or the list put
        // there the last time); the context menu stays as it was made.
        if (m_bPaneMenu && m_uiViewToolbarsID != 0 && hMenu != m_hOpenBarsMenu)
        {
            // Finds the first entry that is either the placeholder or a bar entry from an earlier
            // opening. Every such entry from there on is deleted and the list of toolbars is
            // inserted at that position, so each opening rebuilds the list.
            int nPos = -1;
            const int nItems = ::GetMenuItemCount(hMenu);
            for (int i = 0; i < nItems; ++i)
            {
                const UINT nID = ::GetMenuItemID(hMenu, i);
                if (nID == m_uiViewToolbarsID || (nID >= AFX_IDW_TOOLBAR && nID != AFX_IDW_STATUS_BAR &&
                                                  nID <= KIT_IDW_FIRST_USER_TOOLBAR + KIT_MAX_USER_TOOLBARS))
                {
                    nPos = i;
                    break;
                }
            }
            if (nPos >= 0)
            {
                for (int i = ::GetMenuItemCount(hMenu) - 1; i >= nPos; --i)
                {
                    const UINT nID = ::GetMenuItemID(hMenu, i);
                    if (nID == m_uiViewToolbarsID || (nID >= AFX_IDW_TOOLBAR && nID != AFX_IDW_STATUS_BAR &&
                                                      nID <= KIT_IDW_FIRST_USER_TOOLBAR + KIT_MAX_USER_TOOLBARS))
                        ::DeleteMenu(hMenu, i, MF_BYPOSITION);
                }
                FillBarsMenu(hMenu, nPos, TRUE);
            }
        }
        CKitWorkspace* pWorkspace = KitGetWorkspace();
        if (pWorkspace != nullptr && pWorkspace->GetUserToolsManager() != nullptr)
            pWorkspace->GetUserToolsManager()->UpdateMenu(hMenu);
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pRecentFileList != nullptr)
            pApp->m_pRecentFileList->UpdateMenu(hMenu);
    }
    // The base call runs the update handlers last, so the entries just inserted are also checked
    // or enabled.
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CKitFrameWnd::SetMessageText(LPCWSTR lpszText)
{
    // Without a status bar, the text is dropped.
    CKitStatusBar* pStatus = GetStatusBar();
    if (pStatus != nullptr)
        pStatus->SetPaneText(0, lpszText);
}

void CKitFrameWnd::SetMessageText(UINT nID)
{
    CString strText;
    // Strings have the form "prompt\ntooltip", and only the prompt is shown. "Opens a file\nOpen"
    // shows "Opens a file". An ID with no string gives empty text.
    if (nID == 0 || nID == AFX_IDS_IDLEMESSAGE)
    {
        strText.LoadString(AFX_IDS_IDLEMESSAGE);
    }
    else if (strText.LoadString(nID))
    {
        const int n = strText.Find(L'\n');
        if (n >= 0)
            strText = strText.Left(n);
    }
    SetMessageText(strText);
}

void CKitFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // Flags of 0xFFFF with no menu mean that the menu closed. Popups and separators clear the
    // text, and every recent-file entry shows the prompt of the first one.
    if (nFlags == 0xFFFF && hSysMenu == nullptr)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    else if (nFlags & (MF_POPUP | MF_SEPARATOR))
        SetMessageText(L"");
    else if (nItemID >= ID_FILE_MRU_FILE1 && nItemID <= ID_FILE_MRU_FILE16)
        SetMessageText(ID_FILE_MRU_FILE1);
    else
        SetMessageText(nItemID);
}

LRESULT CKitFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return 0;
}

LRESULT CKitFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // Text passed in lParam takes precedence over a string ID in wParam.
    if (lParam != 0)
        SetMessageText(reinterpret_cast<LPCWSTR>(lParam));
    else
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

BOOL CKitFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Tooltips of toolbar buttons: the short text of the command's string.
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // A button under the mouse shows its command's prompt (fly-by bars).
    if (pNMHDR != nullptr && pNMHDR->code == TBN_HOTITEMCHANGE)
    {
        CKitBaseBar* pBar = dynamic_cast<CKitBaseBar*>(CWnd::FromHandlePermanent(pNMHDR->hwndFrom));
        // The notification is handled for every bar, but only fly-by bars change the text.
        // HICF_LEAVING means that the mouse has left the buttons.
        if (pBar != nullptr && (pBar->GetBarStyle() & CBRS_FLYBY))
        {
            const NMTBHOTITEM* pHot = reinterpret_cast<const NMTBHOTITEM*>(pNMHDR);
            if ((pHot->dwFlags & HICF_LEAVING) || pHot->idNew == 0)
                SetMessageText(AFX_IDS_IDLEMESSAGE);
            else
                SetMessageText(static_cast<UINT>(pHot->idNew));
        }
        *pResult = 0;
        return TRUE;
    }
    if (pNMHDR != nullptr && pNMHDR->code == TTN_GETDISPINFOW)
    {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        UINT nID = static_cast<UINT>(pNMHDR->idFrom);
        // With TTF_IDISHWND, idFrom holds a window handle, and the control ID is read from that
        // window.
        if (pInfo->uFlags & TTF_IDISHWND)
            nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
        CString strText;
        if (nID != 0 && nID == m_uiCustomizeCmd)
            strText = m_strCustomizeLabel;
        else if (nID != 0 && strText.LoadString(nID))
        {
            // The tooltip is the part after the newline, so "Opens a file\nOpen" gives "Open". A
            // string without a newline is used whole.
            const int n = strText.Find(L'\n');
            strText = n >= 0 ? strText.Mid(n + 1) : strText;
        }
        CKitWorkspace* pWorkspace = KitGetWorkspace();
        if (pWorkspace != nullptr && !pWorkspace->m_bShowToolTips)
            strText.Empty();
        else if (pWorkspace != nullptr && pWorkspace->m_bShowShortcutKeys &&
                 pWorkspace->GetKeyboardManager() != nullptr && nID != 0)
        {
            CArray<ACCEL, const ACCEL&> keys;
            // Only the first key assigned to the command is added, in parentheses.
            pWorkspace->GetKeyboardManager()->GetKeysOf(nID, keys);
            if (!keys.IsEmpty())
                strText += L" (" + CKitKeyboardManager::FormatKey(keys[0]) + L")";
        }
        // The text is cut to fit the structure's own buffer, and lpszText points there.
        lstrcpynW(pInfo->szText, strText, static_cast<int>(std::size(pInfo->szText)));
        pInfo->lpszText = pInfo->szText;
        *pResult = 0;
        return TRUE;
    }
    return CFrameWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CKitFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // User tools run from the Tools menu (or a key or a button).
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    CKitUserToolsManager* pTools = pWorkspace != nullptr ? pWorkspace->GetUserToolsManager() : nullptr;
    // A command that names an existing user tool is claimed before any other routing. A non-null
    // pHandlerInfo is only a query for whether a handler exists, so TRUE answers it without
    // running the tool.
    if (pTools != nullptr && pTools->IsUserToolCmd(nID) && pTools->FindTool(nID) != nullptr)
    {
        if (pHandlerInfo != nullptr)
            return TRUE;
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (nCode == CN_COMMAND)
        {
            pTools->InvokeTool(nID);
            return TRUE;
        }
    }
    // The user toolbars' entries of the bars' context menu show and hide
    // their toolbars.
    const UINT nBarID = BarOfMenuCommand(nID);
    // This applies only when the command maps to a different ID, that is, a user-toolbar menu
    // command, and the toolbar exists. The click toggles the toolbar through OnBarCheck with the
    // toolbar's ID.
    CKitBaseBar* pUserBar = nBarID != 0 && nBarID != nID ? GetBar(nBarID) : nullptr;
    if (pUserBar != nullptr)
    {
        if (pHandlerInfo != nullptr)
            return TRUE;
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            static_cast<CCmdUI*>(pExtra)->SetCheck(pUserBar->IsBarVisible() ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND)
            return OnBarCheck(nBarID);
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CKitFrameWnd::InitUserToolbars(LPCWSTR, UINT uiUserToolbarFirst, UINT uiUserToolbarLast)
{
    // A reversed range is rejected and leaves the current range as it was.
    if (uiUserToolbarLast < uiUserToolbarFirst)
        return FALSE;
    m_uiUserToolbarFirst = uiUserToolbarFirst;
    m_uiUserToolbarLast = uiUserToolbarLast;
    return TRUE;
}

int CKitFrameWnd::GetUserToolbarCount() const
{
    return static_cast<int>(m_lstUserToolbars.GetCount());
}

CKitToolBar* CKitFrameWnd::CreateUserToolbar(LPCWSTR lpszName, UINT nID)
{
    if (nID == 0)
    {
        // With no ID given, the lowest free ID in the range is taken. If all are in use, nID stays
        // 0 and the range check below rejects it.
        for (UINT id = m_uiUserToolbarFirst; id <= m_uiUserToolbarLast && nID == 0; ++id)
        {
            if (GetBar(id) == nullptr)
                nID = id;
        }
    }
    if (nID < m_uiUserToolbarFirst || nID > m_uiUserToolbarLast || GetBar(nID) != nullptr)
        return nullptr;
    CKitToolBar* pBar = new CKitToolBar;
    // The 1x1 rectangle is replaced by the first RecalcLayout that DockPane triggers.
    if (!pBar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), nID))
    {
        delete pBar;
        return nullptr;
    }
    pBar->SetUserDefined(TRUE);
    CString strName = lpszName ? CString(lpszName) : CString();
    // The number counts from the first ID of the range, so ID first+2 is named "Custom 3".
    if (strName.IsEmpty())
        strName.Format(L"Custom %u", nID - m_uiUserToolbarFirst + 1);
    pBar->SetWindowText(strName);
    pBar->SetButtons(CArray<UINT, UINT>());
    m_lstUserToolbars.AddTail(pBar);
    DockPane(pBar);
    return pBar;
}

// Only toolbars made by CreateUserToolbar are accepted. The toolbar is removed from both lists
// before it is deleted, so neither list keeps a dangling pointer.
BOOL CKitFrameWnd::DeleteUserToolbar(CKitToolBar* pBar)
{
    POSITION pos = m_lstUserToolbars.Find(pBar);
    if (pos == nullptr)
        return FALSE;
    m_lstUserToolbars.RemoveAt(pos);
    POSITION posDocked = m_lstDockedBars.Find(pBar);
    if (posDocked != nullptr)
        m_lstDockedBars.RemoveAt(posDocked);
    delete pBar;
    RecalcLayout();
    return TRUE;
}
