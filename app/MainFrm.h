// CMainFrame: the editor's main window, the kit's frame with a menu bar, the
// standard toolbar and a status bar, and the kit's customisation.
#pragma once

#include "kit/KitFrameWnd.h"
#include "kit/KitBars.h"

class CMainFrame : public CKitFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

    CKitStatusBar m_wndStatusBar;
    CKitMenuBar m_wndMenuBar;
    CKitToolBar m_wndToolBar;
    CKitToolBarImages m_UserImages;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnViewCustomize();
    afx_msg LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindStatus(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
