// Internal to the grid: the display rows by index. The display-order array
// of the last layout pass answers at once while it still matches the display
// list one to one; otherwise the list is walked from the last position asked
// for, so stepping forward or backward costs one step.
#pragma once

#include "grid/VDRGridCtrl.h"

class CVDRGridDisplayWalk
{
public:
    explicit CVDRGridDisplayWalk(const CVDRGridCtrl* pGrid)
        : m_list(pGrid->GetDisplayRows()), m_pLayout(&pGrid->GetLayoutState()),
          m_bArray(pGrid->GetLayoutState().MatchesDisplayList(pGrid))
    {
    }

    int GetCount() const { return static_cast<int>(m_list.GetCount()); }

    CVDRGridRow* GetAt(int nIndex)
    {
        if (nIndex < 0 || nIndex >= GetCount())
            return nullptr;
        if (m_bArray)
            return m_pLayout->GetDisplay()[static_cast<size_t>(nIndex)].pRow;
        if (m_pos != nullptr && nIndex == m_nIndex + 1)
            m_list.GetNext(m_pos);
        else if (m_pos != nullptr && nIndex == m_nIndex - 1)
            m_list.GetPrev(m_pos);
        else if (nIndex != m_nIndex || m_pos == nullptr)
            m_pos = m_list.FindIndex(nIndex);
        m_nIndex = nIndex;
        return m_pos != nullptr ? m_list.GetAt(m_pos) : nullptr;
    }

private:
    const CList<CVDRGridRow*, CVDRGridRow*>& m_list;
    const CVDRGridLayoutState* m_pLayout;
    BOOL m_bArray;
    POSITION m_pos = nullptr;
    int m_nIndex = -1;
};
