// Small helpers shared by the grid's painting files.
#pragma once

#include "framework/Gdi.h"
#include "framework/GdiScopes.h"
#include "kit/KitGlobalData.h"
#include "kit/KitVisualManager.h"

class CVDRGridCtrl;

namespace VDRGridPaint
{
const COLORREF kNoColor = static_cast<COLORREF>(-1);

// The brush of bar faces (the look's bar colour) or of button faces.
inline HBRUSH FaceBrush(BOOL bUseWindowColors)
{
    return static_cast<HBRUSH>(bUseWindowColors ? globalData.brBarFace.GetSafeHandle()
                                                : globalData.brBtnFace.GetSafeHandle());
}

// Prints str on one line at the left of rect (less 3 screen pixels of
// margin), vertically centred with the printer font's descent, clipped to the
// printed area of the page, in the print text colour.
void PrintTextLine(CVDRGridCtrl* pGrid, CDC* pDC, CRect rect, const CString& str);

} // namespace VDRGridPaint
