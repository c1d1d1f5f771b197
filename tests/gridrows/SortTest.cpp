// Sorting and grouping of the grid: the comparison of cell values, the order
// of the display rows, group rows with their captions and expanded states,
// and the header-click sort cycle.
#include "GridRowsFixture.h"
#include "grid/GridCompare.h"
#include "support/MemoryCanvas.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace
{
using Texts = std::vector<std::wstring>;

// The helpers below build VARIANTs by value. VariantInit first sets the type to VT_EMPTY, which
// Empty() relies on.
VARIANT Int4(LONG n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// Only VT_UI2 stores its value in the 16-bit member, truncating n. Every other type, here only
// VT_UI4, uses the 32-bit member.
VARIANT UInt(VARTYPE vt, ULONG n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = vt;
    if (vt == VT_UI2)
        v.uiVal = static_cast<USHORT>(n);
    else
        v.ulVal = n;
    return v;
}

// VT_BOOL values must be VARIANT_TRUE or VARIANT_FALSE, not 1 and 0.
VARIANT Bool(bool b)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT Empty()
{
    VARIANT v;
    ::VariantInit(&v);
    return v;
}

// CompareItems may return any negative or positive value, so results are reduced to -1, 0 or 1
// before they are checked.
int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Rows whose cells hold the given texts, one row per entry, columns named
// "Col", "Second", ...
void AddRows(CVDRGridCtrl& grid, const std::vector<Texts>& rows)
{
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    const wchar_t* const names[] = {L"Col", L"Second", L"Third"};
    // The column count comes from the first row. With only three names available, a row holds at
    // most three texts.
    const int nColumns = static_cast<int>(rows.front().size());
    // Only the missing columns are added, each named by its index. A later call that adds rows to
    // the same grid keeps the existing columns.
    while (columns.GetColumnCount() < nColumns)
        columns.InsertColumn(columns.GetColumnCount(), names[columns.GetColumnCount()], 100);
    for (const Texts& texts : rows)
    {
        CVDRGridRow* pRow = grid.CreateRow(nColumns);
        for (int c = 0; c < nColumns; c++)
        {
            TextValue value(texts[static_cast<size_t>(c)].c_str());
            pRow->GetItem(c)->SetValue(value, FALSE);
        }
        grid.AddRow(pRow, FALSE);
    }
}

// The first two cells of every row by id: "a/1", or the caption of a group row.
Texts RowsById(CVDRGridCtrl& grid)
{
    Texts result;
    for (int i = 0; i < grid.GetRowCount(); i++)
    {
        CVDRGridRow* pRow = grid.GetRow(i);
        if (pRow == nullptr)
        {
            result.push_back(L"<none>");
            continue;
        }
        std::wstring text = pRow->GetItem(0)->GetDisplayText().GetString();
        // A group row contributes only its caption. A value row with a second cell contributes
        // "first/second".
        if (!pRow->IsAutoGroup() && pRow->GetItem(1) != nullptr)
            text += L"/" + std::wstring(pRow->GetItem(1)->GetDisplayText().GetString());
        result.push_back(text);
    }
    return result;
}

// A grid that overrides a comparison: it is asked pair by pair, where the
// plain grid ranks each key column's values once.
class PairwiseGrid : public CVDRGridCtrl
{
public:
    // The override only forwards, so the order is unchanged. Any difference from a plain grid's
    // result must therefore come from the pairwise sort path.
    int CompareItems(CVDRGridItem* p1, CVDRGridItem* p2) override { return CVDRGridCtrl::CompareItems(p1, p2); }
};

void Regroup(CVDRGridCtrl& grid)
{
    // Every sort or group pass in these tests runs as this pair: a request to rebuild the display
    // rows, then a layout.
    grid.RequestRowRebuild();
    grid.RecalcLayout();
}

// Groups by the first column and, within each group, by the second.
void GroupByTwoColumns(CVDRGridCtrl& grid)
{
    grid.GetColumnsInfo().InsertGroupColumn(0, 0);
    grid.GetColumnsInfo().InsertGroupColumn(1, 1);
    Regroup(grid);
}

// Searches group rows by caption and returns the first match in list order, or null. Inner
// captions such as "Second: 1" can repeat under different outer groups, so those are found by
// position instead.
CVDRGridRow* GroupRow(CVDRGridCtrl& grid, const wchar_t* pszCaption)
{
    for (POSITION pos = grid.GetGroupRows().GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = grid.GetGroupRows().GetNext(pos);
        if (pRow->GetItem(0)->GetDisplayText() == pszCaption)
            return pRow;
    }
    return nullptr;
}
} // namespace

TEST(GridCompare, CellValuesCompareInOneConsistentOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TextValue nine(L"9"), apple(L"apple"), banana(L"Banana"), cherry(L"cherry"), empty(L""), a(L"a");
    struct Case
    {
        const char* name;
        VARIANT v1;
        VARIANT v2;
        int nExpected;
    };
    // Mixed types compare as texts, so I4 10 shown as "10" sorts before the text "9". The unsigned
    // cases check that 0xFFFFFFFF is treated as a large positive value, not as -1.
    const Case cases[] = {
        {"I4 10 and the text 9 compare as texts", Int4(10), nine, -1},
        {"I4 by value", Int4(9), Int4(10), -1},
        {"I4 extremes do not overflow", Int4(LONG_MIN), Int4(LONG_MAX), -1},
        {"FALSE before TRUE", Bool(false), Bool(true), -1},
        {"TRUE after FALSE", Bool(true), Bool(false), 1},
        {"locale order, not code units", apple, banana, -1},
        {"locale order", banana, cherry, -1},
        {"equal texts", cherry, cherry, 0},
        {"UI4 beyond the signed range", UInt(VT_UI4, 0xFFFFFFFF), UInt(VT_UI4, 1), 1},
        {"UI2 beyond the signed range", UInt(VT_UI2, 0xFFFF), UInt(VT_UI2, 1), 1},
        {"NaN equals NaN", Real(nan), Real(nan), 0},
        {"NaN after every number", Real(nan), Real(1e300), 1},
        {"a number before NaN", Real(-1), Real(nan), -1},
        {"reals by value", Real(-0.5), Real(0.25), -1},
        {"two empty cells", Empty(), Empty(), 0},
        {"an empty cell before a text", Empty(), a, -1},
        {"an empty text before a text", empty, a, -1},
    };
    CVDRGridCtrl grid;
    for (const Case& c : cases)
    {
        CVDRGridItem item1(c.v1);
        CVDRGridItem item2(c.v2);
        // Each pair is also compared in the other order. The sign must flip, and equal pairs must
        // give 0 both ways.
        EXPECT_EQ(c.nExpected, Sign(grid.CompareItems(&item1, &item2))) << c.name;
        EXPECT_EQ(-c.nExpected, Sign(grid.CompareItems(&item2, &item1))) << c.name << " (swapped)";
    }
}

TEST(GridCompare, TextsFollowThePinnedLocaleAndFallBackToCodeUnits)
{
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    EXPECT_EQ(-1, VDRCompareTexts(L"apple", L"Banana", english));
    EXPECT_EQ(-1, VDRCompareTexts(L"Banana", L"cherry", english));
    EXPECT_EQ(1, VDRCompareTexts(L"cherry", L"apple", english));
    EXPECT_EQ(0, VDRCompareTexts(L"", L"", english));
    // A locale that cannot compare: the order of the code units.
    EXPECT_EQ(-1, VDRCompareTexts(L"Banana", L"apple", 0xFFFFFFF0));
    EXPECT_EQ(1, VDRCompareTexts(L"b", L"a", 0xFFFFFFF0));
}

TEST(GridSort, AscendingDescendingAndCancelled)
{
    // The same steps run with and without a window. bWindow is streamed into each message so a
    // failure shows which run it was.
    for (BOOL bWindow : {TRUE, FALSE})
    {
        CVDRGridCtrl grid;
        std::unique_ptr<GridWindow> window;
        if (bWindow)
            window = std::make_unique<GridWindow>(grid);
        AddRows(grid, {{L"c", L"1"}, {L"a", L"2"}, {L"b", L"3"}, {L"a", L"4"}});
        grid.RecalcLayout();

        grid.SetSortColumn(0, TRUE, FALSE);
        // Equal keys keep their storage order.
        EXPECT_EQ((Texts{L"a/2", L"a/4", L"b/3", L"c/1"}), RowsById(grid)) << bWindow;
        EXPECT_EQ(0, grid.GetSortColumn());

        // In descending order, equal keys still keep their storage order: a/2 comes before a/4.
        grid.SetSortColumn(0, FALSE, FALSE);
        EXPECT_EQ((Texts{L"c/1", L"b/3", L"a/2", L"a/4"}), RowsById(grid)) << bWindow;

        // Sorting by another column replaces the first one.
        grid.SetSortColumn(1, FALSE, FALSE);
        EXPECT_EQ((Texts{L"a/4", L"b/3", L"a/2", L"c/1"}), RowsById(grid)) << bWindow;
        EXPECT_EQ(1, grid.GetSortColumn());

        // With the key removed, the rebuild returns to storage order. The order is checked only in
        // the run with a window, but both runs must end with no sort column and no keys kept from
        // the pass.
        grid.RemoveSortColumn(1);
        grid.RequestRowRebuild();
        grid.RecalcLayout();
        if (bWindow)
        {
            EXPECT_EQ((Texts{L"c/1", L"a/2", L"b/3", L"a/4"}), RowsById(grid));
        }
        EXPECT_EQ(-1, grid.GetSortColumn());
        EXPECT_EQ(nullptr, grid.GetSortPassKeys());
    }
}

TEST(GridSort, RankedAndPairwiseSortsAgree)
{
    // A grid that overrides a comparison is asked pair by pair; the plain
    // grid ranks each column's values once. Both give one order.
    class CountingGrid : public CVDRGridCtrl
    {
    public:
        int CompareItems(CVDRGridItem* p1, CVDRGridItem* p2) override
        {
            m_nCalls++;
            return CVDRGridCtrl::CompareItems(p1, p2);
        }
        int m_nCalls = 0;
    };
    // The texts mix case, accents, punctuation, spaces, an empty text, number-like texts and a
    // non-Latin character. They exercise the locale order on both paths.
    const std::vector<Texts> rows = {
        {L"b", L"10"},    {L"apple", L"9"},  {L"", L"1.5"},     {L"Banana", L"-2"}, {L"\u00E9t\u00E9", L"10"},
        {L"ete", L"x y"}, {L"co-op", L"x"},  {L"coop", L"X"},   {L"B", L""},        {L"cherry", L"9"},
        {L"a b", L"9.0"}, {L"a", L"\u6771"}, {L"Apple", L"10"}, {L"b", L"x-y"},     {L"zz", L"\u00C5"},
    };
    // Column 2 holds numbers; one row of each grid has empty cells only.
    auto fill = [&rows](CVDRGridCtrl& grid)
    {
        AddRows(grid, rows);
        for (int r = 0; r < static_cast<int>(rows.size()); r++)
        {
            // The third cell is a real number: -r when r is a multiple of 4, otherwise r * 0.5.
            // For example, row 4 gets -4.0 and row 5 gets 2.5.
            grid.GetRow(r)->AddItem(new CVDRGridItem(Real(r % 4 == 0 ? -r : r * 0.5)));
            if (r == 3)
                grid.GetRow(r)->ReplaceItem(2, new CVDRGridItem(Empty()), FALSE, FALSE);
        }
        // The rows already hold a third cell, but AddRows created only two columns, so the third
        // column is inserted afterwards.
        grid.GetColumnsInfo().InsertColumn(2, L"Third", 100);
        grid.AddRow(grid.CreateRow(3), FALSE);
    };
    for (int nColumn : {0, 1, 2})
    {
        for (BOOL bAscending : {TRUE, FALSE})
        {
            CVDRGridCtrl plain;
            GridWindow plainWindow(plain);
            fill(plain);
            plain.SetSortColumn(nColumn, bAscending, FALSE);

            CountingGrid counting;
            GridWindow countingWindow(counting, 400, 300, 1001);
            fill(counting);
            counting.SetSortColumn(nColumn, bAscending, FALSE);

            // A nonzero call count proves that the derived grid took the pairwise path. Both grids
            // must still give the same display order.
            EXPECT_GT(counting.m_nCalls, 0);
            EXPECT_EQ(RowsById(counting), RowsById(plain)) << nColumn << " " << bAscending;
        }
    }
}

TEST(GridSort, ADerivedGridIsRankedOnlyWhenItSaysItKeepsThePlainComparisons)
{
    // Its comparison counts its calls: none when the values are ranked.
    class SayingGrid : public CVDRGridCtrl
    {
    public:
        explicit SayingGrid(BOOL bDifferent) : m_bDifferent(bDifferent) {}
        int CompareItems(CVDRGridItem* p1, CVDRGridItem* p2) override
        {
            m_nCalls++;
            return CVDRGridCtrl::CompareItems(p1, p2);
        }
        // FALSE tells the grid that its comparisons match the plain ones, so it may rank values
        // instead of calling CompareItems.
        BOOL ComparesRowsDifferently() const override { return m_bDifferent; }
        BOOL m_bDifferent;
        int m_nCalls = 0;
    };
    class SilentGrid : public CVDRGridCtrl
    {
    };
    EXPECT_FALSE(CVDRGridCtrl().ComparesRowsDifferently());
    EXPECT_TRUE(SilentGrid().ComparesRowsDifferently()) << "a derived grid that says nothing is asked";
    for (BOOL bDifferent : {FALSE, TRUE})
    {
        SayingGrid grid(bDifferent);
        GridWindow window(grid);
        AddRows(grid, {{L"b", L"1"}, {L"c", L"2"}, {L"a", L"3"}, {L"b", L"4"}});
        grid.SetSortColumn(0, TRUE, FALSE);
        EXPECT_EQ((Texts{L"a/3", L"b/1", L"b/4", L"c/2"}), RowsById(grid)) << bDifferent;
        // CompareItems is called if and only if the grid says it compares rows differently. Either
        // way, the order is the same.
        EXPECT_EQ(bDifferent, grid.m_nCalls > 0) << bDifferent;
    }
}

TEST(GridSort, RankedNumbersAgreeWithThePairwiseOrder)
{
    // Values whose order is easy to get wrong: -0 and 0 equal (rows keep
    // their order), NaNs of either sign equal and last, infinities, unsigned
    // values above the signed range, the extremes of the signed ones, and
    // empty cells first.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One VARIANT is reused. It starts as a real, is retyped to VT_R4, and each r4 call writes its
    // float into it. Because the lambda returns by value, every list entry keeps its own float.
    VARIANT single = Real(0);
    single.vt = VT_R4;
    auto r4 = [&single](float f)
    {
        single.fltVal = f;
        return single;
    };
    // Each inner list is sorted on its own in a fresh pair of grids: reals, VT_UI4 values, VT_I4
    // values, VT_R4 values and booleans.
    const std::vector<std::vector<VARIANT>> columns = {
        {Real(0.0), Real(-0.0), Real(nan), Real(-inf), Real(1e300), Real(std::copysign(nan, -1.0)), Real(inf),
         Real(-1.5), Real(0.0), Empty(), Real(-1e-300), Real(-0.0), Real(nan), Empty()},
        {UInt(VT_UI4, 0xFFFFFFFF), UInt(VT_UI4, 1), UInt(VT_UI4, 0x80000000), Empty(), UInt(VT_UI4, 0),
         UInt(VT_UI4, 1)},
        {Int4(-5), Int4(std::numeric_limits<LONG>::min()), Int4(7), Int4(-5), Int4(std::numeric_limits<LONG>::max()),
         Empty(), Int4(0)},
        {r4(1.5f), r4(-0.0f), r4(std::numeric_limits<float>::quiet_NaN()), r4(0.0f), r4(-3e38f)},
        {Bool(true), Bool(false), Bool(true), Bool(false)},
    };
    auto fill = [](CVDRGridCtrl& grid, const std::vector<VARIANT>& values)
    {
        grid.GetColumnsInfo().InsertColumn(0, L"Row", 100);
        grid.GetColumnsInfo().InsertColumn(1, L"Value", 100);
        // Each row gets a "row r" label in column 0 and the value as an added column 1 cell. The
        // two grids are compared by their labels in display order.
        for (size_t r = 0; r < values.size(); r++)
        {
            CVDRGridRow* pRow = grid.CreateRow(1);
            const std::wstring label = L"row " + std::to_wstring(r);
            TextValue text(label.c_str());
            pRow->GetItem(0)->SetValue(text, FALSE);
            pRow->AddItem(new CVDRGridItem(values[r]));
            grid.AddRow(pRow, FALSE);
        }
    };
    for (size_t c = 0; c < columns.size(); c++)
    {
        for (BOOL bAscending : {TRUE, FALSE})
        {
            CVDRGridCtrl ranked;
            GridWindow rankedWindow(ranked);
            fill(ranked, columns[c]);
            ranked.SetSortColumn(1, bAscending, FALSE);

            PairwiseGrid pairwise;
            GridWindow pairwiseWindow(pairwise, 400, 300, 1001);
            fill(pairwise, columns[c]);
            pairwise.SetSortColumn(1, bAscending, FALSE);

            EXPECT_EQ(FirstColumnById(pairwise), FirstColumnById(ranked)) << "column " << c << " " << bAscending;
        }
    }
}

TEST(GridSort, ThousandsOfDistinctTextsRankAsPairwise)
{
    // Enough distinct texts, each on two rows far apart, for the ranking's
    // table of texts to grow several times while rows keep finding theirs.
    const int nDistinct = 2500;
    auto fill = [](CVDRGridCtrl& grid)
    {
        std::vector<Texts> rows;
        // 7919 is odd and does not end in 0 or 5, so it shares no factor with 2500. Within each
        // block of 2500 rows, r maps to a distinct text. Rows r and r + 2500 share one text: rows
        // 0 and 2500 both get t0, and rows 1 and 2501 both get t419.
        for (int r = 0; r < 2 * nDistinct; r++)
            rows.push_back({L"row " + std::to_wstring(r), L"t" + std::to_wstring((r * 7919) % nDistinct)});
        AddRows(grid, rows);
    };
    CVDRGridCtrl ranked;
    GridWindow rankedWindow(ranked);
    fill(ranked);
    ranked.SetSortColumn(1, TRUE, FALSE);

    PairwiseGrid pairwise;
    GridWindow pairwiseWindow(pairwise, 400, 300, 1001);
    fill(pairwise);
    pairwise.SetSortColumn(1, TRUE, FALSE);

    const Texts order = RowsById(ranked);
    EXPECT_EQ(L"row 0/t0", order[0]);
    // t0 is the lowest text, held by rows 0 and 2500. Row 2500 must come straight after row 0.
    EXPECT_EQ(L"row " + std::to_wstring(nDistinct) + L"/t0", order[1]) << "equal texts keep their order";
    EXPECT_EQ(RowsById(pairwise), order);
}

TEST(GridSort, AColumnOfMixedTypesSortsByDisplayTexts)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    AddRows(grid, {{L"9", L"a"}, {L"x", L"b"}, {L"x", L"c"}});
    // The column now mixes the text "9" with the numbers 10 and 8.
    grid.GetRow(1)->ReplaceItem(0, new CVDRGridItem(Int4(10)), FALSE, FALSE);
    grid.GetRow(2)->ReplaceItem(0, new CVDRGridItem(Int4(8)), FALSE, FALSE);
    grid.SetSortColumn(0, TRUE, FALSE);
    // 8 before 10 (numbers), 10 before 9 and 8 before 9 (texts).
    EXPECT_EQ((Texts{L"8/c", L"10/b", L"9/a"}), RowsById(grid));
}

TEST(GridSort, ASortWithoutKeysShowsEveryRowInStorageOrder)
{
    struct Case
    {
        const char* name;
        int nColumn;    // column put into the sort map
        int nDirection; // its direction
    };
    // Each entry puts a sort-map entry that names no usable key: direction 0, a column past the
    // last one, or a negative column.
    const Case cases[] = {
        {"direction 0", 0, 0},
        {"a column that does not exist", 7, 1},
        {"a negative column", -1, -1},
    };
    for (const Case& c : cases)
    {
        CVDRGridCtrl grid;
        GridWindow window(grid);
        AddRows(grid, {{L"c", L"1"}, {L"a", L"2"}, {L"b", L"3"}});
        grid.GetColumnsInfo().SetColumnSortOrder(c.nColumn, c.nDirection);
        Regroup(grid);
        // The grid still counts as sorted, yet every row stays in storage order.
        EXPECT_TRUE(grid.IsSorted()) << c.name;
        EXPECT_EQ((Texts{L"c/1", L"a/2", L"b/3"}), RowsById(grid)) << c.name;
    }
    // The same through SetSortColumn on a column that does not exist.
    CVDRGridCtrl grid;
    GridWindow window(grid);
    AddRows(grid, {{L"c", L"1"}, {L"a", L"2"}});
    grid.SetSortColumn(5, TRUE, FALSE);
    EXPECT_EQ((Texts{L"c/1", L"a/2"}), RowsById(grid));
}

TEST(GridSort, KeysAreResetWhenAComparisonThrows)
{
    class ThrowingGrid : public CVDRGridCtrl
    {
    public:
        // Every comparison throws, so the pass can never finish.
        int CompareItems(CVDRGridItem*, CVDRGridItem*) override { throw std::runtime_error("compare"); }
    };
    ThrowingGrid grid;
    GridWindow window(grid);
    AddRows(grid, {{L"c", L"1"}, {L"a", L"2"}});
    grid.RecalcLayout();
    // The exception propagates out of SetSortColumn. Afterwards no key array is kept and both key
    // counts are 0.
    EXPECT_THROW(grid.SetSortColumn(0, TRUE, FALSE), std::runtime_error);
    EXPECT_EQ(nullptr, grid.GetSortPassKeys());
    EXPECT_EQ(0, grid.GetSortPassKeyCount());
    EXPECT_EQ(0, grid.GetSortPassGroupKeyCount());
    // The sort columns are removed so that the next pass makes no comparison. It can then finish
    // and show storage order.
    grid.GetColumnsInfo().RemoveAllSortColumns();
    Regroup(grid);
    EXPECT_EQ((Texts{L"c/1", L"a/2"}), RowsById(grid));
}

TEST(GridSort, APassThatFailsLeavesEveryRowShownInTheOrderItHad)
{
    // A grid whose comparison fails on demand, as a sort does when memory
    // runs out; then every row stays where a save or a copy finds it.
    class FailingGrid : public CVDRGridCtrl
    {
    public:
        bool m_bFail = false;
        int CompareItems(CVDRGridItem* p1, CVDRGridItem* p2) override
        {
            if (m_bFail)
                throw std::runtime_error("compare");
            return CVDRGridCtrl::CompareItems(p1, p2);
        }
    };
    struct Case
    {
        const char* pszName;
        bool bSortedBefore;
        bool bRowAdded;
        Texts expected;
    };
    // After a failed pass the rows keep the order they had before it. A row added since the last
    // sort stays at the end: "aa/4" follows "c/1" although it would sort between "a" and "b".
    const Case cases[] = {
        {"sorted, then the other way", true, false, {L"a/2", L"b/3", L"c/1"}},
        {"not sorted before", false, false, {L"c/1", L"a/2", L"b/3"}},
        {"sorted, a row added since", true, true, {L"a/2", L"b/3", L"c/1", L"aa/4"}},
    };
    for (const Case& c : cases)
    {
        FailingGrid grid;
        GridWindow window(grid);
        AddRows(grid, {{L"c", L"1"}, {L"a", L"2"}, {L"b", L"3"}});
        grid.RecalcLayout();
        if (c.bSortedBefore)
            grid.SetSortColumn(0, TRUE, FALSE);
        if (c.bRowAdded)
            AddRows(grid, {{L"aa", L"4"}});
        grid.m_bFail = true;
        EXPECT_THROW(grid.SetSortColumn(0, FALSE, FALSE), std::runtime_error) << c.pszName;
        EXPECT_EQ(c.expected, RowsById(grid)) << c.pszName;
        // The next pass sorts as asked.
        grid.m_bFail = false;
        // Once comparisons work again, a rebuild applies the descending order asked for in the
        // failed call, so "c/1" leads. The row count shows that no row was lost or repeated.
        grid.RequestRowRebuild();
        grid.RecalcLayout();
        EXPECT_EQ(L"c/1", RowsById(grid).front()) << c.pszName;
        EXPECT_EQ(c.expected.size(), RowsById(grid).size()) << c.pszName;
    }
}

TEST(GridGroup, OneColumnGivesACaptionRowAboveEachRun)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    AddRows(grid, {{L"a", L"1"}, {L"b", L"2"}, {L"a", L"3"}});
    grid.GetColumnsInfo().InsertGroupColumn(0, 0);
    Regroup(grid);
    // Each caption reads "column name: value". Groups follow ascending value, rows inside a group
    // keep their storage order, and each row's id matches its display position.
    EXPECT_EQ((Texts{L"Col: a", L"a/1", L"a/3", L"Col: b", L"b/2"}), RowsById(grid));
    for (int i = 0; i < grid.GetRowCount(); i++)
        EXPECT_EQ(i, grid.GetRow(i)->GetId());
    CVDRGridRow* pGroupA = grid.GetRow(0);
    EXPECT_TRUE(pGroupA->IsAutoGroup());
    EXPECT_EQ(pGroupA, grid.GetRow(1)->GetParent());
    EXPECT_EQ(pGroupA, grid.GetRow(2)->GetParent());
    EXPECT_EQ(grid.GetRow(3), grid.GetRow(4)->GetParent());

    // Ungrouped, the rows stand alone again, in storage order.
    EXPECT_TRUE(grid.UngroupColumn(0));
    EXPECT_EQ((Texts{L"a/1", L"b/2", L"a/3"}), RowsById(grid));
    for (int i = 0; i < grid.GetRowCount(); i++)
        EXPECT_EQ(nullptr, grid.GetRow(i)->GetParent());
}

TEST(GridGroup, TwoColumnsNestOneLevelEach)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    AddRows(grid, {{L"y", L"1"}, {L"x", L"2"}, {L"x", L"1"}, {L"x", L"2"}});
    GroupByTwoColumns(grid);
    // Outer groups follow the first column and inner groups the second. Both x/2 rows share the
    // "Second: 2" group, so row 5's parent is row 3.
    EXPECT_EQ((Texts{L"Col: x", L"Second: 1", L"x/1", L"Second: 2", L"x/2", L"x/2", L"Col: y", L"Second: 1", L"y/1"}),
              RowsById(grid));
    CVDRGridRow* pOuter = GroupRow(grid, L"Col: x");
    ASSERT_NE(nullptr, pOuter);
    EXPECT_EQ(pOuter, grid.GetRow(1)->GetParent());
    EXPECT_EQ(pOuter, grid.GetRow(3)->GetParent());
    EXPECT_EQ(grid.GetRow(3), grid.GetRow(5)->GetParent());
}

TEST(GridGroup, ACollapsedGroupStaysCollapsedAcrossARebuild)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    AddRows(grid, {{L"x", L"1"}, {L"y", L"1"}, {L"x", L"2"}});
    GroupByTwoColumns(grid);
    // Row 2 is x/1, inside the collapsed "Col: x" group.
    GroupRow(grid, L"Col: x")->Expand(FALSE);
    EXPECT_FALSE(grid.GetRow(2)->IsVisible());

    // A new row joins the collapsed group; the rebuild keeps it collapsed,
    // as its first row was in it before.
    AddRows(grid, {{L"x", L"3"}});
    Regroup(grid);
    EXPECT_EQ((Texts{L"Col: x", L"Second: 1", L"x/1", L"Second: 2", L"x/2", L"Second: 3", L"x/3", L"Col: y",
                     L"Second: 1", L"y/1"}),
              RowsById(grid));
    EXPECT_FALSE(GroupRow(grid, L"Col: x")->IsExpanded());
    EXPECT_TRUE(GroupRow(grid, L"Col: y")->IsExpanded());
    // Only the outer group was collapsed. The inner group at row 1 is still expanded, yet x/2 at
    // row 4 is hidden under the outer group, while y/1 at row 9 stays visible.
    EXPECT_TRUE(grid.GetRow(1)->IsExpanded());
    EXPECT_FALSE(grid.GetRow(4)->IsVisible());
    EXPECT_TRUE(grid.GetRow(9)->IsVisible());
    // Once the pass is done, the groups it put aside are released.
    EXPECT_TRUE(grid.GetOldGroupRows().IsEmpty());

    // A group whose first row is new starts expanded.
    AddRows(grid, {{L"x", L"0"}});
    Regroup(grid);
    EXPECT_EQ(L"x/0", RowsById(grid)[2]);
    EXPECT_TRUE(GroupRow(grid, L"Col: x")->IsExpanded());
}

TEST(GridGroup, AutoGroupExpandedClimbsTheGroupsOfThePreviousPass)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    AddRows(grid, {{L"x", L"1"}, {L"y", L"1"}, {L"x", L"2"}});
    GroupByTwoColumns(grid);
    CVDRGridRow* pX1 = grid.GetStorageRows().GetHead();
    // Display order is Col: x, Second: 1, x/1, Second: 2, x/2, Col: y, Second: 1, y/1, which puts
    // y/1 at index 7.
    CVDRGridRow* pY1 = grid.GetRow(7);
    ASSERT_EQ(L"y", std::wstring(pY1->GetItem(0)->GetDisplayText().GetString()));
    CVDRGridRow* pOuterX = GroupRow(grid, L"Col: x");
    CVDRGridRow* pInnerX1 = pX1->GetParent();
    CVDRGridRow* pInnerY1 = pY1->GetParent();
    ASSERT_NE(nullptr, pOuterX);
    ASSERT_NE(nullptr, pInnerX1);
    ASSERT_NE(nullptr, pInnerY1);
    pOuterX->Expand(FALSE);
    pInnerY1->Expand(FALSE);

    // Before a pass puts the groups aside there is nothing to read.
    EXPECT_TRUE(pX1->IsAutoGroupExpanded(pX1, 1));

    // The old groups are put aside but kept readable. The row added next belongs to none of them.
    grid.ClearGroupRows(CVDRGridCtrl::GroupRowsSetAside);
    AddRows(grid, {{L"x", L"9"}});
    CVDRGridRow* pNew = grid.GetStorageRows().GetTail();
    const struct
    {
        CVDRGridRow* pRow;
        int nLevels;
        BOOL bExpanded;
    } cases[] = {
        {pX1, 0, TRUE},                           // its own group, expanded
        {pX1, 1, FALSE},                          // the collapsed group above it
        {pX1, 2, TRUE},                           // no group that high
        {pY1, 0, FALSE},                          // its own group, collapsed
        {pY1, 1, TRUE},     {pInnerX1, 0, FALSE}, // a group row in a group: that group's flag
        {pNew, 0, TRUE},                          // in no group of the last pass
        {pOuterX, 0, TRUE},                       // a top-level group is nobody's child
        {nullptr, 0, TRUE},
    };
    for (const auto& c : cases)
    {
        // Any row of the grid answers alike: it only leads to the grid.
        EXPECT_EQ(c.bExpanded, pNew->IsAutoGroupExpanded(c.pRow, c.nLevels)) << c.nLevels;
        EXPECT_EQ(c.bExpanded, pOuterX->IsAutoGroupExpanded(c.pRow, c.nLevels)) << c.nLevels;
    }
    CVDRGridRow detached;
    // A row with no grid has no groups to read, so it answers expanded.
    EXPECT_TRUE(detached.IsAutoGroupExpanded(pY1, 0)) << "a row without a grid";

    // The next pass gives the new groups the states read above.
    Regroup(grid);
    EXPECT_FALSE(GroupRow(grid, L"Col: x")->IsExpanded());
    EXPECT_TRUE(pX1->GetParent()->IsExpanded());
    EXPECT_FALSE(pY1->GetParent()->IsExpanded());
    EXPECT_TRUE(GroupRow(grid, L"Col: y")->IsExpanded());
}

namespace
{
// Rows that count the living ones, and whose memory the next row made takes
// again at once, as a heap may: a pointer kept to a deleted row then names
// another row that is alive.
class CRecycledRow : public CVDRGridRow
{
public:
    CRecycledRow() { ++s_nLive; }
    ~CRecycledRow() override { --s_nLive; }
    // If a freed block of the same size is held, a new row reuses it. A new row therefore lands at
    // the address of the last row deleted.
    static void* operator new(size_t nSize)
    {
        if (s_pFree != nullptr && nSize == s_nFreeSize)
            return std::exchange(s_pFree, nullptr);
        return ::operator new(nSize);
    }
    static void operator delete(void* p, size_t nSize)
    {
        // The previous block is released first, so at most one freed block is held at a time.
        ReleaseFree();
        s_pFree = p;
        s_nFreeSize = nSize;
    }
    // Deleting null does nothing, so this may be called when no block is held.
    static void ReleaseFree() { ::operator delete(std::exchange(s_pFree, nullptr)); }

    static inline int s_nLive = 0;
    static inline void* s_pFree = nullptr;
    static inline size_t s_nFreeSize = 0;
};

class CRecyclingGrid : public CVDRGridCtrl
{
public:
    // Every row the grid creates, including group rows, is a CRecycledRow, so s_nLive counts group
    // rows too.
    CVDRGridRow* CreateRowObject() override { return new CRecycledRow; }
};
} // namespace

TEST(GridGroup, UngroupingFreesTheGroupRowsSoARegroupReadsNoDeletedRow)
{
    {
        CRecyclingGrid grid;
        GridWindow window(grid);
        AddRows(grid, {{L"a", L"1"}, {L"b", L"2"}});
        grid.GetColumnsInfo().InsertGroupColumn(0, 0);
        Regroup(grid);
        ASSERT_EQ(4, CRecycledRow::s_nLive) << "two rows, two group rows";
        GroupRow(grid, L"Col: a")->Expand(FALSE);

        // The pass of the ungroup frees the group rows.
        EXPECT_TRUE(grid.UngroupColumn(0));
        EXPECT_EQ(2, CRecycledRow::s_nLive);

        // The row of the collapsed group goes, and the row of a new group
        // takes its memory. Grouped again, the new group owes nothing to the
        // collapsed one.
        const void* pDeleted = grid.GetRow(0);
        EXPECT_EQ(1, grid.RemoveRow(0));
        AddRows(grid, {{L"c", L"3"}});
        ASSERT_EQ(pDeleted, grid.GetStorageRows().GetTail());
        grid.GetColumnsInfo().InsertGroupColumn(0, 0);
        // The c group's row sits where the collapsed a row was, yet its group starts expanded and
        // its row is visible.
        Regroup(grid);
        EXPECT_EQ((Texts{L"Col: b", L"b/2", L"Col: c", L"c/3"}), RowsById(grid));
        EXPECT_TRUE(GroupRow(grid, L"Col: c")->IsExpanded());
        EXPECT_TRUE(grid.GetRow(3)->IsVisible());
    }
    // Destroying the grid destroys every row. The last freed block is still held, so it is
    // released here.
    EXPECT_EQ(0, CRecycledRow::s_nLive);
    CRecycledRow::ReleaseFree();
}

TEST(GridGroup, ARowWithAParentOfItsOwnKeepsIt)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    AddRows(grid, {{L"b", L"1"}, {L"a", L"2"}});
    CVDRGridRow* pParent = grid.GetRow(0);
    CVDRGridRow* pChild = grid.GetRow(1);
    // The child ("a") is put under the parent ("b") by hand. It keeps that parent through
    // grouping, regrouping and ungrouping, although its own value would put it in another group.
    // Only the parent moves under a group row.
    pParent->AddSubRow(pChild);
    grid.GetColumnsInfo().InsertGroupColumn(0, 0);
    Regroup(grid);
    EXPECT_EQ(pParent, pChild->GetParent());
    EXPECT_TRUE(pParent->GetParent()->IsAutoGroup());
    Regroup(grid);
    EXPECT_EQ(pParent, pChild->GetParent());
    grid.UngroupColumn(0);
    EXPECT_EQ(pParent, pChild->GetParent());
    EXPECT_EQ(nullptr, pParent->GetParent());
}

TEST(GridSort, HeaderClickCycle)
{
    struct Case
    {
        const char* name;
        DWORD dwHeaderFlags;
        BOOL bMultipleSort;
        std::vector<int> directions; // after each toggle
    };
    // With a single sort column, each click flips between 1 and -1. With several allowed, the
    // third click removes the sort (0). A header that only moves items never sorts.
    const Case cases[] = {
        {"one sort column", VDRGRID_HEADER_SORT, FALSE, {1, -1, 1, -1}},
        {"several sort columns", VDRGRID_HEADER_SORT, TRUE, {1, -1, 0, 1}},
        {"header items that only move", VDRGRID_HEADER_MOVE_ITEMS, FALSE, {0, 0}},
    };
    for (const Case& c : cases)
    {
        CVDRGridCtrl grid;
        GridWindow window(grid);
        AddRows(grid, {{L"b", L"1"}, {L"a", L"2"}});
        grid.SetHeaderFlags(c.dwHeaderFlags);
        grid.GetColumnsInfo().SetMultipleSort(c.bMultipleSort);
        for (size_t i = 0; i < c.directions.size(); i++)
        {
            grid.ToggleSortColumn(0);
            EXPECT_EQ(c.directions[i], grid.GetColumnsInfo().GetColumnSortOrder(0)) << c.name << " toggle " << i;
            // Ascending puts "a/2" first. Descending and unsorted both leave "b/1" first, since it
            // also leads in storage order.
            EXPECT_EQ(c.directions[i] > 0 ? L"a/2" : L"b/1", RowsById(grid).front()) << c.name << " toggle " << i;
        }
    }
}

// The arrow may only be drawn when the column is sorted, an arrow is wanted, and the header item
// is at least as wide as it is high once its margins are removed.
TEST(GridSort, TheSortArrowShowsForASortedColumnWhereThereIsRoom)
{
    struct Case
    {
        const char* name;
        int nDirection; // of column 0; 0: not sorted
        BOOL bShowArrow;
        int cx; // of the header item, 24 pixels high
        bool bDrawn;
    };
    const Case cases[] = {
        {"ascending", 1, TRUE, 80, true},
        {"descending", -1, TRUE, 80, true},
        {"not sorted", 0, TRUE, 80, false},
        {"no arrow wanted", 1, FALSE, 80, false},
        {"narrower than high inside its margins", 1, TRUE, 20, false},
    };
    const COLORREF white = RGB(255, 255, 255);
    std::vector<std::vector<COLORREF>> drawn;
    for (const Case& c : cases)
    {
        CVDRGridCtrl grid;
        EnsureColumns(grid, 1);
        if (c.nDirection != 0)
            grid.GetColumnsInfo().SetColumnSortOrder(0, c.nDirection);
        CMemoryCanvas canvas(100, 24, white);
        // The header item spans x from 0 to cx on a 100 by 24 white canvas.
        grid.DrawSortArrow(&canvas.dc, CRect(0, 0, c.cx, 24), 0, c.bShowArrow);
        // Anything drawn lies in the square at the item's right end, inside
        // a margin of 5 pixels.
        int nInside = 0;
        int nOutside = 0;
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 24; y++)
        {
            for (int x = 0; x < 100; x++)
            {
                const COLORREF color = canvas.dc.GetPixel(x, y);
                pixels.push_back(color);
                if (color == white)
                    continue;
                (x >= c.cx - 5 - 14 && x < c.cx - 5 && y >= 5 && y < 19 ? nInside : nOutside)++;
            }
        }
        EXPECT_EQ(c.bDrawn, nInside > 0) << c.name;
        EXPECT_EQ(0, nOutside) << c.name;
        if (c.bDrawn)
            drawn.push_back(pixels);
    }
    // Only the ascending and descending cases draw, and their pixel sets must differ.
    ASSERT_EQ(2u, drawn.size());
    EXPECT_NE(drawn[0], drawn[1]) << "ascending and descending arrows differ";
}
