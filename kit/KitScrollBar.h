// The kit's scroll bar: the system scroll bar control, which also tells
// whether the mouse is over it (its hot state). Owners that repaint their
// bars after a change of look reset the hot state first.
#pragma once

#include "framework/Framework.h"

class CKitScrollBar : public CScrollBar
{
    DECLARE_DYNAMIC(CKitScrollBar)
public:
    CKitScrollBar() = default;
    ~CKitScrollBar() override = default;

    BOOL IsHot() const { return m_bHot; }
    // Forgets the hot state (the mouse is taken as away).
    void ResetHotState();

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bHot = FALSE;
    BOOL m_bTracking = FALSE;
};
