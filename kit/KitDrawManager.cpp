// Angled gradients and small shapes of the kit.
#include "kit/KitDrawManager.h"
#include "framework/GdiScopes.h"

#include <algorithm>
#include <cmath>

namespace
{
// Each channel is mixed in the 0..255 range and then shifted into the high byte of the 16-bit
// COLOR16 value that GradientFill reads. For example, mixing 0 and 255 at t = 0.5 rounds 127.5 up
// to 128, which gives 0x8000.
TRIVERTEX Vertex(LONG x, LONG y, COLORREF from, COLORREF to, double t)
{
    auto mix = [t](BYTE a, BYTE b)
    { return static_cast<COLOR16>(static_cast<BYTE>(std::lround(a + (b - a) * t)) << 8); };
    TRIVERTEX v{};
    v.x = x;
    v.y = y;
    v.Red = mix(GetRValue(from), GetRValue(to));
    v.Green = mix(GetGValue(from), GetGValue(to));
    v.Blue = mix(GetBValue(from), GetBValue(to));
    return v;
}
} // namespace

// Drawn as two shaded triangles whose corner colours are the projections of
// the corners on the direction; both the gradient and the shading are
// linear, so the fill is exact.
void CKitDrawManager::FillGradientAngle(CRect rect, COLORREF clrFrom, COLORREF clrTo, int nAngle)
{
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    // Equal colours need no shading, so one solid fill is enough.
    if (clrFrom == clrTo)
    {
        m_dc.FillSolidRect(rect, clrFrom);
        return;
    }
    const double pi = 3.14159265358979323846;
    const double rad = nAngle * pi / 180.0;
    const double dx = std::cos(rad);
    const double dy = -std::sin(rad); // screen y grows downwards
    const POINT corners[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    double proj[4];
    double lo = 0.0;
    double hi = 0.0;
    // Each corner is projected onto the direction, and lo and hi are seeded from the first corner.
    // For rect (0,0)-(100,50) at angle 0 the projections are 0, 100, 100, 0, which give t = 0, 1,
    // 1, 0: the left edge is clrFrom and the right edge is clrTo. At 90 degrees the projection is
    // -y, so the bottom corners get t = 0.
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
        vertices[i] = Vertex(corners[i].x, corners[i].y, clrFrom, clrTo, span > 0.0 ? (proj[i] - lo) / span : 0.0);
    // The two triangles share the diagonal from the top-left to the bottom-right corner and
    // together cover the rectangle.
    GRADIENT_TRIANGLE triangles[2] = {{0, 1, 2}, {0, 2, 3}};
    ::GradientFill(m_dc.GetSafeHdc(), vertices, 4, triangles, 2, GRADIENT_FILL_TRIANGLE);
}

void CKitDrawManager::DrawTriangle(CRect rect, Direction dir, COLORREF clr)
{
    rect.NormalizeRect();
    const bool bVertical = dir == Up || dir == Down;
    // Base and height of the largest triangle with a 2:1 base that fits.
    int nHeight = bVertical ? std::min(rect.Height(), rect.Width() / 2) : std::min(rect.Width(), rect.Height() / 2);
    if (nHeight <= 0)
        return;
    const CPoint c = rect.CenterPoint();
    POINT pts[3];
    switch (dir)
    {
    case Up:
        pts[0] = {c.x - nHeight, c.y + nHeight / 2};
        pts[1] = {c.x + nHeight, c.y + nHeight / 2};
        pts[2] = {c.x, c.y - (nHeight + 1) / 2};
        break;
    case Down:
        pts[0] = {c.x - nHeight, c.y - nHeight / 2};
        pts[1] = {c.x + nHeight, c.y - nHeight / 2};
        pts[2] = {c.x, c.y + (nHeight + 1) / 2};
        break;
    case Left:
        pts[0] = {c.x + nHeight / 2, c.y - nHeight};
        pts[1] = {c.x + nHeight / 2, c.y + nHeight};
        pts[2] = {c.x - (nHeight + 1) / 2, c.y};
        break;
    case Right:
        pts[0] = {c.x - nHeight / 2, c.y - nHeight};
        pts[1] = {c.x - nHeight / 2, c.y + nHeight};
        pts[2] = {c.x + (nHeight + 1) / 2, c.y};
        break;
    }
    // The pen has the brush's colour, so the outline that Polygon draws blends into the fill.
    CPen pen(PS_SOLID, 1, clr);
    CBrush brush(clr);
    CSelectObjectScope selectPen(&m_dc, &pen);
    CSelectObjectScope selectBrush(&m_dc, &brush);
    m_dc.Polygon(pts, 3);
}

void CKitDrawManager::DrawLine(int x1, int y1, int x2, int y2, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CSelectObjectScope selectPen(&m_dc, &pen);
    m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
}

void CKitDrawManager::DrawPlusMinusBox(CRect rect, BOOL bOpened, COLORREF clrFrame, COLORREF clrSign)
{
    rect.NormalizeRect();
    if (rect.Width() < 3 || rect.Height() < 3)
        return;
    m_dc.Draw3dRect(rect, clrFrame, clrFrame);
    const CPoint c = rect.CenterPoint();
    // In a 9x9 box the centre is (4,4) and nArm is 2, so the bars are 5 pixels long. In a 3x3 box
    // the formula gives -1, and max raises it to 1.
    const int nArm = std::max(1, std::min(rect.Width(), rect.Height()) / 2 - 2);
    m_dc.FillSolidRect(c.x - nArm, c.y, 2 * nArm + 1, 1, clrSign);
    if (!bOpened)
        m_dc.FillSolidRect(c.x, c.y - nArm, 1, 2 * nArm + 1, clrSign);
}

void CKitDrawManager::DrawFrame(CRect rect, COLORREF clr, int nWidth)
{
    // The loop stops early once the rect is empty. A 4x4 rect with nWidth 5 draws only two rings,
    // 4x4 and 2x2.
    for (int i = 0; i < nWidth && !rect.IsRectEmpty(); i++)
    {
        m_dc.Draw3dRect(rect, clr, clr);
        rect.DeflateRect(1, 1);
    }
}

COLORREF CKitDrawManager::Mix(COLORREF clrFrom, COLORREF clrTo, int t)
{
    // Integer division truncates, so t = 0 gives clrFrom and t = 255 gives clrTo exactly. At t =
    // 128, going from 0 to 255 gives 128, while going from 255 to 0 gives 127.
    auto mix = [t](int a, int b) { return static_cast<BYTE>(a + (b - a) * t / 255); };
    return RGB(mix(GetRValue(clrFrom), GetRValue(clrTo)), mix(GetGValue(clrFrom), GetGValue(clrTo)),
               mix(GetBValue(clrFrom), GetBValue(clrTo)));
}
