// A small floating frame with a tool-window caption, for palettes that float
// beside the window that owns them. The mini-frame styles are the frame's
// own: they are kept apart and never reach the window.
#pragma once

#include "framework/FrameWnd.h"

#define MFS_SYNCACTIVE 0x00000100L   // the caption looks active while the owner is active
#define MFS_MOVEFRAME 0x00000800L    // a press on the border moves the frame instead of sizing it
#define MFS_BLOCKSYSMENU 0x00010000L // no system menu opens from the caption or the keyboard
#define MFS_ALLSTYLES (MFS_SYNCACTIVE | MFS_MOVEFRAME | MFS_BLOCKSYSMENU)

class CKitMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CKitMiniFrameWnd)
public:
    CKitMiniFrameWnd() = default;
    ~CKitMiniFrameWnd() override = default;

    // A pop-up tool window owned by pParentWnd; dwStyle may hold the MFS_
    // styles beside the window styles.
    BOOL CreateMiniFrame(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                         const RECT& rect, CWnd* pParentWnd, UINT nID = 0);
    DWORD GetMiniFrameStyle() const { return m_dwMiniFrameStyle; }

protected:
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwMiniFrameStyle = 0;
};
