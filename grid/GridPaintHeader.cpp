// Painting of the header row, the row header with its row numbers, the
// select-all box and the group-by box.
#include "grid/VDRGridCtrl.h"

#include "grid/GridPaintTools.h"
#include "grid/VDRGridHeaderItemInfo.h"
#include "grid/VDRGridRow.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace VDRGridPaint;

namespace
{
// Screen lengths scaled to the device painted on: the printer while a print
// job runs, else unchanged.
struct CGroupByScale
{
    // All ratios default to 1/1, so X and Y return their input unchanged until DrawGroupByBox sets
    // printer over screen resolution.
    int nNumX = 1, nDenX = 1, nNumY = 1, nDenY = 1;
    // MulDiv rounds to nearest: at 600 printer dpi over 96 screen dpi, X(9) = 9*600/96 = 56.25,
    // giving 56.
    int X(int n) const { return ::MulDiv(n, nNumX, nDenX); }
    int Y(int n) const { return ::MulDiv(n, nNumY, nDenY); }
};

// The buttons of the group-by box, in grouping order: a staircase from
// rect's top left, each button 10 lower than the one before and 4 right of
// its right edge. Entries that name no column are skipped, so drawing and
// hit testing always agree. f(index, column, button rectangle, full width)
// returns FALSE to stop.
template <class F>
void WalkGroupByButtons(CVDRGridCtrl& grid, CDC* pDC, CRect rect, const CGroupByScale& scale, int nRowHeight, int m,
                        F f)
{
    rect.top += scale.Y(7);
    rect.left += scale.X(9);
    // Each button is one row height tall plus the margin m, e.g. 20 + 3 = 23 on screen.
    const int nHeight = nRowHeight + m;
    int x = rect.left;
    int nIndex = 0;
    const CVDRGridColumnsInfo& columns = std::as_const(grid).GetColumnsInfo();
    const CList<int, int>& lstGroups = columns.GetGroupColumns();
    for (POSITION pos = lstGroups.GetHeadPosition(); pos != nullptr;)
    {
        const int nColumn = lstGroups.GetNext(pos);
        // Invalid entries are skipped without advancing nIndex, so an index counts only buttons
        // that are drawn and can be hit.
        if (!columns.IsValidColumn(nColumn))
            continue;
        // Width is the column name's text width plus 49 scaled units plus the margin, e.g. text 60
        // on screen with m 3 gives 112.
        const int nWidth = pDC->GetTextExtent(grid.GetColumnName(nColumn)).cx + scale.X(49) + m;
        // The rectangle is clipped to the box's right and bottom edges, but the unclipped width is
        // still handed to f and used for the next position.
        const CRect rectButton(x, rect.top, std::min<LONG>(x + nWidth, rect.right),
                               std::min<LONG>(rect.top + nHeight, rect.bottom));
        if (!f(nIndex, nColumn, rectButton, nWidth))
            return;
        nIndex++;
        // Next button: x = left + full width + 4, top 10 lower; with x 9 and width 112 the next
        // starts at 125, top 17 below 7.
        x = rectButton.left + nWidth + scale.X(4);
        rect.top += scale.Y(10);
    }
}
} // namespace

// ---------------------------------------------------------------------------
// The header row

void CVDRGridCtrl::DrawHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    FillHeaderBackground(pDC, m_rectHeader);

    const int nCount = m_Columns.GetColumnCount();
    const BOOL bFrozen = m_Columns.GetFrozenColumns() > 0;
    const int nLastColumn = m_Columns.GetLastVisibleColumn();
    // Items wholly outside the part being painted are not drawn: a file of
    // many columns shows only a few of them. They are drawn by column index,
    // the filler last.
    CRect rectPaint;
    // Only the part of the header inside the clip box is considered, so columns scrolled out of
    // view are never asked to draw.
    pDC->GetClipBox(rectPaint);
    rectPaint.IntersectRect(rectPaint, m_rectHeader);
    std::vector<int> items = m_Columns.GetColumnsInHeaderSpan(rectPaint.left, rectPaint.right);
    // Index nCount stands for the filler item after the last column; it is always drawn last.
    items.push_back(nCount);
    for (int i : items)
    {
        CRect rect;
        if (i < nCount)
            m_Columns.GetColumnRect(i, rect);
        else
        {
            // The filler that closes the header after the last column.
            CRect rectLast;
            // With no visible column the filler starts at the header's left edge and covers the
            // whole header.
            if (nLastColumn >= 0)
                m_Columns.GetColumnRect(nLastColumn, rectLast);
            else
                rectLast.SetRect(m_rectHeader.left, m_rectHeader.top, m_rectHeader.left, m_rectHeader.bottom);
            // The filler reaches two pixels past the header's right edge.
            rect.SetRect(rectLast.right, m_rectHeader.top, m_rectHeader.right + 2, m_rectHeader.bottom);
        }

        CClipRegionScope clip(pDC);
        // Clipping is needed only when scrolled horizontally, when a column's rectangle can start
        // left of the header.
        if (m_nHorzScrollPos != 0)
        {
            CRect rectClip = rect;
            rectClip.left = std::min(std::max(rectClip.left, m_rectHeader.left), rect.right);
            // Unfrozen columns and the filler are clipped to start right of the frozen area, so
            // they cannot paint over frozen columns; e.g. list left 0 and frozen width 120 clip an
            // item starting at 50 to start at 120. The min with rect.right keeps the clip from
            // inverting.
            if (bFrozen && (i == nCount || !m_Columns.IsColumnFrozen(i)))
                rectClip.left = std::min<LONG>(
                    std::max<LONG>(rectClip.left, m_rectList.left + m_Columns.GetFrozenWidth()), rect.right);
            clip.ClipTo(rectClip);
        }
        m_Columns.DrawHeaderItem(pDC, i, rect, 5, 5, FALSE, FALSE, FALSE);
    }
}

void CVDRGridCtrl::DrawColumnHeaderItem(CDC* pDC, CRect rect, int nColumn)
{
    CVDRGridHeaderItemInfo info;
    info.nKind = VDRGRID_HEADER_ITEM_COLUMN;
    info.bSelected = IsColumnSelected(nColumn);
    info.rect = rect;
    GetHeaderItemBorders(info.rectInnerBorders, info.rectOuterBorders, info);
    info.nColumn = nColumn;
    // Pressed only while dragging a column that started in this header, not in the group-by box or
    // the column chooser.
    if (nColumn == m_nDragColumn && !m_bDragFromGroupByBox && !m_bDragFromChooser)
        info.nState = VDRGRID_HEADER_STATE_PRESSED;
    else if (nColumn == m_Columns.GetHighlightedColumn() && nColumn != -1)
        info.nState = VDRGRID_HEADER_STATE_HOT;
    else
        info.nState = VDRGRID_HEADER_STATE_NORMAL;
    DrawHeaderItemFace(pDC, info);
}

void CVDRGridCtrl::GetHeaderItemBorders(CRect& rectInner, CRect& rectOuter, const CVDRGridHeaderItemInfo& info)
{
    // Kinds whose values lie from column to select-all inclusive get one-pixel inner borders left,
    // top and right and a one-pixel outer border at the bottom; other kinds get none.
    if (info.nKind >= VDRGRID_HEADER_ITEM_COLUMN && info.nKind <= VDRGRID_HEADER_ITEM_SELECT_ALL)
    {
        rectInner.SetRect(1, 1, 1, 0);
        rectOuter.SetRect(0, 0, 0, 1);
    }
    else
    {
        rectInner.SetRectEmpty();
        rectOuter.SetRectEmpty();
    }
}

void CVDRGridCtrl::DrawHeaderItemFace(CDC* pDC, CVDRGridHeaderItemInfo& info)
{
    // The selected color set is used only when it defines a background; otherwise selected items
    // look like normal ones.
    const CVDRGridColorSet& set = info.bSelected && m_ColorScheme.m_SelectedHeader.m_clrBackground != kNoColor
                                      ? m_ColorScheme.m_SelectedHeader
                                      : m_ColorScheme.m_Header;
    const BOOL bPressed = info.nState == VDRGRID_HEADER_STATE_PRESSED;
    CKitVisualManager* pVM = CKitVisualManager::GetInstance();
    switch (info.nKind)
    {
    case VDRGRID_HEADER_ITEM_COLUMN:
        // When the color set draws nothing, the visual manager draws the border, and its return
        // value is stored through SetInvertPressedItem.
        if (!set.Draw(pDC, info.rect, FALSE))
            m_Columns.SetInvertPressedItem(pVM->OnDrawGridHeaderItemBorder(this, pDC, info.rect, bPressed));
        break;
    case VDRGRID_HEADER_ITEM_ROW:
        // A row item without a row is left blank.
        if (info.pRow == nullptr)
            break;
        if (!set.Draw(pDC, info.rect, FALSE))
            m_Columns.SetInvertPressedItem(pVM->OnDrawGridRowHeaderItemBorder(this, pDC, info.rect, bPressed));
        if (m_bShowRowNumbers)
            DrawRowNumber(pDC, info.pRow, info.rect, info.bSelected, bPressed);
        break;
    case VDRGRID_HEADER_ITEM_SELECT_ALL:
        if (!set.Draw(pDC, info.rect, FALSE))
            m_Columns.SetInvertPressedItem(pVM->OnDrawGridSelectAllAreaBorder(this, pDC, info.rect, bPressed));
        break;
    default:
        break;
    }
}

void CVDRGridCtrl::FillRowHeaderItem(CDC* pDC, CVDRGridHeaderItemInfo& info)
{
    CKitVisualManager* pVM = CKitVisualManager::GetInstance();
    switch (info.nKind)
    {
    case VDRGRID_HEADER_ITEM_ROW:
        // Row items without a row are not filled; the select-all box is filled regardless.
        if (info.pRow != nullptr && !m_ColorScheme.m_Header.Draw(pDC, info.rect, FALSE))
            pVM->OnFillGridRowHeaderBackground(this, pDC, info.rect);
        break;
    case VDRGRID_HEADER_ITEM_SELECT_ALL:
        if (!m_ColorScheme.m_Header.Draw(pDC, info.rect, FALSE))
            pVM->OnFillGridSelectAllAreaBackground(this, pDC, info.rect, info.nState == VDRGRID_HEADER_STATE_PRESSED);
        break;
    default:
        break;
    }
}

void CVDRGridCtrl::FillHeaderBackground(CDC* pDC, CRect rect)
{
    if (!m_ColorScheme.m_Header.Draw(pDC, rect, FALSE))
        CKitVisualManager::GetInstance()->OnFillGridHeaderBackground(this, pDC, rect);
}

void CVDRGridCtrl::FillHeaderArea(CDC* pDC, CRect rect)
{
    FillListBackground(pDC, rect);
}

void CVDRGridCtrl::DrawHeaderPart(CDC* pDC, CRect rect, BOOL bUp)
{
    CKitVisualManager::GetInstance()->OnDrawGridSortArrow(this, pDC, rect, bUp);
}

// ---------------------------------------------------------------------------
// The select-all box and the row header

void CVDRGridCtrl::DrawSelectAllBox(CDC* pDC)
{
    if (m_rectSelectAll.IsRectEmpty())
        return;
    CVDRGridHeaderItemInfo info;
    info.nKind = VDRGRID_HEADER_ITEM_SELECT_ALL;
    info.nState = VDRGRID_HEADER_STATE_NORMAL;
    // Its selected state follows IsAllSelected.
    info.bSelected = IsAllSelected();
    info.rect = m_rectSelectAll;
    GetHeaderItemBorders(info.rectInnerBorders, info.rectOuterBorders, info);
    FillRowHeaderItem(pDC, info);
    DrawHeaderItemFace(pDC, info);
}

void CVDRGridCtrl::DrawRowHeader(CDC* pDC, CVDRGridRow* pRow)
{
    if (m_rectRowHeader.IsRectEmpty() || pRow == nullptr)
        return;
    const CRect rectRow = pRow->GetRect();
    CVDRGridHeaderItemInfo info;
    info.nKind = VDRGRID_HEADER_ITEM_ROW;
    info.nState = VDRGRID_HEADER_STATE_NORMAL;
    info.rect.SetRect(m_rectRowHeader.left, rectRow.top, m_rectRowHeader.right, rectRow.bottom);
    const int nId = pRow->GetId();
    // A row counts as selected when its id lies within the top-to-bottom rows of any selection
    // range; the first match ends the search.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridRange* pRange = m_lstSel.GetNext(pos);
        if (pRange != nullptr && nId >= pRange->m_nTop && nId <= pRange->m_nBottom)
        {
            info.bSelected = TRUE;
            break;
        }
    }
    GetHeaderItemBorders(info.rectInnerBorders, info.rectOuterBorders, info);
    info.pRow = pRow;

    // The clip is the item rectangle grown by its outer borders, here one pixel at the bottom,
    // then limited to the row header area; a row wholly outside that area draws nothing.
    CRect rectClip = info.rect;
    rectClip.left -= info.rectOuterBorders.left;
    rectClip.top -= info.rectOuterBorders.top;
    rectClip.right += info.rectOuterBorders.right;
    rectClip.bottom += info.rectOuterBorders.bottom;
    rectClip.NormalizeRect();
    rectClip.IntersectRect(rectClip, m_rectRowHeader);
    if (rectClip.IsRectEmpty())
        return;

    CClipRegionScope clip(pDC, rectClip);
    FillRowHeaderItem(pDC, info);
    DrawHeaderItemFace(pDC, info);
    // The current row marker is drawn after the face so it stays on top.
    if (IsRowMarkerShown() && pRow == GetCurrentRow())
        pRow->DrawCurrentRowMarker(pDC, info.rect);
}

void CVDRGridCtrl::DrawRowNumber(CDC* pDC, CVDRGridRow* pRow, CRect rect, BOOL, BOOL)
{
    if (pRow == nullptr)
        return;
    CTextColorScope color(pDC, m_ColorScheme.m_Header.m_clrText);
    // The number is inset 3 pixels on each side.
    rect.DeflateRect(3, 3);
    CString str;
    // Numbers are 1-based: id 0 shows "1". A negative id draws an empty string.
    if (pRow->GetId() >= 0)
        str.Format(L"%d", pRow->GetId() + 1);
    pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---------------------------------------------------------------------------
// The group-by box

int CVDRGridCtrl::GetGroupByBoxItemRect(int nIndex, CRect& rect, CDC* pDC)
{
    // Returns the column of the nIndex-th group-by button and its rectangle, or -1 with an empty
    // rectangle when there is no DC or no such button.
    rect.SetRectEmpty();
    if (pDC == nullptr)
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    // The box is the top m_nGroupByBoxHeight pixels of the client area, never taller than the
    // client area.
    const CRect rectBox(rectClient.left, rectClient.top, rectClient.right,
                        std::min(rectClient.top + m_nGroupByBoxHeight, rectClient.bottom));
    int nResult = -1;
    // Screen geometry: unit scale, margin 3 and the screen row height, matching what
    // DrawGroupByBox computes when not printing.
    WalkGroupByButtons(*this, pDC, rectBox, CGroupByScale(), m_nRowHeight, 3,
                       [&](int i, int nColumn, const CRect& rectButton, int)
                       {
                           if (i != nIndex)
                               return TRUE;
                           rect = rectButton;
                           nResult = nColumn;
                           return FALSE;
                       });
    return nResult;
}

void CVDRGridCtrl::DrawGroupByBox(CDC* pDC, CRect rect)
{
    if (!m_bGroupByBox)
        return;

    CGroupByScale scale;
    // While printing, lengths are scaled by printer over screen resolution, separately for X and
    // Y.
    if (m_bPrinting && m_pPrintDC != nullptr)
    {
        CGetDCScope hdcScreen(nullptr);
        scale.nDenX = ::GetDeviceCaps(hdcScreen, LOGPIXELSX);
        scale.nDenY = ::GetDeviceCaps(hdcScreen, LOGPIXELSY);
        scale.nNumX = m_pPrintDC->GetDeviceCaps(LOGPIXELSX);
        scale.nNumY = m_pPrintDC->GetDeviceCaps(LOGPIXELSY);
    }
    const int m = scale.X(3);
    CKitVisualManager* pVM = CKitVisualManager::GetInstance();

    CTextColorScope color(pDC);
    COLORREF clrText;
    // On screen the visual manager fills the box and returns the text color to use, or kNoColor to
    // leave it unchanged.
    if (m_bPrinting)
    {
        pDC->FillSolidRect(rect, m_PrintColors.m_clrHeaderBack);
        clrText = m_PrintColors.m_clrText;
    }
    else
    {
        clrText = pVM->OnFillGridGroupByBoxBackground(pDC, rect);
    }

    if (m_Columns.GetGroupColumnCount() > 0)
    {
        // Printing uses the print job's row height, so button heights follow the printed rows.
        const int nRowHeight = m_bPrinting ? m_PrintState.m_nRowHeight : m_nRowHeight;
        CPen pen(PS_SOLID, 1, m_bPrinting ? m_PrintColors.m_clrHeaderLine : pVM->GetGridGroupByBoxLineColor());
        CSelectObjectScope selectPen(pDC, &pen);
        CRect rectPrev;
        BOOL bHavePrev = FALSE;
        WalkGroupByButtons(
            *this, pDC, rect, scale, nRowHeight, m,
            [&](int, int nColumn, const CRect& rectButton, int)
            {
                // The connector from the previous button to this one.
                if (bHavePrev)
                {
                    // On screen the connector starts 5 left of the previous button's right edge,
                    // runs down 4 below its bottom, then 10 right. With row height 20 and m 3, y
                    // lies 27 below the previous top, inside the next button, which spans 10 to
                    // 33.
                    const int x = m_bPrinting ? rectPrev.right + scale.X(4) - scale.Y(10) + 1 : rectPrev.right - 5;
                    const int y = rectPrev.bottom + (m_bPrinting ? scale.X(4) : 4);
                    pDC->MoveTo(x, rectPrev.bottom);
                    pDC->LineTo(x, y);
                    pDC->LineTo(x + (m_bPrinting ? scale.Y(10) : 10), y);
                }
                if (m_bPrinting)
                    pDC->FillSolidRect(rectButton, m_PrintColors.m_clrHeaderBack);
                if (clrText != kNoColor)
                    pDC->SetTextColor(clrText);
                m_Columns.DrawHeaderItem(pDC, nColumn, rectButton, m, scale.X(5), m_bPrinting, FALSE, TRUE);
                rectPrev = rectButton;
                bHavePrev = TRUE;
                return TRUE;
            });
    }
    else if (!m_bPrinting)
    {
        // The hint appears only on screen, and only when no column is grouped.
        rect.DeflateRect(5, 5);
        CString strHint;
        // Falls back to the built-in English text when the string resource does not load.
        if (!strHint.LoadString(17064))
            strHint = L"Drag a column header here to group by that column.";
        // The title area is narrowed to the text width plus a margin on each side.
        rect.right = std::min<LONG>(rect.right, rect.left + pDC->GetTextExtent(strHint).cx + 2 * m);
        const COLORREF clrHint = pVM->OnFillGridGroupByBoxTitleBackground(pDC, rect);
        if (clrHint != kNoColor)
            pDC->SetTextColor(clrHint);
        CRect rectText(rect.left + m, rect.top + m, rect.right - m, rect.bottom);
        pDC->DrawText(strHint, rectText, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

int CVDRGridCtrl::HitTestGroupByBox(CPoint point, CRect* pRect)
{
    if (!m_bGroupByBox || GetSafeHwnd() == nullptr)
        return -1;
    CClientDC dc(this);
    // The grid font is selected so text widths, and so button widths, match those used when
    // drawing.
    const CSelectObjectScope font = SelectGridFont(&dc);
    int nResult = -1;
    CRect rect;
    // Buttons are asked for by index from 0 until GetGroupByBoxItemRect returns -1; the first one
    // containing the point wins.
    for (int i = 0;; i++)
    {
        const int nColumn = GetGroupByBoxItemRect(i, rect, &dc);
        if (nColumn < 0)
            break;
        if (rect.PtInRect(point))
        {
            nResult = nColumn;
            if (pRect != nullptr)
                *pRect = rect;
            break;
        }
    }
    return nResult;
}
