// What the grid tells its owner window: a changed cell, selection changes,
// the closing of the column chooser; and the two column width hooks.
#include "grid/VDRGridCtrl.h"

CWnd* CVDRGridCtrl::GetNotifyTarget() const
{
    // Returns null before the grid's own window exists, or when there is no owner or the owner's
    // handle no longer names a window, so each notifier below can skip sending.
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr || !::IsWindow(pTarget->GetSafeHwnd()))
        return nullptr;
    return pTarget;
}

LRESULT CVDRGridCtrl::NotifyItemChanged(CVDRGridItem* pItem, int nRow, int nColumn)
{
    // The change record lives on this stack frame; SendMessageW returns only after the owner has
    // handled the message, so the pointer passed in lParam is valid just for that call.
    CVDRGridItemChangeInfo info{pItem, nRow, nColumn, 0};
    CWnd* pTarget = GetNotifyTarget();
    if (pTarget == nullptr)
        return 0;
    // wParam carries the grid's control ID so one owner can tell several grids apart; the owner's
    // reply is returned, or 0 when there is no target.
    return ::SendMessageW(pTarget->GetSafeHwnd(), VDRM_GRID_ITEM_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(&info));
}

namespace
{
LRESULT SendSelectionNotify(const CVDRGridCtrl& grid, CWnd* pTarget, UINT nCode, const CVDRGridRange& range,
                            BOOL bSelect)
{
    if (pTarget == nullptr)
        return 0;
    // Zero-filled, then set up as a WM_NOTIFY record: idFirst takes the range's top and left,
    // idLast its bottom and right.
    CVDRGridSelChangeNotify notify{};
    notify.hdr.hwndFrom = grid.GetSafeHwnd();
    notify.hdr.idFrom = static_cast<UINT_PTR>(grid.GetDlgCtrlID());
    notify.hdr.code = nCode;
    notify.idFirst = CVDRGridItemRef(range.m_nTop, range.m_nLeft);
    notify.idLast = CVDRGridItemRef(range.m_nBottom, range.m_nRight);
    notify.bSelect = bSelect;
    return ::SendMessageW(pTarget->GetSafeHwnd(), WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}
} // namespace

LRESULT CVDRGridCtrl::NotifySelectionChanging(const CVDRGridRange& range, BOOL bSelect)
{
    // The owner's reply is passed back unchanged.
    return SendSelectionNotify(*this, GetNotifyTarget(), VDRGN_SELCHANGING, range, bSelect);
}

void CVDRGridCtrl::NotifySelectionChanged(const CVDRGridRange& range, BOOL bSelect)
{
    SendSelectionNotify(*this, GetNotifyTarget(), VDRGN_SELCHANGED, range, bSelect);
    // The marks of selected columns and rows in the header areas change.
    if (GetSafeHwnd() != nullptr)
    {
        // The header and row header areas are erased and repainted only when the grid window
        // exists.
        InvalidateRect(&m_rectHeader, TRUE);
        InvalidateRect(&m_rectRowHeader, TRUE);
    }
}

void CVDRGridCtrl::OnHideColumnChooser()
{
    if (CWnd* pTarget = GetNotifyTarget())
        ::SendMessageW(pTarget->GetSafeHwnd(), VDRM_GRID_ON_HIDE_COLUMNCHOOSER, 0, 0);
}

int CVDRGridCtrl::GetMinColumnWidth(int)
{
    // The minimum equals the current row height, for every column.
    return m_nRowHeight;
}

int CVDRGridCtrl::GetColumnWidthOverride(int)
{
    // Gives -1 for every column; the argument is ignored.
    return -1;
}
