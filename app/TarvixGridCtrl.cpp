// CTarvixGridCtrl: the editor's grid class and its first-row header.
#include "app/TarvixGridCtrl.h"

#include "grid/VDRGridChange.h"

#include <wchar.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>

IMPLEMENT_DYNAMIC(CTarvixGridCtrl, CVDRGridCtrl)

BEGIN_MESSAGE_MAP(CTarvixGridCtrl, CVDRGridCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace
{
// A cell's value as text: a text read in place, any other value converted
// on a copy (never on the cell's own storage); what cannot be converted
// gives its display text.
CString CellText(CVDRGridItem* pItem)
{
    if (pItem == nullptr)
        return CString();
    if (pItem->GetType() == VT_BSTR)
        return ToCString(pItem->GetTextValue());
    CVDRGridValue value = pItem->GetValue();
    VARIANT converted = value.Detach();
    if (FAILED(::VariantChangeType(&converted, &converted, 0, VT_BSTR)))
    {
        ::VariantClear(&converted);
        return pItem->GetDisplayText();
    }
    CString str(converted.bstrVal, static_cast<int>(::SysStringLen(converted.bstrVal)));
    ::VariantClear(&converted);
    return str;
}
} // namespace

CTarvixGridCtrl::CTarvixGridCtrl() : m_bFirstRowHeader(FALSE) {}

CTarvixGridCtrl::~CTarvixGridCtrl() = default;

BOOL CTarvixGridCtrl::ComparesRowsDifferently() const
{
    return typeid(*this) != typeid(CTarvixGridCtrl);
}

void CTarvixGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Any part of a header item counts, its divider too.
    const int nColumn =
        std::as_const(*this).GetColumnsInfo().HitTestColumn(FALSE, VDRGRID_DIVIDER_ZONE, nullptr, point);
    if (nColumn == -1 || GetSelection().GetCurrent() == CVDRGridItemRef(-1, nColumn))
    {
        CVDRGridCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    SelectCells(CVDRGridItemRef(-1, -1), 0, FALSE);
    SelectCells(CVDRGridItemRef(-1, nColumn), GSEL_NEW | GSEL_STEP, TRUE);
}

void CTarvixGridCtrl::FillColumn(int nColumn, const CString& strText)
{
    const CList<CVDRGridRow*, CVDRGridRow*>& rows = GetStorageRows();
    const size_t nRows = static_cast<size_t>(rows.GetCount());
    // Each cell gets a string of its own: what the copies take, with the
    // heap's share of each, beside what the record of the former values
    // takes. A fill that no memory could hold is refused before any cell
    // changes; one that merely does not fit now runs out and is put back.
    const ULONGLONG nPerCell = 2ull * static_cast<ULONGLONG>(strText.GetLength()) + 64;
    if (!CVDRGridChange::CouldFit(nPerCell * nRows))
        AfxThrowMemoryException();

    CVDRGridChange change(*this);
    change.ReserveCells(nRows);
    const std::wstring_view text(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = rows.GetNext(pos);
        if (CVDRGridItem* pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr)
            change.SetText(pItem, text);
    }
    ClearSelection(TRUE);
    RequestRowRebuild();
    RecalcLayout();
    change.Commit();
}

void CTarvixGridCtrl::ToggleFirstRowHeader()
{
    const int nColumns = GetColumnCount();
    if (!m_bFirstRowHeader)
    {
        // The first row shown, which is the first sorted row while sorted.
        CVDRGridRow* pRow = GetRow(0);
        if (pRow == nullptr)
            return;
        for (int i = 0; i < nColumns; i++)
            GetColumnsInfo().SetColumnName(i, CellText(pRow->GetItem(i)));
        RemoveRow(0);
        m_bFirstRowHeader = TRUE;
        return;
    }

    std::unique_ptr<CVDRGridRow> pRow(CreateRow(nColumns));
    for (int i = 0; i < nColumns; i++)
    {
        const CString strName = GetColumnName(i);
        if (CVDRGridItem* pItem = pRow->GetItem(i))
            pItem->SetText(ViewOf(strName), TRUE);
        GetColumnsInfo().SetColumnName(i, DefaultColumnName(i));
    }
    InsertRowAtTop(pRow.release());
    m_bFirstRowHeader = FALSE;
}

int CTarvixGridCtrl::InsertRowAtTop(CVDRGridRow* pRow)
{
    // Position 0 of the storage list is its head, rows or none.
    std::unique_ptr<CVDRGridRow> pOwned(pRow);
    if (InsertRow(pRow, 0) >= 0)
        pOwned.release(); // the grid's now
    return 0;
}

CString DefaultColumnName(int nColumn)
{
    static const WCHAR kPrefix[] = L"Column ";
    const int nPrefix = static_cast<int>(wcslen(kPrefix));
    WCHAR szName[32];
    wmemcpy(szName, kPrefix, static_cast<size_t>(nPrefix));
    // The number's digits, last first, then turned round.
    unsigned long nNumber = static_cast<unsigned long>(nColumn) + 1;
    int nLength = nPrefix;
    do
    {
        szName[nLength++] = static_cast<WCHAR>(L'0' + nNumber % 10);
        nNumber /= 10;
    } while (nNumber != 0);
    std::reverse(szName + nPrefix, szName + nLength);
    return CString(szName, nLength);
}

BOOL CTarvixGridCtrl::GetColumnNames(CStringList& list)
{
    list.RemoveAll();
    for (int i = 0; i < GetColumnCount(); i++)
        list.AddTail(GetColumnName(i));
    return TRUE;
}
