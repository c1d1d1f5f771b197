// The kit's bars: a menu bar (the frame's own menu), toolbars built on the
// common toolbar control, and a status bar built on the common status bar
// control. The frame (CKitFrameWnd) lays them out, shows and hides them,
// and keeps their state in the workspace.
#pragma once

#include "framework/Framework.h"

class CKitFrameWnd;

// Sent to the frame when a toolbar was reset to its resource (wParam: the
// toolbar's resource id); registered as "KITTOOLBAR_RESETTOOLBAR".
extern const UINT KITM_TOOLBAR_RESET;

// The label of a command on a toolbar button without an image and in the
// Customize sheet's lists: the tooltip part of its string (after the line
// break), else the whole string, which is then its status-bar prompt;
// "Command <id>" for a command without a string.
CString KitCommandLabel(UINT nID);

// Styles of the bars (the class library's control-bar styles).
#ifndef CBRS_ALIGN_LEFT
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#endif

// Ids of the bars: the toolbar's and the status bar's are also the commands
// that show and hide them.
#define AFX_IDW_MENUBAR 0xE806
#define KIT_IDW_FIRST_USER_TOOLBAR 0xE828 // ten user toolbars from here
#define KIT_MAX_USER_TOOLBARS 10

// A bar: a child window of the frame that the frame places along one side.
class CKitBaseBar : public CWnd
{
    DECLARE_DYNAMIC(CKitBaseBar)
public:
    CKitBaseBar();
    ~CKitBaseBar() override;

    // Height (along the top or bottom) the bar needs at the given width.
    virtual int CalcHeight(int cxAvailable);
    virtual BOOL CanBeHidden() const { return TRUE; }
    virtual CString GetBarName() const;
    BOOL IsBarVisible() const;

    void EnableDocking(DWORD dwAlignment) { m_dwDockingAlignment = dwAlignment; }
    DWORD GetEnabledAlignment() const { return m_dwDockingAlignment; }
    // The side the bar is docked on (one CBRS_ALIGN_ flag; top when none).
    DWORD GetDockSide() const;
    BOOL IsVertical() const { return (GetDockSide() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0; }
    // Moves the bar to one of the sides it may dock on; FALSE otherwise.
    BOOL SetDockSide(DWORD dwSide);
    // Width (along the left or right) the bar needs at the given height.
    virtual int CalcWidth(int cyAvailable);
    // A bar with a gripper is dragged by it to another side of the frame.
    BOOL HasGripper() const { return (m_dwBarStyle & CBRS_GRIPPER) != 0; }
    static constexpr int kGripperSize = 8;
    DWORD GetBarStyle() const { return m_dwBarStyle; }

    // Bars update their items when the loop goes idle.
    virtual void OnUpdateCmdUI(CKitFrameWnd* pTarget, BOOL bDisableIfNoHandler);
    // What the update handlers of pTarget's route say of item nIndex.
    void QueryItemState(CKitFrameWnd* pTarget, UINT nID, int nIndex, BOOL bDisableIfNoHandler, CTestCmdUI& state);

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // The bar's face comes from the visual manager.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The gripper: a strip at the leading edge, outside the client area.
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    // The gripper strip in window coordinates.
    CRect GetGripperRect() const;
    virtual void OnDockSideChanged() {}

    DWORD m_dwBarStyle;
    DWORD m_dwDockingAlignment;
    BOOL m_bDragging = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The frame's menu, shown by the system as the window's menu bar. The bar
// keeps the menu that the frame was loaded with, so that it can be reset.
class CKitMenuBar : public CKitBaseBar
{
    DECLARE_DYNAMIC(CKitMenuBar)
public:
    CKitMenuBar();
    ~CKitMenuBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_MENUBAR);
    int CalcHeight(int) override { return 0; }
    BOOL CanBeHidden() const override { return FALSE; }
    CString GetBarName() const override { return L"Menu Bar"; }
    HMENU GetMenu() const;

    // Menus always show all their items when FALSE (the only way here).
    static void SetRecentlyUsedMenus(BOOL bOn) { m_bRecentlyUsedMenus = bOn; }
    static BOOL IsRecentlyUsedMenus() { return m_bRecentlyUsedMenus; }

private:
    static BOOL m_bRecentlyUsedMenus;
};

// The images of user-defined toolbars (none are loaded by this program).
class CKitToolBarImages
{
public:
    CKitToolBarImages() = default;
    ~CKitToolBarImages();
    CKitToolBarImages(const CKitToolBarImages&) = delete;
    CKitToolBarImages& operator=(const CKitToolBarImages&) = delete;

    BOOL IsValid() const { return m_hImages != nullptr; }
    HIMAGELIST m_hImages = nullptr;
};

// A toolbar on the common toolbar control. Buttons carry commands; a
// separator is command 0. The buttons can be changed by the user and reset
// to those of the resource.
class CKitToolBar : public CKitBaseBar
{
    DECLARE_DYNAMIC(CKitToolBar)
public:
    CKitToolBar();
    ~CKitToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);

    // The buttons of the toolbar resource uiResID with the images of the
    // bitmap of the same id; uiHotResID (0: none) gives the hot images.
    BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                     UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);

    // A button at the end that opens the customisation (command uiID).
    void EnableCustomizeButton(BOOL bEnable, UINT uiID, LPCWSTR lpszText, BOOL bQuickCustomize = TRUE);
    BOOL IsCustomizeButtonEnabled() const { return m_bCustomizeButton; }
    static void EnableQuickCustomization(BOOL bEnable = TRUE) { m_bAltCustomization = bEnable; }

    // --- the buttons (the customise button is not counted)
    int GetCount() const { return static_cast<int>(m_arrButtons.GetSize()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nID) const;
    BOOL InsertButton(UINT nID, int nIndex = -1); // -1: at the end
    BOOL RemoveButton(int nIndex);
    BOOL MoveButton(int nFrom, int nTo);
    void SetButtons(const CArray<UINT, UINT>& arrIDs);
    void GetButtons(CArray<UINT, UINT>& arrIDs) const { arrIDs.Copy(m_arrButtons); }
    void ResetButtons() { SetButtons(m_arrDefault); }
    const CArray<UINT, UINT>& GetDefaultButtons() const { return m_arrDefault; }
    // Commands that have an image (those of the resource).
    BOOL HasImage(UINT nID) const { return ImageOf(nID) >= 0; }
    UINT GetResourceID() const { return m_uiResID; }

    BOOL IsUserDefined() const { return m_bUserDefined; }
    void SetUserDefined(BOOL b) { m_bUserDefined = b; }

    int CalcHeight(int cxAvailable) override;
    int CalcWidth(int cyAvailable) override;
    CString GetBarName() const override;
    void OnUpdateCmdUI(CKitFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

    // The images of all toolbars of the program, shared by user toolbars.
    static HIMAGELIST GetSharedImages() { return m_hSharedImages; }
    static void ReleaseSharedImages();

protected:
    int ImageOf(UINT nID) const;
    void RebuildControl();
    // Docked left or right, the buttons stand one under the other.
    void OnDockSideChanged() override { RebuildControl(); }
    // Button texts in the colour that reads on the manager's background.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

    UINT m_uiResID;
    CArray<UINT, UINT> m_arrButtons;
    CArray<UINT, UINT> m_arrDefault;
    CArray<UINT, UINT> m_arrImageIDs; // command of each image
    HIMAGELIST m_hImages;
    HIMAGELIST m_hHotImages;
    BOOL m_bCustomizeButton;
    UINT m_uiCustomizeID;
    CString m_strCustomizeText;
    BOOL m_bUserDefined;
    CSize m_sizeImage;

    static BOOL m_bAltCustomization;
    static HIMAGELIST m_hSharedImages;
    static CArray<UINT, UINT> m_arrSharedImageIDs;

    DECLARE_MESSAGE_MAP()
};

// The status bar: panes named by the ids of their strings; pane 0 is the
// message pane, which stretches.
class CKitStatusBar : public CKitBaseBar
{
    DECLARE_DYNAMIC(CKitStatusBar)
public:
    CKitStatusBar();
    ~CKitStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_arrIDs.GetSize()); }
    UINT GetItemID(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_arrIDs[nIndex] : 0; }
    int CommandToIndex(UINT nID) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate = TRUE);

    int CalcHeight(int cxAvailable) override;
    CString GetBarName() const override { return L"Status Bar"; }
    void OnUpdateCmdUI(CKitFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The panes on the visual manager's bar face, in the bars' text colour.
    afx_msg void OnPaint();
    void LayoutPanes();

    CArray<UINT, UINT> m_arrIDs;
    CStringArray m_arrTexts; // the indicator texts, shown while enabled
    CArray<int, int> m_arrWidths;

    DECLARE_MESSAGE_MAP()
};
