// CMainFrame: creating the bars of the main window and the Customize command.
#include "app/MainFrm.h"
#include "app/FindMessages.h"
#include "framework/GdiScopes.h"
#include "kit/KitCustomize.h"
#include "kit/KitVisualManager2007.h"
#include "kit/KitVisualManagerCarbon.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CKitFrameWnd)

namespace
{

const UINT kIndicators[] = {
    0, // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CKitFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_VIEW_CUSTOMIZE, OnViewCustomize)
ON_REGISTERED_MESSAGE(KITM_TOOLBAR_RESET, OnToolbarReset)
ON_MESSAGE(WM_FIND_STATUS, OnFindStatus)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

LRESULT CMainFrame::OnFindStatus(WPARAM, LPARAM lParam)
{
    // A search's status (passed the end, nothing found) in the message pane.
    SetMessageText(lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"");
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    return CKitFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    CKitVisualManager2007::SetStyle(CKitVisualManager2007::VS2007_ObsidianBlack);
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerCarbon));

    CKitMenuBar::SetRecentlyUsedMenus(FALSE);
    CKitToolBar::EnableQuickCustomization();

    // Each bar that fails to be made returns -1, and a -1 from OnCreate ends the creation of the
    // frame window.
    if (!m_wndMenuBar.Create(this, 0x50402808, 0xE806))
        return -1;

    // Hot images only where the screen shows more than 256 colours.
    const UINT uiHotImages = ::GetDeviceCaps(CGetDCScope(m_hWnd), BITSPIXEL) > 8 ? IDB_TOOLBAR_HOT : 0;
    // The last argument of LoadToolBar is the bitmap of hot images, or 0 for none. A failure in
    // either call ends the frame's creation.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50402834, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, uiHotImages))
        return -1;

    // The status bar gets one pane per entry of kIndicators. The idle message is set only after
    // SetIndicators, because it goes into the pane at index 0.
    if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    SetMessageText(AFX_IDS_IDLEMESSAGE);

    // The toolbar's window text is its caption when it floats and its name in the kit's toolbar
    // lists.
    CString strToolbarName;
    strToolbarName.LoadString(IDS_TOOLBAR_STANDARD);
    m_wndToolBar.SetWindowText(strToolbarName);

    // Both bars and the frame allow docking on every side before DockPane is called on each bar.
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    DockPane(&m_wndMenuBar);
    DockPane(&m_wndToolBar);

    CString strCustomize;
    strCustomize.LoadString(IDS_TOOLBAR_CUSTOMIZE);
    // The toolbar's customize button sends ID_VIEW_CUSTOMIZE, which the message map routes to
    // OnViewCustomize.
    m_wndToolBar.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, strCustomize);

    InitUserToolbars(nullptr, ID_FIRST_USER_TOOLBAR, ID_LAST_USER_TOOLBAR);
    EnablePaneMenu(TRUE, ID_VIEW_CUSTOMIZE, strCustomize, ID_VIEW_TOOLBARS, FALSE, FALSE);
    SetPaneMenuResource(IDR_POPUP_TOOLBAR, ID_VIEW_USER_TOOLBAR1);
    return 0;
}

void CMainFrame::OnViewCustomize()
{
    // The customize dialog is made on the heap and opened by Create. This function keeps no
    // pointer to it.
    CKitToolbarCustomize* pDlgCust = new CKitToolbarCustomize(this, TRUE, 15);
    pDlgCust->EnableUserDefinedToolbars(TRUE);
    pDlgCust->Create();
}

LRESULT CMainFrame::OnToolbarReset(WPARAM, LPARAM)
{
    // KITM_TOOLBAR_RESET is answered with 0 and changes nothing on the toolbar.
    return 0;
}
