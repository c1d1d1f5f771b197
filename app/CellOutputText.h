// The text of a cell as the editor hands it out (copied, exported): what the
// cell shows, with a check box cell read as "True" or "False" by its value
// whatever texts the grid shows for it.
#pragma once

#include "grid/VDRGridItem.h"

#include <string_view>

// Hands the text of the cell to put(std::wstring_view text, bool bBoolean),
// valid during the call; bBoolean for the "True" or "False" of a check box
// cell. A text cell outside a merged area shows its value, which is read
// where it is instead of through a copy: the text of every cell, in a large
// grid, is most of the time of an export or a copy.
template <class Put>
void ReadCellOutputText(CVDRGridItem* pItem, Put put)
{
    const VARTYPE vt = pItem->GetType();
    if (vt == VT_BSTR && pItem->GetMergedRange() == nullptr)
        put(pItem->GetTextValue(), false);
    else if (vt == VT_BOOL)
    {
        const CVDRGridValue value = pItem->GetValue();
        put(std::wstring_view(value.Get().boolVal != VARIANT_FALSE ? L"True" : L"False"), true);
    }
    else
    {
        const CString strText = pItem->GetDisplayText();
        put(ViewOf(strText), false);
    }
}

// The text the cell shows; a text cell outside a merged area is read in
// place, any other through strHolder. Valid while the cell and strHolder
// stay as they are.
inline std::wstring_view GetShownCellText(CVDRGridItem* pItem, CString& strHolder)
{
    if (pItem->GetType() == VT_BSTR && pItem->GetMergedRange() == nullptr)
        return pItem->GetTextValue();
    strHolder = pItem->GetDisplayText();
    return ViewOf(strHolder);
}
