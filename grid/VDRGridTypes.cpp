// The grid's registered messages and the drawing of a colour set.
#include "grid/VDRGridTypes.h"

#include <cmath>

UINT VDRM_GRID_ITEM_CHANGED = ::RegisterWindowMessageW(L"VDRM_GRID_ITEM_CHANGED");
UINT VDRM_GRID_SEL_CHANGED = ::RegisterWindowMessageW(L"VDRM_GRID_SEL_CHANGED");
UINT VDRM_GRID_ITEM_DBLCLICK = ::RegisterWindowMessageW(L"VDRM_GRID_ITEM_DBLCLICK");
UINT VDRM_GRID_ON_HIDE_COLUMNCHOOSER = ::RegisterWindowMessageW(L"VDRM_GRID_ON_HIDE_COLUMNCHOOSER");

namespace
{
COLOR16 Channel(BYTE value)
{
    return static_cast<COLOR16>(value << 8);
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF from, COLORREF to, double t)
{
    auto mix = [t](BYTE a, BYTE b) { return static_cast<BYTE>(std::lround(a + (b - a) * t)); };
    TRIVERTEX v{};
    v.x = x;
    v.y = y;
    v.Red = Channel(mix(GetRValue(from), GetRValue(to)));
    v.Green = Channel(mix(GetGValue(from), GetGValue(to)));
    v.Blue = Channel(mix(GetBValue(from), GetBValue(to)));
    return v;
}

// Linear gradient from clrFrom to clrTo across rect. The angle is measured
// counter-clockwise from the positive x axis: 0 runs left to right, 90 from
// the bottom edge up to the top edge. Drawn as two shaded triangles whose
// corner colours are the projections of the corners on the direction; since
// both the gradient and the triangle shading are linear, the fill is exact.
void FillAngledGradient(HDC hdc, const CRect& rect, COLORREF clrFrom, COLORREF clrTo, int nAngle)
{
    const double pi = 3.14159265358979323846;
    const double rad = nAngle * pi / 180.0;
    const double dx = std::cos(rad);
    const double dy = -std::sin(rad); // screen y grows downwards
    const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                              {rect.left, rect.bottom}};
    double proj[4];
    double lo = 0.0;
    double hi = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        proj[i] = corners[i].x * dx + corners[i].y * dy;
        if (i == 0 || proj[i] < lo)
            lo = proj[i];
        if (i == 0 || proj[i] > hi)
            hi = proj[i];
    }
    const double span = hi - lo;
    TRIVERTEX vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        const double t = span > 0.0 ? (proj[i] - lo) / span : 0.0;
        vertices[i] = Vertex(corners[i].x, corners[i].y, clrFrom, clrTo, t);
    }
    GRADIENT_TRIANGLE triangles[2] = {{0, 1, 2}, {0, 2, 3}};
    ::GradientFill(hdc, vertices, 4, triangles, 2, GRADIENT_FILL_TRIANGLE);
}
} // namespace

BOOL CVDRGridColorSet::Draw(CDC* pDC, CRect rect, BOOL bNoFrame) const
{
    if (m_clrBackground == static_cast<COLORREF>(-1))
        return FALSE;
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return TRUE;

    if (m_clrGradient == static_cast<COLORREF>(-1))
        pDC->FillSolidRect(rect, m_clrBackground);
    else
        FillAngledGradient(pDC->GetSafeHdc(), rect, m_clrBackground, m_clrGradient, m_nGradientAngle);

    if (m_clrBorder != static_cast<COLORREF>(-1) && !bNoFrame)
        pDC->Draw3dRect(rect, m_clrBorder, m_clrBorder);
    return TRUE;
}
