// A combo-box button of a toolbar, as far as the looks need it: the visual
// manager draws drop-down arrows and button borders "for" a button, and
// controls that draw such a button themselves pass a temporary one.
#pragma once

#include "framework/Gdi.h"

class CKitToolbarComboBoxButton
{
public:
    CKitToolbarComboBoxButton() = default;
    explicit CKitToolbarComboBoxButton(const CRect& rect) : m_rect(rect) {}

    CRect m_rect;             // the whole button
    BOOL m_bFlat = TRUE;      // drawn without a raised frame until hot or pressed
    BOOL m_bTemporary = TRUE; // not on any toolbar
};
