// Colours of the kit that grids draw with when their own scheme sets none.
#pragma once

#include "framework/Framework.h"

// The default colour of grid lines: the bars' shadow colour of the kit's
// global data, which a visual manager may retint.
COLORREF KitGetGridLineColor();
