// The shared records: cell references, ranges, and drawing a colour set.
#include "GridTestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(GridTypes, ReferencesTellRowsColumnsAndNothingApart)
{
    struct
    {
        int row, column;
        BOOL isNull, isRow;
    } cases[] = {{3, -1, FALSE, TRUE}, {-1, 3, FALSE, FALSE}, {-1, -1, TRUE, FALSE}, {2, 4, FALSE, FALSE}};
    for (const auto& c : cases)
    {
        const CVDRGridItemRef id(c.row, c.column);
        EXPECT_EQ(c.isNull, id.IsNull()) << c.row << "," << c.column;
        EXPECT_EQ(c.isRow, id.IsRow()) << c.row << "," << c.column;
    }
    EXPECT_TRUE(CVDRGridItemRef().IsNull());
    EXPECT_TRUE(CVDRGridItemRef(1, 2) != CVDRGridItemRef(1, 3));
    EXPECT_TRUE(CVDRGridItemRef(1, 2) != CVDRGridItemRef(0, 2));
    EXPECT_FALSE(CVDRGridItemRef(1, 2) != CVDRGridItemRef(1, 2));
}

TEST(GridTypes, RangeContainsWithInclusiveBounds)
{
    // With the order left, top, right, bottom, this range covers columns 2 to 4 and rows 5 to 9;
    // the cases are given as row, column. The corners (5,2) and (9,4) fall inside, which shows
    // both ends are inclusive. One step past any edge falls outside, and so does a -1 row or
    // column.
    const CVDRGridRange range(2, 5, 4, 9); // left, top, right, bottom
    struct
    {
        int row, column;
        BOOL inside;
    } cases[] = {{5, 2, TRUE},  {9, 4, TRUE},  {7, 3, TRUE},   {4, 3, FALSE}, {10, 3, FALSE},
                 {6, 1, FALSE}, {6, 5, FALSE}, {-1, 3, FALSE}, {6, -1, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, range.Contains(CVDRGridItemRef(c.row, c.column))) << c.row << "," << c.column;

    // A range reaching -1 contains references with -1 there.
    EXPECT_TRUE(CVDRGridRange(-1, 0, 3, 5).Contains(CVDRGridItemRef(2, -1)));
}

namespace
{
// GetRValue and its kin yield bytes that are promoted to int, so the difference can be negative
// and std::abs gives the true distance per channel.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

const COLORREF kWhite = RGB(255, 255, 255);
} // namespace

TEST(GridTypes, ColorSetWithoutBackgroundDrawsNothingEvenWithABorder)
{
    MemoryCanvas canvas(40, 40);
    CVDRGridColorSet set;
    set.m_clrBorder = RGB(0, 0, 0);
    set.m_clrText = RGB(0, 0, 0);
    // With a border and text colour set but no background, Draw returns FALSE and leaves both the
    // edge and the centre white.
    EXPECT_FALSE(set.Draw(canvas.DC(), CRect(5, 5, 35, 35)));
    EXPECT_EQ(kWhite, canvas.At(5, 5));
    EXPECT_EQ(kWhite, canvas.At(20, 20));
}

TEST(GridTypes, ColorSetFillsSolidAndFramesUnlessAsked)
{
    MemoryCanvas canvas(40, 40);
    CVDRGridColorSet set;
    set.m_clrBackground = RGB(200, 10, 10);
    set.m_clrBorder = RGB(0, 0, 255);
    EXPECT_TRUE(set.Draw(canvas.DC(), CRect(5, 5, 35, 35)));
    // The border takes the outermost pixels inside the rectangle: (5,5), (34,34) and (20,5). Right
    // and bottom are exclusive, so (35,35) stays white, and the fill starts at (6,6).
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(5, 5));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(34, 34));
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(20, 5));
    EXPECT_EQ(RGB(200, 10, 10), canvas.At(6, 6));
    EXPECT_EQ(RGB(200, 10, 10), canvas.At(20, 20));
    EXPECT_EQ(kWhite, canvas.At(35, 35));
    EXPECT_EQ(kWhite, canvas.At(4, 20));

    // A third argument of TRUE leaves the frame out, so the corner gets the background instead.
    EXPECT_TRUE(set.Draw(canvas.DC(), CRect(5, 5, 35, 35), TRUE));
    EXPECT_EQ(RGB(200, 10, 10), canvas.At(5, 5));
}

TEST(GridTypes, GradientOfEqualColoursIsSolid)
{
    MemoryCanvas canvas(40, 40);
    CVDRGridColorSet set;
    set.m_clrBackground = RGB(30, 120, 60);
    set.m_clrGradient = RGB(30, 120, 60);
    set.m_nGradientAngle = 37;
    EXPECT_TRUE(set.Draw(canvas.DC(), CRect(0, 0, 40, 40)));
    // This samples a 4 by 4 lattice at 0, 13, 26 and 39. An odd angle of equal colours must still
    // come out within one step of the solid colour.
    for (int y = 0; y < 40; y += 13)
        for (int x = 0; x < 40; x += 13)
            EXPECT_TRUE(Near(RGB(30, 120, 60), canvas.At(x, y), 1)) << x << "," << y;
}

TEST(GridTypes, GradientRunsFromBackgroundToGradientAlongTheAngle)
{
    const COLORREF from = RGB(0, 0, 0);
    const COLORREF to = RGB(240, 240, 240);
    struct
    {
        int angle;
        POINT start, end; // pixels nearest to the background and the gradient colour
    } cases[] = {{0, {0, 20}, {39, 20}}, {90, {20, 39}, {20, 0}}, {180, {39, 20}, {0, 20}}, {270, {20, 0}, {20, 39}}};
    for (const auto& c : cases)
    {
        MemoryCanvas canvas(40, 40);
        CVDRGridColorSet set;
        set.m_clrBackground = from;
        set.m_clrGradient = to;
        set.m_nGradientAngle = c.angle;
        ASSERT_TRUE(set.Draw(canvas.DC(), CRect(0, 0, 40, 40)));
        EXPECT_TRUE(Near(from, canvas.At(c.start.x, c.start.y), 16)) << "angle " << c.angle;
        EXPECT_TRUE(Near(to, canvas.At(c.end.x, c.end.y), 16)) << "angle " << c.angle;
        // Halfway from 0 to 240 is 120, so the centre pixel must be mid-grey within the same
        // tolerance of 16.
        EXPECT_TRUE(Near(RGB(120, 120, 120), canvas.At(20, 20), 16)) << "angle " << c.angle;
    }
}
