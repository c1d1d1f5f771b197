// The layout arithmetic over plain values: stretching columns, the vertical
// scroll sizes and positions, virtual rows, and stepping and counting rows.
#include "grid/GridArithmetic.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct StretchInput
{
    int nBase;
    int nMin;
    bool bFlexible;
};

std::vector<int> Stretch(const std::vector<StretchInput>& inputs, int nAvail)
{
    std::vector<CStretchColumn> columns;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const StretchInput& in = inputs[i];
        // A column that may not stretch keeps its own width, its base here.
        columns.push_back({static_cast<int>(i), in.nBase, in.nMin, in.nBase, in.bFlexible, -1});
    }
    StretchColumnWidths(columns, nAvail);
    std::vector<int> widths;
    for (const CStretchColumn& column : columns)
        widths.push_back(column.nStretch);
    return widths;
}
} // namespace

TEST(GridArithmetic, StretchingSharesTheListOutAmongTheFlexibleColumns)
{
    struct Case
    {
        const char* name;
        std::vector<StretchInput> columns;
        int nAvail;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"wider in proportion", {{100, 0, true}, {50, 0, true}}, 300, {200, 100}},
        {"what rounding leaves goes to the last when widening",
         {{100, 0, true}, {100, 0, true}, {100, 0, true}},
         301,
         {100, 100, 101}},
        {"and to the first when narrowing", {{100, 0, true}, {100, 0, true}, {100, 0, true}}, 250, {84, 83, 83}},
        {"a column that may not stretch keeps its width",
         {{50, 0, false}, {100, 0, true}, {100, 0, true}},
         350,
         {50, 150, 150}},
        {"a share below the least width is raised to it", {{10, 30, true}, {190, 0, true}}, 100, {30, 95}},
        {"no room: flexible columns at their least widths", {{100, 40, true}, {100, 40, true}}, 60, {40, 40}},
        {"nothing flexible: every column keeps its width", {{70, 0, false}, {30, 0, false}}, 500, {70, 30}},
        {"no columns", {}, 500, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Stretch(c.columns, c.nAvail)) << c.name;
}

TEST(GridArithmetic, VerticalScrollSizesAndPositions)
{
    // Group rows and value rows at their own heights, plus taller rows.
    EXPECT_EQ(0, VertScrollTotal(0, 0, 0, 20, 24));
    EXPECT_EQ(5 + 2 * 24 + 8 * 20, VertScrollTotal(10, 2, 5, 20, 24));

    struct LimitCase
    {
        int nPos, nTotal, nPage, expected;
    };
    const LimitCase limits[] = {
        {-5, 100, 50, 0},  {60, 100, 50, 51}, {51, 100, 50, 51},
        {20, 100, 50, 20}, {1, 0, 0, 1}, // rows that fit: a position of 1 survives 0 .. 1
    };
    for (const LimitCase& c : limits)
        EXPECT_EQ(c.expected, LimitScrollPos(c.nPos, c.nTotal, c.nPage))
            << c.nPos << " in " << c.nTotal << "/" << c.nPage;

    struct SnapCase
    {
        int nPos, nRowHeight, nPage, nTotal, expected;
    };
    const SnapCase snaps[] = {
        {40, 20, 100, 1000, 40},   // on a row already
        {45, 20, 100, 1000, 60},   // between rows: down to 40, then up since the end is out of reach
        {906, 20, 100, 1005, 920}, // the last rows reachable only one row further
        {945, 20, 100, 1000, 940}, // from 940 the page reaches the end
        {45, 0, 100, 1000, 45},    // no row height yet
    };
    for (const SnapCase& c : snaps)
        EXPECT_EQ(c.expected, SnapScrollPosToRows(c.nPos, c.nRowHeight, c.nPage, c.nTotal)) << c.nPos;

    struct PageCase
    {
        int nPage, nRowHeight, expected;
    };
    const PageCase pages[] = {{100, 20, 100}, {119, 20, 100}, {10, 20, 20}, {100, 0, 100}};
    for (const PageCase& c : pages)
        EXPECT_EQ(c.expected, WholeRowsPage(c.nPage, c.nRowHeight)) << c.nPage << "/" << c.nRowHeight;
}

TEST(GridArithmetic, VirtualRowsStandOneRowApartFromTheListTop)
{
    EXPECT_EQ(49, VirtualRowTop(0, 20, 50, 0));
    EXPECT_EQ(50 + 3 * 20 - 30 - 1, VirtualRowTop(3, 20, 50, 30));
    EXPECT_EQ(VirtualRowTop(4, 20, 50, 30) - 20, VirtualRowTop(3, 20, 50, 30));
}

TEST(GridArithmetic, StepsCountOnlyVisibleRows)
{
    const std::vector<bool> visible = {true, false, true, true, false, true};
    auto isVisible = [&](int i) { return visible[static_cast<size_t>(i)]; };
    const int n = static_cast<int>(visible.size());
    struct Case
    {
        int nIndex, nSteps;
        bool bForward;
        int expected;
    };
    const Case cases[] = {
        {0, 1, true, 0},  // the start row counts
        {1, 1, true, 2},  // from a hidden row to the next visible one
        {0, 3, true, 3},  //
        {0, 10, true, 5}, // fewer visible rows than steps: the last one met
        {5, 2, false, 3}, //
        {1, 1, false, 0}, //
        {9, 1, true, 9},  // past the end: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, StepVisibleIndex(c.nIndex, c.nSteps, c.bForward, n, isVisible))
            << c.nIndex << (c.bForward ? " + " : " - ") << c.nSteps;
    EXPECT_EQ(2, StepVisibleIndex(2, 3, true, n, [](int) { return false; })); // none visible
}

TEST(GridArithmetic, RowsInViewStopAtTheListBottom)
{
    // Rows given by top and height; a height of 0 is a row not shown.
    struct Row
    {
        int nTop, nHeight;
    };
    auto count = [](const std::vector<Row>& rows, int nFirst, int& nFirstInView, int& nLast)
    {
        return CountRowsInView(
            nFirst, static_cast<int>(rows.size()),
            [&](int i)
            {
                const Row& r = rows[static_cast<size_t>(i)];
                return r.nHeight > 0 ? CRect(0, r.nTop, 100, r.nTop + r.nHeight) : CRect();
            },
            0, 100, nFirstInView, nLast);
    };
    struct Case
    {
        const char* name;
        std::vector<Row> rows;
        int nFirst;
        int expected, expectedFirst, expectedLast;
    };
    const Case cases[] = {
        {"scrolled: the row above is walked past",
         {{-30, 20}, {-10, 20}, {10, 20}, {30, 20}, {50, 20}, {70, 20}, {90, 20}, {110, 20}},
         0,
         5,
         1,
         5},
        {"a hidden row is skipped", {{0, 20}, {20, 0}, {20, 20}, {40, 20}}, 0, 3, 0, 3},
        {"the walk starts at nFirst", {{0, 20}, {20, 20}, {40, 20}, {60, 20}}, 2, 2, 2, 3},
        {"a row reaching the bottom ends the walk", {{0, 20}, {20, 20}, {40, 70}}, 0, 2, 0, 1},
        {"nothing in view", {{-60, 20}, {-40, 20}}, 0, 0, -1, -1},
        {"no rows", {}, 0, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        int nFirstInView = 99;
        int nLast = 99;
        EXPECT_EQ(c.expected, count(c.rows, c.nFirst, nFirstInView, nLast)) << c.name;
        EXPECT_EQ(c.expectedFirst, nFirstInView) << c.name;
        EXPECT_EQ(c.expectedLast, nLast) << c.name;
    }
}
