// Records of a print job of the grid: its colours, the layout state of the
// job, the running figures of the page being printed and the page list.
#pragma once

#include "grid/VDRGridCache.h"

#include <vector>

struct CPrintInfo;

// The nine colours of printing (InitPrintColors gives them their values).
struct CVDRGridPrintColors
{
    COLORREF m_clrSpare1 = static_cast<COLORREF>(-1);
    COLORREF m_clrHeaderLine = static_cast<COLORREF>(-1);
    COLORREF m_clrHeaderBack = static_cast<COLORREF>(-1);
    COLORREF m_clrGroupLine = static_cast<COLORREF>(-1);
    COLORREF m_clrSpare2 = static_cast<COLORREF>(-1);
    COLORREF m_clrIndent = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionBack = static_cast<COLORREF>(-1);
    COLORREF m_clrGridLine = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
};

// The figures of a print job that the print info's user data points at.
struct CVDRGridPrintInfo
{
    int m_nFirstRow = 0;
    int m_nLastRow = 0;
    int m_nReserved1 = 0;
    int m_nVisibleColumns = 0;
    int m_nReserved2 = 0;
    int m_nValueRowsBefore = 0;
    int m_nCaptionRowsBefore = 0;
    int m_nCurPage = 1;
    int m_nPageFirstRow = 0;
    int m_nPageValueRows = 0;
    int m_nPageCaptionRows = 0;
    int m_nPageRows = 0;
    CRect m_rectPrinted;
    int m_nScaleX = 1;
    int m_nScaleY = 1;
    int m_nRowCounter = -1;
    int m_nReserved3 = -1;
};

// One printed page: a band of rows and the horizontal offset of its columns.
class CVDRGridPage : public CObject
{
public:
    CVDRGridPage() = default;
    CVDRGridPage(const CVDRGridPage& other) : CObject() { *this = other; }
    CVDRGridPage& operator=(const CVDRGridPage& other)
    {
        m_nFirstRow = other.m_nFirstRow;
        m_nValueRows = other.m_nValueRows;
        m_nCaptionRows = other.m_nCaptionRows;
        m_nRows = other.m_nRows;
        m_nHorzOffset = other.m_nHorzOffset;
        m_posFirstRow = other.m_posFirstRow;
        m_nValueRowsBefore = other.m_nValueRowsBefore;
        m_nCaptionRowsBefore = other.m_nCaptionRowsBefore;
        return *this;
    }
    ~CVDRGridPage() override = default;

    int m_nFirstRow = 0;
    int m_nValueRows = 0;
    int m_nCaptionRows = 0;
    int m_nRows = 0;
    int m_nHorzOffset = 0;
    // Where printing the page starts without walking the rows above it: the
    // display-list node of its first row (NULL in virtual mode) and the
    // visible value and caption rows above the page.
    POSITION m_posFirstRow = nullptr;
    int m_nValueRowsBefore = 0;
    int m_nCaptionRowsBefore = 0;
};

// Layout state of a print job.
struct CVDRGridPrintState
{
    int m_nRowHeight = 0;
    int m_nGroupRowHeight = 0;
    int m_nGroupByBoxHeight = 0;
    int m_nRowHeaderWidth = 0;
    int m_nPageHeaderHeight = 0;
    int m_nPageFooterHeight = 0;
    CRect m_rectHeader;
    CRect m_rectRowHeader;
    CRect m_rectSelectAll;
    CRect m_rectList;
    CVDRGridCache m_Cache;
    int m_nVertOffset = 0;
    int m_nHorzOffset = 0;
    CPrintInfo* m_pInfo = nullptr;
    CVDRGridPrintInfo m_Info;
};

// --- Page arithmetic that needs no window

// The pages of virtual mode: rows of equal height nRowHeight on pages whose
// list area is nListHeight high, from row nFirst to row nLast (either order)
// of nTotal rows, each page {first row, rows}. Every page holds at least one
// row and no page reaches past the last row: no rows give no pages.
struct CVDRGridRowSpan
{
    int nFirst;
    int nCount;
    bool operator==(const CVDRGridRowSpan& other) const = default;
};
std::vector<CVDRGridRowSpan> CalcVirtualPrintPages(int nTotal, int nFirst, int nLast, int nListHeight, int nRowHeight);

// How many pages nPageWidth wide the columns of a row band need side by
// side: ceil(nTotalWidth / nPageWidth), at least 1.
int CalcPrintBandCount(int nTotalWidth, int nPageWidth);
