// Virtual mode: rows built on request from the owner's answers, through the
// callback when one is set, else through WM_NOTIFY (LVN_GETDISPINFOW) to the
// owner window.
#include "grid/VDRGridCtrl.h"

#include "grid/GridArithmetic.h"

#include <algorithm>
#include <memory>

namespace
{

// One request with its own record: a callback may ask the grid for other
// rows while it answers, and each of those requests gets a record of its
// own. The record's value is freed with it.
class CVirtualRequest
{
public:
    CVirtualRequest() { ::VariantInit(&m_info.varValue); }
    ~CVirtualRequest() { ::VariantClear(&m_info.varValue); }
    CVirtualRequest(const CVirtualRequest&) = delete;
    CVirtualRequest& operator=(const CVirtualRequest&) = delete;

    CVDRGridDispInfo* Ask(int nRow, int nColumn)
    {
        m_info.nRow = nRow;
        m_info.nColumn = nColumn;
        return &m_info;
    }

private:
    CVDRGridDispInfo m_info{};
};

// The value types a virtual cell takes; any other gives an empty cell.
bool IsVirtualValueType(VARTYPE vt)
{
    switch (vt)
    {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

} // namespace

void CVDRGridCtrl::SetVirtualMode(BOOL bVirtual, int nRows, VDRGRID_VIRTUAL_CALLBACK pfnCallback, LPARAM lParam)
{
    // The cached rows were built for the previous owner and count.
    m_Cache.ClearCache();
    m_bVirtualMode = bVirtual;
    m_nVirtualRows = bVirtual ? std::max(nRows, 0) : 0;
    m_pfnVirtualCallback = pfnCallback;
    m_lVirtualCallbackParam = lParam;
    m_bRebuildRows = TRUE;
}

BOOL CVDRGridCtrl::InitVirtualItemRequest(CVDRGridDispInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    const HRESULT hr = ::VariantClear(&pInfo->varValue);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    pInfo->dwData = 0;
    pInfo->nImage = -1;
    pInfo->clrBackground = m_ColorScheme.m_clrBackground;
    pInfo->clrText = m_ColorScheme.m_clrText;
    pInfo->lfFont = LOGFONTW{};

    if (m_pfnVirtualCallback != nullptr)
        return m_pfnVirtualCallback(pInfo, m_lVirtualCallbackParam);

    CWnd* pTarget = GetNotifyTarget();
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return FALSE;
    const UINT_PTR nId = static_cast<UINT_PTR>(GetDlgCtrlID());
    pInfo->hdr.hwndFrom = GetSafeHwnd();
    pInfo->hdr.idFrom = nId;
    pInfo->hdr.code = LVN_GETDISPINFOW;
    return pTarget->SendMessage(WM_NOTIFY, nId, reinterpret_cast<LPARAM>(pInfo)) != 0;
}

CVDRGridRow* CVDRGridCtrl::CreateVirtualRow(int nRow)
{
    if (!m_bVirtualMode)
        return nullptr;

    CVirtualRequest request;
    if (!InitVirtualItemRequest(request.Ask(nRow, -1)))
        return nullptr;
    std::unique_ptr<CVDRGridRow> pRow(CreateVirtualRowObject(request.Ask(nRow, -1)));
    if (pRow == nullptr)
        return nullptr;

    const int nColumns = m_Columns.GetColumnCount();
    pRow->m_arrItems.SetSize(0, std::max(nColumns, 1));
    for (int nColumn = 0; nColumn < nColumns; nColumn++)
    {
        // An owner that does not answer ends the row at the cells made so far.
        if (!InitVirtualItemRequest(request.Ask(nRow, nColumn)))
            break;
        // A cell that cannot be made leaves its slot empty, so the cells
        // after it stay in their columns.
        std::unique_ptr<CVDRGridItem> pItem(CreateVirtualItem(request.Ask(nRow, nColumn)));
        pRow->AddItem(pItem.get());
        pItem.release(); // the row owns it now
    }

    const BOOL bPrinting = m_bPrinting;
    const int nRowHeight = bPrinting ? m_PrintState.m_nRowHeight : m_nRowHeight;
    const CRect& rectList = bPrinting ? m_PrintState.m_rectList : m_rectList;
    const int nOffset = bPrinting ? m_PrintState.m_nVertOffset : m_nVertScrollPos;
    (bPrinting ? m_PrintState.m_Info.m_nRowCounter : m_nRowCounter) = nRow;
    int y = VirtualRowTop(nRow, nRowHeight, rectList.top, nOffset);
    pRow->Reposition(y);
    return pRow.release();
}

CVDRGridRow* CVDRGridCtrl::CreateVirtualRowObject(CVDRGridDispInfo* pInfo)
{
    CVDRGridRow* pRow = CreateRowObject();
    if (pRow == nullptr)
        return nullptr;
    pRow->SetOwnerGrid(this);
    pRow->SetId(pInfo->nRow);
    pRow->SetData(pInfo->dwData);
    return pRow;
}

CVDRGridItem* CVDRGridCtrl::CreateVirtualItem(CVDRGridDispInfo* pInfo)
{
    std::unique_ptr<CVDRGridItem> pItem(CreateItem(pInfo->nRow, pInfo->nColumn));
    if (pItem == nullptr)
        return nullptr;
    pItem->EndInPlaceEdit();

    // The cell copies the owner's value; the request keeps its own.
    const VARTYPE vt = pInfo->varValue.vt;
    if (IsVirtualValueType(vt))
        pItem->SetValue(pInfo->varValue, FALSE);
    pItem->SetFlags(vt == VT_BOOL ? GRID_ITEM_HAS_LIST : 0);
    pItem->SetColumn(pInfo->nColumn);
    pItem->SetData(pInfo->dwData);
    if (pInfo->clrBackground != pItem->GetBackColor() || pInfo->clrText != pItem->GetTextColor())
        pItem->SetColors(pInfo->clrBackground, pInfo->clrText);
    pItem->SetImage(pInfo->nImage);
    return pItem.release();
}
