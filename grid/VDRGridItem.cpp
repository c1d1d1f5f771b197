// CVDRGridItem: construction, the value, the cached text form, the block of
// rarely used members and the cell's place in its row and grid.
#include "grid/VDRGridCtrl.h"

#include "grid/VDRGridCellText.h"

#include <cwchar>
#include <new>
#include <utility>

// Registers the class with MFC's runtime-class support, so a cell can be created from its
// CRuntimeClass without naming its type.
IMPLEMENT_DYNCREATE(CVDRGridItem, CObject)

static_assert(sizeof(CVDRGridItem) == 32, "a cell is 32 bytes: vtable, row, variant, packed state, extra block");
// Because a value kept outside a cell adds no field to its VARIANT, anything it records about its
// text, such as who allocated it, has to fit inside the variant itself.
static_assert(sizeof(CVDRGridCellValue) == sizeof(VARIANT), "a value held outside a cell is only its variant");

namespace
{
// Same-sized cells come from chunks of a free list: a grid of a million
// rows holds ten million of them, and the heap's own bookkeeping would add a
// quarter to each. The pool belongs to the user-interface thread like the
// grid itself.
class CItemPool
{
public:
    // Pops the head of the free list, growing the pool by one chunk first when the list is empty;
    // the memory comes back raw, and the constructor then fills it.
    void* Allocate()
    {
        if (m_pFree == nullptr)
            Grow();
        Node* p = m_pFree;
        m_pFree = p->pNext;
        return p;
    }

    // Pushes the slot back onto the head of the list; slots are never returned to the heap, so the
    // pool only grows.
    void Free(void* p)
    {
        Node* node = static_cast<Node*>(p);
        node->pNext = m_pFree;
        m_pFree = node;
    }

private:
    // A free slot's first bytes hold the link to the next free slot, which needs a cell of at
    // least one pointer's size; at 32 bytes it has room.
    struct Node
    {
        Node* pNext;
    };

    // Each chunk holds 4096 slots of 32 bytes, 131072 bytes in all, taken from the global heap in
    // one allocation.
    void Grow()
    {
        constexpr size_t nPerChunk = 4096;
        char* chunk = static_cast<char*>(::operator new(nPerChunk * sizeof(CVDRGridItem)));
        // Counting down from 4095 to 0 pushes the last slot first, so slot 0 ends up at the head
        // and Allocate hands slots out in rising address order; the "i-- > 0" form stops at zero
        // without the unsigned index wrapping.
        for (size_t i = nPerChunk; i-- > 0;)
            Free(chunk + i * sizeof(CVDRGridItem));
    }

    // Null means no free slot is left, and the next Allocate grows the pool.
    Node* m_pFree = nullptr;
};

CItemPool& ItemPool()
{
    // A function-local static is built on first use, so the pool exists before the first cell is
    // allocated, whatever the order of static initialisation.
    static CItemPool pool;
    return pool;
}
} // namespace

// Only requests of exactly a cell's size use the pool; a derived class with more members asks for
// more bytes (40, say) and goes to the global heap.
void* CVDRGridItem::operator new(size_t nSize)
{
    if (nSize == sizeof(CVDRGridItem))
        return ItemPool().Allocate();
    return ::operator new(nSize);
}

// CObject's destructor is virtual, so the size passed here is that of the object's real type, and
// each block returns to wherever operator new took it from.
void CVDRGridItem::operator delete(void* p, size_t nSize)
{
    // Deleting null does nothing, as with the global operator delete.
    if (p == nullptr)
        return;
    if (nSize == sizeof(CVDRGridItem))
        ItemPool().Free(p);
    else
        ::operator delete(p);
}

// ---------------------------------------------------------------------------

CVDRGridItemExtra::CVDRGridItemExtra() : m_lstOptions(10) {}

CVDRGridItemExtra::~CVDRGridItemExtra() = default;

CVDRGridItem::CVDRGridItem()
{
    InitMembers();
}

// Text is copied by its length into a string from the grid's allocator; every other type goes
// through VariantCopy, which throws a COleException on failure. A boolean cell gets a list and is
// not typed into, and the stale text is formatted on first display.
CVDRGridItem::CVDRGridItem(const VARIANT& value)
{
    InitMembers();
    if (value.vt == VT_BSTR)
    {
        // VDRAllocCellText reports through bOwn whether the grid's allocator made the string,
        // which later decides how it is freed.
        bool bOwn = false;
        m_value = MakeText(value.bstrVal, ::SysStringLen(value.bstrVal), bOwn);
        m_bOwnText = bOwn ? 1 : 0;
    }
    else
    {
        const HRESULT hr = ::VariantCopy(&m_value, const_cast<VARIANT*>(&value));
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
    if (m_value.vt == VT_BOOL)
    {
        SetFlags(GRID_ITEM_HAS_LIST);
        m_bNotEditable = 1;
    }
    m_bTextStale = 1;
}

// Sets every field to a known state before either constructor stores a value; a column field of 0
// stands for column -1, meaning no column.
void CVDRGridItem::InitMembers()
{
    ::VariantInit(&m_value);
    m_pParentRow = nullptr;
    m_nColumnPlus1 = 0;
    m_bTextStale = 0;
    m_bTextIsValue = 0;
    m_bEditing = 0;
    m_bButtonPressed = 0;
    m_bSelected = 0;
    m_bDisabled = 0;
    m_bNotEditable = 0;
    m_bTextTruncated = 0;
    m_bOwnText = 0;
    m_bReservedBits = 0;
    m_pExtra = nullptr;
}

CVDRGridItem::~CVDRGridItem()
{
    // Nothing may escape a destructor: a failing window or record is dropped.
    try
    {
        // The merge record and any in-place windows go first, inside the try, so a failure there
        // can still not stop the rest of the teardown.
        ReleaseMergeRecord();
        // The windows are checked only through an existing extra block, so destroying a plain cell
        // allocates nothing.
        if (m_pExtra != nullptr && (m_pExtra->m_pEditWnd || m_pExtra->m_pComboWnd || m_pExtra->m_pSpinWnd))
            CVDRGridItem::DestroyInPlaceControls();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    // The grid must drop its pointers to this cell while the parent row, through which the grid is
    // found, is still set.
    if (CVDRGridCtrl* pGrid = GetOwnerGrid())
        pGrid->ForgetDeletedItem(this);
    ReleaseValue();
    delete m_pExtra;
}

// Builds a text variant directly; empty text gets a null bstrVal, which BSTR rules read as an
// empty string. Since the allocator is skipped for length 0, bOwnText is then set to false
// explicitly.
VARIANT CVDRGridItem::MakeText(LPCWSTR pch, UINT nLength, bool& bOwnText)
{
    VARIANT value{}; // what VariantInit gives, without the call
    value.vt = VT_BSTR;
    value.bstrVal = nLength > 0 ? VDRAllocCellText(pch, nLength, &bOwnText) : nullptr; // empty: no string
    if (nLength == 0)
        bOwnText = false;
    return value;
}

// A string from the grid's allocator goes back through VDRFreeCellText rather than VariantClear,
// which would free a BSTR with SysFreeString; either path leaves the cell empty and not owning
// text.
void CVDRGridItem::ReleaseValue() noexcept
{
    if (m_value.vt == VT_BSTR && m_bOwnText)
    {
        VDRFreeCellText(m_value.bstrVal);
        m_value.bstrVal = nullptr;
        m_value.vt = VT_EMPTY;
    }
    else
        ::VariantClear(&m_value);
    m_bOwnText = 0;
}

// Detaches the record before counting down, so the cell never points at a deleted record. A record
// shared by six cells starts at 6; only the sixth release takes it below 1, and it is deleted only
// if marked auto-delete.
void CVDRGridItem::ReleaseMergeRecord()
{
    if (m_pExtra == nullptr || m_pExtra->m_pMergeRecord == nullptr)
        return;
    CVDRGridMergeRecord* pRecord = m_pExtra->m_pMergeRecord;
    m_pExtra->m_pMergeRecord = nullptr;
    if (--pRecord->m_nRefCount < 1 && pRecord->m_bAutoDelete)
        delete pRecord;
}

// Creates the block of rarely used members on first need; setters that only store a default value
// avoid calling this when no block exists.
CVDRGridItemExtra& CVDRGridItem::Extra()
{
    if (m_pExtra == nullptr)
        m_pExtra = new CVDRGridItemExtra;
    return *m_pExtra;
}

void CVDRGridItem::SetColumn(int nColumn)
{
    // The column is stored plus one in m_nColumnPlus1, and this check keeps it within 0 to 2^22-1:
    // the largest column allowed is 4194302, stored as 4194303, and -1 is stored as 0.
    if (nColumn < -1 || nColumn >= (1 << 22) - 1)
        AfxThrowInvalidArgException();
    m_nColumnPlus1 = static_cast<unsigned>(nColumn + 1);
}

CVDRGridCtrl* CVDRGridItem::GetOwnerGrid() const
{
    // A cell outside any row has no grid; the methods below fall back on defaults in that case.
    return m_pParentRow != nullptr ? m_pParentRow->GetOwnerGrid() : nullptr;
}

CRect CVDRGridItem::GetRect() const
{
    if (m_pParentRow == nullptr)
        return CRect();
    return m_pParentRow->GetItemRect(GetColumn());
}

CVDRGridItemRef CVDRGridItem::GetItemRef() const
{
    // A cell outside any row reports row id -1.
    return CVDRGridItemRef(m_pParentRow != nullptr ? m_pParentRow->GetId() : -1, GetColumn());
}

BOOL CVDRGridItem::IsInSelectedWholeColumn() const
{
    const CVDRGridCtrl* pGrid = GetOwnerGrid();
    // A non-null grid implies a parent row, since the grid is found only through the row, so the
    // row pointer can be used here.
    return pGrid != nullptr && pGrid->GetSelection().GetWholeColumns().Covers(m_pParentRow->GetId(), GetColumn());
}

CString CVDRGridItem::GetTrueText() const
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    // A cell outside a grid uses fixed boolean texts.
    return pGrid != nullptr ? pGrid->GetTrueText() : CString(L"True");
}

CString CVDRGridItem::GetFalseText() const
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    return pGrid != nullptr ? pGrid->GetFalseText() : CString(L"False");
}

// ---------------------------------------------------------------------------
// The value

CVDRGridValue CVDRGridItem::GetValue() const
{
    return CVDRGridValue(m_value);
}

std::wstring_view CVDRGridItem::GetTextValue() const
{
    // The view points into the stored string and is valid only until the value changes; a non-text
    // value or a null string gives an empty view.
    if (m_value.vt != VT_BSTR || m_value.bstrVal == nullptr)
        return {};
    return {m_value.bstrVal, ::SysStringLen(m_value.bstrVal)};
}

// Text goes through SetText. A non-empty cell keeps its type: a cell holding VT_I4 that is given
// VT_R8 returns unchanged.
void CVDRGridItem::SetValue(const VARIANT& value, BOOL bRedraw)
{
    if (value.vt == VT_BSTR)
    {
        // Copied by the length the string carries, whichever allocator made it.
        SetText(std::wstring_view(value.bstrVal, ::SysStringLen(value.bstrVal)), bRedraw);
        return;
    }
    if (m_value.vt != VT_EMPTY && m_value.vt != value.vt)
        return;

    // Copy first: a failed copy leaves the cell as it was.
    VARIANT copy;
    ::VariantInit(&copy);
    const HRESULT hr = ::VariantCopy(&copy, const_cast<VARIANT*>(&value));
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // A VariantCopy string is a system BSTR, so the cell does not own it as grid text.
    StoreValue(copy, false, bRedraw);
}

// Only an empty cell or a text cell accepts text; other cells stay unchanged.
void CVDRGridItem::SetText(std::wstring_view text, BOOL bRedraw)
{
    if (m_value.vt != VT_EMPTY && m_value.vt != VT_BSTR)
        return;
    // Copy first: out of memory the cell stays as it was.
    bool bOwn = false;
    VARIANT copy = MakeText(text.data(), static_cast<UINT>(text.size()), bOwn);
    StoreValue(copy, bOwn, bRedraw);
}

// Swaps the variants along with their ownership flags, so each string stays with the flag that
// says how to free it. wReserved1 is cleared on the cell's side, whose ownership is kept in
// m_bOwnText. Nothing is allocated, and no type is checked.
void CVDRGridItem::ExchangeValue(CVDRGridCellValue& value) noexcept
{
    const bool bOwnText = m_bOwnText != 0;
    m_bOwnText = value.IsOwnText() ? 1 : 0;
    std::swap(m_value, value.m_var);
    if (m_value.vt == VT_BSTR)
        m_value.wReserved1 = 0;
    value.SetOwnText(bOwnText);
    m_bTextStale = 1;
}

// Like SetValue but with no redraw and no edit handling, and text is also copied by VariantCopy,
// so the new string is a system one and m_bOwnText stays 0 after ReleaseValue.
void CVDRGridItem::ReplaceValue(const VARIANT& value)
{
    if (m_value.vt != VT_EMPTY && m_value.vt != value.vt)
        return;
    VARIANT copy;
    ::VariantInit(&copy);
    const HRESULT hr = ::VariantCopy(&copy, const_cast<VARIANT*>(&value));
    if (FAILED(hr))
        AfxThrowOleException(hr);
    ReleaseValue();
    m_value = copy; // a copied string is the system's, not the grid's own
    m_bTextStale = 1;
}

// Moves the caller's variant into the cell and leaves the caller's variant empty. Empty text, or
// text short enough for the grid's allocator, is recopied there and the original is cleared;
// longer text and other types move in as they are.
void CVDRGridItem::TakeValue(VARIANT& value, BOOL bRedraw)
{
    if (m_value.vt != VT_EMPTY && m_value.vt != value.vt)
        return;
    bool bOwn = false;
    VARIANT taken = value;
    const UINT nLength = taken.vt == VT_BSTR ? ::SysStringLen(taken.bstrVal) : 0;
    if (taken.vt == VT_BSTR && (nLength == 0 || VDRCellTextFits(nLength)))
    {
        // A short text moves into a string of the grid's own; an empty one
        // needs none.
        taken = MakeText(value.bstrVal, nLength, bOwn);
        ::VariantClear(&value);
    }
    ::VariantInit(&value);
    // ReleaseValue comes before the new value is stored, and the variant is taken over bit for
    // bit, so callers must not clear their own copy afterwards.
    StoreValue(taken, bOwn, bRedraw);
}

// An open in-place edit is ended before the value changes and reopened afterwards at the cell's
// top-left corner. Repainting needs a window and a non-empty rectangle, and UpdateWindow is
// skipped while immediate updates are off.
void CVDRGridItem::StoreValue(VARIANT& value, bool bOwnText, BOOL bRedraw)
{
    const BOOL bWasEditing = m_bEditing;
    if (bWasEditing)
        EndInPlaceEdit();

    ReleaseValue();
    m_value = value; // takes over the value's string
    m_bOwnText = bOwnText ? 1 : 0;
    m_bTextStale = 1;

    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == nullptr || (!bRedraw && !bWasEditing))
        return;
    const CRect rect = GetRect();
    if (bRedraw && pGrid->GetSafeHwnd() != nullptr && !rect.IsRectEmpty())
    {
        pGrid->InvalidateRect(rect, TRUE);
        if (!pGrid->IsImmediateUpdateOff())
            pGrid->UpdateWindow();
    }
    if (bWasEditing)
    {
        CPoint pt = rect.TopLeft();
        pGrid->BeginEditItem(m_pParentRow, &pt);
    }
}

// ---------------------------------------------------------------------------
// A value in a cell's storage outside the cell

CVDRGridCellValue::CVDRGridCellValue(LPCWSTR pch, UINT nLength) : CVDRGridCellValue()
{
    m_var.vt = VT_BSTR;
    m_var.bstrVal = nullptr; // the empty text needs no string
    SetOwnText(false);
    if (nLength > 0)
    {
        bool bOwn = false;
        m_var.bstrVal = VDRAllocCellText(pch, nLength, &bOwn);
        SetOwnText(bOwn);
    }
}

// Text is copied by its length into a temporary and moved in, so it ends up in the grid's
// allocator when that fits.
CVDRGridCellValue::CVDRGridCellValue(const VARIANT& value) : CVDRGridCellValue()
{
    if (value.vt == VT_BSTR)
    {
        // Copied by the length the string carries, whichever allocator made it.
        CVDRGridCellValue text(value.bstrVal, ::SysStringLen(value.bstrVal));
        *this = std::move(text);
        return;
    }
    const HRESULT hr = ::VariantCopy(&m_var, const_cast<VARIANT*>(&value));
    SetOwnText(false);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// The source is left empty and not owning text, so releasing it afterwards frees nothing.
CVDRGridCellValue::CVDRGridCellValue(CVDRGridCellValue&& other) noexcept : m_var(other.m_var)
{
    ::VariantInit(&other.m_var);
    other.SetOwnText(false);
}

CVDRGridCellValue& CVDRGridCellValue::operator=(CVDRGridCellValue&& other) noexcept
{
    // The self-move check keeps Release from freeing the value that is about to be copied.
    if (this != &other)
    {
        Release();
        m_var = other.m_var;
        ::VariantInit(&other.m_var);
        other.SetOwnText(false);
    }
    return *this;
}

void CVDRGridCellValue::Release() noexcept
{
    if (m_var.vt == VT_BSTR && IsOwnText())
    {
        VDRFreeCellText(m_var.bstrVal);
        ::VariantInit(&m_var);
    }
    else
        ::VariantClear(&m_var);
    SetOwnText(false);
}

// ---------------------------------------------------------------------------

CString CVDRGridItem::GetDisplayText()
{
    // A stale text is formatted again and its cache reset. For a text cell whose formatted text
    // equals its value, "abc" say, only m_bTextIsValue is set; a form that differs, such as "42"
    // for an integer, is kept in the extra block. An empty result is not stored, since an absent
    // cache reads as empty anyway.
    if (m_bTextStale)
    {
        CString strText = FormatValue();
        m_bTextStale = 0;
        m_bTextIsValue = 0;
        if (m_pExtra != nullptr)
            m_pExtra->m_strDisplayText.Empty();
        if (strText.IsEmpty())
            return strText;
        // A text cell's text form is its value: nothing more is kept.
        if (m_value.vt == VT_BSTR && m_value.bstrVal != nullptr &&
            static_cast<int>(::SysStringLen(m_value.bstrVal)) == strText.GetLength() &&
            wmemcmp(m_value.bstrVal, strText.GetString(), strText.GetLength()) == 0)
        {
            m_bTextIsValue = 1;
            return strText;
        }
        Extra().m_strDisplayText = strText;
        return strText;
    }
    // The type is checked again because a cell marked this way may have been given a different
    // value since its text was cached.
    if (m_bTextIsValue && m_value.vt == VT_BSTR && m_value.bstrVal != nullptr)
        return CString(m_value.bstrVal, static_cast<int>(::SysStringLen(m_value.bstrVal)));
    return m_pExtra != nullptr ? m_pExtra->m_strDisplayText : CString();
}

CString CVDRGridItem::FormatValue()
{
    // A merged cell shows its main item's value, so its text can differ from its own value and is
    // then cached in the extra block.
    CVDRGridItem* pMain = nullptr;
    if (m_pExtra != nullptr && m_pExtra->m_pMergeRecord != nullptr)
        pMain = GetMergedMainItem();
    const CVDRGridItem* pSource = pMain != nullptr ? pMain : this;
    return VDRFormatVariant(pSource->m_value, GetTrueText(), GetFalseText());
}

BOOL CVDRGridItem::ParseValue(const CString& strText)
{
    // A text cell takes the text unchanged; any other cell parses it into its current type, using
    // the true-text for booleans. On FALSE the value is left untouched.
    if (m_value.vt == VT_BSTR)
    {
        bool bOwn = false;
        VARIANT text = MakeText(strText.GetString(), static_cast<UINT>(strText.GetLength()), bOwn);
        ReleaseValue();
        m_value = text;
        m_bOwnText = bOwn ? 1 : 0;
        m_bTextStale = 1;
        return TRUE;
    }
    CVDRGridValue parsed;
    if (!VDRParseVariant(m_value.vt, strText, GetTrueText(), parsed))
        return FALSE;
    ReleaseValue();
    // Detach hands the parsed variant's contents to the cell; ReleaseValue has already cleared
    // m_bOwnText, so a string here is not grid text.
    m_value = parsed.Detach();
    m_bTextStale = 1;
    return TRUE;
}

BOOL CVDRGridItem::InitItem(int /*nRow*/, int /*nColumn*/)
{
    return TRUE;
}

void CVDRGridItem::NotifyChanged()
{
    // The text is marked stale after the row has been told of the change.
    if (m_pParentRow != nullptr)
        m_pParentRow->OnItemChanged(this, m_pParentRow->GetId(), GetColumn());
    m_bTextStale = 1;
}

BOOL CVDRGridItem::IsEditingAllowed()
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    // A cell outside a grid allows editing.
    return pGrid != nullptr ? pGrid->IsEditAllowed() : TRUE;
}

BOOL CVDRGridItem::HasButton()
{
    // Boolean cells show a button, since their constructor sets the list flag.
    return (GetFlags() & (GRID_ITEM_HAS_LIST | GRID_ITEM_HAS_BUTTON)) != 0;
}

BOOL CVDRGridItem::OnReserved3()
{
    return TRUE;
}

CString CVDRGridItem::GetTooltipText()
{
    // The full text is offered only when the cell's text was marked as truncated.
    return m_bTextTruncated ? FormatValue() : CString();
}

void CVDRGridItem::OnRightClick(CPoint /*pt*/, UINT /*nFlags*/) {}

void CVDRGridItem::OnReserved1(int, int) {}

void CVDRGridItem::OnReserved2(int, int) {}

CVDRGridItem* CVDRGridItem::HitTest(CPoint pt, VDRGridHitZone* pZone)
{
    CRect rect = GetRect();
    // PtInRect excludes the right edge, so widening by one makes a point on that line hit: for a
    // cell from x=10 to x=50, x=50 hits.
    rect.right++;
    if (!rect.PtInRect(pt))
        return nullptr;
    if (CVDRGridCtrl* pGrid = GetOwnerGrid())
    {
        const CVDRGridColumnsInfo& columns = std::as_const(*pGrid).GetColumnsInfo();
        // While scrolled horizontally, the part of a non-frozen cell lying under the frozen
        // columns cannot be hit.
        if (pGrid->GetHorzScrollPos() > 0 && columns.GetFrozenColumns() > 0 &&
            pt.x < pGrid->GetListRect().left + columns.GetFrozenWidth() && !columns.IsColumnFrozen(GetColumn()))
            return nullptr; // hidden under the frozen columns
    }
    if (pZone != nullptr)
        *pZone = VDRGRID_ZONE_CELL;
    return this;
}

void CVDRGridItem::Redraw()
{
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    const CRect rect = GetRect();
    if (!rect.IsRectEmpty())
        pGrid->InvalidateRect(rect, TRUE);
    if (!pGrid->IsImmediateUpdateOff())
        pGrid->UpdateWindow();
}

// ---------------------------------------------------------------------------
// Merged areas

CVDRGridMergeRecord* CVDRGridItem::SetMergedRange(CVDRGridMergeRecord* pRecord)
{
    // Holding the same record again returns early, so its count is not lowered and raised again;
    // lowering it could delete an auto-delete record that only this cell holds.
    if (pRecord == GetMergedRange())
        return pRecord; // holding it already: nothing to release
    ReleaseMergeRecord();
    if (pRecord != nullptr)
    {
        Extra().m_pMergeRecord = pRecord;
        pRecord->m_nRefCount++;
        if (m_pParentRow != nullptr)
            m_pParentRow->NoteMergedItem();
    }
    m_bTextStale = 1;
    return pRecord;
}

CVDRGridMergeRecord* CVDRGridItem::GetMergedRange()
{
    return m_pExtra != nullptr ? m_pExtra->m_pMergeRecord : nullptr;
}

CRect CVDRGridItem::GetMergedRect()
{
    CVDRGridMergeRecord* pRecord = GetMergedRange();
    return pRecord != nullptr ? pRecord->m_rect : CRect();
}

BOOL CVDRGridItem::GetMergedItemRange(CVDRGridRange& range)
{
    CVDRGridMergeRecord* pRecord = GetMergedRange();
    if (pRecord == nullptr)
        return FALSE;
    range = pRecord->m_range;
    return TRUE;
}

// The main item is the cell at the range's top-left corner; null when that row or cell does not
// exist.
CVDRGridItem* CVDRGridItem::GetMergedMainItem()
{
    CVDRGridMergeRecord* pRecord = GetMergedRange();
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pRecord == nullptr || pGrid == nullptr)
        return nullptr;
    CVDRGridRow* pRow = pGrid->GetRow(pRecord->m_range.m_nTop);
    return pRow != nullptr ? pRow->GetItem(pRecord->m_range.m_nLeft) : nullptr;
}

void CVDRGridItem::AdjustMergedRect(CRect /*rectOld*/)
{
    CVDRGridMergeRecord* pRecord = GetMergedRange();
    CVDRGridCtrl* pGrid = GetOwnerGrid();
    if (pRecord == nullptr || pGrid == nullptr)
        return;
    const CRect rect = GetRect();
    if (!rect.IsRectEmpty())
        pGrid->QueueMergedItem(this, &rect);
    // Only the record's first cell empties the stored rectangle, and only while the record is not
    // dirty.
    if (pRecord->m_idFirst == GetItemRef() && !pRecord->m_bDirty)
        pRecord->m_rect.SetRectEmpty();
}

BOOL CVDRGridItem::GetBorderFlags(CRect& rectFlags)
{
    CVDRGridItemBorders borders{};
    GetBordersToDraw(borders);
    // Turns each border into 0 or 1 in the matching side of the rectangle; the result is always
    // TRUE.
    rectFlags.SetRect(borders.bLeft ? 1 : 0, borders.bTop ? 1 : 0, borders.bRight ? 1 : 0, borders.bBottom ? 1 : 0);
    return TRUE;
}

void CVDRGridItem::GetBordersToDraw(CVDRGridItemBorders& borders)
{
    // By default a cell draws only its right and bottom borders, so each line between two
    // neighbouring cells is drawn by just one of them.
    borders.bTop = FALSE;
    borders.bBottom = TRUE;
    borders.bLeft = FALSE;
    borders.bRight = TRUE;
}

// ---------------------------------------------------------------------------
// Members kept in the extra block

void CVDRGridItem::SetFlags(DWORD dwFlags)
{
    // Storing zero on a cell that has no extra block allocates nothing; the setters below follow
    // the same rule for their own default values.
    if (dwFlags != 0 || m_pExtra != nullptr)
        Extra().m_dwFlags = dwFlags;
}

void CVDRGridItem::SetData(DWORD_PTR dwData)
{
    if (dwData != 0 || m_pExtra != nullptr)
        Extra().m_dwUserData = dwData;
}

void CVDRGridItem::SetMask(LPCWSTR lpszMask, LPCWSTR lpszTemplate, LPCWSTR lpszAllowedChars)
{
    CVDRGridItemExtra& extra = Extra();
    extra.m_strMask = lpszMask != nullptr ? lpszMask : L"";
    extra.m_strTemplate = lpszTemplate != nullptr ? lpszTemplate : L"";
    extra.m_strAllowedChars = lpszAllowedChars != nullptr ? lpszAllowedChars : L"";
}

CStringList& CVDRGridItem::Options()
{
    return Extra().m_lstOptions;
}

void CVDRGridItem::SetComboSizes(int nMinWidth, int nDropDownHeight)
{
    CVDRGridItemExtra& extra = Extra();
    extra.m_nComboMinWidth = nMinWidth;
    extra.m_nDropDownHeight = nDropDownHeight;
}

void CVDRGridItem::SetSpinRange(int nMin, int nMax)
{
    if (nMin != 0 || nMax != 0 || m_pExtra != nullptr)
    {
        Extra().m_nSpinMin = nMin;
        // Extra() on the line above has created the block if needed, so m_pExtra is non-null here.
        m_pExtra->m_nSpinMax = nMax;
    }
}

void CVDRGridItem::SetColors(COLORREF clrBack, COLORREF clrText)
{
    CVDRGridItemExtra& extra = Extra();
    extra.m_clrBack = clrBack;
    extra.m_clrText = clrText;
}

void CVDRGridItem::SetImage(int nImage)
{
    // A negative image number is stored only when a block already exists.
    if (nImage >= 0 || m_pExtra != nullptr)
        Extra().m_nImage = nImage;
}

void CVDRGridItem::SetButtonRect(const CRect& rect)
{
    if (rect.IsRectEmpty() && m_pExtra == nullptr)
        return;
    Extra().m_rectButton = rect;
    // The row is told only about non-empty button rectangles.
    if (!rect.IsRectEmpty() && m_pParentRow != nullptr)
        m_pParentRow->NoteButtonRect();
}

void CVDRGridItem::SetInPlaceWindows(CWnd* pEdit, CComboBox* pCombo, CWnd* pSpin)
{
    // Clearing all three windows on a cell with no extra block allocates nothing.
    if (pEdit == nullptr && pCombo == nullptr && pSpin == nullptr && m_pExtra == nullptr)
        return;
    CVDRGridItemExtra& extra = Extra();
    extra.m_pEditWnd = pEdit;
    extra.m_pComboWnd = pCombo;
    extra.m_pSpinWnd = pSpin;
}
