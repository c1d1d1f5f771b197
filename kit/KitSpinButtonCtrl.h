// CKitSpinButtonCtrl: the kit's up-down control, beside an edit it steps.
#pragma once

#include "framework/Controls.h"

class CKitSpinButtonCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNAMIC(CKitSpinButtonCtrl)

public:
    CKitSpinButtonCtrl() = default;
    ~CKitSpinButtonCtrl() override = default;
};
