// The column collection: display order, sort map and group list under the
// column operations, widths, and the header hit test and rectangles.
#include "GridTestWindow.h"
#include "support/ForcedStateGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Collects the visible columns in display order. The buffer gets one slot more than there are
// columns, so it is never empty even with no columns. It is then cut down to the count the
// collection returns, and -1 is passed as the limit, as a later test passes 2 to get only two
// entries.
std::vector<int> DisplayOrder(const CVDRGridColumnsInfo& cols)
{
    std::vector<int> order(cols.GetColumnCount() + 1);
    order.resize(cols.GetVisibleColumnsInOrder(-1, order.data()));
    return order;
}

// Copies the stored explicit order as it is. The cases below expect it empty while the columns are
// still in their natural order, for example after a hide and show without any move.
std::vector<int> RawOrder(const CVDRGridColumnsInfo& cols)
{
    std::vector<int> order;
    for (INT_PTR i = 0; i < cols.GetColumnOrder().GetSize(); ++i)
        order.push_back(cols.GetColumnOrder()[i]);
    return order;
}

// Copies the column-to-direction map into a std::map. The MFC map's walk order is not defined, and
// the std::map keeps its entries sorted by column, so the comparison with the expected map does
// not depend on that order.
std::map<int, int> SortMap(const CVDRGridColumnsInfo& cols)
{
    std::map<int, int> result;
    POSITION pos = cols.GetSortColumns().GetStartPosition();
    while (pos != nullptr)
    {
        int key = 0;
        int value = 0;
        cols.GetSortColumns().GetNextAssoc(pos, key, value);
        result[key] = value;
    }
    return result;
}

// Walks the group list from head to tail, so the vector keeps the list's order.
std::vector<int> GroupList(const CVDRGridColumnsInfo& cols)
{
    std::vector<int> result;
    POSITION pos = cols.GetGroupColumns().GetHeadPosition();
    while (pos != nullptr)
        result.push_back(cols.GetGroupColumns().GetNext(pos));
    return result;
}

// Always inserts at the current count, so the columns are appended as "Column 1" to "Column n",
// each 100 pixels wide.
void AddColumns(CVDRGridColumnsInfo& cols, int n)
{
    for (int i = 0; i < n; ++i)
    {
        CString name;
        name.Format(L"Column %d", i + 1);
        cols.InsertColumn(cols.GetColumnCount(), name, 100);
    }
}

// One scenario: ops runs on a fresh collection of nColumns columns, and the four vectors and the
// map are what it must then report.
struct ColumnCase
{
    const char* name;
    int nColumns;
    std::function<void(CVDRGridColumnsInfo&)> ops;
    std::vector<int> display;
    std::vector<int> raw;
    std::map<int, int> sort;
    std::vector<int> groups;
};
} // namespace

// A collection with no columns answers every lookup with -1 or a count of 0 rather than failing.
TEST(GridColumns, NewCollectionWalksNoColumns)
{
    CVDRGridColumnsInfo cols;
    int buffer[4] = {};
    EXPECT_EQ(-1, cols.GetFirstVisibleColumn());
    EXPECT_EQ(-1, cols.GetLastVisibleColumn());
    EXPECT_EQ(0, cols.GetVisibleColumnsInOrder(-1, buffer));
    EXPECT_EQ(-1, cols.HitTestColumn(FALSE, 2, nullptr, CPoint(5, 5)));
    EXPECT_EQ(-1, cols.GetColumnAtDisplayPos(0));
    EXPECT_EQ(0, cols.BuildSortKeys(buffer));
}

TEST(GridColumns, OperationsGiveTheExpectedOrderSortMapAndGroups)
{
    // MoveColumn takes a display position and then a column. MoveColumn(0, 2) on three columns
    // puts column 2 first, giving {2, 0, 1}, and most cases start from that order.
    const ColumnCase cases[] = {
        {"move first to the end then hide and show",
         3,
         [](CVDRGridColumnsInfo& c) { EXPECT_TRUE(c.MoveColumn(0, 2)); },
         {2, 0, 1},
         {2, 0, 1},
         {},
         {}},
        {"hide in explicit order",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 2);
             // Hiding a column that is in the explicit order removes it from that order too, so
             // the raw order becomes {2, 1}.
             EXPECT_TRUE(c.SetColumnVisible(FALSE, 0));
         },
         {2, 1},
         {2, 1},
         {},
         {}},
        {"show again appends",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 2);
             c.SetColumnVisible(FALSE, 0);
             // The column shown again goes to the end of the explicit order, not back to where it
             // was.
             EXPECT_TRUE(c.SetColumnVisible(TRUE, 0));
         },
         {2, 1, 0},
         {2, 1, 0},
         {},
         {}},
        {"hide and show in natural order",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             // With no explicit order, hiding does not create one, so the raw order below stays
             // empty.
             c.SetColumnVisible(FALSE, 1);
             EXPECT_EQ((std::vector<int>{0, 2}), DisplayOrder(c));
             c.SetColumnVisible(TRUE, 1);
         },
         {0, 1, 2},
         {},
         {},
         {}},
        {"insert at an index with an explicit order",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 2);
             c.SetColumnSortOrder(2, -1);
             c.SetColumnSortOrder(0, 1);
             c.InsertGroupColumn(c.GetGroupColumnCount(), 1);
             // Inserting at index 1 moves old columns 1 and 2 up to 2 and 3. The order {2, 0, 1}
             // becomes {3, 0, 2}, with the new column 1 appended. The sort key on 2 becomes 3, and
             // the group entry 1 becomes 2.
             EXPECT_EQ(1, c.InsertColumn(1, L"new", 50));
         },
         {3, 0, 2, 1},
         {3, 0, 2, 1},
         {{0, 1}, {3, -1}},
         {2}},
        {"append with an explicit order shows the new column last",
         2,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 1);
             // The order {1, 0} gets the new column 2 appended, giving {1, 0, 2}.
             EXPECT_EQ(2, c.InsertColumn(2, L"new", 50));
         },
         {1, 0, 2},
         {1, 0, 2},
         {},
         {}},
        {"delete renumbers later sort keys and groups and resets the order",
         5,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 4);
             c.SetColumnSortOrder(3, 1);
             c.SetColumnSortOrder(1, -1);
             c.SetColumnSortOrder(2, 1);
             c.InsertGroupColumn(c.GetGroupColumnCount(), 4);
             c.InsertGroupColumn(c.GetGroupColumnCount(), 2);
             c.InsertGroupColumn(c.GetGroupColumnCount(), 0);
             // The order was {4, 0, 1, 2, 3}; deleting without keeping it resets it to natural.
             // The sort key on 2 goes, 3 becomes 2, and 1 stays. The groups [4, 2, 0] become [3,
             // 0].
             EXPECT_TRUE(c.DeleteColumn(2));
         },
         {0, 1, 2, 3},
         {},
         {{1, -1}, {2, 1}},
         {3, 0}},
        {"delete keeping the order drops the column from it and renumbers the later ones",
         5,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 4);
             c.SetColumnVisible(FALSE, 1);
             c.SetColumnSortOrder(3, 1);
             c.InsertGroupColumn(c.GetGroupColumnCount(), 2);
             // The order {4, 0, 2, 3} (column 1 is hidden) loses 2, and 4 and 3 renumber to 3 and
             // 2, giving {3, 0, 2}. The sort key 3 becomes 2, and the group list empties.
             EXPECT_TRUE(c.DeleteColumn(2, TRUE));
             // Deleting hidden column 1 only renumbers the later columns: {3, 0, 2} becomes {2, 0,
             // 1}, and the sort key 2 becomes 1.
             EXPECT_TRUE(c.DeleteColumn(1, TRUE)); // hidden: not in the order
         },
         {2, 0, 1},
         {2, 0, 1},
         {{1, 1}},
         {}},
        {"delete of an invalid index changes nothing",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 2);
             // Index 3 is one past the last of three columns; both refusals leave the order as the
             // move set it.
             EXPECT_FALSE(c.DeleteColumn(3));
             EXPECT_FALSE(c.DeleteColumn(-1));
         },
         {2, 0, 1},
         {2, 0, 1},
         {},
         {}},
        {"move refuses a position outside the visible columns",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 2);
             // With three visible columns, positions 0 to 2 are the only ones accepted.
             EXPECT_FALSE(c.MoveColumn(3, 0));
             EXPECT_FALSE(c.MoveColumn(-1, 0));
         },
         {2, 0, 1},
         {2, 0, 1},
         {},
         {}},
        {"move refuses a hidden or invalid column",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             c.SetColumnVisible(FALSE, 1);
             // Both refusals leave the collection in natural order, so no explicit order appears.
             EXPECT_FALSE(c.MoveColumn(0, 1));
             EXPECT_FALSE(c.MoveColumn(0, 7));
         },
         {0, 2},
         {},
         {},
         {}},
        {"move to the last position",
         4,
         [](CVDRGridColumnsInfo& c) { EXPECT_TRUE(c.MoveColumn(3, 0)); },
         {1, 2, 3, 0},
         {1, 2, 3, 0},
         {},
         {}},
        {"insert at an invalid position keeps nothing",
         2,
         [](CVDRGridColumnsInfo& c)
         {
             // Valid insert indexes run from 0 to the current count, here 0 to 2.
             EXPECT_EQ(-1, c.InsertColumn(3, L"x", 10));
             EXPECT_EQ(-1, c.InsertColumn(-1, L"x", 10));
         },
         {0, 1},
         {},
         {},
         {}},
        {"group column already listed moves to the end",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             // The return value is the position in the group list. Inserting column 2 again takes
             // it out of its earlier place, so the list ends [0, 2]. A position past the list or a
             // column that does not exist returns -1 and changes nothing.
             EXPECT_EQ(0, c.InsertGroupColumn(0, 2));
             EXPECT_EQ(1, c.InsertGroupColumn(1, 0));
             EXPECT_EQ(2, c.InsertGroupColumn(2, 2));
             EXPECT_EQ(-1, c.InsertGroupColumn(5, 1));
             EXPECT_EQ(-1, c.InsertGroupColumn(0, 9));
         },
         {0, 1, 2},
         {},
         {},
         {0, 2}},
        {"delete all",
         3,
         [](CVDRGridColumnsInfo& c)
         {
             c.MoveColumn(0, 2);
             c.SetColumnSortOrder(1, 1);
             c.InsertGroupColumn(c.GetGroupColumnCount(), 0);
             // Deleting every column also clears the explicit order, the sort map and the group
             // list.
             c.DeleteAllColumns();
         },
         {},
         {},
         {},
         {}},
    };

    // Each case builds its own collection, so nothing a case changes reaches the next.
    for (const ColumnCase& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CVDRGridColumnsInfo cols;
        AddColumns(cols, tc.nColumns);
        tc.ops(cols);
        EXPECT_EQ(tc.display, DisplayOrder(cols));
        EXPECT_EQ(tc.raw, RawOrder(cols));
        EXPECT_EQ(tc.sort, SortMap(cols));
        EXPECT_EQ(tc.groups, GroupList(cols));
    }
}

// Inserting at 0 shifts every existing name up by one index. Indexes out of range read back an
// empty name, and setting a name on one fails. A null name is stored as an empty one.
TEST(GridColumns, InsertKeepsNamesAndIndexesInStep)
{
    CVDRGridColumnsInfo cols;
    AddColumns(cols, 3);
    cols.InsertColumn(0, L"first", 40);
    ASSERT_EQ(4, cols.GetColumnCount());
    EXPECT_STREQ(L"first", cols.GetColumnName(0));
    EXPECT_STREQ(L"Column 1", cols.GetColumnName(1));
    EXPECT_STREQ(L"Column 3", cols.GetColumnName(3));
    EXPECT_EQ(40, cols.GetColumnWidth(0));
    EXPECT_STREQ(L"", cols.GetColumnName(4));
    EXPECT_STREQ(L"", cols.GetColumnName(-1));
    EXPECT_TRUE(cols.SetColumnName(2, nullptr));
    EXPECT_STREQ(L"", cols.GetColumnName(2));
    EXPECT_FALSE(cols.SetColumnName(4, L"x"));
}

// The batch collection must end in exactly the state of inserting the missing names one at a time,
// including positions, order, sort keys and groups.
TEST(GridColumns, AppendingColumnsAtOnceEndsAsAppendingThemOneByOne)
{
    struct Case
    {
        const char* name;
        std::function<void(CVDRGridColumnsInfo&)> prepare; // on three columns
    };
    const Case cases[] = {
        {"plain", [](CVDRGridColumnsInfo&) {}},
        {"a hidden column", [](CVDRGridColumnsInfo& cols) { cols.SetColumnVisible(FALSE, 1); }},
        {"an explicit order", [](CVDRGridColumnsInfo& cols) { cols.MoveColumn(0, 2); }},
        // Keys and entries past the last column move with every column added.
        {"a sort key past the end", [](CVDRGridColumnsInfo& cols) { cols.SetColumnSortOrder(4, -1); }},
        {"a group entry", [](CVDRGridColumnsInfo& cols) { cols.InsertGroupColumn(0, 2); }},
    };
    // Six names: the first three make the starting columns in both collections, and the last three
    // are the ones appended.
    CStringArray names;
    for (const wchar_t* psz : {L"a", L"b", L"c", L"d", L"", L"f, g"})
        names.Add(psz);
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CVDRGridColumnsInfo batch;
        CVDRGridColumnsInfo single;
        // Both collections get the same three 70-pixel columns and the same preparation before
        // they differ.
        for (CVDRGridColumnsInfo* pCols : {&batch, &single})
        {
            for (int i = 0; i < 3; ++i)
                pCols->InsertColumn(i, names[i], 70);
            tc.prepare(*pCols);
        }
        // All six names are passed, yet single gets only indexes 3 to 5. So this first call must
        // also skip the three names already present, and the second call below must add nothing.
        batch.AppendColumns(names, 40);
        for (int i = 3; i < names.GetSize(); ++i)
            single.InsertColumn(i, names[i], 40);
        // Names already there are not added again.
        batch.AppendColumns(names, 40);

        // Per column, name, width and display position must agree, and then the order, sort map
        // and group list of the whole collection.
        ASSERT_EQ(single.GetColumnCount(), batch.GetColumnCount());
        for (int i = 0; i < single.GetColumnCount(); ++i)
        {
            EXPECT_STREQ(single.GetColumnName(i), batch.GetColumnName(i)) << i;
            EXPECT_EQ(single.GetColumnWidth(i), batch.GetColumnWidth(i)) << i;
            EXPECT_EQ(single.GetColumnDisplayPos(i), batch.GetColumnDisplayPos(i)) << i;
        }
        EXPECT_EQ(DisplayOrder(single), DisplayOrder(batch));
        EXPECT_EQ(RawOrder(single), RawOrder(batch));
        EXPECT_EQ(SortMap(single), SortMap(batch));
        EXPECT_EQ(GroupList(single), GroupList(batch));
    }
}

// Column 3 is hidden, so the natural walk is {0, 1, 2}. After MoveColumn(0, 2) it is {2, 0, 1}:
// column 2 is first, column 1 is last, and position 3 has no column.
TEST(GridColumns, DisplayPositionsFollowTheWalk)
{
    CVDRGridColumnsInfo cols;
    AddColumns(cols, 4);
    cols.SetColumnVisible(FALSE, 3);
    EXPECT_EQ(2, cols.GetLastVisibleColumn()); // the walk ends with -1 past hidden columns
    cols.MoveColumn(0, 2);
    EXPECT_EQ(2, cols.GetColumnAtDisplayPos(0));
    EXPECT_EQ(1, cols.GetColumnAtDisplayPos(2));
    EXPECT_EQ(-1, cols.GetColumnAtDisplayPos(3));
    EXPECT_EQ(-1, cols.GetColumnAtDisplayPos(-1));
    EXPECT_EQ(1, cols.GetColumnDisplayPos(0));
    EXPECT_EQ(-1, cols.GetColumnDisplayPos(3));
    EXPECT_EQ(-1, cols.GetColumnDisplayPos(9));
    EXPECT_EQ(2, cols.GetFirstVisibleColumn());
    EXPECT_EQ(1, cols.GetLastVisibleColumn());
    // The TRUE argument counts only the visible columns, here three of four.
    EXPECT_EQ(3, cols.GetColumnCount(TRUE));

    int two[2] = {};
    // A limit of 2 stops the walk after two entries, the first two of {2, 0, 1}.
    EXPECT_EQ(2, cols.GetVisibleColumnsInOrder(2, two));
    EXPECT_EQ(2, two[0]);
    EXPECT_EQ(0, two[1]);

    // Position 5 is past the ordered columns, and the call throws an MFC CException pointer. The
    // handler deletes it and rethrows an int, so EXPECT_THROW can match a type without leaking the
    // exception object.
    int nPos = 5;
    EXPECT_THROW(
        {
            try
            {
                cols.GetNextOrderedColumn(nPos);
            }
            catch (CException* e)
            {
                e->Delete();
                throw 1;
            }
        },
        int);
}

// The keys list the group columns first, then the sorted columns, skipping entries that name no
// column.
TEST(GridColumns, SortKeysListGroupsThenSortedColumnsAndSkipStaleEntries)
{
    CVDRGridColumnsInfo cols;
    AddColumns(cols, 5);
    CVDRGridColumnArrangement arrangement;
    arrangement.arrGroups = {3, 8}; // 8 names no column
    cols.SetArrangement(arrangement);
    cols.SetColumnSortOrder(4, 1);
    cols.SetColumnSortOrder(1, -1);
    // A direction of 0 is kept as not sorted, so only columns 4 and 1 count.
    cols.SetColumnSortOrder(2, 0); // counts as not sorted
    cols.SetColumnSortOrder(7, 1); // names no column
    EXPECT_EQ(2, cols.GetSortColumnCount());
    EXPECT_EQ(0, cols.GetColumnSortOrder(2));
    EXPECT_EQ(0, cols.GetColumnSortOrder(7));
    EXPECT_EQ(-1, cols.GetColumnSortOrder(1));

    int keys[8] = {};
    // Group 3 comes first, with 8 skipped. Then, in natural order, the sorted columns by index: 1
    // and then 4.
    ASSERT_EQ(3, cols.BuildSortKeys(keys));
    EXPECT_EQ(3, keys[0]);
    EXPECT_EQ(1, keys[1]);
    EXPECT_EQ(4, keys[2]);

    // With a display order: sorted columns in display order, then the hidden
    // sorted ones by index.
    cols.MoveColumn(0, 4);
    cols.SetColumnVisible(FALSE, 1);
    // The order is now {4, 0, 2, 3} with column 1 hidden. Group 3 is first, then the visible
    // sorted column 4 in display order, then the hidden sorted column 1.
    ASSERT_EQ(3, cols.BuildSortKeys(keys));
    EXPECT_EQ(3, keys[0]);
    EXPECT_EQ(4, keys[1]);
    EXPECT_EQ(1, keys[2]);
    // The second argument caps the number of keys written and returned.
    EXPECT_EQ(2, cols.BuildSortKeys(keys, 2));
    EXPECT_EQ(0, cols.GetGroupColumnPos(3));
    EXPECT_EQ(-1, cols.GetGroupColumnPos(4));
}

// Column 1's override is 33, and -1 for any other column means no override.
TEST(GridColumns, WidthsOfHiddenInvalidAndOverriddenColumns)
{
    class OverrideGrid : public CForcedStateGrid
    {
    public:
        int GetColumnWidthOverride(int nColumn) override { return nColumn == 1 ? 33 : -1; }
    };
    OverrideGrid grid;
    CVDRGridColumnsInfo& cols = grid.GetColumnsInfo();
    AddColumns(cols, 3);
    cols.SetColumnVisible(FALSE, 2);
    // A hidden column has no width on screen but keeps its stored 100 pixels.
    EXPECT_EQ(0, cols.GetColumnWidth(2));
    EXPECT_EQ(100, cols.GetStoredColumnWidth(2));
    EXPECT_EQ(0, cols.GetColumnWidth(3));
    EXPECT_EQ(0, cols.GetStoredColumnWidth(-1));
    EXPECT_FALSE(cols.SetColumnWidth(3, 10));

    // Without an owner there is no override.
    EXPECT_EQ(100, cols.GetStoredColumnWidth(1));
    // The override applies only once the collection knows its owner grid.
    cols.SetOwnerGrid(&grid);
    EXPECT_EQ(33, cols.GetStoredColumnWidth(1));
    EXPECT_EQ(100, cols.GetColumnWidth(1)); // the width is set, so the stored width shows
    cols.GetColumn(1)->m_bWidthSet = FALSE;
    // With the width no longer marked as set, the override replaces the stored width.
    EXPECT_EQ(33, cols.GetColumnWidth(1));

    grid.ForceRowHeight(20);
    int nWidth = 5;
    // A request of 5 is raised to the forced row height of 20, and the call returns TRUE here.
    EXPECT_TRUE(cols.ClampColumnWidth(0, nWidth));
    EXPECT_EQ(20, nWidth);
    EXPECT_TRUE(cols.SetColumnWidth(0, 70));
    EXPECT_EQ(70, cols.GetColumnWidth(0));
}

// The columns are 100, 50 and 80 wide, 230 in all.
TEST(GridColumns, StretchModeSharesTheAvailableWidth)
{
    CForcedStateGrid grid;
    grid.ForceRowHeight(20);
    grid.ForceRowHeader(TRUE); // no extra indent
    CVDRGridColumnsInfo& cols = grid.GetColumnsInfo();
    cols.SetOwnerGrid(&grid);
    cols.InsertColumn(0, L"a", 100);
    cols.InsertColumn(1, L"b", 50);
    cols.InsertColumn(2, L"c", 80);

    cols.RecalcStretchWidths(400, -1);
    EXPECT_EQ(230, cols.GetTotalWidth()); // outside stretch mode: the plain sum

    cols.SetStretchMode(TRUE);
    // In stretch mode all 400 pixels are shared out, and the widths keep the stored ranking a > c
    // > b.
    cols.RecalcStretchWidths(400, -1);
    EXPECT_EQ(400, cols.GetTotalWidth());
    const int a = cols.GetColumnWidth(0);
    const int b = cols.GetColumnWidth(1);
    const int c = cols.GetColumnWidth(2);
    EXPECT_EQ(400, a + b + c);
    EXPECT_GT(a, c);
    EXPECT_GT(c, b);

    // Too narrow for the minimum widths: every column at its minimum.
    cols.RecalcStretchWidths(30, -1);
    EXPECT_EQ(20, cols.GetColumnWidth(0));
    EXPECT_EQ(20, cols.GetColumnWidth(1));
    EXPECT_EQ(20, cols.GetColumnWidth(2));
}

namespace
{
// A 400 by 24 header holding columns of 100, 50 and 80 pixels, so the dividers fall at x = 100,
// 150 and 230.
class HeaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        m_grid.ForceHeaderRect(CRect(0, 0, 400, 24));
        m_grid.ForceRowHeight(20);
        m_grid.ForceRowHeader(TRUE); // no extra indent
        m_grid.GetColumnsInfo().InsertColumn(0, L"a", 100);
        m_grid.GetColumnsInfo().InsertColumn(1, L"b", 50);
        m_grid.GetColumnsInfo().InsertColumn(2, L"c", 80);
    }

    GridHostWindow m_host;
    CForcedStateGrid m_grid;
};

// One hit-test case: the point, whether only dividers count, the horizontal scroll, the frozen
// column count, the row filter and the row header. Then the column and area expected back.
struct HitCase
{
    int x;
    int y;
    BOOL bDividerOnly;
    int nScroll;
    int nFrozen;
    BOOL bFilter;
    BOOL bRowHeader;
    int nColumn;
    VDRGridHeaderArea nArea;
};

// A miss leaves the caller's area as it was.
const VDRGridHeaderArea kUnwritten = static_cast<VDRGridHeaderArea>(-7);
} // namespace

TEST_F(HeaderFixture, HitTestColumnFindsDividersItemsAndNothingPastTheLast)
{
    const HitCase cases[] = {
        {98, 5, TRUE, 0, -1, FALSE, TRUE, 0, VDRGRID_HEADER_AREA_DIVIDER},  // 2 pixels left of the divider
        {102, 5, TRUE, 0, -1, FALSE, TRUE, 0, VDRGRID_HEADER_AREA_DIVIDER}, // 2 pixels right of it
        {97, 5, FALSE, 0, -1, FALSE, TRUE, 0, VDRGRID_HEADER_AREA_ITEM},    // 3 pixels left: the item
        {97, 5, TRUE, 0, -1, FALSE, TRUE, -1, kUnwritten},                  // divider only: nothing
        {103, 5, FALSE, 0, -1, FALSE, TRUE, 1, VDRGRID_HEADER_AREA_ITEM},   // the next item
        {150, 5, TRUE, 0, -1, FALSE, TRUE, 1, VDRGRID_HEADER_AREA_DIVIDER},
        {229, 5, FALSE, 0, -1, FALSE, TRUE, 2, VDRGRID_HEADER_AREA_DIVIDER},
        {300, 5, FALSE, 0, -1, FALSE, TRUE, -1, kUnwritten},                // past the last column
        {50, 30, FALSE, 0, -1, FALSE, TRUE, -1, kUnwritten},                // below the header
        {70, 5, TRUE, 30, -1, FALSE, TRUE, 0, VDRGRID_HEADER_AREA_DIVIDER}, // scrolled by 30
        {100, 5, TRUE, 30, -1, FALSE, TRUE, -1, kUnwritten},
        {100, 5, TRUE, 30, 1, FALSE, TRUE, 0, VDRGRID_HEADER_AREA_DIVIDER}, // first column frozen
        {120, 5, TRUE, 30, 1, FALSE, TRUE, 1, VDRGRID_HEADER_AREA_DIVIDER},
        {80, 5, FALSE, 0, -1, TRUE, TRUE, 0, VDRGRID_HEADER_AREA_BUTTON}, // the filter button area
        {70, 5, FALSE, 0, -1, TRUE, TRUE, 0, VDRGRID_HEADER_AREA_ITEM},
        {120, 5, TRUE, 0, -1, FALSE, FALSE, 0, VDRGRID_HEADER_AREA_DIVIDER}, // extra indent without row header
        {100, 5, TRUE, 0, -1, FALSE, FALSE, -1, kUnwritten},
    };
    // Every case sets all five pieces of state, since the fixture's grid keeps what the previous
    // case left.
    for (const HitCase& tc : cases)
    {
        SCOPED_TRACE(testing::Message() << "x=" << tc.x << " y=" << tc.y << " scroll=" << tc.nScroll);
        m_grid.ForceHorzScrollPos(tc.nScroll);
        m_grid.GetColumnsInfo().SetFrozenColumns(tc.nFrozen);
        m_grid.SetRowFilter(tc.bFilter, nullptr);
        m_grid.ForceRowHeader(tc.bRowHeader);
        VDRGridHeaderArea nArea = kUnwritten;
        // The tolerance of 2 makes x = 98 to 102 the divider of column 0, while 97 is inside the
        // item. Scrolled by 30, that divider moves to 70 unless column 0 is frozen. Without the
        // row header, column 0's divider lies at 120 in these cases.
        EXPECT_EQ(tc.nColumn, m_grid.GetColumnsInfo().HitTestColumn(tc.bDividerOnly, 2, &nArea, CPoint(tc.x, tc.y)));
        EXPECT_EQ(tc.nArea, nArea);
    }
    // A null area pointer is accepted; only the column comes back.
    EXPECT_EQ(0, m_grid.GetColumnsInfo().HitTestColumn(FALSE, 2, nullptr, CPoint(10, 5)));
}

// Column 1 starts where column 0's 100 pixels end.
TEST_F(HeaderFixture, ColumnRectanglesInTheHeader)
{
    CRect rect;
    m_grid.GetColumnsInfo().GetColumnRect(1, rect);
    EXPECT_EQ(CRect(100, 0, 150, 24), rect);

    m_grid.ForceHorzScrollPos(30);
    m_grid.GetColumnsInfo().GetColumnRect(1, rect);
    EXPECT_EQ(CRect(70, 0, 120, 24), rect);
    // Index 3, one past the last column, gives the empty area from the end of the columns (230 -
    // 30 = 200) to two pixels past the header's right edge.
    m_grid.GetColumnsInfo().GetColumnRect(3, rect); // the empty area after the last column
    EXPECT_EQ(CRect(200, 0, 402, 24), rect);

    m_grid.GetColumnsInfo().SetFrozenColumns(1);
    // A frozen column ignores the scroll, so column 0 stays at 0 to 100.
    m_grid.GetColumnsInfo().GetColumnRect(0, rect);
    EXPECT_EQ(CRect(0, 0, 100, 24), rect);
    m_grid.GetColumnsInfo().RecalcFrozenWidth();
    EXPECT_EQ(100, m_grid.GetColumnsInfo().GetFrozenWidth());
    EXPECT_TRUE(m_grid.GetColumnsInfo().IsColumnFrozen(0));
    EXPECT_FALSE(m_grid.GetColumnsInfo().IsColumnFrozen(1));

    // A hidden column and an invalid index both give an empty rectangle.
    m_grid.GetColumnsInfo().SetColumnVisible(FALSE, 2);
    m_grid.GetColumnsInfo().GetColumnRect(2, rect);
    EXPECT_TRUE(rect.IsRectEmpty());
    m_grid.GetColumnsInfo().GetColumnRect(-1, rect);
    EXPECT_TRUE(rect.IsRectEmpty());
}

namespace
{
// The header rectangles as the plain display walk gives them: the answers
// the collection must give after any sequence of changes.
struct WalkedHeader
{
    std::vector<int> order;     // display position -> column
    std::map<int, CRect> rects; // column -> header rectangle
    CRect rectAfter;            // the empty area after the last column
};

// Works out the header layout independently of the collection's own caching. The first displayed
// column is widened by the group and extra indents. Columns at display positions below the frozen
// count ignore the scroll, and all others shift left by it.
WalkedHeader WalkHeader(const CVDRGridCtrl& grid)
{
    const CVDRGridColumnsInfo& cols = grid.GetColumnsInfo();
    WalkedHeader walked;
    const int nIndent = grid.GetGroupIndent() + grid.GetExtraIndent();
    int x = grid.GetHeaderRect().left;
    int nPos = 0;
    BOOL bAll = TRUE;
    while (nPos < cols.GetOrderedColumnCount())
    {
        const int c = cols.GetNextOrderedColumn(nPos);
        // A negative column ends the walk early, and then no after-area is recorded, so rectAfter
        // stays empty.
        if (c < 0)
        {
            bAll = FALSE;
            break;
        }
        // The number of columns placed so far is this column's display position.
        const int d = static_cast<int>(walked.order.size());
        const int nWidth = cols.GetColumnWidth(c) + (d == 0 ? nIndent : 0);
        const int nShift = d < cols.GetFrozenColumns() ? 0 : grid.GetHorzScrollPos();
        walked.rects[c] = CRect(x - nShift, grid.GetHeaderRect().top, x + nWidth - nShift, grid.GetHeaderRect().bottom);
        walked.order.push_back(c);
        x += nWidth;
    }
    // The after-area runs from the end of the last column, less the scroll, to two pixels past the
    // header's right edge, matching the 402 checked earlier.
    if (bAll)
        walked.rectAfter = CRect(x - grid.GetHorzScrollPos(), grid.GetHeaderRect().top, grid.GetHeaderRect().right + 2,
                                 grid.GetHeaderRect().bottom);
    return walked;
}

// Compares every position answer of the collection with the plain walk.
void ExpectPositionsOfTheWalk(const CVDRGridCtrl& grid)
{
    const CVDRGridColumnsInfo& cols = grid.GetColumnsInfo();
    const WalkedHeader walked = WalkHeader(grid);
    const int nCount = cols.GetColumnCount();
    // The range runs from -1 to two past the last column, so invalid indexes and the after-area
    // index are checked too.
    for (int c = -1; c <= nCount + 1; ++c)
    {
        SCOPED_TRACE(testing::Message() << "column " << c);
        const auto it = walked.rects.find(c);
        int nExpected = -1;
        for (size_t d = 0; d < walked.order.size() && nExpected < 0; ++d)
            nExpected = walked.order[d] == c ? static_cast<int>(d) : -1;
        EXPECT_EQ(nExpected, cols.GetColumnDisplayPos(c));
        // The rectangle starts non-empty, so a call that left it unwritten would show as a
        // mismatch.
        CRect rect(1, 2, 3, 4);
        cols.GetColumnRect(c, rect);
        // Indexes at or past the count expect the after-area, shown columns their walked
        // rectangle, and anything else an empty one.
        const CRect rectExpected = c >= nCount ? walked.rectAfter : it != walked.rects.end() ? it->second : CRect();
        EXPECT_EQ(rectExpected, rect);
        // The middle of a shown item hits it.
        const CPoint pt(rectExpected.CenterPoint().x, grid.GetHeaderRect().top + 1);
        // An item wider than 6 pixels has its centre more than 2 pixels from either divider,
        // outside the divider tolerance. The point must also be inside the header, since scrolling
        // can push an item off it.
        if (it != walked.rects.end() && rectExpected.Width() > 6 && grid.GetHeaderRect().PtInRect(pt))
        {
            EXPECT_EQ(c, cols.HitTestColumn(FALSE, 2, nullptr, pt));
        }
    }
    // Positions from -1 to one past the last are asked, so both out-of-range ends must give -1.
    for (int d = -1; d <= static_cast<int>(walked.order.size()); ++d)
    {
        const int nColumn = d >= 0 && d < static_cast<int>(walked.order.size()) ? walked.order[d] : -1;
        EXPECT_EQ(nColumn, cols.GetColumnAtDisplayPos(d)) << "position " << d;
    }
    EXPECT_EQ(walked.order.empty() ? -1 : walked.order.front(), cols.GetFirstVisibleColumn());
    EXPECT_EQ(walked.order.empty() ? -1 : walked.order.back(), cols.GetLastVisibleColumn());

    // The columns reaching into a span of the header: spans from one pixel
    // to the whole header, their ends on, before and after every edge.
    std::vector<int> xs = {grid.GetHeaderRect().left - 50, grid.GetHeaderRect().right + 50};
    // The span ends taken are each column edge and one pixel either side of it, plus two points
    // well outside the header.
    for (const auto& [c, rect] : walked.rects)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            xs.push_back(rect.left + dx);
            xs.push_back(rect.right + dx);
        }
    }
    for (int xLeft : xs)
    {
        for (int xRight : xs)
        {
            // Every ordered pair of ends is tried. A column counts when it touches the span, its
            // ends included, so a span ending exactly on a shared edge holds both neighbours.
            if (xRight < xLeft)
                continue;
            std::vector<int> expected;
            for (const auto& [c, rect] : walked.rects)
            {
                if (rect.right >= xLeft && rect.left <= xRight)
                    expected.push_back(c);
            }
            // ASSERT stops this helper at the first wrong span rather than repeating the failure
            // for every later pair.
            ASSERT_EQ(expected, cols.GetColumnsInHeaderSpan(xLeft, xRight)) << "span " << xLeft << " to " << xRight;
        }
    }
}

// A grid whose width override can change between layout passes.
class OverridingGrid : public CForcedStateGrid
{
public:
    // Only column 1 has an override, and -1 elsewhere means none. The test changes m_nOverride
    // between steps to make the next layout pick up a new value.
    int GetColumnWidthOverride(int nColumn) override { return nColumn == 1 ? m_nOverride : -1; }
    int m_nOverride = -1;
};
} // namespace

TEST(GridColumns, PositionsFollowEveryChangeOfOrderVisibilityAndWidth)
{
    GridHostWindow host;
    OverridingGrid grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    // The header starts at x = 10, so any place that takes the header's left edge for zero shows
    // in the walk.
    grid.ForceHeaderRect(CRect(10, 0, 900, 24));
    grid.ForceRowHeight(20);
    grid.ForceRowHeader(TRUE);
    CVDRGridColumnsInfo& cols = grid.GetColumnsInfo();
    AddColumns(cols, 8);

    // Each step is checked after the one before it was asked about, so that
    // an answer kept from before the change shows.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"natural order", [] {}},
        {"move", [&] { cols.MoveColumn(0, 5); }},
        {"hide", [&] { cols.SetColumnVisible(FALSE, 2); }},
        {"width", [&] { cols.SetColumnWidth(7, 33); }},
        {"insert", [&] { cols.InsertColumn(1, L"new", 70); }},
        {"show",
         [&]
         {
             // Column 3 was never hidden; showing it must change nothing, before column 2 is shown
             // again.
             cols.SetColumnVisible(TRUE, 3);
             cols.SetColumnVisible(TRUE, 2);
         }},
        {"scrolled and frozen",
         [&]
         {
             grid.ForceHorzScrollPos(45);
             cols.SetFrozenColumns(2);
         }},
        {"indent", [&] { grid.ForceRowHeader(FALSE); }},
        {"delete", [&] { cols.DeleteColumn(4); }},
        {"last hidden in natural order", [&] { cols.SetColumnVisible(FALSE, cols.GetColumnCount() - 1); }},
        {"override at the next layout",
         [&]
         {
             cols.GetColumn(1)->m_bWidthSet = FALSE;
             grid.m_nOverride = 12;
             // The override of 12 for column 1 is expected to show only after this layout pass.
             cols.RecalcStretchWidths(800, -1);
         }},
        {"stretch mode",
         [&]
         {
             cols.SetStretchMode(TRUE);
             cols.RecalcStretchWidths(800, -1);
         }},
        {"width in stretch mode", [&] { cols.SetColumnWidth(0, 150); }},
        {"a negative width",
         [&]
         {
             cols.SetStretchMode(FALSE);
             // A negative width is set outside stretch mode, and the walk must report exactly what
             // the collection then gives.
             cols.SetColumnWidth(3, -20);
         }},
        {"a state read back",
         [&]
         {
             cols.SetStretchMode(FALSE);
             grid.ForceHorzScrollPos(0); // no scrolled column under the frozen ones
             std::vector<bool> visible(8, true);
             visible[2] = visible[5] = false;
             std::vector<int> widths(8, 50);
             widths[0] = 61;
             // The -1 marks a width that RestoreColumns leaves as it was.
             widths[4] = -1; // kept
             CVDRGridColumnArrangement arrangement;
             arrangement.arrOrder = {7, 0, 3, 1, 6, 4};
             arrangement.arrSort = {{1, -1}};
             arrangement.arrGroups = {3};
             // Columns 2 and 5 are hidden, and the explicit order lists six of the eight columns.
             // The sort and group entries are given together with it.
             cols.RestoreColumns(visible, widths, arrangement);
         }},
        {"a column taken out and put back",
         [&]
         {
             // The arrangement is saved first, because detaching and attaching a column can
             // renumber and reset the order, sort map and groups.
             const CVDRGridColumnArrangement arrangement = cols.GetArrangement();
             // The detached column is held by a unique_ptr, so a failed ASSERT below still frees
             // it.
             std::unique_ptr<CVDRGridColumnsItem> pColumn(cols.DetachColumn(0, TRUE));
             ExpectPositionsOfTheWalk(grid);
             ASSERT_TRUE(cols.AttachColumn(0, pColumn.get()));
             pColumn.release(); // the collection's again
             // Restoring the saved arrangement puts the order, sort keys and groups back as they
             // were before the detach.
             cols.SetArrangement(arrangement);
         }},
        {"all deleted", [&] { cols.DeleteAllColumns(); }},
        {"one again", [&] { cols.InsertColumn(0, L"x", 40); }},
    };
    // All steps run on the same grid, each on top of the state the steps before it left.
    for (const auto& [name, step] : steps)
    {
        SCOPED_TRACE(name);
        step();
        ExpectPositionsOfTheWalk(grid);
    }
}

namespace
{
// Records what the header drawing asks of the grid.
class RecordingGrid : public CForcedStateGrid
{
public:
    // The column and rectangle of each face drawn, and the direction flag and rectangle of each
    // sort arrow.
    std::vector<std::pair<int, CRect>> faces;
    std::vector<std::pair<BOOL, CRect>> arrows;
    void DrawColumnHeaderItem(CDC*, CRect rect, int nColumn) override { faces.emplace_back(nColumn, rect); }
    void DrawHeaderPart(CDC*, CRect rect, BOOL bUp) override { arrows.emplace_back(bUp, rect); }
};

} // namespace

TEST(GridColumns, HeaderItemDrawsFaceSortArrowAndPressedState)
{
    GridHostWindow host;
    RecordingGrid grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    grid.ForceRowHeight(20);
    grid.ForceRowHeader(TRUE); // no extra indent
    CVDRGridColumnsInfo& cols = grid.GetColumnsInfo();
    cols.InsertColumn(0, L"a", 100);
    cols.InsertColumn(1, L"b", 100);
    cols.SetColumnSortOrder(1, 1);

    MemoryCanvas dc(120, 30);
    // Column 1 is sorted with direction 1, and the arrow comes with the flag TRUE.
    cols.DrawHeaderItem(dc.DC(), 1, CRect(0, 0, 100, 24), 5, 5, FALSE, FALSE, FALSE);
    ASSERT_EQ(1u, grid.faces.size());
    EXPECT_EQ(1, grid.faces[0].first);
    EXPECT_EQ(CRect(0, 0, 100, 24), grid.faces[0].second);
    ASSERT_EQ(1u, grid.arrows.size());
    EXPECT_TRUE(grid.arrows[0].first);
    EXPECT_EQ(CRect(81, 6, 95, 18), grid.arrows[0].second); // the square at the right, inset by 13.4%

    // Descending; a button of the group-by box draws no face of the grid.
    cols.SetColumnSortOrder(1, -1);
    // The last argument marks a group-by box button: an arrow is still drawn, but no face.
    cols.DrawHeaderItem(dc.DC(), 1, CRect(0, 0, 100, 24), 5, 5, FALSE, FALSE, TRUE);
    EXPECT_EQ(1u, grid.faces.size());
    ASSERT_EQ(2u, grid.arrows.size());
    EXPECT_FALSE(grid.arrows[1].first);
    // No arrow when asked not to draw one, or when the item is too narrow.
    cols.DrawHeaderItem(dc.DC(), 1, CRect(0, 0, 100, 24), 5, 5, FALSE, TRUE, FALSE);
    // A 20-pixel item is too narrow for the arrow, and the call before asked for none with its
    // second-to-last argument, so the count stays at two.
    cols.DrawHeaderItem(dc.DC(), 1, CRect(0, 0, 20, 24), 5, 5, FALSE, FALSE, FALSE);
    EXPECT_EQ(2u, grid.arrows.size());
    // Past the last column only the face is drawn.
    cols.DrawHeaderItem(dc.DC(), 2, CRect(0, 0, 100, 24), 5, 5, FALSE, FALSE, FALSE);
    EXPECT_EQ(2u, grid.arrows.size());
    EXPECT_EQ(2, grid.faces.back().first);
}

TEST(GridColumns, HeaderItemDraggedFromTheHeaderIsInverted)
{
    GridHostWindow host;
    RecordingGrid grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    // RecordingGrid's face draws nothing, so the pixels show only the canvas and whatever the
    // collection itself paints.
    grid.GetColumnsInfo().InsertColumn(0, L"", 100);

    MemoryCanvas plain(120, 30);
    grid.GetColumnsInfo().DrawHeaderItem(plain.DC(), 0, CRect(0, 0, 100, 24), 5, 5, FALSE, FALSE, FALSE);
    EXPECT_EQ(RGB(255, 255, 255), plain.At(2, 2));

    grid.ForceHeaderDrag(0, FALSE);
    MemoryCanvas pressed(120, 30);
    grid.GetColumnsInfo().DrawHeaderItem(pressed.DC(), 0, CRect(0, 0, 100, 24), 5, 5, FALSE, FALSE, FALSE);
    // While the column is dragged from the header, its item is inverted from white to black, but
    // only inside its 100-pixel rectangle, so x = 110 stays white.
    EXPECT_EQ(RGB(0, 0, 0), pressed.At(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), pressed.At(110, 2));

    // A drag from the group-by box leaves the header item as it is.
    grid.ForceHeaderDrag(0, TRUE);
    MemoryCanvas fromBox(120, 30);
    grid.GetColumnsInfo().DrawHeaderItem(fromBox.DC(), 0, CRect(0, 0, 100, 24), 5, 5, FALSE, FALSE, FALSE);
    EXPECT_EQ(RGB(255, 255, 255), fromBox.At(2, 2));
}
