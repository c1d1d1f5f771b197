// The sums of auto-sizing over measured widths, without a window.
#include "app/AutoSizeWidths.h"

#include <gtest/gtest.h>

TEST(AutoSizeWidths, BoundsThenTheSharedLeftover)
{
    struct Case
    {
        const char* name;
        std::vector<CAutoSizeColumn> columns; // header text, present width, widest cell
        int nListWidth;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"no columns", {}, 600, {}},
        {"a short header gets the least width", {{30, 0, 0}}, 100, {100}},
        {"a header wider than the bound is cut", {{2000, 0, 0}}, 100, {1000}},
        {"a wide present width stays", {{30, 250, 0}}, 100, {250}},
        {"the widest cell widens, up to the bound", {{30, 0, 400}, {30, 0, 5000}}, 100, {400, 1000}},
        {"three columns of 300 in 615 get 100 more each", {{30, 0, 0}, {30, 0, 0}, {30, 0, 0}}, 615, {200, 200, 200}},
        {"less than the reserve left: a negative share rounded toward zero", {{30, 0, 0}, {30, 0, 0}}, 210, {98, 98}},
        {"columns that fill the list share nothing", {{30, 0, 0}, {30, 600, 0}}, 500, {100, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AutoSizeWidths(c.columns, c.nListWidth)) << c.name;
}

TEST(AutoSizeWidths, ADividerDoubleClickFitsTheTextsExactly)
{
    struct Case
    {
        int nHeaderText, nWidestCell, expected;
    };
    const Case cases[] = {
        {20, 0, 50},      // the least header-based width
        {80, 60, 80},     // the header decides
        {80, 130, 130},   // a wider cell decides
        {3000, 0, 1000},  // the header is bounded
        {30, 1500, 1500}, // a cell is not
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FitColumnWidth(c.nHeaderText, c.nWidestCell)) << c.nHeaderText << "/" << c.nWidestCell;
}
