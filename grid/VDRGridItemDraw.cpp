// CVDRGridItem: the cell's look. A cell fills its background, draws its
// image and its text, its button and its borders, and prints its text.
#include "grid/VDRGridCtrl.h"

#include "grid/GridPaintTools.h"
#include "grid/VDRGridRow.h"
#include "kit/KitToolbarComboBoxButton.h"
#include <utility>

using namespace VDRGridPaint;

// The background is filled first so the text colour it returns is in force for the image and text.
// DrawImage narrows rect past the icon before the 3 by 2 pixel inset is taken, so text starts
// after the image.
void CVDRGridItem::DrawValue(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    {
        CTextColorScope color(pDC, FillBackground(pDC, rect));
        DrawImage(pDC, rect);
        rect.DeflateRect(3, 2);

        // A merged area shows its main cell's text with the alignment of its
        // left column; a merged cell whose main cell cannot be found shows
        // its own.
        CVDRGridMergeRecord* pRecord = GetMergedRange();
        CVDRGridItem* pMain = pRecord != nullptr ? GetMergedMainItem() : nullptr;
        if (pMain == nullptr)
            pMain = this;
        // pMain differs from this only when pRecord was found non-null and its main cell exists,
        // so pRecord is dereferenced only then.
        const int nAlignColumn = pMain != this ? pRecord->m_range.m_nLeft : GetColumn();
        const int nAlign = pGrid != nullptr ? std::as_const(*pGrid).GetColumnsInfo().GetColumnAlign(nAlignColumn) : 0;
        UINT nFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE;
        // An alignment of 2 centres and 1 right-aligns. Any other value left-aligns, including the
        // 0 used without a grid.
        nFormat |= nAlign == 2 ? DT_CENTER : nAlign == 1 ? DT_RIGHT : DT_LEFT;
        const DWORD dwFlags = GetFlags();
        // When both vertical flags are set, VCENTER wins. DT_SINGLELINE, always set above, is what
        // lets DT_VCENTER and DT_BOTTOM take effect.
        if ((dwFlags & GRID_ITEM_VCENTER) != 0)
            nFormat |= DT_VCENTER;
        else if ((dwFlags & GRID_ITEM_VBOTTOM) != 0)
            nFormat |= DT_BOTTOM;

        const CString strText = pMain->GetDisplayText();
        CRect rectText = rect;
        pDC->DrawText(strText, rectText, nFormat);
        // Truncation is judged on the cell's own text, even inside a merged area. For example, 120
        // pixels of text against a 100-pixel inset rect marks the cell truncated.
        const CString strOwn = pMain == this ? strText : GetDisplayText();
        SetTextTruncated(pDC->GetTextExtent(strOwn).cx > rect.Width());
    }
}

// Nothing is drawn and rect is left as it is without an image index or a usable image list, or
// when the icon is wider than the cell.
void CVDRGridItem::DrawImage(CDC* pDC, CRect& rect)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    const int nImage = GetImage();
    if (nImage < 0 || pGrid == nullptr || pGrid->GetImageList() == nullptr ||
        pGrid->GetImageList()->GetSafeHandle() == nullptr)
        return;
    int cx = 0;
    int cy = 0;
    pGrid->GetImageList()->GetIconSize(&cx, &cy);
    if (rect.left + cx > rect.right)
        return;
    // The icon sits one pixel in and is centred vertically: top 0, bottom 20 and cy 16 give y = (0
    // + 20 - 16 + 1) / 2 = 2.
    pGrid->GetImageList()->Draw(pDC, nImage, CPoint(rect.left + 1, (rect.top + rect.bottom - cy + 1) / 2), ILD_NORMAL);
    rect.left += cx;
}

// Each case is tried in turn: selection fill, then the current cell drawn without highlight, then
// the cell's own back colour, then even/odd row colours, then the visual manager. The result is
// the text colour to draw with, or kNoColor when there is no grid or row.
COLORREF CVDRGridItem::FillBackground(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == nullptr || m_pParentRow == nullptr)
        return kNoColor;
    const CVDRGridColorScheme& scheme = pGrid->GetColorScheme();
    CKitVisualManager* pVM = CKitVisualManager::GetInstance();

    COLORREF clrText = GetTextColor() != kNoColor ? GetTextColor() : scheme.m_clrText;

    CVDRGridItem* pCurrent = pGrid->GetSelection().GetCurrentItemPtr();
    if (pGrid->IsVirtualMode())
    {
        CVDRGridRow* pCurRow = pGrid->GetCurrentRow();
        // In virtual mode the selection's item pointer is not used. The current cell is the
        // current row's item at the selection's column.
        pCurrent = pCurRow != nullptr ? pCurRow->GetItem(pGrid->GetSelection().GetCurrent().m_nColumn) : nullptr;
    }
    CVDRGridMergeRecord* pRecord = GetMergedRange();
    const BOOL bCanEdit = pGrid->CanEdit();
    // A cell counts as current only in an editable grid. Any cell sharing the current cell's
    // merged range counts too.
    const BOOL bCurrent =
        bCanEdit &&
        (pCurrent == this || (pRecord != nullptr && pCurrent != nullptr && pCurrent->GetMergedRange() == pRecord));
    const BOOL bFrameShown = pGrid->IsSelectionFrameShown();
    const BOOL bNoHighlight = !pGrid->IsCurrentCellHighlighted() || bFrameShown;
    const BOOL bFrameCurrent = pGrid->IsCurrentCellFramed() && !bFrameShown;

    CRect rectFill = rect;
    // The top pixel row is left unfilled.
    rectFill.top++;

    // With single, whole-row selection, the current row is drawn selected even when it is not
    // marked as selected.
    const BOOL bSelected = pGrid->IsSingleSelection() && pGrid->IsWholeRowSelection()
                               ? (m_pParentRow == pGrid->GetCurrentRow() || m_pParentRow->IsSelected())
                               : IsSelected();

    if (bSelected && m_pParentRow->HasValueItems() && !(bCurrent && bNoHighlight) && !IsEditing())
    {
        // A focused whole-row selection fills one pixel further right, closing the gap between
        // cells.
        if (pGrid->IsFocused() && pGrid->IsWholeRowSelection())
            rectFill.right++;
        return pGrid->FillSelectionBackground(pDC, rectFill, this);
    }

    if (bCurrent && bNoHighlight)
    {
        const CRect rectButton = GetButtonRect();
        // The button area is left for DrawButton.
        if (!rectButton.IsRectEmpty())
            rectFill.right = rectButton.left;
        if (bFrameCurrent || (bFrameShown && (pGrid->GetSelectionRanges().GetCount() > 1 ||
                                              std::as_const(*pGrid).GetColumnsInfo().GetGroupColumnCount() > 0)))
        {
            ::FillRect(pDC->GetSafeHdc(), rectFill, ::GetSysColorBrush(COLOR_3DDKSHADOW));
            // The dark fill shrinks by one pixel on each side, leaving a one-pixel frame around
            // the current cell.
            rectFill.DeflateRect(1, 1);
        }
        if (pGrid->GetBackgroundBrush().GetSafeHandle() != nullptr)
        {
            ::FillRect(pDC->GetSafeHdc(), rectFill, pGrid->GetBackgroundBrush());
            return clrText;
        }
        const COLORREF clr = pVM->OnFillGridItem(pGrid, pDC, rectFill, bSelected, TRUE, FALSE);
        // The visual manager's colour is used only when neither the cell nor the scheme gives a
        // text colour.
        return clrText == kNoColor ? clr : clrText;
    }

    const int nRowId = m_pParentRow->GetId();
    const int nColumn = GetColumn();
    if (GetBackColor() != kNoColor)
    {
        pDC->FillSolidRect(rectFill, GetBackColor());
        return clrText;
    }
    if (nRowId >= 0 || nColumn >= 0)
    {
        // Even ids use m_EvenRows; odd ids, and negative odd ids such as -1 (since -1 % 2 is -1),
        // use m_OddRows. The row set's text colour replaces the scheme's unless the cell has its
        // own. That colour is kept even when the set draws nothing and the fill falls through to
        // the visual manager.
        const CVDRGridColorSet& set = nRowId % 2 == 0 ? scheme.m_EvenRows : scheme.m_OddRows;
        const BOOL bDrawn = set.Draw(pDC, rectFill, FALSE);
        if (GetTextColor() == kNoColor && set.m_clrText != kNoColor)
            clrText = set.m_clrText;
        if (bDrawn)
            return clrText;
    }

    const BOOL bSorted = pGrid->IsSortedColumnHighlightOn() && (nRowId >= 0 || nColumn >= 0) &&
                         std::as_const(*pGrid).GetColumnsInfo().GetColumnSortOrder(nColumn) != 0;
    const COLORREF clr = pVM->OnFillGridItem(pGrid, pDC, rectFill, bSelected, FALSE, bSorted);
    return clrText == kNoColor ? clr : clrText;
}

void CVDRGridItem::DrawButton(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    // The face and the dots take bar colours when the grid uses window colours.
    const BOOL bBarFace = pGrid != nullptr && pGrid->UsesWindowColors();
    ::FillRect(pDC->GetSafeHdc(), rect, FaceBrush(bBarFace));
    CKitToolbarComboBoxButton button(rect);
    CKitVisualManager* pVM = CKitVisualManager::GetInstance();
    const BOOL bPressed = IsButtonPressed();
    if ((GetFlags() & GRID_ITEM_HAS_LIST) != 0)
    {
        // A list cell gets a combo drop arrow, with the pressed state passed for both of its state
        // arguments.
        pVM->OnDrawComboDropButton(pDC, rect, !IsEnabled(), bPressed, bPressed, &button);
        return;
    }
    // The dots in the text colour of the face just filled: the cell's ink
    // would vanish on a dark bar face.
    {
        CTextColorScope textColor(pDC, bBarFace ? globalData.clrBarText : globalData.clrBtnText);
        CRect rectText = rect;
        pDC->DrawText(CString(L"..."), rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    pVM->OnDrawButtonBorder(pDC, &button, rect,
                            bPressed ? CKitVisualManager::ButtonPressed : CKitVisualManager::ButtonRegular);
}

// Only the bottom and right edges are drawn, on rect's own bottom and right coordinates, with the
// DC's current pen.
void CVDRGridItem::DrawBorders(CDC* pDC, CRect rect)
{
    CVDRGridItemBorders borders{};
    GetBordersToDraw(borders);
    if (borders.bBottom)
    {
        pDC->MoveTo(rect.left, rect.bottom);
        // LineTo stops short of its end point, so going to right + 1 makes the bottom line reach
        // the right border's column.
        pDC->LineTo(rect.right + 1, rect.bottom);
    }
    if (borders.bRight)
    {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    }
}

// Printing uses FormatValue, not the display text, and prints nothing when the cell has no grid.
void CVDRGridItem::PrintValue(CDC* pDC, CRect rect)
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid != nullptr)
        PrintTextLine(pGrid, pDC, rect, FormatValue());
}

CRect CVDRGridItem::GetValueRect()
{
    return GetRect();
}
