#include "kit/KitGridColors.h"

#include "kit/KitGlobalData.h"

COLORREF KitGetGridLineColor()
{
    return globalData.clrBarShadow;
}
