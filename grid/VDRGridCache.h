// Page cache of rows that the grid builds on request: the rows of virtual
// mode, and the virtual rows made while printing. Also the request record
// with which the grid asks its owner for the values of a virtual row.
#pragma once

#include "grid/VDRGridTypes.h"

// The request for one virtual cell (nColumn >= 0) or row (nColumn -1). It
// is also the lParam of the WM_NOTIFY (LVN_GETDISPINFOW) that asks the owner
// when no callback is set, so its layout is fixed: 148 bytes.
#pragma pack(push, 4)
struct CVDRGridDispInfo
{
    NMHDR hdr;
    DWORD dwReserved;
    int nRow;
    int nColumn;
    VARIANT varValue;
    int nImage;
    DWORD_PTR dwData;
    COLORREF clrBackground;
    COLORREF clrText;
    LOGFONTW lfFont;
};
#pragma pack(pop)

static_assert(sizeof(CVDRGridDispInfo) == 148, "the virtual request is 148 bytes");
static_assert(offsetof(CVDRGridDispInfo, varValue) == 24, "the value at 24");
static_assert(offsetof(CVDRGridDispInfo, lfFont) == 56, "the font at 56");

// Fills the request and returns non-zero when it did.
typedef BOOL(CALLBACK* VDRGRID_VIRTUAL_CALLBACK)(CVDRGridDispInfo* pInfo, LPARAM lParam);

// One page of cached rows; copied by value into the cache's page list.
struct CVDRGridCachePageInfo
{
    int m_nFirstRow = 0;
    int m_nRows = 0;
    CArray<CVDRGridRow*, CVDRGridRow*>* m_pRows = nullptr;
    BOOL m_bUsed = FALSE;
};

class CVDRGridCache : public CObject
{
public:
    CVDRGridCache() : m_lstPages(10) {}
    ~CVDRGridCache() override;

    CVDRGridCache(const CVDRGridCache&) = delete;
    CVDRGridCache& operator=(const CVDRGridCache&) = delete;

    CVDRGridRow* LookupRow(int nRow);
    BOOL StoreRow(int nRow, CVDRGridRow* pRow);
    void TrimPages();
    // Removes every page and deletes its rows.
    void ClearCache();
    void DeletePage(CVDRGridCachePageInfo& page);
    void AddPageAtHead(CArray<CVDRGridRow*, CVDRGridRow*>* pRows, int nFirstRow);

    int m_nPageSize = 150;
    int m_nMaxPages = 5;
    CList<CVDRGridCachePageInfo, CVDRGridCachePageInfo&> m_lstPages;
};
