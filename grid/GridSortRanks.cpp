// Sorting rows by the ranks of their key values.
#include "grid/GridSortRanks.h"
#include "grid/GridCompare.h"
#include "grid/VDRGridRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <numeric>
#include <utility>

namespace
{
// A distinct text of a column: its sort key in the shared buffer
// and the key's first 16 bytes, big-endian, so that most comparisons look
// at this record alone.
struct CTextKey
{
    uint64_t nHigh;
    uint64_t nLow;
    unsigned nOffset;
    unsigned nLength;
    unsigned nRow;
};

uint64_t BigEndian(const BYTE* p, size_t nAvail)
{
    uint64_t n = 0;
    for (size_t i = 0; i < 8; i++)
        n = (n << 8) | (i < nAvail ? p[i] : 0);
    return n;
}

int CompareKeys(const CTextKey& a, const CTextKey& b, const std::vector<BYTE>& bytes)
{
    if (a.nHigh != b.nHigh)
        return a.nHigh < b.nHigh ? -1 : 1;
    if (a.nLow != b.nLow)
        return a.nLow < b.nLow ? -1 : 1;
    const unsigned nCommon = std::min(a.nLength, b.nLength);
    if (nCommon > 16)
    {
        const int n = std::memcmp(bytes.data() + a.nOffset + 16, bytes.data() + b.nOffset + 16, nCommon - 16);
        if (n != 0)
            return n < 0 ? -1 : 1;
    }
    return VDRCompareOrdered(a.nLength, b.nLength);
}

// Dense ranks from records sorted by cmp: a new rank wherever a record
// differs from the one before. Returns the number of ranks.
template <class Rec, class Cmp>
unsigned AssignRanks(const std::vector<Rec>& records, Cmp cmp, std::vector<unsigned>& ranks)
{
    unsigned nRank = 0;
    for (size_t i = 0; i < records.size(); i++)
    {
        if (i > 0 && cmp(records[i - 1], records[i]) != 0)
            nRank++;
        ranks[records[i].nRow] = nRank;
    }
    return records.empty() ? 0 : nRank + 1;
}

// The cell of a row at nColumn when it is of type vt; NULL otherwise.
//
// An empty cell (VT_EMPTY) is taken as well: its display text is empty, so
// it compares before every value whose text is not and, through the image
// indexes, equal to another empty text when neither has an image. A cell
// with an image and an empty text is left to the pairwise comparison.
CVDRGridItem* CellOf(CVDRGridRow* pRow, int nColumn, VARTYPE vt)
{
    CVDRGridItem* pItem = pRow->HasValueItems() ? pRow->GetItem(nColumn) : nullptr;
    if (pItem == nullptr)
        return nullptr;
    const VARTYPE vtItem = pItem->GetType();
    if (vtItem != vt && vtItem != VT_EMPTY)
        return nullptr;
    if ((vtItem == VT_EMPTY || (vtItem == VT_BSTR && pItem->GetTextValue().empty())) && pItem->GetImage() != -1)
        return nullptr;
    return pItem;
}

// The distinct texts of a column, found through an open-addressed table:
// rows that repeat a text share one sort key, made once. The table grows
// with the distinct texts, not with the rows, and each distinct text is
// compared against a copy in one block of characters, so that a lookup
// stays within memory the cache holds instead of reaching into the cell of
// the text's first row, wherever in the heap that lies.
class CDistinctTexts
{
public:
    CDistinctTexts() : m_slots(1024, CSlot{0, 0, 0, 0}) {}

    // The index of text among the distinct texts, added when it is new.
    unsigned Add(std::wstring_view text)
    {
        uint32_t nHash = 2166136261u; // FNV-1a
        for (wchar_t ch : text)
            nHash = (nHash ^ static_cast<uint32_t>(ch)) * 16777619u;
        const size_t nMask = m_slots.size() - 1;
        for (size_t i = nHash & nMask;; i = (i + 1) & nMask)
        {
            CSlot& slot = m_slots[i];
            if (slot.nIndexPlus1 == 0)
            {
                const unsigned nIndex = static_cast<unsigned>(m_texts.size());
                const CText added{nHash, static_cast<unsigned>(m_chars.size()), static_cast<unsigned>(text.size())};
                m_texts.push_back(added);
                m_chars.insert(m_chars.end(), text.begin(), text.end());
                slot = {nHash, nIndex + 1, added.nOffset, added.nLength};
                if (2 * m_texts.size() > m_slots.size())
                    Grow();
                return nIndex;
            }
            if (slot.nHash == nHash && slot.nLength == text.size() &&
                (text.empty() || std::wmemcmp(m_chars.data() + slot.nOffset, text.data(), text.size()) == 0))
                return slot.nIndexPlus1 - 1;
        }
    }

    size_t GetCount() const { return m_texts.size(); }
    // The distinct text of an index; valid while no text is added.
    std::wstring_view GetText(size_t nIndex) const
    {
        const CText& text = m_texts[nIndex];
        return {m_chars.data() + text.nOffset, text.nLength};
    }

private:
    struct CSlot
    {
        uint32_t nHash;
        unsigned nIndexPlus1; // 0: empty
        unsigned nOffset;     // of the text in m_chars
        unsigned nLength;
    };
    struct CText
    {
        uint32_t nHash;
        unsigned nOffset; // in m_chars
        unsigned nLength;
    };

    // Twice the slots, every text placed again by its kept hash.
    void Grow()
    {
        m_slots.assign(2 * m_slots.size(), CSlot{0, 0, 0, 0});
        const size_t nMask = m_slots.size() - 1;
        for (size_t n = 0; n < m_texts.size(); n++)
        {
            size_t i = m_texts[n].nHash & nMask;
            while (m_slots[i].nIndexPlus1 != 0)
                i = (i + 1) & nMask;
            const CText& text = m_texts[n];
            m_slots[i] = {text.nHash, static_cast<unsigned>(n + 1), text.nOffset, text.nLength};
        }
    }

    std::vector<CSlot> m_slots;
    std::vector<CText> m_texts;
    std::vector<wchar_t> m_chars;
};

// The sort key of a text appended to bytes; its length, or -1 when the
// locale cannot make one.
int AppendSortKey(std::wstring_view text, std::vector<BYTE>& bytes)
{
    if (text.empty())
        return 0;
    if (text.size() >= 0x7FFFFFFF)
        return -1;
    const int nChars = static_cast<int>(text.size());
    BYTE buffer[512];
    int nBytes =
        ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), nChars, reinterpret_cast<LPWSTR>(buffer), 512);
    if (nBytes > 0)
    {
        bytes.insert(bytes.end(), buffer, buffer + nBytes);
        return nBytes;
    }
    nBytes = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), nChars, nullptr, 0);
    if (nBytes <= 0)
        return -1;
    const size_t nOffset = bytes.size();
    bytes.resize(nOffset + static_cast<size_t>(nBytes));
    if (::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), nChars,
                       reinterpret_cast<LPWSTR>(bytes.data() + nOffset), nBytes) != nBytes)
        return -1;
    return nBytes;
}

bool RankTexts(const std::vector<CVDRGridRow*>& rows, int nColumn, std::vector<unsigned>& ranks, unsigned& nRanks)
{
    // Each row's text by its distinct index.
    CDistinctTexts distinct;
    for (size_t i = 0; i < rows.size(); i++)
    {
        const CVDRGridItem* pItem = CellOf(rows[i], nColumn, VT_BSTR);
        if (pItem == nullptr)
            return false;
        ranks[i] = distinct.Add(pItem->GetTextValue());
    }

    // The distinct texts' sort keys, ranked.
    const size_t nTexts = distinct.GetCount();
    std::vector<CTextKey> keys(nTexts);
    std::vector<BYTE> bytes;
    bytes.reserve(nTexts * 32);
    for (size_t i = 0; i < nTexts; i++)
    {
        CTextKey& key = keys[i];
        key.nOffset = static_cast<unsigned>(bytes.size());
        key.nRow = static_cast<unsigned>(i);
        const int nBytes = AppendSortKey(distinct.GetText(i), bytes);
        if (nBytes < 0)
            return false;
        key.nLength = static_cast<unsigned>(nBytes);
    }
    for (CTextKey& key : keys)
    {
        const BYTE* p = bytes.data() + key.nOffset;
        key.nHigh = BigEndian(p, key.nLength);
        key.nLow = BigEndian(p + std::min(key.nLength, 8u), key.nLength > 8 ? key.nLength - 8 : 0);
    }
    const auto cmp = [&bytes](const CTextKey& a, const CTextKey& b) { return CompareKeys(a, b, bytes); };
    std::sort(keys.begin(), keys.end(), [&cmp](const CTextKey& a, const CTextKey& b) { return cmp(a, b) < 0; });
    std::vector<unsigned> distinctRanks(nTexts);
    nRanks = AssignRanks(keys, cmp, distinctRanks);
    for (unsigned& nRank : ranks)
        nRank = distinctRanks[nRank];
    return true;
}

// A scalar value as a double: exact for every integer type a cell ranks.
double ScalarValue(const VARIANT& v)
{
    switch (v.vt)
    {
    case VT_UI1:
        return v.bVal;
    case VT_I2:
        return v.iVal;
    case VT_UI2:
        return v.uiVal;
    case VT_I4:
        return v.lVal;
    case VT_INT:
        return v.intVal;
    case VT_UI4:
        return v.ulVal;
    case VT_UINT:
        return v.uintVal;
    case VT_R4:
        return v.fltVal;
    case VT_R8:
        return v.dblVal;
    case VT_DATE:
        return v.date;
    default: // VT_BOOL
        return v.boolVal != VARIANT_FALSE ? 1 : 0;
    }
}

// An unsigned key that orders as the grid orders real values: above 0 (an
// empty cell, before every value), by value, -0 equal to 0, every NaN equal
// and last.
uint64_t RealOrderKey(double value)
{
    if (std::isnan(value))
        return UINT64_MAX;
    if (value == 0)
        value = 0;
    uint64_t n = 0;
    std::memcpy(&n, &value, sizeof(n));
    const uint64_t nSign = uint64_t(1) << 63;
    return (n & nSign) != 0 ? ~n : n | nSign;
}

// Sorts records by their unsigned 64-bit keys, a byte at a time from the
// lowest: eight counting passes instead of a comparison sort's twenty over a
// million records, and none for a byte that every key shares (the high
// bytes of numbers of one magnitude).
template <class Rec>
void SortByKeys(std::vector<Rec>& records)
{
    size_t counts[8][256] = {};
    for (const Rec& rec : records)
    {
        for (int nByte = 0; nByte < 8; nByte++)
            counts[nByte][(rec.nKey >> (8 * nByte)) & 0xFF]++;
    }
    std::vector<Rec> next(records.size());
    for (int nByte = 0; nByte < 8; nByte++)
    {
        size_t* pCounts = counts[nByte];
        if (std::find(pCounts, pCounts + 256, records.size()) != pCounts + 256)
            continue; // one value of this byte in every key
        size_t nStart = 0;
        for (int i = 0; i < 256; i++)
            nStart += std::exchange(pCounts[i], nStart);
        for (const Rec& rec : records)
            next[pCounts[(rec.nKey >> (8 * nByte)) & 0xFF]++] = rec;
        records.swap(next);
    }
}

bool RankScalars(const std::vector<CVDRGridRow*>& rows, int nColumn, VARTYPE vt, std::vector<unsigned>& ranks,
                 unsigned& nRanks)
{
    struct CValue
    {
        uint64_t nKey;
        unsigned nRow;
    };
    std::vector<CValue> values(rows.size());
    bool bEmptyCells = false;
    for (size_t i = 0; i < rows.size(); i++)
    {
        const CVDRGridItem* pItem = CellOf(rows[i], nColumn, vt);
        if (pItem == nullptr)
            return false;
        VARIANT value;
        if (pItem->GetType() == VT_EMPTY)
        {
            bEmptyCells = true;
            values[i] = {0, static_cast<unsigned>(i)};
        }
        else if (pItem->ReadPlainValue(value))
            values[i] = {RealOrderKey(ScalarValue(value)), static_cast<unsigned>(i)};
        else
            return false;
    }
    // The texts of Booleans are the grid's and may be empty: beside empty
    // cells, they compare pair by pair.
    if (bEmptyCells && vt == VT_BOOL)
        return false;
    SortByKeys(values);
    nRanks = AssignRanks(
        values, [](const CValue& a, const CValue& b) { return VDRCompareOrdered(a.nKey, b.nKey); }, ranks);
    return true;
}
} // namespace

bool VDRRankColumn(const std::vector<CVDRGridRow*>& rows, int nColumn, std::vector<unsigned>& ranks, unsigned& nRanks)
{
    ranks.assign(rows.size(), 0);
    nRanks = 0;
    if (rows.empty())
        return true;
    // The column's type: that of its first cell that is not empty (a column
    // of empty cells only ranks as texts).
    VARTYPE vt = VT_EMPTY;
    for (size_t i = 0; i < rows.size() && vt == VT_EMPTY; i++)
    {
        const CVDRGridItem* pItem = rows[i]->HasValueItems() ? rows[i]->GetItem(nColumn) : nullptr;
        if (pItem == nullptr)
            return false;
        vt = pItem->GetType();
    }
    if (vt == VT_EMPTY || vt == VT_BSTR)
        return RankTexts(rows, nColumn, ranks, nRanks);
    return RankScalars(rows, nColumn, vt, ranks, nRanks);
}

bool VDRSortRowsByRanks(std::vector<CVDRGridRow*>& rows, const std::vector<std::pair<int, int>>& keys)
{
    struct CKeyRanks
    {
        std::vector<unsigned> ranks;
        unsigned nRanks = 0;
        int nDirection = 0;
    };
    std::vector<CKeyRanks> columns;
    for (const auto& [nColumn, nDirection] : keys)
    {
        if (nDirection == 0)
            continue;
        columns.emplace_back();
        columns.back().nDirection = nDirection;
        if (!VDRRankColumn(rows, nColumn, columns.back().ranks, columns.back().nRanks))
            return false;
    }

    // A stable counting sort per key, the last key first: each pass keeps the
    // order of the one before among equal ranks, so the first key decides,
    // then the next, and rows equal in all keep their order.
    std::vector<unsigned> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<unsigned> next(rows.size());
    std::vector<size_t> starts;
    for (auto it = columns.rbegin(); it != columns.rend(); ++it)
    {
        const CKeyRanks& key = *it;
        const auto rankOf = [&key](unsigned nRow)
        { return key.nDirection > 0 ? key.ranks[nRow] : key.nRanks - 1 - key.ranks[nRow]; };
        starts.assign(static_cast<size_t>(key.nRanks) + 1, 0);
        for (unsigned nRow : order)
            starts[rankOf(nRow) + 1]++;
        for (size_t r = 1; r < starts.size(); r++)
            starts[r] += starts[r - 1];
        for (unsigned nRow : order)
            next[starts[rankOf(nRow)]++] = nRow;
        order.swap(next);
    }
    std::vector<CVDRGridRow*> sorted(rows.size());
    for (size_t i = 0; i < order.size(); i++)
        sorted[i] = rows[order[i]];
    rows.swap(sorted);
    return true;
}
