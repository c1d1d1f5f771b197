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
static_assert(offsetof(CVDRGridDispInfo, nRow) == 16, "the row at 16");
static_assert(offsetof(CVDRGridDispInfo, nColumn) == 20, "the column at 20");
static_assert(offsetof(CVDRGridDispInfo, varValue) == 24, "the value at 24");
static_assert(offsetof(CVDRGridDispInfo, nImage) == 40, "the image at 40");
static_assert(offsetof(CVDRGridDispInfo, dwData) == 44, "the data at 44");
static_assert(offsetof(CVDRGridDispInfo, clrBackground) == 48, "the background at 48");
static_assert(offsetof(CVDRGridDispInfo, clrText) == 52, "the text colour at 52");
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

// Pages of rows by virtual index: a new page starts at the row asked for
// and holds m_nPageSize rows, unless a cached page begins sooner after it;
// then it ends just before that page and reaches back instead (never into a
// page before it, never below row 0). At most m_nMaxPages pages are kept;
// the page that went longest without use goes first, a used page getting a
// second chance. While a CVDRGridCacheHold lives, no page is dropped.
class CVDRGridCache : public CObject
{
public:
    CVDRGridCache() : m_lstPages(10) {}
    ~CVDRGridCache() override;

    CVDRGridCache(const CVDRGridCache&) = delete;
    CVDRGridCache& operator=(const CVDRGridCache&) = delete;

    CVDRGridRow* LookupRow(int nRow);
    BOOL StoreRow(int nRow, CVDRGridRow* pRow);
    // Drops pages beyond m_nMaxPages; nothing while the cache is held.
    void TrimPages();
    // Removes every page and deletes its rows.
    void ClearCache();
    void DeletePage(CVDRGridCachePageInfo& page);
    void AddPageAtHead(CArray<CVDRGridRow*, CVDRGridRow*>* pRows, int nFirstRow);

    int m_nPageSize = 150;
    int m_nMaxPages = 5;
    CList<CVDRGridCachePageInfo, CVDRGridCachePageInfo&> m_lstPages;
    int m_nHolds = 0; // CVDRGridCacheHold objects alive

private:
    CVDRGridRow** FindSlot(int nRow);
};

// Keeps every cached row alive while it lives: an operation that holds rows
// of the cache while it asks for more takes one, and the surplus pages go
// when the last hold ends.
class CVDRGridCacheHold
{
public:
    explicit CVDRGridCacheHold(CVDRGridCache& cache) : m_cache(cache) { m_cache.m_nHolds++; }
    ~CVDRGridCacheHold()
    {
        if (--m_cache.m_nHolds == 0)
            m_cache.TrimPages();
    }
    CVDRGridCacheHold(const CVDRGridCacheHold&) = delete;
    CVDRGridCacheHold& operator=(const CVDRGridCacheHold&) = delete;

private:
    CVDRGridCache& m_cache;
};
