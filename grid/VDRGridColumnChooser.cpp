// The column chooser window, and the grid's operations that show it and keep
// its list up to date.
#include "grid/VDRGridColumnChooser.h"

IMPLEMENT_DYNAMIC(CVDRGridColumnChooser, CFrameWnd)

CVDRGridColumnChooser::CVDRGridColumnChooser(CVDRGridColumnsInfo& columns) : m_pColumns(&columns) {}

CVDRGridColumnChooser::~CVDRGridColumnChooser()
{
    if (m_pOwnerGrid != nullptr)
        m_pOwnerGrid->ForgetColumnChooser(this);
}

int CVDRGridColumnChooser::GetListWidth() const
{
    return 0;
}

void CVDRGridColumnChooser::UpdateList() {}

// ---------------------------------------------------------------------------
// The grid's side

void CVDRGridCtrl::ShowColumnChooser() {}

BOOL CVDRGridCtrl::IsColumnChooserVisible() const
{
    return m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr &&
           m_pColumnChooser->IsWindowVisible();
}

void CVDRGridCtrl::UpdateColumnChooserList()
{
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
        m_pColumnChooser->UpdateList();
}
