// The print preview in the kit's look: its bar painted by the visual
// manager like the frame's bars, its buttons in the bars' colours.
#pragma once

#include "framework/PrintPreview.h"

class CKitPrintPreviewWnd : public CPrintPreviewWnd
{
protected:
    void DrawBar(CDC* pDC, const CRect& rect) override;
    void DrawButton(CDC* pDC, const CRect& rect, const CString& strText, UINT nState) override;
    void DrawBackground(CDC* pDC, const CRect& rect) override;
    COLORREF GetBarTextColor() const override;
};
