// The floating windows of a header drag: the image of the dragged header
// item and the red marker of the drop place. Both live on the heap and
// delete themselves when their window is destroyed; when their own Create
// fails, the caller still owns the object and deletes it.
#pragma once

#include "grid/VDRGridCtrl.h"

class CVDRHeaderItemDragWnd : public CWnd
{
public:
    CVDRHeaderItemDragWnd() = default;
    ~CVDRHeaderItemDragWnd() override = default;

    // A disabled topmost pop-up over the column's header item; a drag from
    // the group-by box or the column chooser is sized to the column name.
    virtual BOOL Create(CVDRGridCtrl* pGrid, int nColumn);

    CVDRGridCtrl* m_pOwnerGrid = nullptr;
    int m_nColumn = -1;
    BOOL m_bOverDropTarget = TRUE;

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // Set while Create runs: a window lost there leaves the object alive.
    BOOL m_bInCreate = FALSE;
};

class CVDRHeaderItemDropWnd : public CWnd
{
public:
    CVDRHeaderItemDropWnd() = default;
    ~CVDRHeaderItemDropWnd() override = default;

    // Two red arrows, 9 pixels wide, pointing at a header of the given
    // height from just above and just below it.
    virtual BOOL Create(int nHeaderHeight);

protected:
    void PostNcDestroy() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // Set while Create runs: a window lost there leaves the object alive.
    BOOL m_bInCreate = FALSE;
};
