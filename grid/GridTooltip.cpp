// The in-place tooltip that shows a cut cell text or row caption in full.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::ShowTooltipAt(CPoint) {}
