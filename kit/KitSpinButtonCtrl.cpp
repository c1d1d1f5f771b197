// CKitSpinButtonCtrl: the system's up-down control under the kit's name.
#include "kit/KitSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CKitSpinButtonCtrl, CSpinButtonCtrl)
