// Colours of the kit that grids draw with: the default grid-line colour and
// the colour blocks of a grid's areas.
#pragma once

#include "framework/Framework.h"

// The default colour of grid lines: the bars' shadow colour of the kit's
// global data, which a visual manager may retint.
COLORREF KitGetGridLineColor();

class CKitGridColors
{
public:
    // The colours of one area. -1 in a colour means "not set": the
    // background -1 means the block is not drawn at all (the caller falls
    // back to its own default), text -1 the caller's default text colour,
    // gradient -1 a solid fill, border -1 no frame.
    struct ColorData
    {
        COLORREF m_clrBackground = static_cast<COLORREF>(-1);
        COLORREF m_clrText = static_cast<COLORREF>(-1);
        COLORREF m_clrGradient = static_cast<COLORREF>(-1);
        int m_nGradientAngle = 90;
        COLORREF m_clrBorder = static_cast<COLORREF>(-1);

        // Fills rect with the background (solid, or a gradient towards the
        // gradient colour at the gradient angle) and frames it with the
        // border colour unless bNoBorder. FALSE, with nothing drawn, when the
        // background is not set.
        BOOL Draw(CDC* pDC, CRect rect, BOOL bNoBorder = FALSE) const;
    };
};

static_assert(sizeof(CKitGridColors::ColorData) == 5 * 4, "a colour block is five double words");
