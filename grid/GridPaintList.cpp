// Painting of the grid: the paint pass with its off-screen buffer, the list
// with its grid lines and rows, everything one row shows, the selection
// background and frame, and the bands above and below the list.
#include "grid/VDRGridCtrl.h"

#include "grid/GridPaintTools.h"
#include "grid/VDRGridRow.h"
#include "kit/KitMemDC.h"

#include <algorithm>
#include <optional>

using namespace VDRGridPaint;

// ---------------------------------------------------------------------------
// The paint pass

void CVDRGridCtrl::OnPaint()
{
    // CPaintDC brackets the paint message with BeginPaint and EndPaint, which validates the update
    // region; every pixel is then drawn by OnDraw.
    CPaintDC dc(this);
    OnDraw(&dc);
}

// For WM_PRINTCLIENT, wParam carries the target HDC. Only the client part is drawn, and only when
// PRF_CLIENT is set in lParam; the result is 0 either way.
LRESULT CVDRGridCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CVDRGridCtrl::OnDraw(CDC* pDCPaint)
{
    // A missing DC or a DC without a handle draws nothing and leaves m_rectClip as it was.
    if (pDCPaint == nullptr || pDCPaint->GetSafeHdc() == nullptr)
        return;
    // A print job or preview lays the rows out in printer units: the screen
    // is painted again when it ends.
    if (m_bPrinting && !pDCPaint->IsPrinting())
        return;

    CRect rectClient;
    GetClientRect(rectClient);

    // The clip box bounds the update region. When it is empty, the whole list is taken as the part
    // to repaint.
    CRect rectClipBox;
    pDCPaint->GetClipBox(rectClipBox);
    m_rectClip = rectClipBox.IsRectEmpty() ? m_rectList : rectClipBox;
    // The clip never starts above the list, so DrawList and DrawRow never treat the header rows as
    // list rows.
    if (m_rectClip.top < m_rectList.top)
        m_rectClip.top = m_rectList.top;

    // The buffered area runs from the client's top-left to the list's right edge, and down past
    // the list through the bottom band. The scroll-bar corner lies outside it, so it is filled
    // straight onto pDCPaint.
    CRect rectArea = rectClient;
    rectArea.right = m_rectList.right;
    rectArea.bottom = m_rectList.bottom + m_nBottomBandHeight;

    // The corner where the two scroll bars meet.
    const CRect rectCorner(m_rectList.right, m_rectList.bottom, rectClient.right, rectClient.bottom);
    if (!rectCorner.IsRectEmpty())
        ::FillRect(pDCPaint->GetSafeHdc(), rectCorner, FaceBrush(m_bUseWindowColors));

    if (rectArea.IsRectEmpty())
    {
        // With nothing to buffer, the clip is left empty, as at the end of a full pass.
        m_rectClip.SetRectEmpty();
        return;
    }

    // Everything below draws into pDC, the DC memDC supplies for rectArea, not into pDCPaint
    // itself.
    CKitMemDC memDC(*pDCPaint, rectArea);
    CDC* pDC = &memDC.GetDC();
    CKitVisualManager* pVM = CKitVisualManager::GetInstance();

    // This must be set before DrawList: FillRowIndent falls back to it when the indent colours
    // draw nothing.
    m_clrVisualBackground = pVM->GetGridIndentColor(this);

    // The list background starts right of the row header and below both the header and the
    // group-by box, and it runs to the client's bottom-right.
    FillListBackground(pDC, CRect(rectClient.left + m_rectRowHeader.Width(),
                                  rectClient.top + m_rectHeader.Height() + m_nGroupByBoxHeight, rectClient.right,
                                  rectClient.bottom));
    FillHeaderArea(pDC, m_rectRowHeader);

    HGDIOBJ hFont = nullptr;
    // The print font is used only on a printing DC that has one; every other DC uses the grid
    // font. The scope restores the old font when OnDraw returns.
    if (pDC->IsPrinting() && m_hPrintFont != nullptr)
        hFont = m_hPrintFont;
    else
        hFont = GetGridFont();
    CSelectObjectScope font(pDC->GetSafeHdc(), hFont);
    // The scheme's text colour wins unless it is kNoColor. Transparent mode keeps text from
    // painting over the backgrounds the rows fill first.
    pDC->SetTextColor(m_ColorScheme.m_clrText != kNoColor ? m_ColorScheme.m_clrText : globalData.clrWindowText);
    pDC->SetBkMode(TRANSPARENT);

    m_rectClip.NormalizeRect();
    // The clip is cut to the rows' band, from the row header's left edge to the list's right edge.
    // The region built from it keeps DrawList from spilling into the header or the bands.
    m_rectClip.IntersectRect(m_rectClip,
                             CRect(m_rectRowHeader.left, m_rectList.top, m_rectList.right, m_rectList.bottom));
    m_rgnClip.DeleteObject();
    m_rgnClip.CreateRectRgnIndirect(m_rectClip);
    {
        CClipRegionScope clip(pDC, &m_rgnClip);
        // An empty clip still selects the region but draws no rows and no frame.
        if (!m_rectClip.IsRectEmpty())
        {
            DrawList(pDC);
            DrawSelectionFrame(pDC);
        }
    }
    // The clip is cleared after the list, so members that read m_rectClip outside this pass see an
    // empty rectangle, and the region's GDI object is freed.
    m_rectClip.SetRectEmpty();
    m_rgnClip.DeleteObject();

    // The bands, group-by box, select-all box and header are drawn after the list and outside its
    // clip region, so they cover anything drawn at the list's edges.
    FillTopBand(pDC);
    FillBottomBand(pDC);

    // The group-by box is cut at the client bottom, so a very short window gives a shorter box
    // rather than one that overruns.
    DrawGroupByBox(pDC, CRect(rectClient.left, rectClient.top, rectClient.right,
                              std::min(rectClient.top + m_nGroupByBoxHeight, rectClient.bottom)));
    DrawSelectAllBox(pDC);
    DrawHeader(pDC);

    // A chooser restored as visible opens at the first paint. One that
    // cannot be made is not tried again at every paint.
    if (m_bColumnChooserVisible && m_pColumnChooser == nullptr)
    {
        // ShowColumnChooser may fail to create the chooser. Clearing the flag then stops the next
        // paint from trying again.
        ShowColumnChooser();
        if (!IsColumnChooserVisible())
            m_bColumnChooserVisible = FALSE;
    }
}

// ---------------------------------------------------------------------------
// The list

namespace
{
// The node of the first row to draw in the current row list: the layout
// pass keeps the node of every display position, so no walk from the head.
POSITION FirstVisiblePosition(const CVDRGridCtrl* pGrid, const CList<CVDRGridRow*, CVDRGridRow*>& lstRows)
{
    const CVDRGridLayoutState& layout = pGrid->GetLayoutState();
    // A negative index means the grid has no first visible row on record.
    int nFirst = pGrid->GetFirstVisibleRow();
    if (nFirst < 0)
    {
        // When no row has been placed yet, drawing starts at the head, and DrawRow skips every row
        // above the clip.
        if (layout.GetPlacedCount() == 0)
            return lstRows.GetHeadPosition();
        // Every placed row lies above the list or is hidden: nothing to draw
        // unless the pass found a row after all.
        nFirst = layout.FindFirstVisible(pGrid);
        if (nFirst < 0)
            return nullptr;
    }
    // The nodes are those of the list the pass placed: trusted only while
    // that is still the current row list.
    const BOOL bSameList = layout.MirrorsStorage() == !pGrid->IsSortedOrGrouped();
    if (bSameList && nFirst < static_cast<int>(layout.GetDisplay().size()))
    {
        const CVDRGridDisplayEntry& entry = layout.GetDisplay()[static_cast<size_t>(nFirst)];
        // An entry without a row or node falls through to the walk by index below.
        if (entry.pRow != nullptr && entry.pos != nullptr)
            return entry.pos;
    }
    // An index past the list's end draws no rows. Otherwise FindIndex walks from the head to that
    // index.
    if (nFirst >= lstRows.GetCount())
        return nullptr;
    return lstRows.FindIndex(nFirst);
}
} // namespace

void CVDRGridCtrl::DrawList(CDC* pDC)
{
    // A NULL pen selects nothing: the lines keep the pen that is there.
    CSelectObjectScope pen(pDC, &m_penVertLine);

    // Vertical grid lines at the scrolled positions of the columns; cells
    // that draw their own borders need none (nor the walk over every column).
    int x = m_rectList.left - m_nHorzScrollPos;
    int nPos = 0;
    // With item borders, nOrdered is 0 and the loop below is skipped.
    const int nOrdered = m_bGridItemBorders ? 0 : m_Columns.GetOrderedColumnCount();
    BOOL bFirst = TRUE;
    while (nPos < nOrdered)
    {
        // GetNextOrderedColumn advances nPos itself, and a negative column ends the walk early.
        const int nColumn = m_Columns.GetNextOrderedColumn(nPos);
        if (nColumn < 0)
            break;
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        if (m_nTreeColumn != -1 ? nColumn == m_nTreeColumn : bFirst)
            nWidth += GetExtraIndent() + GetGroupIndent();
        bFirst = FALSE;
        x += nWidth;
        // Only the lines in the part being painted are drawn.
        if (x >= m_rectClip.left && x - 1 <= m_rectClip.right)
        {
            // The line falls on the column's last pixel (x - 1). It starts one pixel above the
            // list so it meets the header.
            pDC->MoveTo(x - 1, m_rectList.top - 1);
            pDC->LineTo(x - 1, m_rectList.bottom);
        }
    }

    // The horizontal pen is left selected for the row-bottom lines that DrawRow draws.
    pen.Select(m_penHorzLine.GetSafeHandle());

    if (m_bVirtualMode)
    {
        // A row height of 0 (no font measured yet) shows no rows.
        if (m_nRowHeight > 0)
        {
            // The first row comes from the scroll position. For example, scroll 250 with height 20
            // starts at virtual row 12. A missing row, or a row that DrawRow reports below the
            // clip, ends the loop.
            for (int i = m_nVertScrollPos / m_nRowHeight; i < m_nVirtualRows; i++)
            {
                CVDRGridRow* pRow = GetVirtualRow(i);
                if (pRow == nullptr || !DrawRow(pDC, pRow))
                    break;
                DrawRowHeader(pDC, pRow);
            }
        }
    }
    else
    {
        const CList<CVDRGridRow*, CVDRGridRow*>& lstRows = GetDisplayRows();
        // The walk stops at the list's end, at a null row, or at the first row that starts below
        // the clip.
        for (POSITION pos = FirstVisiblePosition(this, lstRows); pos != nullptr;)
        {
            CVDRGridRow* pRow = lstRows.GetNext(pos);
            if (pRow == nullptr || !DrawRow(pDC, pRow))
                break;
            DrawRowHeader(pDC, pRow);
        }
    }
}

// ---------------------------------------------------------------------------
// One row

BOOL CVDRGridCtrl::DrawRow(CDC* pDC, CVDRGridRow* pRow)
{
    // TRUE means go on to the next row, and FALSE means stop. The callers depend on rows coming
    // top to bottom: a row at or below the clip bottom means none after it can show.
    const CRect rectRow = pRow->GetRect();
    // A row with an empty rectangle is hidden. It is skipped, but the walk goes on.
    if (rectRow.IsRectEmpty())
        return TRUE;
    if (rectRow.top >= m_rectClip.bottom)
        return FALSE;
    if (rectRow.bottom < m_rectClip.top)
        return TRUE;

    // dx is the hierarchy indent, derived from the row height.
    const int dx = pRow->GetLevelIndent(m_nRowHeight);
    const BOOL bAutomatic = pRow->IsAutoGroup();
    const BOOL bHasValues = pRow->HasValueItems();
    // bNoValues is set only for a row without value items while group rows are not plain.
    const BOOL bNoValues = !m_bPlainGroupRows && !bHasValues;
    const int nExtraIndent = GetExtraIndent();
    // Horizontal scroll with frozen columns changes where the indent of ordinary rows sits.
    const BOOL bFrozenScroll = m_nHorzScrollPos > 0 && m_Columns.GetFrozenColumns() > 0;

    // The indent left of the first cell.
    CRect rectIndent = rectRow;
    // The indent starts one pixel below the row top, as the group background does (top + 1).
    rectIndent.OffsetRect(0, 1);
    // Ordinary rows move their indent right by the scroll amount when frozen columns are scrolled.
    if (!pRow->IsGroup() && bFrozenScroll)
        rectIndent.OffsetRect(m_nHorzScrollPos, 0);
    // A plain group row's indent keeps the full row width. Every other row's indent spans the
    // extra indent plus dx.
    if (!(pRow->IsGroup() && m_bPlainGroupRows))
        rectIndent.right = rectIndent.left + nExtraIndent + dx;
    // The indent clip never starts left of the list. It reaches two pixels below the row but never
    // past the list bottom.
    CRect rectIndentClip(std::max(rectIndent.left, m_rectList.left), rectIndent.top, rectIndent.right,
                         std::min(rectRow.bottom + 2, m_rectList.bottom));
    const int nFirstColumn = m_Columns.GetFirstVisibleColumn();
    if (nFirstColumn >= 0)
    {
        // The indent clip ends no later than the first visible column plus both indents. For
        // example, row left 10, width 80, extra 16, group 0 and no frozen scroll caps it at 106.
        const int nSpan = m_Columns.GetColumnWidth(nFirstColumn) + nExtraIndent + GetGroupIndent();
        if (nSpan > 0)
            rectIndentClip.right =
                std::min<LONG>(rectIndentClip.right, rectRow.left + (bFrozenScroll ? m_nHorzScrollPos : 0) + nSpan);
    }
    if (!rectIndentClip.IsRectEmpty())
    {
        CClipRegionScope clip(pDC, rectIndentClip);
        // The indent border is asked for only when the row has values of its own and is not an
        // automatic group.
        FillRowIndent(pDC, rectIndent, pRow, bHasValues && !bAutomatic);
    }

    // Disabled rows draw in grayed text. kNoColor leaves the current colour, and the scope
    // restores it when the row is done.
    CTextColorScope grayed(pDC, pRow->IsEnabled() ? kNoColor : globalData.clrGrayedText);

    // The background of a group row.
    if (bAutomatic || !bHasValues)
    {
        // The group background starts at the hierarchy indent for a row without values, and after
        // the extra indent as well otherwise.
        const CRect rectGroup(rectRow.left + dx + (bNoValues ? 0 : nExtraIndent), rectRow.top + 1, rectRow.right,
                              rectRow.bottom);
        if (!m_bPlainGroupRows)
        {
            // The scheme's group colours come first. Next is the group-row brush, then the
            // background brush, and last the visual manager.
            if (!m_ColorScheme.m_GroupRow.Draw(pDC, rectGroup, FALSE))
            {
                if (m_brGroupRow.GetSafeHandle() != nullptr)
                    pDC->FillRect(rectGroup, &m_brGroupRow);
                else if (m_brBackground.GetSafeHandle() != nullptr)
                    pDC->FillRect(rectGroup, &m_brBackground);
                else
                    CKitVisualManager::GetInstance()->OnFillGridGroupBackground(this, pDC, rectGroup);
            }
            // The underline is two pixels tall and straddles the group background's bottom edge.
            if (pRow->IsGroup() && bNoValues)
                CKitVisualManager::GetInstance()->OnDrawGridGroupUnderline(
                    this, pDC, CRect(rectGroup.left, rectGroup.bottom - 1, rectGroup.right, rectGroup.bottom + 1));
        }
    }

    // The expand box of a group row.
    CRect rectCaption = rectRow;
    if (pRow->IsGroup() && !pRow->IsPlainSortMode() && pRow->HasSubRows())
    {
        // The expand box is a square as wide as the row height, placed at the hierarchy indent.
        // The caption then starts to its right.
        const CRect rectExpand(rectRow.left + dx, rectRow.top, rectRow.left + dx + m_nRowHeight, rectRow.bottom);
        // Cutting the clip at the list bottom keeps a half-shown row from drawing into the bottom
        // band.
        CClipRegionScope clip(pDC, CRect(rectExpand.left, rectExpand.top, rectExpand.right,
                                         std::min(rectExpand.bottom, m_rectList.bottom)));
        pRow->DrawExpandBox(pDC, rectExpand);
        rectCaption.left = rectExpand.right;
    }

    // The current-row marker in the indent, when the row header does not
    // show it.
    if (m_bShowRowMarker && !IsRowMarkerShown() && pRow == GetCurrentRow() && !pRow->IsGroup() && nExtraIndent > 0)
    {
        // The marker takes the last nExtraIndent pixels of the indent, but never starts left of
        // the indent itself.
        const CRect rectMarker(std::max(rectIndent.left, rectIndent.right - nExtraIndent), rectIndent.top,
                               rectIndent.right, rectIndent.bottom);
        CClipRegionScope clip(pDC, CRect(rectMarker.left, rectMarker.top, rectMarker.right,
                                         std::min(rectMarker.bottom, m_rectList.bottom)));
        pRow->DrawCurrentRowMarker(pDC, rectMarker);
    }

    // The caption.
    if (rectCaption.left < rectCaption.right)
    {
        CClipRegionScope clip(pDC, CRect(rectCaption.left, rectCaption.top, rectCaption.right,
                                         std::min(rectCaption.bottom, m_rectList.bottom)));
        // Group captions use the bold font. nullptr keeps the current font, as the NULL pen does
        // in DrawList.
        CSelectObjectScope font(pDC, pRow->IsGroup() ? m_fontBold.GetSafeHandle() : nullptr);
        pRow->DrawCaption(pDC, rectCaption);
    }

    // The cells, or the grid line of a row without them.
    const int xLineStart = m_rectList.left + nExtraIndent + dx - m_nHorzScrollPos;
    if (bHasValues && !bAutomatic)
    {
        // The cells clip themselves within the row (CVDRGridRow::DrawItems).
        CClipRegionScope clip(
            pDC, CRect(rectRow.left, rectRow.top, rectRow.right, std::min(rectRow.bottom, m_rectList.bottom) + 1));
        pRow->DrawItems(pDC, rectRow);
        if (!m_bGridItemBorders)
        {
            pDC->MoveTo(xLineStart, rectRow.bottom);
            pDC->LineTo(m_rectList.right, rectRow.bottom);
        }
    }
    else if (!m_bPlainGroupRows && !bNoValues)
    {
        // The line runs past the clip of the part being repainted.
        CClipRegionScope clip(pDC);
        // Selecting no region removes clipping until the scope ends and restores the previous
        // region.
        clip.Select(nullptr);
        pDC->MoveTo(xLineStart, rectRow.bottom);
        pDC->LineTo(m_rectList.right, rectRow.bottom);
    }

    // A focus rectangle is drawn only on the current row, with whole-row selection, while the grid
    // has focus and focus rectangles are on.
    if (m_bFocusRect && m_bFocused && m_bWholeRowSelection && pRow == GetCurrentRow())
        pDC->DrawFocusRect(CRect(rectRow.left + dx, rectRow.top + 1, rectRow.right, rectRow.bottom));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Backgrounds

void CVDRGridCtrl::FillListBackground(CDC* pDC, CRect rect)
{
    // The background brush wins when one has been created. Otherwise the visual manager fills the
    // list.
    if (m_brBackground.GetSafeHandle() != nullptr)
        pDC->FillRect(rect, &m_brBackground);
    else
        CKitVisualManager::GetInstance()->OnFillGridBackground(pDC, rect);
}

// The fill happens in three tiers, and the result is the text colour to draw over the selection.
// The scheme's selection colours come first, then the selection brush, then the visual manager.
COLORREF CVDRGridCtrl::FillSelectionBackground(CDC* pDC, CRect rect, CVDRGridItem*)
{
    if (m_ColorScheme.m_Selection.Draw(pDC, rect, FALSE))
        return m_ColorScheme.m_Selection.m_clrText;
    if (m_brSelection.GetSafeHandle() != nullptr)
    {
        pDC->FillRect(rect, &m_brSelection);
        // Over the selection brush, text is highlight text while the grid has focus and button
        // text otherwise.
        return m_bFocused ? globalData.clrTextHilite : globalData.clrBtnText;
    }
    return CKitVisualManager::GetInstance()->OnFillGridSelection(this, pDC, rect, TRUE, FALSE, FALSE);
}

void CVDRGridCtrl::FillRowIndent(CDC* pDC, CRect rect, CVDRGridRow*, BOOL bBorder)
{
    const CVDRGridColorSet& set = m_ColorScheme.m_IndentArea;
    // nLimit is where the group and extra indents end. For example, left 0, group 20 and extra 16
    // give 36.
    const int nLimit = rect.left + GetGroupIndent() + GetExtraIndent();
    // Only a horizontal gradient (angle 0, both colours set) is split. With a row indent of 76, 0
    // to 36 gets the gradient and 36 to 76 gets the flat gradient colour.
    if (set.m_clrBackground != kNoColor && set.m_clrGradient != kNoColor && set.m_nGradientAngle == 0)
    {
        // A horizontal gradient spans the group and extra indents; the
        // hierarchy indent beyond them is flat.
        set.Draw(pDC, CRect(rect.left, rect.top, nLimit, rect.bottom), TRUE);
        if (rect.right > nLimit)
            pDC->FillSolidRect(CRect(nLimit, rect.top, rect.right, rect.bottom), set.m_clrGradient);
    }
    else if (!set.Draw(pDC, rect, TRUE))
    {
        // When the indent colours draw nothing, the colour taken from the visual manager in OnDraw
        // fills the indent.
        pDC->FillSolidRect(rect, m_clrVisualBackground);
    }

    // The one-pixel border sits on the indent's right edge. It is drawn only when the indent ends
    // within the group and extra indents and a border colour is set.
    if (bBorder && rect.right <= nLimit && set.m_clrBorder != kNoColor)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), set.m_clrBorder);
}

void CVDRGridCtrl::FillTopBand(CDC* pDC)
{
    // An empty band rectangle fills nothing.
    const CRect rect = CalcTopBandRect();
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &globalData.brBtnFace);
}

void CVDRGridCtrl::FillBottomBand(CDC* pDC)
{
    const CRect rect = CalcBottomBandRect();
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &globalData.brBtnFace);
}

// ---------------------------------------------------------------------------
// The selection frame

CRect CVDRGridCtrl::CalcSelectionRect()
{
    // The frame clip is reset first, so every early return leaves it empty.
    m_Selection.SetFrameClip(CRect());
    // More than one selected range, or a hidden frame, gives an empty rectangle and therefore no
    // frame.
    if (m_lstSel.GetCount() > 1 || !IsSelectionFrameShown())
        return CRect();

    const BOOL bFrozenScroll = m_Columns.GetFrozenColumns() > 0 && m_nHorzScrollPos > 0;

    // The two corners: the current cell and the cell of the previous
    // selection step.
    CVDRGridRow* pRows[2] = {m_pCurRow, m_pLastSelRow};
    CVDRGridItem* pItems[2] = {m_pCurItem, m_pLastSelItem};
    const CVDRGridItemRef ids[2] = {m_idCur, m_idAnchor};
    std::optional<CVDRGridCacheHold> hold;
    // In virtual mode the row pointers are fetched again from the stored ids. The optional creates
    // a hold only in this mode and releases it when the method returns.
    if (m_bVirtualMode)
    {
        // The corner rows are held while the others are asked for.
        hold.emplace(m_Cache);
        for (int i = 0; i < 2; i++)
        {
            pRows[i] = ids[i].m_nRow >= 0 ? GetRow(ids[i].m_nRow) : nullptr;
            pItems[i] = pRows[i] != nullptr ? pRows[i]->GetItem(ids[i].m_nColumn) : nullptr;
        }
    }
    // A reference with row -1 and a non-negative column stands for a whole column.
    const BOOL bWholeColumn =
        (ids[0].m_nRow == -1 && ids[0].m_nColumn >= 0) || (ids[1].m_nRow == -1 && ids[1].m_nColumn >= 0);
    // With a whole column, no current row and exactly one range, the corners become the range's
    // top-left and bottom-right cells, but only if both cells exist.
    if (bWholeColumn && pRows[0] == nullptr && m_lstSel.GetCount() == 1)
    {
        const CVDRGridRange* pRange = m_lstSel.GetHead();
        CVDRGridRow* pTop = pRange != nullptr ? GetRow(pRange->m_nTop) : nullptr;
        CVDRGridRow* pBottom = pRange != nullptr ? GetRow(pRange->m_nBottom) : nullptr;
        CVDRGridItem* pLeft = pTop != nullptr ? pTop->GetItem(pRange->m_nLeft) : nullptr;
        CVDRGridItem* pRight = pBottom != nullptr ? pBottom->GetItem(pRange->m_nRight) : nullptr;
        if (pLeft != nullptr && pRight != nullptr)
        {
            pRows[0] = pTop;
            pItems[0] = pLeft;
            pRows[1] = pBottom;
            pItems[1] = pRight;
        }
    }

    const int nIndent = GetGroupIndent() + GetExtraIndent();
    CRect rects[2];
    for (int i = 0; i < 2; i++)
    {
        // A corner without a row keeps an empty rectangle, and UnionRect then ignores it.
        if (pRows[i] == nullptr)
            continue;
        CRect& r = rects[i];
        r = pItems[i] != nullptr ? pItems[i]->GetRect() : pRows[i]->GetRect();
        // With a filter, a whole-column corner spans the column over the full height of the list.
        if (m_bFilter && ids[i].m_nRow == -1 && ids[i].m_nColumn >= 0)
        {
            CRect rectColumn;
            m_Columns.GetColumnRect(ids[i].m_nColumn, rectColumn);
            r.SetRect(rectColumn.left, m_rectList.top, rectColumn.right, m_rectList.bottom);
        }
        // A corner without an item is a whole row. Its right edge loses one pixel, and its left
        // edge moves past the indents (from the list's left edge under frozen scroll), never
        // beyond the right edge. For example, 0..300 with indent 36 gives 36..299.
        if (pItems[i] == nullptr)
        {
            r.right = std::max(r.left, r.right - 1);
            if (bFrozenScroll)
                r.left = std::min<LONG>(m_rectList.left + nIndent, r.right);
            else
                r.left = std::min<LONG>(r.left + nIndent, r.right);
        }
        r.NormalizeRect();
        // A merged cell makes the frame cover the whole merged area.
        if (pItems[i] != nullptr && pItems[i]->GetMergedRange() != nullptr)
        {
            CRect rectMerged = pItems[i]->GetMergedRect();
            rectMerged.NormalizeRect();
            if (!rectMerged.IsRectEmpty())
                r.UnionRect(r, rectMerged);
        }
    }

    // grow widens by 2 on each side, 1 at the top and 2 at the bottom. For example, (10,20,110,40)
    // becomes (8,19,112,42). An empty rectangle stays empty, so no frame appears from nothing.
    auto grow = [](CRect r)
    {
        if (!r.IsRectEmpty())
        {
            r.left -= 2;
            r.right += 2;
            r.top -= 1;
            r.bottom += 2;
        }
        return r;
    };
    CRect rectFrame;
    rectFrame.UnionRect(rects[0], rects[1]);
    rectFrame = grow(rectFrame);
    // The clip the frame is drawn in.
    CRect rectClip = rectFrame;

    const int nFrozenRight = m_rectList.left + m_Columns.GetFrozenWidth();
    if (bFrozenScroll && pItems[0] != nullptr && pItems[1] != nullptr)
    {
        const BOOL bFrozen0 = m_Columns.IsColumnFrozen(pItems[0]->GetColumn());
        const BOOL bFrozen1 = m_Columns.IsColumnFrozen(pItems[1]->GetColumn());
        // When both corners scroll, the clip starts at the frozen edge, so the frame never paints
        // over the frozen columns.
        if (!bFrozen0 && !bFrozen1)
        {
            rectClip.left = std::min<LONG>(nFrozenRight, rectClip.right);
        }
        else if (bFrozen0 != bFrozen1)
        {
            const CRect& rectFrozen = bFrozen0 ? rects[0] : rects[1];
            CRect rectUnion;
            rectUnion.UnionRect(rects[0], rects[1]);
            rectUnion.left = std::max(rectUnion.left, rectFrozen.left);
            rectUnion = grow(rectUnion);
            rectUnion.right = std::max<LONG>(rectUnion.right, nFrozenRight);
            m_Selection.SetFrameClip(rectUnion);
            return rectUnion;
        }
    }
    else if (m_bRowHeader)
    {
        // With a row header shown, the clip never starts left of the list, keeping the frame off
        // the row header.
        rectClip.left = std::min(m_rectList.left, rectClip.right);
    }
    m_Selection.SetFrameClip(rectClip);
    return rectFrame;
}

void CVDRGridCtrl::DrawSelectionFrame(CDC* pDC)
{
    // No frame is drawn while printing, while columns are grouped, or when either the frame or its
    // clip is empty.
    if (m_bPrinting || m_Columns.GetGroupColumnCount() > 0 || m_rectSelection.IsRectEmpty() ||
        m_rectSelFrame.IsRectEmpty())
        return;
    CClipRegionScope clip(pDC, m_rectSelFrame);
    CKitVisualManager::GetInstance()->OnDrawGridSelectionBorder(this, pDC, m_rectSelection);
}
