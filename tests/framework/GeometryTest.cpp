// CRect, CPoint and CSize.
#include "framework/Geometry.h"

#include <gtest/gtest.h>

namespace
{
::testing::AssertionResult Same(const CRect& expected, const CRect& actual)
{
    // Prints all four edges of both rectangles on failure, so a mismatch names the edge that
    // differs.
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected {" << expected.left << "," << expected.top << ","
                                         << expected.right << "," << expected.bottom << "} got {" << actual.left << ","
                                         << actual.top << "," << actual.right << "," << actual.bottom << "}";
}
} // namespace

TEST(Geometry, RectangleMeasuresAndTests)
{
    const CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_EQ(CSize(100, 50), r.Size());
    EXPECT_EQ(CPoint(10, 20), r.TopLeft());
    EXPECT_EQ(CPoint(110, 70), r.BottomRight());
    // Centre is the halved sums: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_EQ(CPoint(60, 45), r.CenterPoint());

    struct Case
    {
        POINT pt;
        BOOL inside;
    };
    // Left and top edges count as inside, right and bottom do not: (109, 69) is inside, (110, 20)
    // and (10, 70) are outside.
    const Case cases[] = {
        {{10, 20}, TRUE}, {{109, 69}, TRUE}, {{110, 20}, FALSE}, {{10, 70}, FALSE}, {{9, 30}, FALSE}, {{50, 19}, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, r.PtInRect(c.pt)) << c.pt.x << "," << c.pt.y;

    EXPECT_FALSE(r.IsRectEmpty());
    // Empty means width or height is zero or negative; null means all four edges are zero, so
    // 5,5,5,10 is empty but not null.
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(Geometry, RectangleOperations)
{
    CRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    EXPECT_TRUE(Same(CRect(8, 7, 22, 23), r));
    r.DeflateRect(2, 3);
    EXPECT_TRUE(Same(CRect(10, 10, 20, 20), r));
    // Four-edge deflate moves each edge inward: 10+1, 10+2, 20-3, 20-4 gives 11,12,17,16.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_TRUE(Same(CRect(11, 12, 17, 16), r));
    r.InflateRect(1, 2, 3, 4);
    // The inflate above undoes the deflate, giving 10,10,20,20; offset by (5, -5) that becomes
    // 15,5,25,15.
    r.OffsetRect(5, -5);
    EXPECT_TRUE(Same(CRect(15, 5, 25, 15), r));
    r.OffsetRect(CPoint(-15, -5));
    EXPECT_TRUE(Same(CRect(0, 0, 10, 10), r));

    CRect n(30, 40, 10, 20);
    n.NormalizeRect();
    EXPECT_TRUE(Same(CRect(10, 20, 30, 40), n));

    CRect i;
    EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_TRUE(Same(CRect(5, 5, 10, 10), i));
    // Rectangles touching at x = 10 share no point, since the right edge is excluded; the result
    // is false and i is set to null.
    EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(i.IsRectNull());

    CRect u;
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 30)));
    EXPECT_TRUE(Same(CRect(0, 0, 20, 30), u));
    EXPECT_TRUE(u.UnionRect(CRect(1, 1, 2, 2), CRect())); // an empty one is ignored
    EXPECT_TRUE(Same(CRect(1, 1, 2, 2), u));

    r.SetRectEmpty();
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_TRUE(Same(CRect(0, 0, 5, 5) & CRect(2, 2, 9, 9), CRect(2, 2, 5, 5)));
    EXPECT_TRUE(Same(CRect(0, 0, 5, 5) | CRect(2, 2, 9, 9), CRect(0, 0, 9, 9)));
    EXPECT_TRUE(Same(CRect(0, 0, 5, 5) + CPoint(1, 2), CRect(1, 2, 6, 7)));

    // TopLeft and BottomRight are the rectangle's own corners.
    CRect c(0, 0, 4, 4);
    // BottomRight returns a reference into the rectangle, so assigning through it moves right and
    // bottom.
    c.BottomRight() = CPoint(8, 9);
    EXPECT_TRUE(Same(CRect(0, 0, 8, 9), c));
    // The RECT pointer refers to c's own storage, so it sees the edge set above.
    RECT* raw = c;
    EXPECT_EQ(8, raw->right);
}

TEST(Geometry, PointsAndSizes)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(CPoint(4, 5), p);
    // p is (4, 5) here: (4 - 1, 5 - 2) gives the size (3, 3).
    EXPECT_EQ(CSize(3, 3), p - CPoint(1, 2));
    EXPECT_EQ(CPoint(5, 7), p + CSize(1, 2));
    EXPECT_EQ(CPoint(-4, -5), -p);
    p.Offset(-4, -5);
    EXPECT_EQ(CPoint(0, 0), p);
    // MAKELPARAM packs -2 in the low word and 3 in the high word; the point must read each half as
    // signed, so x is -2, not 65534.
    EXPECT_EQ(CPoint(-2, 3), CPoint(MAKELPARAM(-2, 3)));
    EXPECT_EQ(CSize(4, 6), CSize(1, 2) + CSize(3, 4));
    EXPECT_NE(CSize(1, 2), CSize(2, 1));
}
