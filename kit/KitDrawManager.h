// Drawing helpers of the kit that no single control owns: angled gradient
// fills and small shapes drawn the same way by every look.
#pragma once

#include "framework/Gdi.h"

class CKitDrawManager
{
public:
    explicit CKitDrawManager(CDC& dc) : m_dc(dc) {}

    // Linear gradient from clrFrom to clrTo across rect. The angle runs
    // counter-clockwise from the positive x axis: 0 goes from left to right,
    // 90 from the bottom edge up to the top edge.
    void FillGradientAngle(CRect rect, COLORREF clrFrom, COLORREF clrTo, int nAngle);

    // A filled triangle pointing up, down, left or right, centred in rect and
    // as large as fits.
    enum Direction
    {
        Up,
        Down,
        Left,
        Right
    };
    void DrawTriangle(CRect rect, Direction dir, COLORREF clr);

    // A one-pixel line from (x1, y1) to (x2, y2), the end point excluded.
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF clr);

    // The box of an expandable row: a framed square with a minus, and a plus
    // while closed.
    void DrawPlusMinusBox(CRect rect, BOOL bOpened, COLORREF clrFrame, COLORREF clrSign);

    // A frame of nWidth pixels along the inside of rect.
    void DrawFrame(CRect rect, COLORREF clr, int nWidth = 1);

    // The colour t (0..255) of the way from clrFrom to clrTo.
    static COLORREF Mix(COLORREF clrFrom, COLORREF clrTo, int t);

private:
    CDC& m_dc;
};
