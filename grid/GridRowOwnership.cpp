// What the grid owns through its row lists: freeing the rows, the automatic
// group rows and the selection.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::FreeRowsAndSelection()
{
    m_Selection.FreeRanges();

    // Nothing points into the rows while they go.
    m_Layout.ClearDisplay();
    m_Layout.ForgetShownMerged();
    m_lstDisplayRows.RemoveAll();

    ClearGroupRows(GroupRowsDeleteAll);

    while (!m_lstRows.IsEmpty())
        delete m_lstRows.RemoveTail();
    m_lstMergedItems.RemoveAll();

    m_Selection.ForgetPointers();
    m_pClickedItem = nullptr;
}

void CVDRGridCtrl::ClearGroupRows(GroupRowsClear nMode)
{
    if (nMode == GroupRowsSetAside)
    {
        // Put the current group rows aside: the next grouping pass takes
        // their expanded state over. Their value rows lose their parent.
        while (!m_lstGroupRows.IsEmpty())
        {
            CVDRGridRow* pGroup = m_lstGroupRows.RemoveHead();
            m_lstOldGroupRows.AddTail(pGroup);
            POSITION pos = pGroup->m_lstSubRows.GetHeadPosition();
            while (pos != nullptr)
            {
                CVDRGridRow* pChild = pGroup->m_lstSubRows.GetNext(pos);
                if (pChild != nullptr && !pChild->IsAutoGroup() && pChild->m_pParent == pGroup)
                    pChild->m_pParent = nullptr;
            }
        }
        return;
    }

    while (!m_lstOldGroupRows.IsEmpty())
    {
        CVDRGridRow* pGroup = m_lstOldGroupRows.RemoveHead();
        pGroup->m_lstSubRows.RemoveAll();
        delete pGroup;
    }
    if (nMode == GroupRowsDeleteAside)
        return;

    while (!m_lstGroupRows.IsEmpty())
    {
        CVDRGridRow* pGroup = m_lstGroupRows.RemoveHead();
        POSITION pos = pGroup->m_lstSubRows.GetHeadPosition();
        while (pos != nullptr)
        {
            CVDRGridRow* pChild = pGroup->m_lstSubRows.GetNext(pos);
            if (pChild != nullptr && pChild->m_pParent == pGroup)
                pChild->m_pParent = nullptr;
        }
        pGroup->m_lstSubRows.RemoveAll();
        delete pGroup;
    }
}
