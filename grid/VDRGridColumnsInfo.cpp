// The column collection: records, widths, visibility, display order, sort
// map and group list.
#include "grid/VDRGridColumnsInfo.h"

#include "grid/VDRGridCtrl.h"
#include "framework/GdiScopes.h"
#include "grid/GridArithmetic.h"
#include "kit/KitToolBarImages.h"
#include "kit/KitVisualManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{
// All bits set. It is the text colour handed to CTextColorScope when printing or when there is no
// owner grid, in place of the header scheme's colour.
const COLORREF kNoColor = static_cast<COLORREF>(-1);

// One walk over the columns in display order. fn(column, display position)
// returns false to stop. Returns TRUE when the walk ended because the
// ordered count was reached, FALSE when it met the end of the column list
// (or fn stopped it).
template <typename Fn>
BOOL WalkDisplayed(const CVDRGridColumnsInfo& cols, Fn fn)
{
    // In natural order this counts every column, hidden ones too. In explicit order it counts the
    // entries of m_arrColumnOrder.
    const int nOrdered = cols.GetOrderedColumnCount();
    int nPos = 0;
    int nDisplay = 0;
    while (nPos < nOrdered)
    {
        // GetNextOrderedColumn advances nPos itself: by one entry in explicit order, or past any
        // hidden columns in natural order.
        const int nColumn = cols.GetNextOrderedColumn(nPos);
        // Only natural order yields -1 here. For example, five columns with column 4 hidden give
        // 0, 1, 2, 3 and then -1, so the walk returns FALSE. With the last column shown, nPos
        // reaches 5 and the walk returns TRUE.
        if (nColumn < 0)
            return FALSE;
        // nDisplay counts only the columns handed to fn, so it is the display position, not the
        // index.
        if (!fn(nColumn, nDisplay++))
            return FALSE;
    }
    return TRUE;
}
} // namespace

// Both containers grow in blocks of 10 entries. The sort map gets 17 hash buckets before any key
// goes in.
CVDRGridColumnsInfo::CVDRGridColumnsInfo() : m_mapSortColumns(10), m_lstGroupColumns(10)
{
    m_mapSortColumns.InitHashTable(17);
}

CVDRGridColumnsInfo::~CVDRGridColumnsInfo()
{
    // The collection owns every record in m_arrColumns, so this frees them as well as emptying the
    // sort map, group list and display order.
    DeleteAllColumns();
}

// ---------------------------------------------------------------------------
// Columns

int CVDRGridColumnsInfo::InsertColumn(int nPos, LPCTSTR lpszName, int nWidth)
{
    const int nCount = static_cast<int>(m_arrColumns.GetSize());
    // nPos may equal the count, which appends; anything outside 0..count gives -1 and changes
    // nothing.
    if (nPos < 0 || nPos > nCount)
        return -1;

    // Held by unique_ptr until the array holds it, so a throwing Add or InsertAt frees the record.
    std::unique_ptr<CVDRGridColumnsItem> pColumn(new CVDRGridColumnsItem);
    pColumn->m_nWidth = nWidth;
    pColumn->m_strName = lpszName != nullptr ? lpszName : L"";
    if (nPos == nCount)
        m_arrColumns.Add(pColumn.get());
    else
        m_arrColumns.InsertAt(nPos, pColumn.get());
    pColumn.release(); // the collection owns it now

    // This must run before nPos joins the display order. Otherwise the new entry would itself be
    // shifted to nPos + 1. Existing indexes at or past nPos move up by one in the sort map, group
    // list and order.
    ShiftColumnIndexes(nPos, TRUE);
    // In natural order the new column appears by its index. An explicit order gets it appended, so
    // it shows last.
    if (m_arrColumnOrder.GetSize() > 0)
        m_arrColumnOrder.Add(nPos);
    // Drops the cached display index so positions and offsets are rebuilt on next use.
    InvalidateOrder();
    return nPos;
}

void CVDRGridColumnsInfo::AppendColumns(const CStringArray& arrNames, int nWidth)
{
    const INT_PTR nFirst = m_arrColumns.GetSize();
    // Only names past the current count are used. With 3 columns and 5 names, names[3] and
    // names[4] are appended and names[0..2] are ignored.
    if (arrNames.GetSize() <= nFirst)
        return;
    // Each column appended alone renumbers the sort keys, group entries and
    // display order there are (and shows itself last in an explicit order):
    // with any of them the columns go in one by one.
    if (m_mapSortColumns.GetCount() > 0 || !m_lstGroupColumns.IsEmpty() || m_arrColumnOrder.GetSize() > 0)
    {
        for (INT_PTR i = nFirst; i < arrNames.GetSize(); ++i)
            InsertColumn(static_cast<int>(i), arrNames[i], nWidth);
        return;
    }

    // Every record is made before the collection changes, so that running
    // out of memory leaves it as it was.
    std::vector<std::unique_ptr<CVDRGridColumnsItem>> newColumns;
    newColumns.reserve(static_cast<size_t>(arrNames.GetSize() - nFirst));
    for (INT_PTR i = nFirst; i < arrNames.GetSize(); ++i)
    {
        std::unique_ptr<CVDRGridColumnsItem> pColumn(new CVDRGridColumnsItem);
        pColumn->m_nWidth = nWidth;
        pColumn->m_strName = arrNames[i];
        newColumns.push_back(std::move(pColumn));
    }
    // If growing the array throws, the records are still owned by newColumns and are freed.
    m_arrColumns.SetSize(arrNames.GetSize());
    for (INT_PTR i = nFirst; i < arrNames.GetSize(); ++i)
        m_arrColumns[i] = newColumns[static_cast<size_t>(i - nFirst)].release(); // the collection owns it now
    InvalidateOrder();
}

// newIndex maps an old index to its new one, or to -1 when that column leaves. Negative entries
// are kept as they are in every container.
template <class NewIndex>
void CVDRGridColumnsInfo::RenumberColumnIndexes(NewIndex newIndex)
{
    bool bSortKeysChange = false;
    // A first pass only looks for a changing key, so the map is left alone, with nothing
    // allocated, when none changes.
    for (POSITION pos = m_mapSortColumns.GetStartPosition(); pos != nullptr && !bSortKeysChange;)
    {
        int nKey = 0;
        int nValue = 0;
        m_mapSortColumns.GetNextAssoc(pos, nKey, nValue);
        bSortKeysChange = newIndex(nKey) != nKey;
    }
    if (bSortKeysChange)
    {
        // The pairs are gathered before the map is emptied, so a moved key cannot overwrite a key
        // that has not moved yet.
        std::vector<std::pair<int, int>> entries;
        entries.reserve(static_cast<size_t>(m_mapSortColumns.GetCount()));
        for (POSITION pos = m_mapSortColumns.GetStartPosition(); pos != nullptr;)
        {
            int nKey = 0;
            int nValue = 0;
            m_mapSortColumns.GetNextAssoc(pos, nKey, nValue);
            const int nNew = newIndex(nKey);
            // A non-negative key mapped to -1 is dropped; a negative key is kept unchanged.
            if (nNew >= 0 || nKey < 0)
                entries.emplace_back(nNew >= 0 ? nNew : nKey, nValue);
        }
        m_mapSortColumns.RemoveAll();
        for (const auto& [nKey, nValue] : entries)
            m_mapSortColumns.SetAt(nKey, nValue);
    }

    for (POSITION pos = m_lstGroupColumns.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posCur = pos;
        int& nValue = m_lstGroupColumns.GetNext(pos);
        const int nNew = newIndex(nValue);
        // Group entries follow the same rule: a leaving column's entry is removed and the others
        // take their new index in place.
        if (nNew < 0 && nValue >= 0)
            m_lstGroupColumns.RemoveAt(posCur);
        else if (nNew >= 0)
            nValue = nNew;
    }

    // The display order is compacted in place. nTo trails i, and leaving columns are skipped.
    INT_PTR nTo = 0;
    for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize(); ++i)
    {
        const int nOld = m_arrColumnOrder[i];
        const int nNew = newIndex(nOld);
        if (nNew < 0 && nOld >= 0)
            continue;
        m_arrColumnOrder[nTo++] = nNew >= 0 ? nNew : nOld;
    }
    if (nTo < m_arrColumnOrder.GetSize())
        m_arrColumnOrder.RemoveAt(nTo, m_arrColumnOrder.GetSize() - nTo);
}

void CVDRGridColumnsInfo::AppendShownColumns(int nCount, int nWidth)
{
    // Zero or a negative count adds nothing and leaves the arrangement untouched.
    if (nCount <= 0)
        return;
    const int nFirst = GetColumnCount();
    // With every column shown, the first MoveColumn makes the display order
    // explicit; with one hidden, none finds its place.
    const BOOL bExplicit = m_arrColumnOrder.GetSize() > 0 || GetColumnCount(TRUE) == nFirst;
    // Every record is made before anything changes. If an allocation fails, the vector frees what
    // was made and the collection stays as it was.
    std::vector<std::unique_ptr<CVDRGridColumnsItem>> newColumns;
    newColumns.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
    {
        std::unique_ptr<CVDRGridColumnsItem> pColumn(new CVDRGridColumnsItem);
        pColumn->m_nWidth = nWidth;
        newColumns.push_back(std::move(pColumn));
    }
    // Entries that name columns past the end (the collection does not check
    // them) move up as each insertion would move them.
    RenumberColumnIndexes([&](int n) { return n >= nFirst ? n + nCount : n; });
    const INT_PTR nOrder = m_arrColumnOrder.GetSize();
    if (bExplicit)
    {
        // A natural order is made explicit first; the new columns go last.
        m_arrColumnOrder.SetSize(nOrder > 0 ? nOrder + nCount : nFirst + nCount);
        INT_PTR i = nOrder;
        if (nOrder == 0)
        {
            for (; i < nFirst; ++i)
                m_arrColumnOrder[i] = static_cast<int>(i);
        }
        for (int n = 0; n < nCount; ++n)
            m_arrColumnOrder[i++] = nFirst + n;
    }
    InvalidateOrder();
    try
    {
        // This is the only step after the renumbering that may throw. On failure only the display
        // order is cut back to its former length, so the renumbered entries stay.
        m_arrColumns.SetSize(nFirst + nCount);
    }
    catch (...)
    {
        // The columns as they were; the caller puts back the arrangement.
        if (bExplicit)
            m_arrColumnOrder.SetSize(nOrder);
        throw;
    }
    for (int i = 0; i < nCount; ++i)
        m_arrColumns[nFirst + i] = newColumns[static_cast<size_t>(i)].release(); // the collection owns it now
}

// columns must be sorted ascending without duplicates, as lower_bound and the merge below need
// that. The records come back in that same order, owned by the caller.
std::vector<std::unique_ptr<CVDRGridColumnsItem>> CVDRGridColumnsInfo::DetachColumns(const std::vector<int>& columns,
                                                                                     BOOL bKeepOrder)
{
    std::vector<std::unique_ptr<CVDRGridColumnsItem>> detached;
    if (columns.empty())
        return detached;
    detached.reserve(columns.size());
    if (!bKeepOrder)
        m_arrColumnOrder.RemoveAll();
    InvalidateOrder();
    // What may fail (the sort map is made anew) comes before the records
    // move.
    RenumberColumnIndexes(
        [&](int n)
        {
            // The new index is the old one less the number of detached columns below it. With
            // columns {1, 3}: 4 becomes 2, 3 becomes -1, 2 becomes 1, and 0 stays 0.
            const auto it = std::lower_bound(columns.begin(), columns.end(), n);
            if (it != columns.end() && *it == n)
                return -1;
            return n - static_cast<int>(it - columns.begin());
        });
    CVDRGridColumnsItem** pColumns = m_arrColumns.GetData();
    const INT_PTR nCount = m_arrColumns.GetSize();
    auto it = columns.begin();
    // Slots before the first detached column do not move, so the compaction starts there.
    INT_PTR nTo = *it;
    for (INT_PTR nFrom = nTo; nFrom < nCount; ++nFrom)
    {
        if (it != columns.end() && *it == nFrom)
        {
            detached.emplace_back(pColumns[nFrom]); // reserved: cannot fail
            ++it;
            continue;
        }
        // Survivors slide down over the gaps. nTo ends at the new count.
        pColumns[nTo++] = pColumns[nFrom];
    }
    // From the end: the array keeps its room.
    m_arrColumns.RemoveAt(nTo, nCount - nTo);
    return detached;
}

// The inverse of DetachColumns. columns holds ascending positions in the enlarged array, and
// records[i] goes to columns[i].
BOOL CVDRGridColumnsInfo::AttachColumns(const std::vector<int>& columns,
                                        std::vector<std::unique_ptr<CVDRGridColumnsItem>>& records)
{
    if (columns.size() != records.size())
        return FALSE;
    if (columns.empty())
        return TRUE;
    const INT_PTR nOld = m_arrColumns.GetSize();
    const INT_PTR nNew = nOld + static_cast<INT_PTR>(columns.size());
    // Since columns is sorted, checking its two ends covers every position.
    if (columns.front() < 0 || columns.back() >= nNew)
        return FALSE;
    m_arrColumns.SetSize(nNew); // within the room DetachColumns left
    CVDRGridColumnsItem** pColumns = m_arrColumns.GetData();
    INT_PTR nFrom = nOld - 1;
    size_t nBack = columns.size();
    // This merges from the back. For example, with a, b, c and columns {1, 3}, position 4 takes c,
    // 3 takes records[1], 2 takes b and 1 takes records[0]. Position 0 keeps a, giving a, r0, b,
    // r1, c.
    for (INT_PTR nTo = nNew - 1; nTo >= columns.front(); --nTo)
    {
        if (nBack > 0 && columns[nBack - 1] == nTo)
            pColumns[nTo] = records[--nBack].release();
        else
            pColumns[nTo] = pColumns[nFrom--];
    }
    // Only the records move. Sort keys, groups and display order are left as they are, and each
    // pointer left in records is null after its release.
    records.clear();
    InvalidateOrder();
    return TRUE;
}

BOOL CVDRGridColumnsInfo::DeleteColumn(int nColumn, BOOL bKeepOrder)
{
    // The unique_ptr deletes the record on return. FALSE means nColumn was not a valid index.
    const std::unique_ptr<CVDRGridColumnsItem> pColumn(DetachColumn(nColumn, bKeepOrder));
    return pColumn != nullptr;
}

// The caller owns the returned record. nullptr comes back for an invalid index, with nothing
// changed.
CVDRGridColumnsItem* CVDRGridColumnsInfo::DetachColumn(int nColumn, BOOL bKeepOrder)
{
    if (!IsValidColumn(nColumn))
        return nullptr;

    if (!bKeepOrder)
        m_arrColumnOrder.RemoveAll();
    else
    {
        // The column leaves the display order; the later columns' entries
        // move down with their indexes below.
        for (INT_PTR i = m_arrColumnOrder.GetSize() - 1; i >= 0; --i)
        {
            if (m_arrColumnOrder[i] == nColumn)
                m_arrColumnOrder.RemoveAt(i);
        }
    }
    InvalidateOrder();
    // What may fail (the sort map is rebuilt) comes before the record moves.
    ShiftColumnIndexes(nColumn, FALSE);
    CVDRGridColumnsItem* pColumn = m_arrColumns[nColumn];
    m_arrColumns.RemoveAt(nColumn);
    return pColumn;
}

BOOL CVDRGridColumnsInfo::AttachColumn(int nColumn, CVDRGridColumnsItem* pColumn)
{
    // nColumn may equal the count, which appends. No sort key, group entry or order entry is
    // renumbered here.
    if (pColumn == nullptr || nColumn < 0 || nColumn > m_arrColumns.GetSize())
        return FALSE;
    m_arrColumns.InsertAt(nColumn, pColumn);
    InvalidateOrder();
    return TRUE;
}

CVDRGridColumnArrangement CVDRGridColumnsInfo::GetArrangement() const
{
    CVDRGridColumnArrangement arrangement;
    for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize(); ++i)
        arrangement.arrOrder.push_back(m_arrColumnOrder[i]);
    // The sort pairs come out in the map's own iteration order. That is harmless, since
    // SetArrangement only puts them back into a map.
    for (POSITION pos = m_mapSortColumns.GetStartPosition(); pos != nullptr;)
    {
        int nColumn = 0;
        int nDirection = 0;
        m_mapSortColumns.GetNextAssoc(pos, nColumn, nDirection);
        arrangement.arrSort.emplace_back(nColumn, nDirection);
    }
    for (POSITION pos = m_lstGroupColumns.GetHeadPosition(); pos != nullptr;)
        arrangement.arrGroups.push_back(m_lstGroupColumns.GetNext(pos));
    return arrangement;
}

void CVDRGridColumnsInfo::SetArrangement(const CVDRGridColumnArrangement& arrangement)
{
    InvalidateOrder();
    // An empty arrOrder leaves the display order natural.
    m_arrColumnOrder.SetSize(static_cast<INT_PTR>(arrangement.arrOrder.size()));
    for (size_t i = 0; i < arrangement.arrOrder.size(); ++i)
        m_arrColumnOrder[static_cast<INT_PTR>(i)] = arrangement.arrOrder[i];
    m_mapSortColumns.RemoveAll();
    for (const auto& [nColumn, nDirection] : arrangement.arrSort)
        m_mapSortColumns.SetAt(nColumn, nDirection);
    m_lstGroupColumns.RemoveAll();
    for (int nColumn : arrangement.arrGroups)
        m_lstGroupColumns.AddTail(nColumn);
}

void CVDRGridColumnsInfo::RestoreColumns(const std::vector<bool>& visible, const std::vector<int>& arrWidths,
                                         const CVDRGridColumnArrangement& arrangement)
{
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); ++i)
    {
        const size_t n = static_cast<size_t>(i);
        // Shorter vectors leave the remaining columns as they are. A negative width keeps the
        // record's current width.
        if (n < visible.size())
            m_arrColumns[i]->m_bVisible = visible[n] ? TRUE : FALSE;
        if (n < arrWidths.size() && arrWidths[n] >= 0)
            m_arrColumns[i]->m_nWidth = arrWidths[n];
    }
    SetArrangement(arrangement); // which drops the display index
}

void CVDRGridColumnsInfo::DeleteAllColumns()
{
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); ++i)
        delete m_arrColumns[i];
    m_arrColumns.RemoveAll();
    m_mapSortColumns.RemoveAll();
    m_lstGroupColumns.RemoveAll();
    m_arrColumnOrder.RemoveAll();
    InvalidateOrder();
}

void CVDRGridColumnsInfo::ShiftColumnIndexes(int nColumn, BOOL bInsert)
{
    const int nShift = bInsert ? 1 : -1;
    // On insert, indexes at or past nColumn move up. On delete, only those past it move down, and
    // nColumn's own entry goes. Deleting column 2 turns key 3 into 2, drops key 2 and keeps key 1.
    auto moved = [&](int nIndex) { return nIndex >= nColumn + (bInsert ? 0 : 1); };

    // Sort map: rebuilt, so that no key overwrites another while moving;
    // left alone (nothing allocated) when no key moves or goes.
    bool bSortKeysMove = false;
    for (POSITION pos = m_mapSortColumns.GetStartPosition(); pos != nullptr && !bSortKeysMove;)
    {
        int nKey = 0;
        int nValue = 0;
        m_mapSortColumns.GetNextAssoc(pos, nKey, nValue);
        bSortKeysMove = moved(nKey) || (!bInsert && nKey == nColumn);
    }
    if (bSortKeysMove)
    {
        CArray<int, int> keys;
        CArray<int, int> values;
        POSITION pos = m_mapSortColumns.GetStartPosition();
        while (pos != nullptr)
        {
            int nKey = 0;
            int nValue = 0;
            m_mapSortColumns.GetNextAssoc(pos, nKey, nValue);
            // The deleted column's sort key is left out of the rebuilt map.
            if (!bInsert && nKey == nColumn)
                continue;
            keys.Add(moved(nKey) ? nKey + nShift : nKey);
            values.Add(nValue);
        }
        m_mapSortColumns.RemoveAll();
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            m_mapSortColumns.SetAt(keys[i], values[i]);
    }

    POSITION pos = m_lstGroupColumns.GetHeadPosition();
    while (pos != nullptr)
    {
        POSITION posCur = pos;
        int& nValue = m_lstGroupColumns.GetNext(pos);
        if (!bInsert && nValue == nColumn)
            m_lstGroupColumns.RemoveAt(posCur);
        else if (moved(nValue))
            nValue += nShift;
    }

    // Order entries equal to a deleted column are not removed here; DetachColumn has already
    // dropped or cleared them.
    for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize(); ++i)
    {
        if (moved(m_arrColumnOrder[i]))
            m_arrColumnOrder[i] += nShift;
    }
}

int CVDRGridColumnsInfo::GetColumnCount(BOOL bVisibleOnly) const
{
    // The visible count scans every record on each call.
    if (!bVisibleOnly)
        return static_cast<int>(m_arrColumns.GetSize());
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); ++i)
    {
        if (m_arrColumns[i]->m_bVisible)
            ++nCount;
    }
    return nCount;
}

CVDRGridColumnsItem* CVDRGridColumnsInfo::GetColumn(int nColumn) const
{
    return IsValidColumn(nColumn) ? m_arrColumns[nColumn] : nullptr;
}

CString CVDRGridColumnsInfo::GetColumnName(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    return pColumn != nullptr ? pColumn->m_strName : CString();
}

BOOL CVDRGridColumnsInfo::SetColumnName(int nColumn, LPCTSTR lpszName)
{
    CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (pColumn == nullptr)
        return FALSE;
    pColumn->m_strName = lpszName != nullptr ? lpszName : L"";
    return TRUE;
}

int CVDRGridColumnsInfo::GetColumnAlign(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    return pColumn != nullptr ? pColumn->m_nAlign : 0;
}

int CVDRGridColumnsInfo::GetHeaderAlign(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    return pColumn != nullptr ? pColumn->m_nHeaderAlign : 0;
}

// ---------------------------------------------------------------------------
// Widths

int CVDRGridColumnsInfo::GetOwnerIndent() const
{
    return m_pOwnerGrid != nullptr ? m_pOwnerGrid->GetGroupIndent() + m_pOwnerGrid->GetExtraIndent() : 0;
}

int CVDRGridColumnsInfo::GetColumnWidth(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (pColumn == nullptr)
        return 0;
    // In stretch mode the computed stretch width is returned even for a hidden column.
    if (m_bStretchMode)
        return pColumn->m_nStretchWidth;
    if (!pColumn->m_bVisible)
        return 0;
    // A record with m_bWidthSet answers with its own width; otherwise the owner's override, if
    // any, wins.
    return pColumn->m_bWidthSet ? pColumn->m_nWidth : GetStoredColumnWidth(nColumn);
}

int CVDRGridColumnsInfo::GetStoredColumnWidth(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (pColumn == nullptr)
        return 0;
    if (m_pOwnerGrid != nullptr)
    {
        // A negative override means none, and the record's width is used.
        const int nOverride = m_pOwnerGrid->GetColumnWidthOverride(nColumn);
        if (nOverride >= 0)
            return nOverride;
    }
    return pColumn->m_nWidth;
}

int CVDRGridColumnsInfo::GetBaseWidth(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (pColumn == nullptr)
        return 0;
    // This is GetColumnWidth's non-stretch rule without the visibility check, so hidden columns
    // keep a width for the layout.
    return pColumn->m_bWidthSet ? pColumn->m_nWidth : GetStoredColumnWidth(nColumn);
}

int CVDRGridColumnsInfo::GetMinColumnWidth(int nColumn) const
{
    return m_pOwnerGrid != nullptr ? m_pOwnerGrid->GetMinColumnWidth(nColumn) : 0;
}

BOOL CVDRGridColumnsInfo::SetColumnWidth(int nColumn, int nWidth)
{
    CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (pColumn == nullptr)
        return FALSE;
    // Any width change moves the offsets of the columns after it, so cached offsets are dropped
    // first.
    InvalidateOffsets();
    if (!m_bStretchMode)
    {
        pColumn->m_nWidth = nWidth;
        return TRUE;
    }

    auto copyStretchWidths = [this]()
    {
        for (INT_PTR i = 0; i < m_arrColumns.GetSize(); ++i)
        {
            if (m_arrColumns[i]->m_bVisible)
                m_arrColumns[i]->m_nWidth = m_arrColumns[i]->m_nStretchWidth;
        }
    };
    // The current layout is first made the stored widths, so that only the resized column and
    // those after it change.
    copyStretchWidths();
    pColumn->m_nWidth = nWidth;
    if (pColumn->m_bVisible)
        RecalcStretchWidths(m_nTotalWidth, nColumn);
    // This copies the new layout back so that stored widths match what is shown.
    copyStretchWidths();
    return TRUE;
}

BOOL CVDRGridColumnsInfo::ClampColumnWidth(int nColumn, int& nWidth) const
{
    if (!m_bStretchMode)
    {
        // Outside stretch mode only the minimum applies; there is no upper limit.
        nWidth = std::max(nWidth, GetMinColumnWidth(nColumn));
        return TRUE;
    }
    int nMin = 0;
    int nMax = 0;
    // When no limits are available (fixed width, or no room), nWidth is left unchanged and FALSE
    // is returned.
    if (!GetStretchWidthLimits(nColumn, nMin, nMax))
        return FALSE;
    nWidth = std::max(nMin, std::min(nMax, nWidth));
    return TRUE;
}

BOOL CVDRGridColumnsInfo::GetStretchWidthLimits(int nColumn, int& nMin, int& nMax) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (!m_bStretchMode || pColumn == nullptr)
        return FALSE;
    if (pColumn->m_bFixedWidth)
    {
        nMin = nMax = pColumn->m_nWidth;
        return FALSE;
    }

    // Later indexes that can shrink count at their minimum; the rest count at their stored width.
    // For example, with a total of 500 and column 0 resized, a fixed column 1 of 100 and a column
    // 2 with minimum 40 give a maximum of 360.
    int nOthers = 0;
    for (int i = 0; i < static_cast<int>(m_arrColumns.GetSize()); ++i)
    {
        const CVDRGridColumnsItem* pOther = m_arrColumns[i];
        if (i == nColumn || !pOther->m_bVisible)
            continue;
        if (i > nColumn && !pOther->m_bFixedWidth)
            nOthers += GetMinColumnWidth(i);
        else
            nOthers += pOther->m_nWidth;
    }
    nMin = GetMinColumnWidth(nColumn);
    nMax = m_nTotalWidth - nOthers;
    // With no room above the minimum, both limits are the minimum and FALSE tells the caller the
    // column cannot be resized.
    if (nMin >= nMax)
    {
        nMax = nMin;
        return FALSE;
    }
    return TRUE;
}

void CVDRGridColumnsInfo::RecalcStretchWidths(int nTotalWidth, int nColumn)
{
    // Every layout pass sums the widths afresh: a client may have changed a
    // record's width rule, and the owner's override may answer otherwise
    // now. The display order changes only through the collection's own
    // operations and stays as it is.
    InvalidateOffsets();
    const int nIndent = GetOwnerIndent();
    if (!m_bStretchMode)
    {
        // Outside stretch mode the total is simply the sum of the displayed columns' base widths
        // plus the indent.
        int nSumAll = 0;
        WalkDisplayed(*this,
                      [&](int c, int)
                      {
                          nSumAll += GetBaseWidth(c);
                          return true;
                      });
        m_nTotalWidth = nSumAll + nIndent;
        RecalcFrozenWidth();
        return;
    }

    // Columns left of the one being resized keep their widths.
    const int nChangedPos = nColumn == -1 ? -1 : GetColumnDisplayPos(nColumn);
    std::vector<CStretchColumn> columns;
    WalkDisplayed(*this,
                  [&](int c, int nDisplay)
                  {
                      const bool bFlexible = IsColumnResizable(c) && nDisplay > nChangedPos;
                      // Only columns right of the changed one, and resizable, get a minimum and
                      // may be changed by StretchColumnWidths.
                      columns.push_back({c, GetBaseWidth(c), bFlexible ? GetMinColumnWidth(c) : 0,
                                         m_arrColumns[c]->m_nWidth, bFlexible, 0});
                      return true;
                  });
    const int nAvail = nTotalWidth - nIndent;
    StretchColumnWidths(columns, nAvail);
    for (const CStretchColumn& column : columns)
        m_arrColumns[column.nColumn]->m_nStretchWidth = column.nStretch;
    // The stretch widths have just changed, and GetColumnWidth reads them in stretch mode, so
    // offsets computed in between are stale.
    InvalidateOffsets();

    // This equals nTotalWidth; it is stored as available width plus indent.
    m_nTotalWidth = nAvail + nIndent;
    RecalcFrozenWidth();
}

void CVDRGridColumnsInfo::RecalcFrozenWidth()
{
    m_nFrozenWidth = 0;
    // Without an owner or frozen columns the frozen width stays 0.
    if (m_pOwnerGrid == nullptr || m_nFrozenColumns <= 0)
        return;
    const int nIndent = GetOwnerIndent();
    WalkDisplayed(*this,
                  [&](int c, int nDisplay)
                  {
                      if (nDisplay >= m_nFrozenColumns)
                          return false;
                      // The indent belongs to the first displayed column. For example, with 2
                      // frozen columns of 80 and 60 and an indent of 20, the frozen width is 160.
                      m_nFrozenWidth += GetColumnWidth(c) + (nDisplay == 0 ? nIndent : 0);
                      return true;
                  });
}

// ---------------------------------------------------------------------------
// Visibility and display order

BOOL CVDRGridColumnsInfo::IsColumnVisible(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    return pColumn != nullptr && pColumn->m_bVisible;
}

BOOL CVDRGridColumnsInfo::SetColumnVisible(BOOL bVisible, int nColumn)
{
    CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (pColumn == nullptr)
        return FALSE;
    // Any non-zero value counts as TRUE, so comparing with the stored flag works for values such
    // as 2.
    bVisible = bVisible ? TRUE : FALSE;
    if ((pColumn->m_bVisible ? TRUE : FALSE) == bVisible)
        return TRUE;

    pColumn->m_bVisible = bVisible;
    InvalidateOrder();
    if (m_arrColumnOrder.GetSize() > 0)
    {
        if (bVisible)
        {
            // A column shown again goes last in an explicit order. In natural order its index
            // decides its place and nothing is edited.
            m_arrColumnOrder.Add(nColumn);
        }
        else
        {
            for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize(); ++i)
            {
                if (m_arrColumnOrder[i] == nColumn)
                {
                    m_arrColumnOrder.RemoveAt(i);
                    break;
                }
            }
        }
    }
    return TRUE;
}

BOOL CVDRGridColumnsInfo::IsColumnResizable(int nColumn) const
{
    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    return pColumn != nullptr && !pColumn->m_bFixedWidth;
}

BOOL CVDRGridColumnsInfo::IsColumnFrozen(int nColumn) const
{
    if (!IsValidColumn(nColumn))
        return FALSE;
    const int nDisplay = GetColumnDisplayPos(nColumn);
    // Frozen means among the first m_nFrozenColumns display positions; hidden columns are never
    // frozen.
    return nDisplay >= 0 && nDisplay < m_nFrozenColumns;
}

int CVDRGridColumnsInfo::GetOrderedColumnCount() const
{
    // In natural order this is the total column count, not the number of shown columns, which is
    // why the walk may end early.
    return m_arrColumnOrder.GetSize() > 0 ? static_cast<int>(m_arrColumnOrder.GetSize())
                                          : static_cast<int>(m_arrColumns.GetSize());
}

int CVDRGridColumnsInfo::GetNextOrderedColumn(int& nPos) const
{
    if (m_arrColumnOrder.GetSize() > 0)
    {
        if (nPos < 0 || nPos >= m_arrColumnOrder.GetSize())
            AfxThrowInvalidArgException();
        // Explicit entries are returned without any visibility check.
        return m_arrColumnOrder[nPos++];
    }
    while (nPos >= 0 && nPos < m_arrColumns.GetSize())
    {
        const int nColumn = nPos++;
        // Natural order skips hidden columns and returns -1 after the last record.
        if (m_arrColumns[nColumn]->m_bVisible)
            return nColumn;
    }
    return -1;
}

int CVDRGridColumnsInfo::GetVisibleColumnsInOrder(int nMax, int* pColumns) const
{
    // With -1 the caller's buffer must hold GetColumnCount() entries.
    if (nMax == -1)
        nMax = GetColumnCount();
    int nWritten = 0;
    if (m_arrColumnOrder.GetSize() > 0)
    {
        for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize() && nWritten < nMax; ++i)
        {
            const int nColumn = m_arrColumnOrder[i];
            // Order entries naming hidden or invalid columns are skipped; IsColumnVisible is FALSE
            // for both.
            if (IsColumnVisible(nColumn))
                pColumns[nWritten++] = nColumn;
        }
    }
    else
    {
        for (int i = 0; i < m_arrColumns.GetSize() && nWritten < nMax; ++i)
        {
            if (m_arrColumns[i]->m_bVisible)
                pColumns[nWritten++] = i;
        }
    }
    return nWritten;
}

const CVDRGridColumnsInfo::CDisplayIndex& CVDRGridColumnsInfo::GetOrderIndex() const
{
    CDisplayIndex& index = m_index;
    // The cache is filled lazily through a const method and kept until InvalidateOrder clears
    // bOrderValid.
    if (index.bOrderValid)
        return index;
    // Offsets are computed from arrColumns, so rebuilding the order makes them stale too.
    index.bOffsetsValid = FALSE;
    index.arrColumns.clear();
    index.arrColumns.reserve(static_cast<size_t>(GetOrderedColumnCount()));
    index.arrPosition.assign(static_cast<size_t>(m_arrColumns.GetSize()), -1);
    index.bWalkedAll = WalkDisplayed(*this,
                                     [&](int c, int nDisplay)
                                     {
                                         // If an explicit order names a column twice, its first
                                         // display position wins. Out-of-range entries stay in
                                         // arrColumns but get no position.
                                         if (IsValidColumn(c) && index.arrPosition[static_cast<size_t>(c)] < 0)
                                             index.arrPosition[static_cast<size_t>(c)] = nDisplay;
                                         index.arrColumns.push_back(c);
                                         return true;
                                     });
    index.bOrderValid = TRUE;
    return index;
}

const CVDRGridColumnsInfo::CDisplayIndex& CVDRGridColumnsInfo::GetOffsetIndex() const
{
    GetOrderIndex();
    CDisplayIndex& index = m_index;
    // Widths depend on stretch mode and on the owner's overrides and indents, so a change in
    // either forces new offsets.
    if (index.bOffsetsValid && index.bStretchMode == m_bStretchMode && index.pOwner == m_pOwnerGrid)
        return index;
    // There is one more offset than columns; the last is the total width. Widths 50, 70, 40 give
    // 0, 50, 120, 160.
    index.arrOffsets.resize(index.arrColumns.size() + 1);
    index.bMonotonic = TRUE;
    int x = 0;
    for (size_t i = 0; i < index.arrColumns.size(); ++i)
    {
        index.arrOffsets[i] = x;
        const int nWidth = GetColumnWidth(index.arrColumns[i]);
        // A negative width breaks the rising order of edges, so the searches fall back to a linear
        // scan.
        if (nWidth < 0)
            index.bMonotonic = FALSE;
        x += nWidth;
    }
    index.arrOffsets.back() = x;
    index.bStretchMode = m_bStretchMode;
    index.pOwner = m_pOwnerGrid;
    index.bOffsetsValid = TRUE;
    return index;
}

int CVDRGridColumnsInfo::GetColumnDisplayPos(int nColumn) const
{
    // A hidden column listed in an explicit order still has a cached position, so visibility is
    // checked first.
    if (!IsColumnVisible(nColumn))
        return -1;
    return GetOrderIndex().arrPosition[static_cast<size_t>(nColumn)];
}

int CVDRGridColumnsInfo::GetColumnAtDisplayPos(int nPos) const
{
    const std::vector<int>& arrColumns = GetOrderIndex().arrColumns;
    if (nPos < 0 || nPos >= static_cast<int>(arrColumns.size()))
        return -1;
    return arrColumns[static_cast<size_t>(nPos)];
}

int CVDRGridColumnsInfo::GetFirstVisibleColumn() const
{
    return GetColumnAtDisplayPos(0);
}

int CVDRGridColumnsInfo::GetLastVisibleColumn() const
{
    const std::vector<int>& arrColumns = GetOrderIndex().arrColumns;
    return arrColumns.empty() ? -1 : arrColumns.back();
}

BOOL CVDRGridColumnsInfo::MoveColumn(int nPos, int nColumn)
{
    if (!IsColumnVisible(nColumn))
        return FALSE;

    CArray<int, int> oldOrder;
    // The current display order, taken from either an explicit or natural walk, is the starting
    // point.
    WalkDisplayed(*this,
                  [&](int c, int)
                  {
                      oldOrder.Add(c);
                      return true;
                  });
    const int nVisible = static_cast<int>(oldOrder.GetSize());
    if (nPos < 0 || nPos >= nVisible)
        return FALSE;

    CArray<int, int> newOrder;
    newOrder.SetSize(nVisible);
    int nNext = 0;
    // Display order 0, 1, 2, 3 with column 3 moved to position 1 gives 0, 3, 1, 2. The moved
    // column's old slot is skipped once when met.
    for (int i = 0; i < nVisible; ++i)
    {
        if (i == nPos)
        {
            newOrder[i] = nColumn;
            continue;
        }
        if (oldOrder[nNext] == nColumn)
            ++nNext;
        newOrder[i] = oldOrder[nNext++];
    }
    // The order becomes explicit and holds only the displayed columns, so hidden columns have no
    // entry afterwards.
    m_arrColumnOrder.Copy(newOrder);
    InvalidateOrder();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Sorting and grouping

int CVDRGridColumnsInfo::GetColumnSortOrder(int nColumn) const
{
    int nDirection = 0;
    // An invalid index or a column without a key gives 0, meaning unsorted.
    if (!IsValidColumn(nColumn) || !m_mapSortColumns.Lookup(nColumn, nDirection))
        return 0;
    return nDirection;
}

int CVDRGridColumnsInfo::GetSortColumnCount() const
{
    int nCount = 0;
    POSITION pos = m_mapSortColumns.GetStartPosition();
    while (pos != nullptr)
    {
        int nColumn = 0;
        int nDirection = 0;
        m_mapSortColumns.GetNextAssoc(pos, nColumn, nDirection);
        // Keys with direction 0 or naming invalid columns are not counted.
        if (nDirection != 0 && IsValidColumn(nColumn))
            ++nCount;
    }
    return nCount;
}

int CVDRGridColumnsInfo::BuildSortKeys(int* pKeys, int nMax) const
{
    // With -1 the caller's buffer must hold the group count plus the sort count.
    if (nMax == -1)
        nMax = GetGroupColumnCount() + GetSortColumnCount();
    int nWritten = 0;

    // Group columns come first, in list order; invalid entries are skipped.
    POSITION pos = m_lstGroupColumns.GetHeadPosition();
    while (pos != nullptr && nWritten < nMax)
    {
        const int nColumn = m_lstGroupColumns.GetNext(pos);
        if (IsValidColumn(nColumn))
            pKeys[nWritten++] = nColumn;
    }

    // Sorted columns follow in display order when an explicit order exists. In natural order they
    // follow by index.
    if (m_arrColumnOrder.GetSize() > 0)
    {
        for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize() && nWritten < nMax; ++i)
        {
            if (GetColumnSortOrder(m_arrColumnOrder[i]) != 0)
                pKeys[nWritten++] = m_arrColumnOrder[i];
        }
        // Sorted columns that the display order does not hold (hidden ones).
        for (int c = 0; c < m_arrColumns.GetSize() && nWritten < nMax; ++c)
        {
            if (GetColumnSortOrder(c) == 0)
                continue;
            BOOL bInOrder = FALSE;
            for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize() && !bInOrder; ++i)
                bInOrder = m_arrColumnOrder[i] == c;
            if (!bInOrder)
                pKeys[nWritten++] = c;
        }
    }
    else
    {
        for (int c = 0; c < m_arrColumns.GetSize() && nWritten < nMax; ++c)
        {
            if (GetColumnSortOrder(c) != 0)
                pKeys[nWritten++] = c;
        }
    }
    return nWritten;
}

int CVDRGridColumnsInfo::InsertGroupColumn(int nPos, int nColumn)
{
    const int nCount = GetGroupColumnCount();
    if (!IsValidColumn(nColumn) || nPos < 0 || nPos > nCount)
        return -1;

    // The old position is taken before inserting, since CList positions stay valid across
    // InsertBefore. Placing 7 at 0 in {5, 7} gives {7, 5, 7} and then {7, 5}.
    POSITION posOld = m_lstGroupColumns.Find(nColumn);
    if (nPos == nCount)
        m_lstGroupColumns.AddTail(nColumn);
    else
        m_lstGroupColumns.InsertBefore(m_lstGroupColumns.FindIndex(nPos), nColumn);
    if (posOld != nullptr)
        m_lstGroupColumns.RemoveAt(posOld);
    // nPos is returned as given, even when removing an earlier duplicate shifted the entry.
    return nPos;
}

BOOL CVDRGridColumnsInfo::RemoveGroupColumn(int nColumn)
{
    // Only the first entry for the column is removed; FALSE when it is not grouped.
    const POSITION pos = m_lstGroupColumns.Find(nColumn);
    if (pos == nullptr)
        return FALSE;
    m_lstGroupColumns.RemoveAt(pos);
    return TRUE;
}

int CVDRGridColumnsInfo::GetGroupColumnPos(int nColumn) const
{
    int nIndex = 0;
    POSITION pos = m_lstGroupColumns.GetHeadPosition();
    while (pos != nullptr)
    {
        if (m_lstGroupColumns.GetNext(pos) == nColumn)
            return nIndex;
        ++nIndex;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Header geometry

void CVDRGridColumnsInfo::GetColumnRect(int nColumn, CRect& rect) const
{
    // Without an owner the rect is left exactly as passed in.
    if (m_pOwnerGrid == nullptr)
        return;
    rect.SetRectEmpty();
    if (nColumn < 0)
        return;

    const CRect& rectHeader = m_pOwnerGrid->GetHeaderRect();
    const int nScroll = m_pOwnerGrid->GetHorzScrollPos();
    const int nIndent = GetOwnerIndent();
    const CDisplayIndex& index = GetOffsetIndex();
    const int nShown = static_cast<int>(index.arrColumns.size());
    if (nColumn >= GetColumnCount())
    {
        // The empty header area after the last column.
        if (index.bWalkedAll)
        {
            // The empty area after the last column starts at the total width, plus the indent when
            // any column is shown, and runs 2 pixels past the header. It is always scrolled.
            const int x = rectHeader.left + index.arrOffsets.back() + (nShown > 0 ? nIndent : 0);
            rect.SetRect(x - nScroll, rectHeader.top, rectHeader.right + 2, rectHeader.bottom);
        }
        return;
    }
    const int nDisplay = index.arrPosition[static_cast<size_t>(nColumn)];
    if (nDisplay < 0)
        return;
    // The first displayed column carries the indent.
    const int x = rectHeader.left + index.arrOffsets[static_cast<size_t>(nDisplay)] + (nDisplay > 0 ? nIndent : 0);
    const int nWidth = GetColumnWidth(nColumn) + (nDisplay == 0 ? nIndent : 0);
    rect.SetRect(x, rectHeader.top, x + nWidth, rectHeader.bottom);
    // Frozen columns keep their place; the rest move with the horizontal scroll.
    if (nDisplay >= m_nFrozenColumns)
        rect.OffsetRect(-nScroll, 0);
}

// The same geometry as GetColumnRect, by display position; it requires an owner grid.
int CVDRGridColumnsInfo::HeaderItemLeft(const CDisplayIndex& index, int nDisplay) const
{
    const int x = m_pOwnerGrid->GetHeaderRect().left + index.arrOffsets[static_cast<size_t>(nDisplay)] +
                  (nDisplay > 0 ? GetOwnerIndent() : 0);
    return nDisplay < m_nFrozenColumns ? x : x - m_pOwnerGrid->GetHorzScrollPos();
}

int CVDRGridColumnsInfo::HeaderItemRight(const CDisplayIndex& index, int nDisplay) const
{
    const int x =
        m_pOwnerGrid->GetHeaderRect().left + index.arrOffsets[static_cast<size_t>(nDisplay) + 1] + GetOwnerIndent();
    return nDisplay < m_nFrozenColumns ? x : x - m_pOwnerGrid->GetHorzScrollPos();
}

template <class Pred>
int CVDRGridColumnsInfo::FindFirstDisplayPos(const CDisplayIndex& index, int nFirst, int nLast, Pred pred) const
{
    // The binary search needs pred false and then true across the range. Without rising edges the
    // linear scan finds the first true position instead.
    if (!index.bMonotonic)
    {
        while (nFirst < nLast && !pred(nFirst))
            ++nFirst;
        return nFirst;
    }
    while (nFirst < nLast)
    {
        // The result is the first position in [nFirst, nLast) where pred holds, or nLast when
        // there is none.
        const int nMid = nFirst + (nLast - nFirst) / 2;
        if (pred(nMid))
            nLast = nMid;
        else
            nFirst = nMid + 1;
    }
    return nFirst;
}

int CVDRGridColumnsInfo::HitTestColumn(BOOL bDividerOnly, int nDividerZone, VDRGridHeaderArea* pArea,
                                       CPoint point) const
{
    if (m_pOwnerGrid == nullptr || GetColumnCount() == 0)
        return -1;
    const CRect& rectHeader = m_pOwnerGrid->GetHeaderRect();
    if (!rectHeader.PtInRect(point))
        return -1;

    const CDisplayIndex& index = GetOffsetIndex();
    const int nShown = static_cast<int>(index.arrColumns.size());
    if (nShown == 0)
        return -1;
    // Frozen columns stand at their place, the others move with the scroll
    // position; within each run the right edges grow with the position.
    const int nFrozen = std::clamp(m_nFrozenColumns, 0, nShown);
    // The first item whose right edge plus the zone reaches the point is the candidate. With an
    // edge at 150 and a zone of 3, x 153 still picks that item, while x 154 picks the next one.
    auto isCandidate = [&](int d) { return point.x <= HeaderItemRight(index, d) + nDividerZone; };
    int d = FindFirstDisplayPos(index, 0, nFrozen, isCandidate);
    if (d == nFrozen)
        d = FindFirstDisplayPos(index, nFrozen, nShown, isCandidate);
    if (d == nShown)
        return -1;

    const int c = index.arrColumns[static_cast<size_t>(d)];
    const int xRight = HeaderItemRight(index, d);
    // Within the zone on either side of the right edge, the point is that column's divider.
    if (std::abs(point.x - xRight) <= nDividerZone)
    {
        if (pArea != nullptr)
            *pArea = VDRGRID_HEADER_AREA_DIVIDER;
        return c;
    }
    // Off a divider, a divider-only test finds nothing.
    if (bDividerOnly)
        return -1;
    CRect rectArrow;
    // The owner decides where the sort arrow or button sits within the item rect; a point inside
    // it reports the button area.
    m_pOwnerGrid->GetSortArrowRect(rectArrow,
                                   CRect(HeaderItemLeft(index, d), rectHeader.top, xRight, rectHeader.bottom), c);
    if (pArea != nullptr)
        *pArea = rectArrow.PtInRect(point) ? VDRGRID_HEADER_AREA_BUTTON : VDRGRID_HEADER_AREA_ITEM;
    return c;
}

std::vector<int> CVDRGridColumnsInfo::GetColumnsInHeaderSpan(int xLeft, int xRight) const
{
    std::vector<int> columns;
    if (m_pOwnerGrid == nullptr)
        return columns;
    const CDisplayIndex& index = GetOffsetIndex();
    const int nShown = static_cast<int>(index.arrColumns.size());
    const int nFrozen = std::clamp(m_nFrozenColumns, 0, nShown);
    // In each run (frozen, then scrolled) the columns reaching the span are
    // those from the first whose right edge reaches its left end to the
    // first that starts past its right end.
    auto takeRun = [&](int nFirst, int nLast)
    {
        nFirst = FindFirstDisplayPos(index, nFirst, nLast, [&](int d) { return HeaderItemRight(index, d) >= xLeft; });
        const int nEnd =
            FindFirstDisplayPos(index, nFirst, nLast, [&](int d) { return HeaderItemLeft(index, d) > xRight; });
        // With rising edges, only positions up to the first item starting past xRight are visited.
        // Otherwise the whole run is, with the overlap checked per item.
        for (int d = nFirst; d < (index.bMonotonic ? nEnd : nLast); ++d)
        {
            // A column stands where the walk first meets it (GetColumnRect).
            const int c = index.arrColumns[static_cast<size_t>(d)];
            // A column listed twice is taken only at its first position, where GetColumnRect draws
            // it.
            if (IsColumnVisible(c) && index.arrPosition[static_cast<size_t>(c)] == d &&
                HeaderItemRight(index, d) >= xLeft && HeaderItemLeft(index, d) <= xRight)
                columns.push_back(c);
        }
    };
    takeRun(0, nFrozen);
    takeRun(nFrozen, nShown);
    // The result is in index order, not display order.
    std::sort(columns.begin(), columns.end());
    return columns;
}

// ---------------------------------------------------------------------------
// Header highlight

BOOL CVDRGridColumnsInfo::SetHighlightedColumns(int nColumn, int nButtonColumn)
{
    // FALSE when both columns are already highlighted, so nothing changed.
    if (m_nHighlightedColumn == nColumn && m_nHighlightedButtonColumn == nButtonColumn)
        return FALSE;
    m_nHighlightedColumn = nColumn;
    m_nHighlightedButtonColumn = nButtonColumn;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Drawing of one header item

void CVDRGridColumnsInfo::DrawDragImage(CDC* pDC, int nColumn, CRect rect)
{
    // While the drag image is drawn, m_bDrawingDragImage is set, so the image is drawn and placed
    // at the left.
    const CValueScope<BOOL> drawingImage(m_bDrawingDragImage, TRUE);
    // Drawn as an outside-header item, with 5-pixel margins and no sort arrow.
    DrawHeaderItem(pDC, nColumn, rect, 5, 5, FALSE, TRUE, TRUE);
}

void CVDRGridColumnsInfo::DrawHeaderItem(CDC* pDC, int nColumn, CRect rect, int nTextMargin, int nArrowMargin,
                                         BOOL bPrinting, BOOL bNoSortArrow, BOOL bOutsideHeader)
{
    // Set on every call, even with no DC. The inversion at the end happens only when it is still
    // set then.
    m_bInvertPressedItem = TRUE;
    if (pDC == nullptr)
        return;
    const CRect rectItem = rect;
    CVDRGridCtrl* pGrid = m_pOwnerGrid;

    // Background.
    if (bPrinting)
    {
        // Printing draws the four borders with the DC's current pen instead of a themed
        // background.
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.top);
        pDC->MoveTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    }
    else if (bOutsideHeader)
    {
        // A button of the group-by box or a floating drag image.
        CKitVisualManager::GetInstance()->OnDrawGridGroupByBoxItemBorder(pGrid, pDC, rect);
    }
    else if (pGrid != nullptr)
    {
        pGrid->DrawColumnHeaderItem(pDC, rect, nColumn);
    }

    const CVDRGridColumnsItem* pColumn = GetColumn(nColumn);
    if (pColumn == nullptr)
        return;

    // In the header row the first displayed column starts after the indent.
    if (!bPrinting && !bOutsideHeader && GetColumnDisplayPos(nColumn) == 0)
        rect.left += GetOwnerIndent();

    // The item is the grid's drag column; a drag from the header is one not started in the
    // group-by box or the chooser.
    const BOOL bDragged = pGrid != nullptr && nColumn == pGrid->GetDragColumn();
    const BOOL bDragFromHeader = bDragged && !pGrid->IsDragFromGroupByBox() && !pGrid->IsDragFromChooser();
    // Pressed items reserve no room for the filter or sort button and draw no filter button.
    const BOOL bPressed = bDragged || bOutsideHeader;
    const int nSort = GetColumnSortOrder(nColumn);

    // Image.
    CKitToolBarImages* pImages = pGrid != nullptr ? pGrid->GetHeaderImages() : nullptr;
    const BOOL bHasImage = pColumn->m_iImage >= 0 && pImages != nullptr;
    // Outside the header an image is drawn only on a drag image from the header, so group-by
    // buttons and chooser entries show their text.
    if (bHasImage && (!bOutsideHeader || (m_bDrawingDragImage && bDragFromHeader)))
    {
        const CSize sizeImage = pImages->GetImageSize();
        const int y = (rect.top + rect.bottom - sizeImage.cy) / 2;
        int nSpace = 0;
        // A square sort arrow as tall as the deflated rect is allowed for only when it still
        // leaves room for the image.
        if (nSort != 0 && !bNoSortArrow)
        {
            CRect rectArrow = rect;
            rectArrow.DeflateRect(nArrowMargin, nArrowMargin);
            if (rectArrow.Width() >= rectArrow.Height() + sizeImage.cx)
                nSpace = rectArrow.Height() + 2 * nArrowMargin;
        }
        CRect rectButton;
        // bHasImage requires header images, which come only from an owner grid, so pGrid is set
        // here.
        pGrid->GetSortArrowRect(rectButton, rect, nColumn);
        if (!rectButton.IsRectEmpty() && !bPressed)
            nSpace = rectButton.Width();

        // Too narrow for the image plus reserved space means no image and no change to rect.
        if (rect.Width() > nSpace + sizeImage.cx)
        {
            int x = rect.left + 1;
            if (!m_bDrawingDragImage && rect.Width() > sizeImage.cx)
            {
                // Header alignment bit 2 centres the image in the space left of the button and bit
                // 1 puts it at the right. Otherwise it stays at the left.
                if (pColumn->m_nHeaderAlign & 2)
                    x = rect.left + 1 + (rect.Width() - nSpace - sizeImage.cx) / 2;
                else if (pColumn->m_nHeaderAlign & 1)
                    x = rect.right - nSpace - sizeImage.cx - 1;
                rect.left = x;
            }
            pImages->Draw(pDC, x, y, pColumn->m_iImage);
            // Text and arrow then use what remains right of the image.
            rect.left += sizeImage.cx;
        }
    }

    // Filter button or sort arrow.
    if (pGrid != nullptr && pGrid->IsFilterActive(nColumn) && !bPressed)
    {
        CRect rectButton;
        pGrid->GetSortArrowRect(rectButton, rect, nColumn);
        pGrid->DrawSortArrow(pDC, rectButton, nColumn, !bNoSortArrow);
        // The filter button takes the right end, and the text ends one pixel before it.
        rect.right = rectButton.left - 1;
    }
    else if (pGrid != nullptr && nSort != 0 && !bNoSortArrow)
    {
        CRect rectArrow = rect;
        rectArrow.DeflateRect(nArrowMargin, nArrowMargin);
        // The arrow is a square at the right end and is drawn only when the deflated rect is at
        // least as wide as it is tall.
        if (rectArrow.Width() >= rectArrow.Height())
        {
            rectArrow.left = rectArrow.right - rectArrow.Height();
            rect.right = rectArrow.left - 1;
            // For an arrow 15 pixels tall, the inset is 2 pixels top and bottom.
            const int nInset = static_cast<int>(rectArrow.Height() * 0.134);
            rectArrow.DeflateRect(0, nInset);
            // A positive sort direction is passed as TRUE and a negative one as FALSE.
            pGrid->DrawHeaderPart(pDC, rectArrow, nSort > 0);
        }
    }

    // Text.
    if (!bHasImage || bOutsideHeader)
    {
        CRect rectText = rect;
        rectText.DeflateRect(nTextMargin, 0);
        const COLORREF clrText = pGrid != nullptr && !bPrinting ? pGrid->GetColorScheme().m_Header.m_clrText : kNoColor;
        CTextColorScope color(pDC, clrText);

        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        // Outside the header text stays left-aligned. In the header, bits 2 and 1 centre or
        // right-align it as for the image.
        if (!bOutsideHeader)
        {
            if (pColumn->m_nHeaderAlign & 2)
                nFormat |= DT_CENTER;
            else if (pColumn->m_nHeaderAlign & 1)
                nFormat |= DT_RIGHT;
        }
        pDC->DrawText(pColumn->m_strName, &rectText, nFormat);
    }

    // The whole original item rect, indent included, is inverted while its column is being dragged
    // from the header.
    if (m_bInvertPressedItem && !bPrinting && !bOutsideHeader && bDragFromHeader)
        pDC->InvertRect(&rectItem);
}
