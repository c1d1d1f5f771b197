// CKitFrameWnd: the kit's main frame. It lays out the kit's bars around the
// view, shows and hides them (View menu, the bars' context menu), lists the
// bars in place of a menu entry, hosts user-defined toolbars, runs the
// user tools from the Tools menu, shows command prompts in the status bar
// and keeps its layout in the workspace.
#pragma once

#include "framework/Framework.h"
#include "kit/KitBars.h"

class CKitFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CKitFrameWnd)
public:
    CKitFrameWnd();
    ~CKitFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The first showing takes the window placement saved in the workspace.
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The print preview in the kit's look (KitPrintPreview.cpp).
    CPrintPreviewWnd* CreatePrintPreviewWnd() override;

    // --- docking (a bar lies along the side its style names; the user drags
    // it by its gripper to another side)
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    void EnableAutoHidePanes(DWORD dwDockStyle) { m_dwAutoHideStyle = dwDockStyle; }
    void DockPane(CKitBaseBar* pBar);
    // The bar to a side (CBRS_ALIGN_TOP, _BOTTOM, _LEFT or _RIGHT) that both
    // it and the frame allow; FALSE otherwise.
    BOOL DockPaneTo(CKitBaseBar* pBar, DWORD dwSide);
    // The bar to the side of the client area nearest to a point of it (a
    // point outside leaves the bar where it is).
    void DockPaneAt(CKitBaseBar* pBar, CPoint ptScreen);

    // --- the bars
    // Every bar of the frame, in placing order (top bars, then bottom ones).
    void GetBars(CPtrArray& arrBars) const;
    CKitBaseBar* GetBar(UINT nID) const;
    void ShowPane(CKitBaseBar* pBar, BOOL bShow, BOOL bDelay = FALSE, BOOL bActivate = FALSE);
    // The bars' context menu (and the View menu's list in place of the
    // entry uiViewToolbarsID), with a customise command at the end.
    void EnablePaneMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeLabel,
                        UINT uiViewToolbarsMenuEntryID, BOOL bContextMenuShowsToolbarsOnly = FALSE,
                        BOOL bViewMenuShowsToolbarsOnly = FALSE);
    // The context menu from a menu resource instead: its first popup, where
    // an entry with a bar's id stands for that bar and the entries from
    // uiUserToolbarCmdFirst on stand for the user toolbars in id order.
    void SetPaneMenuResource(UINT uiMenuResID, UINT uiUserToolbarCmdFirst);
    // The context menu as it shows now (the caller destroys it): entries of
    // bars that do not exist are left out, a visible bar's entry is checked.
    HMENU CreateBarsContextMenu() const;
    void ShowBarsContextMenu(CPoint ptScreen);

    // --- user-defined toolbars (ids uiFirstID to uiLastID)
    BOOL InitUserToolbars(LPCWSTR lpszRegEntry, UINT uiUserToolbarFirst, UINT uiUserToolbarLast);
    CKitToolBar* CreateUserToolbar(LPCWSTR lpszName, UINT nID = 0);
    BOOL DeleteUserToolbar(CKitToolBar* pBar);
    int GetUserToolbarCount() const;
    UINT GetFirstUserToolbarID() const { return m_uiUserToolbarFirst; }
    UINT GetLastUserToolbarID() const { return m_uiUserToolbarLast; }

    // The prompt of a command in the message pane ("Ready" for 0).
    void SetMessageText(LPCWSTR lpszText);
    void SetMessageText(UINT nID);
    CKitStatusBar* GetStatusBar() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateBarMenu(CCmdUI* pCmdUI);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void FillBarsMenu(HMENU hMenu, int nPos, BOOL bToolbarsOnly) const;
    // The bar that a context-menu command stands for (0: none).
    UINT BarOfMenuCommand(UINT nCmd) const;

    BOOL m_bPlacementRestored = FALSE;
    DWORD m_dwDockStyle;
    DWORD m_dwAutoHideStyle;
    BOOL m_bPaneMenu;
    UINT m_uiCustomizeCmd;
    CString m_strCustomizeLabel;
    UINT m_uiViewToolbarsID;
    UINT m_uiPaneMenuResID = 0;
    HMENU m_hOpenBarsMenu = nullptr; // the context menu while it is open
    UINT m_uiUserToolbarCmdFirst = 0;
    UINT m_uiUserToolbarFirst;
    UINT m_uiUserToolbarLast;
    CPtrList m_lstUserToolbars; // owned
    CPtrList m_lstDockedBars;   // placing order of docked bars

    DECLARE_MESSAGE_MAP()
};

// Commands that show and hide bars from menus: the bar's own id.
#define KIT_ID_VIEW_BARS_FIRST 0xE800
#define KIT_ID_VIEW_BARS_LAST 0xE8FF
