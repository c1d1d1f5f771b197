// The kit's 2007 looks: a colour style chosen before the manager is made.
#pragma once

#include "kit/KitVisualManager.h"

class CKitVisualManager2007 : public CKitVisualManager
{
    DECLARE_DYNCREATE(CKitVisualManager2007)
public:
    enum Style
    {
        VS2007_LunaBlue = 0,
        VS2007_ObsidianBlack = 1,
        VS2007_Aqua = 2,
        VS2007_Silver = 3
    };

    CKitVisualManager2007() = default;
    ~CKitVisualManager2007() override = default;

    // The colour style of managers made from now on; lpszPath names a
    // resource module with the style's images (unused: the looks draw).
    static void SetStyle(Style style, LPCWSTR lpszPath = nullptr);
    static Style GetStyle() { return m_Style; }

private:
    static Style m_Style;
};
