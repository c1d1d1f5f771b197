// The kit's menu glyphs, drawn from small bit masks of 9 x 9 pixels.
#include "kit/KitMenuImages.h"

namespace
{
// One glyph, row by row: '#' sets a pixel in the given colour, and any other character leaves the
// pixel as it is. Draw reads rows[y] for y below Size().cy and size.cx characters of each, so
// every glyph needs 9 rows of 9 characters.
struct GlyphMask
{
    int nImage;
    const char* rows[9];
};

// Draw finds a glyph by a linear search on nImage, so glyph numbers need not be contiguous
// (RowMarker is 20) and their order here does not matter.
const GlyphMask kGlyphs[] = {
    {CKitMenuImages::Check,
     {"         ", "       # ", "      ## ", " #    ## ", " ##  ##  ", "  ####   ", "   ##    ", "         ",
      "         "}},
    {CKitMenuImages::Radio,
     {"         ", "         ", "   ###   ", "  #####  ", "  #####  ", "  #####  ", "   ###   ", "         ",
      "         "}},
    {CKitMenuImages::ArrowDown,
     {"         ", "         ", "         ", " ####### ", "  #####  ", "   ###   ", "    #    ", "         ",
      "         "}},
    {CKitMenuImages::ArrowRight,
     {"         ", "   #     ", "   ##    ", "   ###   ", "   ####  ", "   ###   ", "   ##    ", "   #     ",
      "         "}},
    {CKitMenuImages::ArrowLeft,
     {"         ", "     #   ", "    ##   ", "   ###   ", "  ####   ", "   ###   ", "    ##   ", "     #   ",
      "         "}},
    {CKitMenuImages::ArrowUp,
     {"         ", "         ", "    #    ", "   ###   ", "  #####  ", " ####### ", "         ", "         ",
      "         "}},
    {CKitMenuImages::Close,
     {"         ", " ##   ## ", "  ## ##  ", "   ###   ", "   ###   ", "  ## ##  ", " ##   ## ", "         ",
      "         "}},
    {CKitMenuImages::RowMarker,
     {"  #      ", "  ##     ", "  ###    ", "  ####   ", "  #####  ", "  ####   ", "  ###    ", "  ##     ",
      "  #      "}},
};
} // namespace

void CKitMenuImages::Draw(CDC* pDC, int nImage, const CRect& rect, COLORREF clr)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    for (const GlyphMask& glyph : kGlyphs)
    {
        if (glyph.nImage != nImage)
            continue;
        const CSize size = Size();
        // Centring works in whole pixels: a rect 15 wide at left 10 gives x0 = 10 + (15 - 9) / 2 =
        // 13. A rect 4 wide gives (4 - 9) / 2 = -2, so the glyph spills past both sides.
        const int x0 = rect.left + (rect.Width() - size.cx) / 2;
        const int y0 = rect.top + (rect.Height() - size.cy) / 2;
        for (int y = 0; y < size.cy; y++)
        {
            // Runs of set pixels become one rectangle each.
            const char* row = glyph.rows[y];
            for (int x = 0; x < size.cx;)
            {
                if (row[x] != '#')
                {
                    x++;
                    continue;
                }
                int xEnd = x;
                // Extends the run while set pixels follow; the row " ####### " gives x = 1 and
                // xEnd = 8, so it is filled as one rectangle 7 wide.
                while (xEnd < size.cx && row[xEnd] == '#')
                    xEnd++;
                pDC->FillSolidRect(x0 + x, y0 + y, xEnd - x, 1, clr);
                x = xEnd;
            }
        }
        // Only the first glyph with a matching number is drawn; a number with no entry ends the
        // loop having drawn nothing.
        return;
    }
}
