// The kit's standard menu glyphs: small monochrome marks (check, radio dot,
// arrows, the current-row marker ...) drawn in any colour at their natural
// size, centred in a rectangle.
#pragma once

#include "framework/Gdi.h"

class CKitMenuImages
{
public:
    enum Glyph
    {
        Check = 0,
        Radio = 1,
        ArrowDown = 2,
        ArrowRight = 3,
        ArrowLeft = 4,
        ArrowUp = 5,
        Close = 6,
        RowMarker = 20, // the current-row marker of a grid: a solid arrow head pointing right
    };

    // Natural size of every glyph.
    static CSize Size() { return CSize(9, 9); }

    // Draws glyph nImage centred in rect, clipped to nothing: a glyph larger
    // than rect overlaps it. Unknown glyphs draw nothing.
    static void Draw(CDC* pDC, int nImage, const CRect& rect, COLORREF clr = RGB(0, 0, 0));
};
