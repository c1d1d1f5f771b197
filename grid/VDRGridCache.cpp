// CVDRGridCache: finding, storing and dropping pages of rows, and freeing
// the rows of a page.
#include "grid/VDRGridCache.h"
#include "grid/VDRGridRow.h"

#include <algorithm>
#include <memory>

CVDRGridCache::~CVDRGridCache()
{
    ClearCache();
}

void CVDRGridCache::ClearCache()
{
    while (!m_lstPages.IsEmpty())
    {
        CVDRGridCachePageInfo page = m_lstPages.RemoveHead();
        DeletePage(page);
    }
}

void CVDRGridCache::DeletePage(CVDRGridCachePageInfo& page)
{
    if (page.m_pRows != nullptr)
    {
        for (INT_PTR i = 0; i < page.m_pRows->GetSize(); ++i)
            delete page.m_pRows->GetAt(i);
        delete page.m_pRows;
        page.m_pRows = nullptr;
    }
}

CVDRGridRow** CVDRGridCache::FindSlot(int nRow)
{
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridCachePageInfo& page = m_lstPages.GetNext(pos);
        // Compared by distance: a page near the top of the int range must not
        // overflow its end.
        if (nRow >= page.m_nFirstRow && nRow - page.m_nFirstRow < page.m_nRows)
        {
            page.m_bUsed = TRUE;
            return &page.m_pRows->ElementAt(nRow - page.m_nFirstRow);
        }
    }
    return nullptr;
}

CVDRGridRow* CVDRGridCache::LookupRow(int nRow)
{
    CVDRGridRow** ppSlot = FindSlot(nRow);
    return ppSlot != nullptr ? *ppSlot : nullptr;
}

BOOL CVDRGridCache::StoreRow(int nRow, CVDRGridRow* pRow)
{
    if (nRow < 0)
        return FALSE;
    if (CVDRGridRow** ppSlot = FindSlot(nRow))
    {
        // The cache owns what its slots hold: a row put over another one
        // replaces it.
        if (*ppSlot != pRow)
            delete *ppSlot;
        *ppSlot = pRow;
        return TRUE;
    }

    const int nPageSize = std::max(m_nPageSize, 1);
    // The nearest page after the row (gap rows away, at most a page) and the
    // end of the nearest page before it (not below a page back, nor 0).
    int nGap = nPageSize;
    int nLow = std::max(0, nRow - nPageSize);
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridCachePageInfo& page = m_lstPages.GetNext(pos);
        if (page.m_nFirstRow > nRow && page.m_nFirstRow - nRow <= nGap)
            nGap = page.m_nFirstRow - nRow;
        else if (page.m_nFirstRow < nRow && nRow - page.m_nFirstRow >= page.m_nRows)
            nLow = std::max(nLow, page.m_nFirstRow + page.m_nRows);
    }
    int nBefore = 0;
    if (nGap < nPageSize && nLow < nRow)
        nBefore = std::min(nPageSize - nGap, nRow - nLow);

    auto pRows = std::make_unique<CArray<CVDRGridRow*, CVDRGridRow*>>();
    pRows->SetSize(nGap + nBefore);
    (*pRows)[nBefore] = pRow;
    AddPageAtHead(pRows.get(), nRow - nBefore);
    pRows.release(); // the page owns it now
    m_lstPages.GetHead().m_bUsed = TRUE;
    TrimPages();
    return TRUE;
}

void CVDRGridCache::AddPageAtHead(CArray<CVDRGridRow*, CVDRGridRow*>* pRows, int nFirstRow)
{
    CVDRGridCachePageInfo page;
    page.m_nFirstRow = nFirstRow;
    page.m_nRows = pRows != nullptr ? static_cast<int>(pRows->GetSize()) : 0;
    page.m_pRows = pRows;
    page.m_bUsed = FALSE;
    m_lstPages.AddHead(page);
}

void CVDRGridCache::TrimPages()
{
    if (m_nHolds > 0)
        return;
    // At least the page just stored stays.
    const INT_PTR nMaxPages = std::max(m_nMaxPages, 1);
    while (m_lstPages.GetCount() > nMaxPages)
    {
        CVDRGridCachePageInfo page = m_lstPages.RemoveTail();
        if (!page.m_bUsed)
        {
            DeletePage(page);
            continue;
        }
        page.m_bUsed = FALSE;
        m_lstPages.AddHead(page);
    }
}
