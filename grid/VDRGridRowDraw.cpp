// CVDRGridRow: what a row draws of its own (caption, expand box, current-row
// marker, its cells) and prints.
#include "grid/VDRGridCtrl.h"

#include "grid/GridPaintTools.h"
#include "grid/VDRGridRow.h"
#include "kit/KitMenuImages.h"

#include <algorithm>
#include <typeinfo>
#include <vector>
#include <utility>

using namespace VDRGridPaint;

namespace
{
// 3 screen pixels on the printer.
int PrinterMargin(CDC* pDC)
{
    // The screen's horizontal pixels per inch come from a screen DC; 96 is used when that reads
    // zero or less, so MulDiv never divides by zero. At a 600 dpi printer and a 96 dpi screen,
    // MulDiv(3, 600, 96) rounds 18.75 to 19 printer pixels.
    const int nScreen = ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSX);
    return ::MulDiv(3, pDC->GetDeviceCaps(LOGPIXELSX), nScreen > 0 ? nScreen : 96);
}

} // namespace

void VDRGridPaint::PrintTextLine(CVDRGridCtrl* pGrid, CDC* pDC, CRect rect, const CString& str)
{
    // The margin comes off both sides. The clip is the narrowed rectangle cut to the area being
    // printed, and nothing is drawn when they do not meet.
    const int nMargin = PrinterMargin(pDC);
    rect.DeflateRect(nMargin, 0);
    CRect rectClip = rect;
    rectClip.NormalizeRect();
    rectClip.IntersectRect(rectClip, pGrid->GetPrintState().m_Info.m_rectPrinted);
    if (rectClip.IsRectEmpty())
        return;
    CTextColorScope color(pDC, pGrid->GetPrintColors().m_clrText);
    TEXTMETRICW tm{};
    // Metrics come from the grid's print DC when it has one, while the text height is measured on
    // the DC being drawn on.
    CDC* pMetricsDC = pGrid->GetPrintDC() != nullptr ? pGrid->GetPrintDC() : pDC;
    pMetricsDC->GetTextMetrics(&tm);
    const int nTextHeight = pDC->GetTextExtent(str).cy;
    // The text is centred with half the descent added. A 40-pixel-high rectangle at top 100, with
    // text 20 high and a descent of 4, gives (40 - 20 + 4) / 2 + 100 = 112.
    const int y = (rect.Height() - nTextHeight + tm.tmDescent) / 2 + rect.top;
    CTextAlignScope align(pDC, TA_LEFT | TA_TOP);
    pDC->ExtTextOut(rect.left, y, ETO_CLIPPED, rectClip, str, nullptr);
}

void CVDRGridRow::DrawCaption(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = m_pGrid;
    if (pGrid == nullptr)
        return;
    // A value row draws only through DrawValueRowCaption, and only when the grid shows row
    // captions. An automatic group row goes on to draw its caption text like any group row.
    if (HasValueItems() && !IsAutoGroup())
    {
        if (pGrid->HasRowCaptions())
            DrawValueRowCaption(pDC, rect);
        return;
    }

    const CVDRGridColorScheme& scheme = pGrid->GetColorScheme();
    const COLORREF clrShadow = pGrid->UsesWindowColors() ? globalData.clrBarShadow : globalData.clrBtnShadow;
    COLORREF clrText = scheme.m_GroupRow.m_clrText;
    // The text colour falls back from the scheme's group-row colour to the shadow colour for plain
    // group rows, and to the window text colour otherwise.
    if (clrText == kNoColor)
        clrText = pGrid->HasPlainGroupRows() ? clrShadow : globalData.clrWindowText;

    if (!pGrid->HasPlainGroupRows() && IsSelected())
    {
        // The selection band leaves one pixel free at the top, and at the bottom too unless the
        // row has value items.
        CRect rectSel(rect.left, rect.top + 1, rect.right, rect.bottom - (HasValueItems() ? 0 : 1));
        COLORREF clrDefault;
        // When the scheme paints the band itself, the default text colour follows the grid's
        // focus. Otherwise the visual manager fills the band and returns the colour to use.
        if (scheme.m_SelectedGroupRow.Draw(pDC, rectSel, FALSE))
            clrDefault = pGrid->IsFocused() ? globalData.clrTextHilite : globalData.clrHotLight;
        else
            clrDefault = CKitVisualManager::GetInstance()->OnFillGridGroupSelection(pGrid, pDC, rectSel, TRUE);
        clrText = scheme.m_SelectedGroupRow.m_clrText != kNoColor ? scheme.m_SelectedGroupRow.m_clrText : clrDefault;
    }

    CTextColorScope color(pDC, clrText);
    rect.DeflateRect(3, 0);
    const CString strCaption = GetCaption();
    CRect rectText = rect;
    // DrawText's return value is the text height that the plain selection frame uses. The full,
    // unclipped width is measured separately to decide truncation.
    const int nTextHeight =
        pDC->DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    const int nTextWidth = pDC->GetTextExtent(strCaption).cx;

    // Plain group rows show selection as a frame around the caption text. With a rectangle from 0
    // to 20 and text 13 high, the middle is 10 and the frame runs from 4 to 17; it is capped at
    // the rectangle's right edge, then widened by 2 pixels each side.
    if (pGrid->HasPlainGroupRows() && IsSelected())
    {
        COLORREF clrFrame = scheme.m_GroupRow.m_clrText != kNoColor ? scheme.m_GroupRow.m_clrText : clrShadow;
        const int nMiddle = (rect.top + rect.bottom) / 2;
        CRect rectFrame(rect.left, nMiddle - nTextHeight / 2, std::min<LONG>(rect.right, rect.left + nTextWidth),
                        nMiddle - nTextHeight / 2 + nTextHeight);
        rectFrame.InflateRect(2, 0);
        pDC->Draw3dRect(rectFrame, clrFrame, clrFrame);
    }
    // The caption counts as truncated when its full width exceeds the rectangle left after the
    // 3-pixel insets.
    SetCaptionTruncated(nTextWidth > rect.Width());
}

// The base row draws nothing here; a row class may override it.
void CVDRGridRow::DrawValueRowCaption(CDC*, CRect) {}

void CVDRGridRow::DrawExpandBox(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = m_pGrid;
    if (pGrid == nullptr)
        return;
    // The box shows as open only when the row is expanded and also has child rows.
    const BOOL bOpened = IsExpanded() && HasSubRows();
    if (!pGrid->IsPrinting())
    {
        const CPoint c = rect.CenterPoint();
        // On screen the box grows from the centre pixel by half its side. A side of 9 gives 1 + 2
        // * 4 = 9 pixels; a 6-pixel-wide rectangle gives 1 + 2 * 3 = 7.
        const int s = std::min(rect.Width(), 9);
        CRect rectBox(c.x, c.y, c.x + 1, c.y + 1);
        rectBox.InflateRect(s / 2, s / 2);
        CKitVisualManager* pVM = CKitVisualManager::GetInstance();
        if (pGrid->UsesWindowColors())
            pVM->OnDrawGridExpandingBox(pDC, rectBox, bOpened, globalData.clrBarText);
        else
            pVM->OnDrawExpandingBox(pDC, rectBox, bOpened, globalData.clrBtnText);
        return;
    }

    // On paper the box is drawn in printer pixels of the print scale.
    const int w = pGrid->GetPrintState().m_Info.m_nScaleX;
    const int h = pGrid->GetPrintState().m_Info.m_nScaleY;
    // A zero scale would divide by zero in the snapping below.
    if (w <= 0 || h <= 0)
        return;
    CPoint c = rect.CenterPoint();
    // The centre snaps down to a multiple of the print scale, and n counts whole scale cells, at
    // most 9. With a scale of 4 and a 40 x 30 rectangle centred at (20, 15), c becomes (20, 12)
    // and n is 7. The box (20, 12, 24, 16) grows by 12 each way to (8, 0, 36, 28), which is 7
    // cells of 4.
    c.x = c.x / w * w;
    c.y = c.y / h * h;
    const int n = std::min({rect.Width() / w, rect.Height() / h, 9});
    CRect rectBox(c.x, c.y, c.x + w, c.y + h);
    rectBox.InflateRect(w * (n / 2), h * (n / 2));
    CPen pen(PS_SOLID, 1, pGrid->GetPrintColors().m_clrText);
    CSelectObjectScope selectPen(pDC, &pen);
    CSelectObjectScope selectBrush(pDC, ::GetStockObject(NULL_BRUSH));
    pDC->Rectangle(rectBox);
    // The minus sign sits two cells inside the frame. In the example above, the box narrows to
    // (16, 8, 28, 20) and the line is drawn at y = 14; the vertical line of the plus is drawn only
    // while the row is closed.
    rectBox.DeflateRect(2 * w, 2 * h);
    pDC->MoveTo(rectBox.left, c.y + h / 2);
    pDC->LineTo(rectBox.right, c.y + h / 2);
    if (!bOpened)
    {
        pDC->MoveTo(c.x + w / 2, rectBox.top);
        pDC->LineTo(c.x + w / 2, rectBox.bottom);
    }
}

void CVDRGridRow::DrawCurrentRowMarker(CDC* pDC, CRect rect)
{
    // The current-row marker is not printed.
    if (m_pGrid == nullptr || m_pGrid->IsPrinting())
        return;
    const CPoint c = rect.CenterPoint();
    const int s = std::min(rect.Width(), 9);
    CRect rectBox(c.x, c.y, c.x + 1, c.y + 1);
    rectBox.InflateRect(s / 2, s / 2);
    CTextColorScope color(pDC);
    CKitMenuImages::Draw(pDC, CKitMenuImages::RowMarker, rectBox, RGB(0, 0, 0));
}

void CVDRGridRow::DrawItems(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = m_pGrid;
    if (pGrid == nullptr)
        return;
    rect.NormalizeRect();
    const CVDRGridColumnsInfo& columns = std::as_const(*pGrid).GetColumnsInfo();
    // Cells of columns that are not frozen are clipped at the right edge of the frozen band, so
    // they never paint over it while scrolled beneath it.
    const BOOL bFrozen = columns.GetFrozenColumns() > 0;
    const int nFrozenRight = pGrid->GetListRect().left + columns.GetFrozenWidth();
    const CRect& rectRepaint = pGrid->GetRepaintRect();

    auto drawItem = [&](int i)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr)
            return;
        CRect rectItem = pItem->GetRect();
        if (rectItem.IsRectEmpty())
            return;
        CRect rectClip = rectItem;
        rectClip.NormalizeRect();
        if (bFrozen && !columns.IsColumnFrozen(i))
        {
            rectClip.left = std::max<LONG>(rectClip.left, nFrozenRight);
            if (rectClip.IsRectEmpty())
                return;
        }
        rectClip.IntersectRect(rectClip, rect);
        // With item borders on, the clip grows on each side by the values GetBorderFlags gives, so
        // borders drawn outside the cell's rectangle are kept.
        if (pGrid->IsGridItemBorders())
        {
            CRect rectFlags;
            pItem->GetBorderFlags(rectFlags);
            rectClip.left -= rectFlags.left;
            rectClip.top -= rectFlags.top;
            rectClip.right += rectFlags.right;
            rectClip.bottom += rectFlags.bottom;
        }
        // Cells outside the part being repainted cost nothing.
        if (!rectRepaint.IsRectEmpty() && (rectClip.right <= rectRepaint.left || rectClip.left >= rectRepaint.right))
            return;

        // Each cell clips to itself; the row's clip returns after it.
        CClipRegionScope clip(pDC, rectClip);

        // A merged cell whose main cell is gone draws as itself.
        const BOOL bMerged = pItem->GetMergedRange() != nullptr && pItem->GetMergedMainItem() != nullptr;
        // The clip stays the cell's own rectangle, so a merged cell paints only its own share of
        // the merged drawing.
        const CRect rectDraw = bMerged ? pItem->GetMergedRect() : rectItem;
        pItem->DrawValue(pDC, rectDraw);
        if (pGrid->IsGridItemBorders())
            pItem->DrawBorders(pDC, rectDraw);
        const CRect rectButton = pItem->GetButtonRect();
        if (!rectButton.IsRectEmpty())
            pItem->DrawButton(pDC, rectButton);
    };

    // A row of many columns shows a few of them: its cells are taken from the
    // columns the pass placed within reach of the part being repainted (a
    // pixel of border either side) instead of asking every cell for its
    // rectangle. Only where the cell rectangles are the pass's own: a row
    // class may move them (OnItemRectCalculated), and a short row places its
    // cells apart from the pass.
    const CVDRGridLayoutState& layout = pGrid->GetLayoutState();
    // The quick path needs the exact base class, prepared columns, and every slot column below the
    // cell count, so that m_arrItems[i] in drawItem stays within the array.
    if (!rectRepaint.IsRectEmpty() && typeid(*this) == typeid(CVDRGridRow) && layout.AreColumnsPrepared(pGrid) &&
        layout.GetMaxSlotColumn() < GetItemCount())
    {
        // The reach tests allow one pixel of border. With the repaint starting at x 100, a slot at
        // 60 that is 39 wide ends at 60 + 39 + 1 = 100 and is skipped, while one 40 wide is kept.
        auto endsLeftOfReach = [&](const CVDRGridColumnSlot& slot)
        { return layout.ColumnLeft(slot.nOffset, slot.bFrozen) + slot.nCellWidth + 1 <= rectRepaint.left; };
        auto startsRightOfReach = [&](const CVDRGridColumnSlot& slot)
        { return layout.ColumnLeft(slot.nOffset, slot.bFrozen) - 1 >= rectRepaint.right; };
        std::vector<int> arrInReach;
        auto first = layout.GetSlots().begin();
        auto last = layout.GetSlots().end();
        // The frozen columns lead and stand still; after them the columns
        // follow each other, so those in reach are found by halving.
        for (; first != last && first->bFrozen; ++first)
        {
            if (!endsLeftOfReach(*first) && !startsRightOfReach(*first))
                arrInReach.push_back(first->nColumn);
        }
        // partition_point needs the slots in ascending order. Otherwise every remaining slot is
        // tested one by one.
        if (layout.AreSlotsAscending())
        {
            // After halving, first is the first slot not ending left of reach and last is the
            // first slot starting right of it. The loop below still tests each slot between them.
            first = std::partition_point(first, last, endsLeftOfReach);
            last = std::partition_point(first, last,
                                        [&](const CVDRGridColumnSlot& slot) { return !startsRightOfReach(slot); });
        }
        for (; first != last; ++first)
        {
            if (!endsLeftOfReach(*first) && !startsRightOfReach(*first))
                arrInReach.push_back(first->nColumn);
        }
        // Drawn in column-index order, as every cell would be.
        std::sort(arrInReach.begin(), arrInReach.end());
        for (int i : arrInReach)
            drawItem(i);
        return;
    }
    // Otherwise every cell is visited, and drawItem's own tests skip those outside the repaint.
    for (int i = 0; i < GetItemCount(); i++)
        drawItem(i);
}

void CVDRGridRow::PrintCaption(CDC* pDC, CRect rect)
{
    // Only rows without value items print a caption line.
    if (HasValueItems() || m_pGrid == nullptr)
        return;
    PrintTextLine(m_pGrid, pDC, rect, GetCaption());
}

void CVDRGridRow::PrintItems(CDC* pDC, CRect rect)
{
    (void)rect;
    if (m_pGrid == nullptr)
        return;
    const CRect& rectPrinted = m_pGrid->GetPrintState().m_Info.m_rectPrinted;
    // Each cell whose rectangle meets the printed area prints in its own rectangle.
    for (int i = 0; i < GetItemCount(); i++)
    {
        CVDRGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr)
            continue;
        const CRect rectItem = pItem->GetRect();
        CRect rectMeet;
        if (!rectItem.IsRectEmpty() && rectMeet.IntersectRect(rectItem, rectPrinted))
            pItem->PrintValue(pDC, rectItem);
    }
}
