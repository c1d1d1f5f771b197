// Records of a print job of the grid: its colours, the layout state of the
// job, the running figures of the page being printed and the page list.
#pragma once

#include "grid/VDRGridCache.h"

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
        return *this;
    }
    ~CVDRGridPage() override = default;

    int m_nFirstRow = 0;
    int m_nValueRows = 0;
    int m_nCaptionRows = 0;
    int m_nRows = 0;
    int m_nHorzOffset = 0;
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
