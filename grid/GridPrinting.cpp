// Printing of the grid: the print job (its range, fonts, colours and
// margins), the layout of the page and the pagination into row bands and
// column bands.
#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"

#include <algorithm>

std::vector<CVDRGridRowSpan> CalcVirtualPrintPages(int nTotal, int nFirst, int nLast, int nListHeight, int nRowHeight)
{
    std::vector<CVDRGridRowSpan> pages;
    if (nTotal <= 0)
        return pages; // no row to ask the owner for
    const int nLastRow = nTotal - 1;
    const int nFrom = std::clamp(std::min(nFirst, nLast), 0, nLastRow);
    const int nTo = std::clamp(std::max(nFirst, nLast), 0, nLastRow);
    // A list area lower than one row still prints one row a page, cut at
    // the page's bottom, rather than nothing.
    const int nPerPage = std::max(1, nRowHeight > 0 ? nListHeight / nRowHeight : 0);
    for (int nRow = nFrom; nRow <= nTo; nRow += nPerPage)
    {
        pages.push_back({nRow, std::min(nPerPage, nTo - nRow + 1)});
        if (nRow > nTo - nPerPage)
            break; // the next step would overflow
    }
    return pages;
}

int CalcPrintBandCount(int nTotalWidth, int nPageWidth)
{
    if (nPageWidth <= 0 || nTotalWidth <= nPageWidth)
        return 1;
    return static_cast<int>((static_cast<long long>(nTotalWidth) + nPageWidth - 1) / nPageWidth);
}

namespace
{
int ScreenDpi(int nIndex)
{
    const int nDpi = ::GetDeviceCaps(CGetDCScope(nullptr), nIndex);
    return nDpi > 0 ? nDpi : 96;
}

// The face of a font that prints at any size: a raster face (the stock
// SYSTEM_FONT's among them) only has the sizes of the screen and would print
// blocky or tiny, so it gives way to a scalable one.
void MakeScalable(LOGFONTW& lf)
{
    CGetDCScope hdc(nullptr);
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    CSelectObjectScope select(static_cast<HDC>(hdc), font.m_hObject);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    if ((tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0)
        return;
    ::lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfCharSet = DEFAULT_CHARSET;
}
} // namespace

void CVDRGridCtrl::PreparePrinting(CPrintInfo* pInfo, int nFirstRow, int nLastRow)
{
    CVDRGridPrintState& state = m_PrintState;
    state.m_nRowHeight = 0;
    state.m_nGroupRowHeight = 0;
    state.m_nGroupByBoxHeight = 0;
    state.m_nRowHeaderWidth = 0;
    state.m_nPageHeaderHeight = 0;
    state.m_nPageFooterHeight = 0;
    state.m_rectHeader.SetRectEmpty();
    state.m_rectRowHeader.SetRectEmpty();
    state.m_rectSelectAll.SetRectEmpty();
    state.m_rectList.SetRectEmpty();
    state.m_Cache.ClearCache();
    state.m_pInfo = pInfo;
    state.m_nVertOffset = 0;
    state.m_nHorzOffset = 0;

    state.m_Info = CVDRGridPrintInfo();
    state.m_Info.m_nFirstRow = std::min(nFirstRow, nLastRow);
    state.m_Info.m_nLastRow = std::max(nFirstRow, nLastRow);
    for (int i = 0; i < m_Columns.GetColumnCount(); i++)
    {
        if (m_Columns.IsColumnVisible(i))
            state.m_Info.m_nVisibleColumns++;
    }
    if (pInfo != nullptr)
        pInfo->m_lpUserData = &state.m_Info;
}

void CVDRGridCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo*)
{
    // The colours come first: every page needs them, whatever the fonts.
    InitPrintColors();
    if (m_hPrintFont != nullptr && m_hPrintBoldFont != nullptr)
        return;

    HFONT hBase = GetGridFont();
    LOGFONTW lf{};
    if (hBase == nullptr || ::GetObjectW(hBase, sizeof(lf), &lf) == 0)
    {
        hBase = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        if (hBase == nullptr || ::GetObjectW(hBase, sizeof(lf), &lf) == 0)
            return;
    }
    MakeScalable(lf);
    lf.lfHeight = ::MulDiv(lf.lfHeight, pDC->GetDeviceCaps(LOGPIXELSY), ScreenDpi(LOGPIXELSY));
    lf.lfWidth = ::MulDiv(lf.lfWidth, pDC->GetDeviceCaps(LOGPIXELSX), ScreenDpi(LOGPIXELSX));

    if (m_hPrintFont == nullptr)
    {
        m_hOwnPrintFont = ::CreateFontIndirectW(&lf);
        m_hPrintFont = m_hOwnPrintFont;
    }
    if (m_hPrintBoldFont == nullptr)
    {
        lf.lfWeight = FW_BOLD;
        m_hOwnPrintBoldFont = ::CreateFontIndirectW(&lf);
        m_hPrintBoldFont = m_hOwnPrintBoldFont;
    }
}

void CVDRGridCtrl::InitPrintColors()
{
    m_PrintColors.m_clrSpare1 = RGB(0, 0, 0);
    m_PrintColors.m_clrHeaderLine = RGB(0x80, 0x80, 0x80);
    m_PrintColors.m_clrHeaderBack = RGB(0xFF, 0xFF, 0xFF);
    m_PrintColors.m_clrGroupLine = RGB(0x80, 0x80, 0x80);
    m_PrintColors.m_clrSpare2 = RGB(0xFF, 0xFF, 0xFF);
    m_PrintColors.m_clrIndent = RGB(0xC0, 0xC0, 0xC0);
    m_PrintColors.m_clrCaptionBack = RGB(0xFF, 0xFF, 0xFF);
    m_PrintColors.m_clrGridLine = RGB(0xC0, 0xC0, 0xC0);
    m_PrintColors.m_clrText = RGB(0, 0, 0);
}

void CVDRGridCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    DeleteOwnPrintFonts();
}

void CVDRGridCtrl::DeleteOwnPrintFonts()
{
    // A font the caller put in stays the caller's.
    auto release = [](HFONT& hOwn, HFONT& hInUse)
    {
        if (hOwn == nullptr)
            return;
        if (hInUse == hOwn)
            hInUse = nullptr;
        ::DeleteObject(hOwn);
        hOwn = nullptr;
    };
    release(m_hOwnPrintFont, m_hPrintFont);
    release(m_hOwnPrintBoldFont, m_hPrintBoldFont);
}

CRect CVDRGridCtrl::GetPrintMargins(CDC* pDC, CPrintInfo*)
{
    const int cx = static_cast<int>(0.5 * pDC->GetDeviceCaps(LOGPIXELSX));
    const int cy = static_cast<int>(0.5 * pDC->GetDeviceCaps(LOGPIXELSY));
    return CRect(cx, cy, cx, cy);
}

BOOL CVDRGridCtrl::GetPrintPageHeaderRect(CDC*, CPrintInfo*, CRect&)
{
    return FALSE;
}

BOOL CVDRGridCtrl::GetPrintPageFooterRect(CDC*, CPrintInfo*, CRect&)
{
    return FALSE;
}

void CVDRGridCtrl::CalcPrintScale()
{
    if (m_pPrintDC == nullptr)
        return;
    m_PrintState.m_Info.m_nScaleX = ::MulDiv(1, m_pPrintDC->GetDeviceCaps(LOGPIXELSX), ScreenDpi(LOGPIXELSX));
    m_PrintState.m_Info.m_nScaleY = ::MulDiv(1, m_pPrintDC->GetDeviceCaps(LOGPIXELSY), ScreenDpi(LOGPIXELSY));
}

int CVDRGridCtrl::CalcPrintPages(CDC* pDC, CPrintInfo* pInfo)
{
    RecalcRowHeight();
    RecalcRowHeaderWidth();

    CVDRGridPrintState& state = m_PrintState;
    CRect rect;
    GetPrintPageHeaderRect(pDC, pInfo, rect);
    state.m_nPageHeaderHeight = rect.Height();
    rect.SetRectEmpty();
    GetPrintPageFooterRect(pDC, pInfo, rect);
    state.m_nPageFooterHeight = rect.Height();

    const CRect& rectDraw = pInfo->m_rectDraw;
    const CRect rectArea(rectDraw.left, rectDraw.top + state.m_nPageHeaderHeight, rectDraw.right,
                         rectDraw.bottom - state.m_nPageFooterHeight);
    state.m_nGroupByBoxHeight = CalcGroupByBoxRect(pDC, rectArea).Height();
    state.m_rectHeader = CalcHeaderRect(pDC, rectArea);
    state.m_rectRowHeader = CalcRowHeaderRect(pDC, rectArea);
    state.m_rectSelectAll = CalcSelectAllRect(pDC, rectArea);
    state.m_rectList = CalcListRect(pDC, rectArea);
    return PaginatePrint(pDC, pInfo);
}

int CVDRGridCtrl::PaginatePrint(CDC*, CPrintInfo*)
{
    CVDRGridPrintState& state = m_PrintState;
    CVDRGridPrintInfo& info = state.m_Info;
    CalcPrintScale();
    m_arrPrintPages.RemoveAll();
    // The columns of the first band: rows take their widths from them.
    state.m_nHorzOffset = 0;
    m_Layout.PrepareColumns(this);

    if (m_bVirtualMode)
    {
        for (const CVDRGridRowSpan& span : CalcVirtualPrintPages(m_nVirtualRows, info.m_nFirstRow, info.m_nLastRow,
                                                                 state.m_rectList.Height(), state.m_nRowHeight))
        {
            CVDRGridPage page;
            page.m_nFirstRow = span.nFirst;
            page.m_nValueRows = span.nCount;
            page.m_nRows = span.nCount;
            page.m_nValueRowsBefore = span.nFirst;
            m_arrPrintPages.Add(page);
        }
        return static_cast<int>(m_arrPrintPages.GetSize());
    }

    // Rows are positioned from the range's first row on, so a range that
    // starts further down paginates like one that starts at the top.
    const CList<CVDRGridRow*, CVDRGridRow*>& rows = GetDisplayRows();
    POSITION pos = info.m_nFirstRow >= 0 ? rows.FindIndex(info.m_nFirstRow) : nullptr;
    if (pos == nullptr)
        return 0;

    CVDRGridPage page;
    page.m_nFirstRow = info.m_nFirstRow;
    page.m_posFirstRow = pos;
    if (info.m_nFirstRow > 0)
    {
        page.m_nCaptionRowsBefore = CountVisibleGroupRowsBefore(info.m_nFirstRow);
        page.m_nValueRowsBefore = CountVisibleRowsBefore(info.m_nFirstRow) - page.m_nCaptionRowsBefore;
    }
    info.m_nRowCounter = 0;
    info.m_nReserved3 = -1;
    int y = state.m_rectList.top - 1;
    CRect rectPage = state.m_rectList;
    rectPage.top--;

    while (pos != nullptr && page.m_nFirstRow + page.m_nRows <= info.m_nLastRow)
    {
        const POSITION posRow = pos;
        CVDRGridRow* pRow = rows.GetNext(pos);
        pRow->Reposition(y);
        const CRect rect = pRow->GetRect();
        if (rect.IsRectEmpty())
        {
            page.m_nRows++;
            continue;
        }
        if (rect.bottom >= rectPage.bottom)
        {
            if (page.m_nRows == 0)
                return static_cast<int>(m_arrPrintPages.GetSize()); // taller than a page: the rest is not printed
            AddPrintPage(page, rectPage);
            rectPage.OffsetRect(0,
                                page.m_nCaptionRows * state.m_nGroupRowHeight + page.m_nValueRows * state.m_nRowHeight);
            page.m_nValueRowsBefore += page.m_nValueRows;
            page.m_nCaptionRowsBefore += page.m_nCaptionRows;
            page.m_nFirstRow += page.m_nRows;
            page.m_posFirstRow = posRow;
            page.m_nRows = page.m_nValueRows = page.m_nCaptionRows = 0;
            if (rect.bottom >= rectPage.bottom)
                return static_cast<int>(m_arrPrintPages.GetSize());
        }
        if (rect.bottom >= rectPage.top)
            (pRow->IsGroup() ? page.m_nCaptionRows : page.m_nValueRows)++;
        page.m_nRows++;
    }
    if (page.m_nRows > 0)
        AddPrintPage(page, rectPage);
    return static_cast<int>(m_arrPrintPages.GetSize());
}

int CVDRGridCtrl::AddPrintPage(CVDRGridPage& page, CRect rectPage)
{
    // The width of the printed columns exactly as the header, the grid lines
    // and the rows have it, so the last band shows the last column whole.
    const int nWidth = rectPage.Width();
    const int nBands = CalcPrintBandCount(m_Layout.GetTotalWidth(), nWidth);
    for (int k = 0; k < nBands; k++)
    {
        page.m_nHorzOffset = k * nWidth;
        m_arrPrintPages.Add(page);
    }
    page.m_nHorzOffset = 0;
    return nBands;
}
