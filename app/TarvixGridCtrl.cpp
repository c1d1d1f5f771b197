// CTarvixGridCtrl: the editor's grid class and its first-row-header flag.
#include "app/TarvixGridCtrl.h"

IMPLEMENT_DYNAMIC(CTarvixGridCtrl, CVDRGridCtrl)

CTarvixGridCtrl::CTarvixGridCtrl() : m_bFirstRowHeader(FALSE) {}

CTarvixGridCtrl::~CTarvixGridCtrl() = default;
