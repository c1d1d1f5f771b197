// The page cache of virtual rows on its own: where a new page goes, which
// page goes when there are too many, and holds that keep pages alive.
#include <gtest/gtest.h>

#include "grid/VDRGridCache.h"
#include "grid/VDRGridRow.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{

// A row that counts its deletions.
class CountedRow : public CVDRGridRow
{
public:
    explicit CountedRow(int nId, int* pnDeleted) : m_pnDeleted(pnDeleted) { SetId(nId); }
    ~CountedRow() override { ++*m_pnDeleted; }

private:
    int* m_pnDeleted;
};

// The pages from head to tail as (first row, rows).
std::vector<std::pair<int, int>> Pages(CVDRGridCache& cache)
{
    std::vector<std::pair<int, int>> pages;
    for (POSITION pos = cache.m_lstPages.GetHeadPosition(); pos != nullptr;)
    {
        const CVDRGridCachePageInfo& page = cache.m_lstPages.GetNext(pos);
        pages.emplace_back(page.m_nFirstRow, page.m_nRows);
    }
    return pages;
}

// An empty page of nRows slots from nFirst.
void AddEmptyPage(CVDRGridCache& cache, int nFirst, int nRows)
{
    auto pRows = std::make_unique<CArray<CVDRGridRow*, CVDRGridRow*>>();
    pRows->SetSize(nRows);
    cache.AddPageAtHead(pRows.get(), nFirst);
    pRows.release();
}

struct PlacementCase
{
    const char* name;
    std::vector<std::pair<int, int>> cached; // pages there before
    int nRow;
    std::pair<int, int> expected; // the new page
};

} // namespace

TEST(RowCache, ANewPageStartsAtTheRowUnlessAPageFollowsWithinAPage)
{
    const PlacementCase cases[] = {
        {"nothing cached", {}, 10, {10, 150}},
        {"a page 100 rows on: reaches back a whole page", {{300, 150}}, 200, {150, 150}},
        {"a page ending at 170 stops the reach back", {{300, 150}, {0, 170}}, 200, {170, 130}},
        {"a page 5 rows on", {{205, 150}}, 200, {55, 150}},
        {"one row between two pages", {{0, 100}, {101, 150}}, 100, {100, 1}},
        {"never below row 0", {{100, 150}}, 3, {0, 100}},
        {"a page far on does not matter", {{1000, 150}}, 200, {200, 150}},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        int nDeleted = 0;
        CVDRGridCache cache;
        for (const auto& page : c.cached)
            AddEmptyPage(cache, page.first, page.second);
        CountedRow* pRow = new CountedRow(c.nRow, &nDeleted);
        ASSERT_TRUE(cache.StoreRow(c.nRow, pRow));
        ASSERT_FALSE(cache.m_lstPages.IsEmpty());
        EXPECT_EQ(c.expected, Pages(cache).front());
        EXPECT_EQ(pRow, cache.LookupRow(c.nRow));
        EXPECT_EQ(nullptr, cache.LookupRow(c.expected.first + c.expected.second));
    }
}

TEST(RowCache, RowsInOrderFillPagesAndTheSixthDropsThePageLongestUnused)
{
    int nDeleted = 0;
    CVDRGridCache cache;
    for (int i = 0; i < 900; i++)
        ASSERT_TRUE(cache.StoreRow(i, new CountedRow(i, &nDeleted)));
    // [0, 150) was the oldest of six pages all used: it went after every
    // page had its second chance.
    const std::vector<std::pair<int, int>> five = {{750, 150}, {600, 150}, {450, 150}, {300, 150}, {150, 150}};
    EXPECT_EQ(five, Pages(cache));
    EXPECT_EQ(150, nDeleted);
    EXPECT_EQ(nullptr, cache.LookupRow(0));

    // Row 150 used again: its page outlives [300, 450), which nobody used
    // since.
    ASSERT_NE(nullptr, cache.LookupRow(150));
    ASSERT_TRUE(cache.StoreRow(900, new CountedRow(900, &nDeleted)));
    EXPECT_EQ(300, nDeleted);
    EXPECT_NE(nullptr, cache.LookupRow(150));
    EXPECT_EQ(nullptr, cache.LookupRow(300));
    EXPECT_EQ(5u, Pages(cache).size());

    cache.ClearCache();
    EXPECT_EQ(901, nDeleted);
    EXPECT_TRUE(cache.m_lstPages.IsEmpty());
}

TEST(RowCache, AHoldKeepsEveryPageUntilItEnds)
{
    int nDeleted = 0;
    CVDRGridCache cache;
    CountedRow* pHeld = new CountedRow(0, &nDeleted);
    {
        CVDRGridCacheHold hold(cache);
        ASSERT_TRUE(cache.StoreRow(0, pHeld));
        for (int i = 1; i <= 7; i++)
            ASSERT_TRUE(cache.StoreRow(i * 1000, new CountedRow(i * 1000, &nDeleted)));
        EXPECT_EQ(8u, Pages(cache).size());
        EXPECT_EQ(0, nDeleted);
        EXPECT_EQ(pHeld, cache.LookupRow(0));
        EXPECT_EQ(0, pHeld->GetId());
    }
    EXPECT_EQ(5u, Pages(cache).size());
    EXPECT_EQ(3, nDeleted);
}

TEST(RowCache, ARowStoredOverAnotherReplacesItAndRowsBelowZeroAreRefused)
{
    int nDeleted = 0;
    CVDRGridCache cache;
    EXPECT_FALSE(cache.StoreRow(-1, nullptr));
    EXPECT_TRUE(cache.m_lstPages.IsEmpty());

    // An empty slot is asked for again: it reads as no row.
    ASSERT_TRUE(cache.StoreRow(5, nullptr));
    EXPECT_EQ(nullptr, cache.LookupRow(5));
    CountedRow* pFirst = new CountedRow(5, &nDeleted);
    ASSERT_TRUE(cache.StoreRow(5, pFirst));
    CountedRow* pSecond = new CountedRow(5, &nDeleted);
    ASSERT_TRUE(cache.StoreRow(5, pSecond));
    EXPECT_EQ(1, nDeleted);
    EXPECT_EQ(pSecond, cache.LookupRow(5));
    EXPECT_EQ(1u, Pages(cache).size());
}
