// Printing one page of the grid: placing the page's rows, then the group-by
// box, the header, the select-all box, the grid lines and the rows with
// their row-header cells, in the print colours and fonts of the job.
#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"

#include <algorithm>
#include <memory>

namespace
{
int ScaleToPrinterX(CDC* pDC, int n)
{
    // Screen DPI is read from a screen DC, with 96 as the fallback. For example, 3 screen pixels
    // at 96 DPI on a 600 DPI printer give 18.
    const int nScreen = ::GetDeviceCaps(CGetDCScope(nullptr), LOGPIXELSX);
    return ::MulDiv(n, pDC->GetDeviceCaps(LOGPIXELSX), nScreen > 0 ? nScreen : 96);
}

// rect put in order and cut to rectLimit.
CRect ClipTo(CRect rect, const CRect& rectLimit)
{
    // Normalizing first keeps an inverted rectangle from counting as empty. No overlap gives an
    // empty result.
    rect.NormalizeRect();
    CRect rectOut;
    rectOut.IntersectRect(rect, rectLimit);
    return rectOut;
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// The lines of the header areas: a solid pen of width 1 selected, and the
// text colour kept, for the life of the scope.
class CHeaderLineScope
{
public:
    // The members are built in declaration order: the pen exists before it is selected, and is
    // deselected before it is destroyed. m_color puts the text colour back when the scope ends.
    CHeaderLineScope(CDC* pDC, COLORREF clrLine) : m_pen(PS_SOLID, 1, clrLine), m_select(pDC, &m_pen), m_color(pDC) {}
    CHeaderLineScope(const CHeaderLineScope&) = delete;
    CHeaderLineScope& operator=(const CHeaderLineScope&) = delete;

private:
    CPen m_pen;
    CSelectObjectScope m_select;
    CTextColorScope m_color;
};

// The left, top, bottom and right edges of a header cell.
void FrameHeaderCell(CDC* pDC, const CRect& rect)
{
    Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
    Line(pDC, rect.left, rect.top, rect.right, rect.top);
    Line(pDC, rect.left, rect.bottom, rect.right, rect.bottom);
    Line(pDC, rect.right, rect.top, rect.right, rect.bottom);
}
} // namespace

const CVDRGridPage* CVDRGridCtrl::GetCurrentPrintPage() const
{
    // m_nCurPage counts from 1. Any page outside the built list gives nullptr.
    const int nPage = m_PrintState.m_Info.m_nCurPage - 1;
    if (nPage < 0 || nPage >= m_arrPrintPages.GetSize())
        return nullptr;
    return &m_arrPrintPages.GetData()[nPage];
}

void CVDRGridCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The print font is used when printing, otherwise the grid's font. The stock GUI font covers
    // the case where neither exists.
    HGDIOBJ hFont = pDC->IsPrinting() && m_hPrintFont != nullptr ? m_hPrintFont : m_hFont;
    if (hFont == nullptr)
        hFont = ::GetStockObject(DEFAULT_GUI_FONT);
    CSelectObjectScope font(pDC, hFont);
    CTextColorScope color(pDC, m_PrintColors.m_clrText);
    CBkModeScope mode(pDC, TRANSPARENT);

    // Rows are placed first. Then the page header and footer shrink m_rectDraw, and only after
    // that is the group-by box placed at its top. Grid lines come last and print the rows as well.
    PrintRows(pDC, pInfo);
    ReservePrintHeaderArea(pDC, pInfo);
    ReservePrintFooterArea(pDC, pInfo);
    const CRect& rectDraw = pInfo->m_rectDraw;
    DrawGroupByBox(pDC, CRect(rectDraw.left, rectDraw.top, rectDraw.right,
                              std::min<int>(rectDraw.top + m_PrintState.m_nGroupByBoxHeight, rectDraw.bottom)));
    PrintHeader(pDC, pInfo);
    PrintSelectAllBox(pDC, pInfo);
    PrintGridLines(pDC, pInfo);
}

void CVDRGridCtrl::PrintRows(CDC*, CPrintInfo* pInfo)
{
    CVDRGridPrintState& state = m_PrintState;
    CVDRGridPrintInfo& info = state.m_Info;
    const UINT nPage = pInfo->m_nCurPage;
    // A page number outside the page list leaves the print state untouched and places no rows.
    if (nPage < 1 || nPage > static_cast<UINT>(m_arrPrintPages.GetSize()))
        return;
    // The page list carries the counts above each page and its first row's
    // node, so any page, the last of a million rows too, starts at once.
    const CVDRGridPage& page = m_arrPrintPages.GetData()[nPage - 1];
    info.m_nCaptionRowsBefore = page.m_nCaptionRowsBefore;
    info.m_nValueRowsBefore = page.m_nValueRowsBefore;
    info.m_nCurPage = static_cast<int>(nPage);
    info.m_nPageFirstRow = page.m_nFirstRow;
    info.m_nPageValueRows = page.m_nValueRows;
    info.m_nPageCaptionRows = page.m_nCaptionRows;
    info.m_nPageRows = page.m_nRows;
    CalcPrintScale();
    // The vertical offset is the height of all rows above the page. For example, 3 caption rows of
    // 30 and 40 value rows of 20 give 950.
    state.m_nVertOffset =
        info.m_nCaptionRowsBefore * state.m_nGroupRowHeight + info.m_nValueRowsBefore * state.m_nRowHeight;
    state.m_nHorzOffset = page.m_nHorzOffset;
    m_Layout.PrepareColumns(this); // the page's column band
    if (m_bVirtualMode)
        return; // its rows are made while they are printed

    // Only the page's own rows are placed; the row numbers count from the
    // first row of the printed range.
    info.m_nRowCounter = page.m_nFirstRow - info.m_nFirstRow;
    info.m_nReserved3 = -1;
    const CList<CVDRGridRow*, CVDRGridRow*>& rows = GetDisplayRows();
    // Placing starts one pixel above the list top and takes at most the page's row count, stopping
    // early at the list's end.
    int y = state.m_rectList.top - 1;
    POSITION pos = page.m_posFirstRow;
    for (int k = 0; k < page.m_nRows && pos != nullptr; k++)
        rows.GetNext(pos)->Reposition(y);
}

void CVDRGridCtrl::ReservePrintHeaderArea(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rect;
    CRect& rectDraw = pInfo->m_rectDraw;
    // The draw area's top moves down to the page header's bottom, but never past the draw area's
    // bottom.
    if (GetPrintPageHeaderRect(pDC, pInfo, rect) && rectDraw.top < rect.bottom)
        rectDraw.top = std::min<int>(rect.bottom, rectDraw.bottom);
}

void CVDRGridCtrl::ReservePrintFooterArea(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rect;
    CRect& rectDraw = pInfo->m_rectDraw;
    // The draw area's bottom moves up to the footer's top, but never above the draw area's top.
    if (GetPrintPageFooterRect(pDC, pInfo, rect) && rectDraw.bottom > rect.top)
        rectDraw.bottom = std::max<int>(rect.top, rectDraw.top);
}

void CVDRGridCtrl::PrintHeader(CDC* pDC, CPrintInfo*)
{
    const CRect& rectHeader = m_PrintState.m_rectHeader;
    if (rectHeader.IsRectEmpty())
        return;
    pDC->FillSolidRect(rectHeader, m_PrintColors.m_clrHeaderBack);
    CHeaderLineScope lines(pDC, m_PrintColors.m_clrHeaderLine);

    const CVDRGridLayoutState& layout = m_Layout;
    // x0 is where the first column would start, shifted left by this page's horizontal offset.
    // Margins are screen pixels scaled to the printer.
    const int x0 = m_PrintState.m_rectList.left - m_PrintState.m_nHorzOffset;
    const int d = ScaleToPrinterX(pDC, 3);
    const int nArrowMargin = ScaleToPrinterX(pDC, 5);
    int x = x0;
    for (const CVDRGridColumnSlot& slot : layout.GetSlots())
    {
        // A slot with no width draws nothing, but x still advances by w.
        const int w = slot.nCellWidth;
        if (w > 0)
        {
            const CRect rectItem(x, rectHeader.top, x + w, rectHeader.bottom);
            // Each cell is cut to the header horizontally, so columns that run off the page are
            // drawn only in part.
            const CRect rect(std::max(rectItem.left, rectHeader.left), rectItem.top,
                             std::min(rectItem.right, rectHeader.right), rectItem.bottom);
            if (rect.Width() > 0)
            {
                pDC->FillSolidRect(rect, m_PrintColors.m_clrHeaderBack);
                pDC->SetTextColor(m_PrintColors.m_clrText);
                pDC->ExtTextOut(x + d, rectHeader.top + d, ETO_CLIPPED, rect, m_Columns.GetColumnName(slot.nColumn),
                                nullptr);
                int nDirection = 0;
                if (m_Columns.GetSortColumns().Lookup(slot.nColumn, nDirection) && nDirection != 0)
                {
                    CRect rectArrow = rectItem;
                    rectArrow.DeflateRect(nArrowMargin, nArrowMargin);
                    // The arrow box is squared against the cell's right side. The cut then trims
                    // it top and bottom; for example, width 40 gives a cut of 5 at each end.
                    rectArrow.left = std::max<int>(rectArrow.left, rectArrow.right - rectArrow.Height());
                    const int nCut = static_cast<int>(rectArrow.Width() * 0.134);
                    rectArrow.DeflateRect(0, nCut);
                    DrawHeaderPart(pDC, rectArrow, nDirection > 0);
                }
                // The left separator is drawn only when the column's start lies inside its clipped
                // cell.
                if (rect.left <= x && x <= rect.right)
                    Line(pDC, x, rectHeader.top, x, rectHeader.bottom);
            }
        }
        x += w;
    }
    // The outer frame runs from the clipped start to the clipped end. Its right line is drawn only
    // when the columns end inside the header.
    const int nLeft = std::max<int>(x0, rectHeader.left);
    const int nEnd = std::min<int>(x, rectHeader.right);
    if (rectHeader.left <= x && x <= rectHeader.right)
        Line(pDC, nEnd, rectHeader.top, nEnd, rectHeader.bottom);
    Line(pDC, nLeft, rectHeader.top, nEnd, rectHeader.top);
    Line(pDC, nLeft, rectHeader.bottom, nEnd, rectHeader.bottom);
}

void CVDRGridCtrl::PrintSelectAllBox(CDC* pDC, CPrintInfo*)
{
    const CRect& rect = m_PrintState.m_rectSelectAll;
    if (rect.IsRectEmpty())
        return;
    pDC->FillSolidRect(rect, m_PrintColors.m_clrHeaderBack);
    CHeaderLineScope lines(pDC, m_PrintColors.m_clrHeaderLine);
    FrameHeaderCell(pDC, rect);
}

void CVDRGridCtrl::PrintGridLines(CDC* pDC, CPrintInfo* pInfo)
{
    CVDRGridPrintState& state = m_PrintState;
    CVDRGridPrintInfo& info = state.m_Info;
    const CRect& rectList = state.m_rectList;
    CPen pen(PS_SOLID, 1, m_PrintColors.m_clrGridLine);
    CSelectObjectScope selectPen(pDC, &pen);

    // nBottom is the bottom of this page's rows, never past the list. For example, 2 caption rows
    // of 30 and 10 value rows of 20 end 260 below the top.
    const int nBottom = std::min<int>(rectList.top + info.m_nPageCaptionRows * state.m_nGroupRowHeight +
                                          info.m_nPageValueRows * state.m_nRowHeight,
                                      rectList.bottom);
    const int x0 = rectList.left - state.m_nHorzOffset;
    int x = x0;
    for (const CVDRGridColumnSlot& slot : m_Layout.GetSlots())
    {
        // Each line falls on the last pixel of its column and starts one pixel above the list.
        x += slot.nCellWidth;
        if (rectList.left <= x && x <= rectList.right)
            Line(pDC, x - 1, rectList.top - 1, x - 1, nBottom);
    }
    // PrintRow clips backgrounds and lines to m_rectPrinted, so it must be set before any row is
    // printed.
    info.m_rectPrinted = ClipTo(CRect(x0, rectList.top, x, nBottom), rectList);

    const CVDRGridPage* pPage = GetCurrentPrintPage();
    if (pPage == nullptr)
        return;
    if (m_bVirtualMode)
    {
        // The owner makes each row of the page; it goes once printed. A row
        // the owner refuses leaves its place on the page empty.
        for (int k = 0; k < info.m_nPageRows; k++)
        {
            // Virtual rows are numbered absolutely, and each is placed by its index on the page at
            // the print row height.
            const int nRow = info.m_nPageFirstRow + k;
            // unique_ptr frees each row once it is printed, including when the loop breaks.
            std::unique_ptr<CVDRGridRow> pRow(CreateVirtualRow(nRow));
            if (pRow == nullptr)
                continue;
            info.m_nRowCounter = nRow;
            int y = state.m_nRowHeight * k + rectList.top - 1;
            pRow->Reposition(y);
            if (!PrintRow(pDC, pInfo, pRow.get()))
                break;
            PrintRowHeader(pDC, pInfo, pRow.get());
        }
        return;
    }
    const CList<CVDRGridRow*, CVDRGridRow*>& rows = GetDisplayRows();
    // The rows were placed by PrintRows. The walk resumes from the page's stored node and stops at
    // the row count, at the list's end, or at a row past the list.
    POSITION pos = pPage->m_posFirstRow;
    for (int k = 0; k < info.m_nPageRows && pos != nullptr; k++)
    {
        CVDRGridRow* pRow = rows.GetNext(pos);
        if (!PrintRow(pDC, pInfo, pRow))
            break;
        PrintRowHeader(pDC, pInfo, pRow);
    }
}

BOOL CVDRGridCtrl::PrintRow(CDC* pDC, CPrintInfo*, CVDRGridRow* pRow)
{
    // The return value follows DrawRow's rule: FALSE only for a row starting at or below the list
    // bottom, and TRUE for hidden rows and rows above the list.
    const CRect rectRow = pRow->GetRect();
    const CRect& rectList = m_PrintState.m_rectList;
    const CRect& rectPrinted = m_PrintState.m_Info.m_rectPrinted;
    if (rectRow.IsRectEmpty())
        return TRUE;
    if (rectRow.top >= rectList.bottom)
        return FALSE;
    if (rectRow.bottom < rectList.top)
        return TRUE;

    const int sx = m_PrintState.m_Info.m_nScaleX;
    const int sy = m_PrintState.m_Info.m_nScaleY;
    const int nRowHeight = m_PrintState.m_nRowHeight;
    const BOOL bPlainSort = pRow->IsPlainSortMode();
    // The hierarchy indent is the level times the row height, and 0 in plain sort mode.
    const int nIndent = bPlainSort ? 0 : pRow->GetHierarchyLevel() * nRowHeight;

    // The first column's end is its screen width scaled by sx. When the layout has no slots, or
    // the width is not positive, the row's right edge is used instead.
    int nFirstEnd = rectRow.right;
    if (!m_Layout.GetSlots().empty())
    {
        const int nWidth = m_Columns.GetColumnWidth(m_Layout.GetSlots().front().nColumn);
        if (nWidth > 0)
            nFirstEnd = rectRow.left + sx * nWidth;
    }
    // The indent covers the extra indent (scaled) plus the hierarchy indent, but stops at the
    // first column's end.
    const int nIndentEnd = std::min<int>(rectRow.left + GetExtraIndent() * sx + nIndent, nFirstEnd);

    const CRect rectIndent = ClipTo(CRect(rectRow.left, rectRow.top + sy, nIndentEnd, rectRow.bottom + sy), rectList);
    if (rectIndent.Width() > 0)
        pDC->FillSolidRect(rectIndent, m_PrintColors.m_clrIndent);

    const BOOL bValues = pRow->HasValueItems();
    if (!bValues)
    {
        // FillSolidRect changes the background colour, so it is saved here and restored after the
        // fills.
        const COLORREF clrBack = pDC->GetBkColor();
        const CRect rectBack =
            ClipTo(CRect(rectRow.left + nIndent, rectRow.top + sy, rectRow.right, rectRow.bottom), rectPrinted);
        if (rectBack.Width() > 0)
        {
            pDC->FillSolidRect(rectBack, m_PrintColors.m_clrCaptionBack);
            // The group line is 2*sy tall and straddles the background's bottom edge.
            if (pRow->IsGroup())
                pDC->FillSolidRect(CRect(rectBack.left, rectBack.bottom - sy, rectBack.right, rectBack.bottom + sy),
                                   m_PrintColors.m_clrGroupLine);
        }
        pDC->SetBkColor(clrBack);
    }

    int xCaption = rectRow.left;
    // The expand box is a square one row height wide, placed after the hierarchy indent. The
    // caption starts to its right.
    if (pRow->IsGroup() && !bPlainSort)
    {
        const CRect rectBox =
            ClipTo(CRect(rectRow.left + nIndent, rectRow.top, rectRow.left + nIndent + nRowHeight, rectRow.bottom),
                   rectPrinted);
        if (rectBox.Width() > 0)
            pRow->DrawExpandBox(pDC, rectBox);
        xCaption = rectRow.left + nIndent + nRowHeight;
    }

    if (rectRow.right > xCaption)
    {
        CSelectObjectScope bold(pDC, pRow->IsGroup() ? m_hPrintBoldFont : nullptr);
        pRow->PrintCaption(pDC, CRect(xCaption, rectRow.top, rectRow.right, rectRow.bottom));
    }

    if (bValues)
    {
        pRow->PrintItems(pDC, rectRow);
        const CRect rectLine = ClipTo(CRect(nIndentEnd, rectRow.top, rectRow.right, rectRow.bottom), rectPrinted);
        // The bottom line is drawn only when the row's bottom lies within the printed area
        // vertically.
        if (rectLine.Width() > 0 && rectLine.top < rectRow.bottom && rectRow.bottom <= rectLine.bottom)
            Line(pDC, rectLine.left, rectRow.bottom, rectLine.right, rectRow.bottom);
    }
    return TRUE;
}

void CVDRGridCtrl::PrintRowHeader(CDC* pDC, CPrintInfo* pInfo, CVDRGridRow* pRow)
{
    const CRect& rectRowHeader = m_PrintState.m_rectRowHeader;
    const CRect rectRow = pRow->GetRect();
    CHeaderLineScope lines(pDC, m_PrintColors.m_clrHeaderLine);
    const CRect rectCell(rectRowHeader.left, rectRow.top, rectRowHeader.right, rectRow.bottom);
    // The cell spans the row's height across the row header. A cell cut away entirely prints
    // nothing.
    const CRect rect = ClipTo(rectCell, rectRowHeader);
    if (rect.IsRectEmpty())
        return;
    pDC->FillSolidRect(rect, m_PrintColors.m_clrHeaderBack);
    FrameHeaderCell(pDC, rect);
    if (m_bShowRowNumbers)
        PrintHeaderItem(pDC, pInfo, pRow, rectCell);
}

void CVDRGridCtrl::PrintHeaderItem(CDC* pDC, CPrintInfo*, CVDRGridRow* pRow, CRect rect)
{
    // The 3-pixel margin is scaled by the print scale. A negative row id prints an empty string.
    const int nMargin = 3 * m_PrintState.m_Info.m_nScaleX;
    rect.DeflateRect(nMargin, 0);
    CString str;
    if (pRow->GetId() >= 0)
        str.Format(L"%d", pRow->GetId() + 1);
    const CRect rectClip = ClipTo(rect, m_PrintState.m_rectRowHeader);
    if (rectClip.IsRectEmpty())
        return;
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    // The text is centred with the descent added. For example, height 120, text 60 and descent 12
    // put it 36 below the top. TA_TOP makes y the text's top edge.
    const int y = rect.top + (rect.Height() - pDC->GetTextExtent(str).cy + tm.tmDescent) / 2;
    CTextColorScope color(pDC, m_PrintColors.m_clrText);
    CTextAlignScope align(pDC, TA_LEFT | TA_TOP);
    pDC->ExtTextOut(rect.left, y, ETO_CLIPPED, rectClip, str, nullptr);
}
