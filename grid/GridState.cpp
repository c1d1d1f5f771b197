// Column state of the grid kept in the registry: visibility and width of
// every column, the display order, the group-by columns, the sort columns
// and the column chooser's place, under the key "...\VDRGrids\[section]
// VDRGrid-<n>" of the application's workspace.
#include "grid/GridState.h"

#include "grid/VDRGridCtrl.h"
#include "kit/KitRegistry.h"
#include "kit/KitWorkspace.h"

#include <algorithm>

namespace
{

// The grid's key, opened read-only (load) or made writable (save); NULL
// when the application keeps no profile in the registry (no workspace, no
// application object or no registry key) or the key cannot be had.
CKitRegistry* OpenStateKey(CKitRegistrySP& regSP, LPCTSTR lpszSection, int nIndex, BOOL bForWriting)
{
    const CKitWorkspace* pWorkspace = KitGetWorkspace();
    const CWinApp* pApp = AfxGetApp();
    if (pWorkspace == nullptr || pApp == nullptr || pApp->m_pszRegistryKey == nullptr || pApp->m_pszRegistryKey[0] == 0)
        return nullptr;
    CString strPath = pWorkspace->GetRegSectionPath(L"VDRGrids") + L"\\";
    if (lpszSection != nullptr)
        strPath += lpszSection;
    CString strKey;
    strKey.Format(L"%sVDRGrid-%d", strPath.GetString(), nIndex);
    CKitRegistry& reg = regSP.Create(FALSE, !bForWriting);
    const BOOL bOpen = bForWriting ? reg.CreateKey(strKey) : reg.Open(strKey);
    return bOpen ? &reg : nullptr;
}

// A value that is missing or cannot be read leaves the collection empty
// (not half read).
template <class TCollection>
void ReadOrEmpty(CKitRegistry& reg, LPCWSTR lpszName, TCollection& collection)
{
    if (!reg.Read(lpszName, collection))
        collection.RemoveAll();
}

} // namespace

void RepairColumnOrder(CArray<int, int>& arrOrder, const std::vector<bool>& visible)
{
    if (arrOrder.IsEmpty())
        return;
    const int nColumns = static_cast<int>(visible.size());
    std::vector<bool> placed(visible.size(), false);
    CArray<int, int> arrRepaired;
    arrRepaired.SetSize(0, nColumns);
    for (INT_PTR i = 0; i < arrOrder.GetSize(); i++)
    {
        const int nColumn = arrOrder[i];
        if (nColumn < 0 || nColumn >= nColumns || !visible[static_cast<size_t>(nColumn)] ||
            placed[static_cast<size_t>(nColumn)])
            continue;
        placed[static_cast<size_t>(nColumn)] = true;
        arrRepaired.Add(nColumn);
    }
    for (int nColumn = 0; nColumn < nColumns; nColumn++)
    {
        if (visible[static_cast<size_t>(nColumn)] && !placed[static_cast<size_t>(nColumn)])
            arrRepaired.Add(nColumn);
    }
    arrOrder.Copy(arrRepaired);
}

void DropInvalidGroupColumns(CList<int, int>& lstGroups, int nColumns)
{
    std::vector<bool> seen(static_cast<size_t>(std::max(nColumns, 0)), false);
    for (POSITION pos = lstGroups.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posEntry = pos;
        const int nColumn = lstGroups.GetNext(pos);
        if (nColumn < 0 || nColumn >= nColumns || seen[static_cast<size_t>(nColumn)])
            lstGroups.RemoveAt(posEntry);
        else
            seen[static_cast<size_t>(nColumn)] = true;
    }
}

void DropInvalidSortColumns(CMap<int, int, int, int>& mapSort, int nColumns)
{
    std::vector<int> arrDropped;
    for (POSITION pos = mapSort.GetStartPosition(); pos != nullptr;)
    {
        int nColumn = 0;
        int nDirection = 0;
        mapSort.GetNextAssoc(pos, nColumn, nDirection);
        if (nColumn < 0 || nColumn >= nColumns || nDirection == 0)
            arrDropped.push_back(nColumn);
        else
            mapSort[nColumn] = nDirection > 0 ? 1 : -1; // an existing key: the walk goes on
    }
    for (int nColumn : arrDropped)
        mapSort.RemoveKey(nColumn);
}

BOOL CVDRGridCtrl::LoadState(LPCTSTR lpszSection, int nIndex)
{
    CKitRegistrySP regSP;
    CKitRegistry* pReg = OpenStateKey(regSP, lpszSection, nIndex, FALSE);
    if (pReg == nullptr)
        return FALSE;
    CKitRegistry& reg = *pReg;

    // State stored for another number of columns is not taken at all.
    CArray<int, int> arrVisible;
    CArray<int, int> arrWidths;
    ReadOrEmpty(reg, L"Columns", arrVisible);
    ReadOrEmpty(reg, L"ColumnWidth", arrWidths);
    const int nColumns = m_Columns.GetColumnCount();
    if (arrVisible.GetSize() != nColumns || arrWidths.GetSize() != nColumns)
        return FALSE;

    std::vector<bool> visible(static_cast<size_t>(nColumns));
    for (int i = 0; i < nColumns; i++)
        visible[static_cast<size_t>(i)] = arrVisible[i] != 0;
    CArray<int, int> arrOrder;
    ReadOrEmpty(reg, L"ColumnOrder", arrOrder);
    RepairColumnOrder(arrOrder, visible);
    CList<int, int> lstGroups;
    ReadOrEmpty(reg, L"Groupping", lstGroups);
    DropInvalidGroupColumns(lstGroups, nColumns);
    CMap<int, int, int, int> mapSort;
    ReadOrEmpty(reg, L"SortColumns", mapSort);
    DropInvalidSortColumns(mapSort, nColumns);

    std::vector<int> widths(static_cast<size_t>(nColumns), -1); // -1: the column keeps its width
    for (int i = 0; i < nColumns; i++)
    {
        if (arrWidths[i] >= 0 && arrWidths[i] <= VDRGRID_MAX_STORED_WIDTH)
            widths[static_cast<size_t>(i)] = arrWidths[i];
    }
    CVDRGridColumnArrangement arrangement;
    for (INT_PTR i = 0; i < arrOrder.GetSize(); i++)
        arrangement.arrOrder.push_back(arrOrder[i]);
    for (POSITION pos = lstGroups.GetHeadPosition(); pos != nullptr;)
        arrangement.arrGroups.push_back(lstGroups.GetNext(pos));
    for (POSITION pos = mapSort.GetStartPosition(); pos != nullptr;)
    {
        int nColumn = 0;
        int nDirection = 0;
        mapSort.GetNextAssoc(pos, nColumn, nDirection);
        arrangement.arrSort.emplace_back(nColumn, nDirection);
    }
    m_Columns.RestoreColumns(visible, widths, arrangement);

    // The chooser's place and flag stay as they are when missing; a
    // rectangle turned inside out is no place.
    CRect rectChooser;
    if (reg.Read(L"LastFieldChooserPos", rectChooser) && rectChooser.left <= rectChooser.right &&
        rectChooser.top <= rectChooser.bottom)
        m_rectColumnChooser = rectChooser;
    DWORD dwChooserVisible = 0;
    if (reg.Read(L"IsFieldChooserVisible", dwChooserVisible))
        m_bColumnChooserVisible = dwChooserVisible != 0;

    // Sorted and grouped by the restored keys, and laid out again.
    m_bRebuildRows = TRUE;
    RebuildRows();
    RecalcLayout();
    return TRUE;
}

BOOL CVDRGridCtrl::SaveState(LPCTSTR lpszSection, int nIndex)
{
    CKitRegistrySP regSP;
    CKitRegistry* pReg = OpenStateKey(regSP, lpszSection, nIndex, TRUE);
    if (pReg == nullptr)
        return FALSE;
    CKitRegistry& reg = *pReg;

    const int nColumns = m_Columns.GetColumnCount();
    CArray<int, int> arrVisible;
    CArray<int, int> arrWidths;
    arrVisible.SetSize(nColumns);
    arrWidths.SetSize(nColumns);
    for (int i = 0; i < nColumns; i++)
    {
        const CVDRGridColumnsItem* pColumn = m_Columns.GetColumn(i);
        arrVisible[i] = pColumn->IsVisible() ? 1 : 0;
        arrWidths[i] = pColumn->GetWidth();
    }
    // The archives are written from copies: the collection keeps its own.
    const CVDRGridColumnArrangement arrangement = m_Columns.GetArrangement();
    CArray<int, int> arrOrder;
    arrOrder.SetSize(static_cast<INT_PTR>(arrangement.arrOrder.size()));
    for (size_t i = 0; i < arrangement.arrOrder.size(); i++)
        arrOrder[static_cast<INT_PTR>(i)] = arrangement.arrOrder[i];
    CList<int, int> lstGroups;
    for (int nColumn : arrangement.arrGroups)
        lstGroups.AddTail(nColumn);
    CMap<int, int, int, int> mapSort;
    mapSort.InitHashTable(17);
    for (const auto& [nColumn, nDirection] : arrangement.arrSort)
        mapSort.SetAt(nColumn, nDirection);

    // Every value is written even when one fails; any failure is the result.
    BOOL bWritten = TRUE;
    auto note = [&bWritten](BOOL bOk) { bWritten = bWritten && bOk; };
    note(reg.Write(L"Columns", arrVisible));
    note(reg.Write(L"ColumnWidth", arrWidths));
    note(reg.Write(L"ColumnOrder", arrOrder));
    note(reg.Write(L"Groupping", lstGroups));
    note(reg.Write(L"LastFieldChooserPos", m_rectColumnChooser));
    note(reg.Write(L"IsFieldChooserVisible", static_cast<DWORD>(m_bColumnChooserVisible ? 1 : 0)));
    note(reg.Write(L"SortColumns", mapSort));
    return bWritten;
}
