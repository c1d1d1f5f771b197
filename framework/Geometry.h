// CPoint, CSize and CRect: the Win32 POINT, SIZE and RECT with the class
// library's operations. They derive from the Win32 structures, so a CRect*
// passes where a LPRECT is asked for, and back.
#pragma once

#include <windows.h>

// Declared ahead because CPoint's operators return CSize and CRect, and the bodies of those
// operators come after both classes are complete.
class CSize;
class CRect;

// Adds no fields to tagPOINT, so a CPoint has exactly the layout of a POINT. CRect relies on this
// when it views its corners as CPoints.
class CPoint : public tagPOINT
{
public:
    CPoint() noexcept
    {
        x = 0;
        y = 0;
    }
    CPoint(int initX, int initY) noexcept
    {
        x = initX;
        y = initY;
    }
    CPoint(POINT pt) noexcept
    {
        x = pt.x;
        y = pt.y;
    }
    // A size becomes the point that far from the origin: size (4, 7) gives point (4, 7).
    CPoint(SIZE size) noexcept
    {
        x = size.cx;
        y = size.cy;
    }
    // Low word x, high word y, both signed (as in mouse messages).
    explicit CPoint(LPARAM dwPoint) noexcept
    {
        // The cast to short keeps the sign. A low word of 0xFFFE gives x = -2, not 65534, as for a
        // point left of or above a window.
        x = static_cast<short>(LOWORD(dwPoint));
        y = static_cast<short>(HIWORD(dwPoint));
    }

    void Offset(int xOffset, int yOffset) noexcept
    {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT pt) noexcept { Offset(pt.x, pt.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept
    {
        x = X;
        y = Y;
    }

    bool operator==(POINT pt) const noexcept { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const noexcept { return !(*this == pt); }
    void operator+=(SIZE size) noexcept { Offset(size); }
    // Subtracting a size offsets by its negation: (5, 5) -= (2, 3) leaves (3, 2).
    void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    void operator+=(POINT pt) noexcept { Offset(pt); }
    void operator-=(POINT pt) noexcept { Offset(-pt.x, -pt.y); }
    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CPoint operator+(POINT pt) const noexcept { return CPoint(x + pt.x, y + pt.y); }
    // Only declared here, because the body needs the whole of CSize; it follows that class.
    inline CSize operator-(POINT pt) const noexcept;
    // Defined after CRect, which must be complete before it can be returned by value.
    inline CRect operator+(const RECT* lpRect) const noexcept;
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

class CSize : public tagSIZE
{
public:
    CSize() noexcept
    {
        cx = 0;
        cy = 0;
    }
    CSize(int initCX, int initCY) noexcept
    {
        cx = initCX;
        cy = initCY;
    }
    CSize(SIZE size) noexcept
    {
        cx = size.cx;
        cy = size.cy;
    }
    // A point becomes the size of its distance from the origin on each axis, with signs kept.
    CSize(POINT pt) noexcept
    {
        cx = pt.x;
        cy = pt.y;
    }

    void SetSize(int CX, int CY) noexcept
    {
        cx = CX;
        cy = CY;
    }
    bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const noexcept { return !(*this == size); }
    void operator+=(SIZE size) noexcept
    {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size) noexcept
    {
        cx -= size.cx;
        cy -= size.cy;
    }
    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    CPoint operator+(POINT pt) const noexcept { return CPoint(cx + pt.x, cy + pt.y); }
    // A size minus a point gives a point: (10, 10) - (3, 4) is point (7, 6).
    CPoint operator-(POINT pt) const noexcept { return CPoint(cx - pt.x, cy - pt.y); }
};

// Two points differ by a size: (10, 7) - (4, 2) is size (6, 5).
inline CSize CPoint::operator-(POINT pt) const noexcept
{
    return CSize(x - pt.x, y - pt.y);
}

// Adds no fields to tagRECT, so left, top, right and bottom stay four LONGs in that order. TopLeft
// and BottomRight depend on that order.
class CRect : public tagRECT
{
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& rc) noexcept
    {
        left = rc.left;
        top = rc.top;
        right = rc.right;
        bottom = rc.bottom;
    }
    // Reads *lpRect without a check, so lpRect must point at a rectangle.
    CRect(const RECT* lpRect) noexcept { *this = *lpRect; }
    // The size is added to the point: (2, 3) with size (10, 5) gives (2, 3, 12, 8).
    CRect(POINT pt, SIZE size) noexcept
    {
        left = pt.x;
        top = pt.y;
        right = pt.x + size.cx;
        bottom = pt.y + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x;
        top = topLeft.y;
        right = bottomRight.x;
        bottom = bottomRight.y;
    }

    CRect& operator=(const RECT& rc) noexcept
    {
        left = rc.left;
        top = rc.top;
        right = rc.right;
        bottom = rc.bottom;
        return *this;
    }

    // Edges are not reordered, so a rectangle whose right lies left of its left has a negative
    // width: (30, 0, 10, 0) gives -20.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // left and top lie next to each other like a POINT's x and y, so the returned reference writes
    // straight through. Changing TopLeft moves the rectangle's left and top edges.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction toward zero: (0, 0, 5, 5) has centre (2, 2), and (-5, 0,
    // 0, 0) has centre x -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Returns this itself, so a Win32 call that writes through the pointer changes this rectangle.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // Empty: no area (width or height zero or negative). Null: all zero.
    BOOL IsRectEmpty() const noexcept { return left >= right || top >= bottom; }
    // Null is stricter than empty: (5, 5, 5, 5) is empty but not null.
    BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top edges inside, right and bottom outside.
    BOOL PtInRect(POINT pt) const noexcept { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    // All four edges must match, so two empty rectangles at different places are unequal here.
    BOOL EqualRect(const RECT* lpRect) const noexcept
    {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
    }

    void SetRect(int x1, int y1, int x2, int y2) noexcept
    {
        left = x1;
        top = y1;
        right = x2;
        bottom = y2;
    }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    // Afterwards the rectangle is all zero, which makes it both empty and null.
    void SetRectEmpty() noexcept { left = top = right = bottom = 0; }
    void CopyRect(const RECT* lpSrcRect) noexcept { *this = *lpSrcRect; }

    // Each edge moves outward by x or y: (10, 10, 20, 20) inflated by (2, 3) becomes (8, 7, 22,
    // 23). Negative values shrink the rectangle.
    void InflateRect(int x, int y) noexcept
    {
        left -= x;
        top -= y;
        right += x;
        bottom += y;
    }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    // The fields of lpRect are amounts per side, not a rectangle: each edge moves outward by its
    // own field.
    void InflateRect(const RECT* lpRect) noexcept
    {
        left -= lpRect->left;
        top -= lpRect->top;
        right += lpRect->right;
        bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Deflating is inflating by the negated amounts.
    void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    // As with InflateRect, lpRect holds one inward amount for each side.
    void DeflateRect(const RECT* lpRect) noexcept
    {
        left += lpRect->left;
        top += lpRect->top;
        right -= lpRect->right;
        bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) noexcept
    {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }

    void OffsetRect(int x, int y) noexcept
    {
        left += x;
        top += y;
        right += x;
        bottom += y;
    }
    void OffsetRect(POINT pt) noexcept { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    // The width is taken before left changes, which keeps it: (10, 0, 30, 5) moved to x 50 becomes
    // (50, 0, 70, 5).
    void MoveToX(int x) noexcept
    {
        right = Width() + x;
        left = x;
    }
    void MoveToY(int y) noexcept
    {
        bottom = Height() + y;
        top = y;
    }
    void MoveToXY(int x, int y) noexcept
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT pt) noexcept { MoveToXY(pt.x, pt.y); }

    // Swaps the edges where needed so that width and height are not negative.
    void NormalizeRect() noexcept
    {
        // Only reversed edges are swapped: (30, 5, 10, 20) becomes (10, 5, 30, 20), and a
        // rectangle already in order stays as it is.
        if (left > right)
        {
            const LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom)
        {
            const LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // The overlap of the two rectangles; an empty (all zero) rectangle and
    // FALSE when they do not overlap.
    BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2) noexcept
    {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    // The smallest rectangle holding both; empty ones are ignored.
    BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
    // Win32 gives the first rectangle less the second only when what remains is still a rectangle;
    // otherwise the first rectangle comes back whole. The result is FALSE when it is empty.
    BOOL SubtractRect(const RECT* lpRectSrc1, const RECT* lpRectSrc2) noexcept
    {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    // EqualRect's BOOL is turned into a bool here.
    bool operator==(const RECT& rc) const noexcept { return EqualRect(&rc) != FALSE; }
    bool operator!=(const RECT& rc) const noexcept { return !EqualRect(&rc); }
    void operator+=(POINT pt) noexcept { OffsetRect(pt); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    void operator-=(POINT pt) noexcept { OffsetRect(-pt.x, -pt.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    // This rectangle is both an input and the output of the intersection.
    void operator&=(const RECT& rc) noexcept { IntersectRect(this, &rc); }
    void operator|=(const RECT& rc) noexcept { UnionRect(this, &rc); }
    CRect operator+(POINT pt) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    CRect operator+(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    // Starts from an all-zero rectangle that IntersectRect fills, so rectangles that do not touch
    // give (0, 0, 0, 0) and this one is left unchanged.
    CRect operator&(const RECT& rc) const noexcept
    {
        CRect r;
        r.IntersectRect(this, &rc);
        return r;
    }
    CRect operator|(const RECT& rc) const noexcept
    {
        CRect r;
        r.UnionRect(this, &rc);
        return r;
    }
};

// The point moves the rectangle: (1, 2) + &(0, 0, 4, 4) gives (1, 2, 5, 6).
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept
{
    CRect r(lpRect);
    r.OffsetRect(x, y);
    return r;
}
// The rectangle moves by the negated point: (1, 2) - &(0, 0, 4, 4) gives (-1, -2, 3, 2).
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept
{
    CRect r(lpRect);
    r.OffsetRect(-x, -y);
    return r;
}
