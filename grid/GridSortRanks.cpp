// Sorting rows by the ranks of their key values.
#include "grid/GridSortRanks.h"
#include "grid/GridCompare.h"
#include "grid/VDRGridRow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace
{
// The first cell of a text column's row: its sort key in the shared buffer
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
// differs from the one before.
template <class Rec, class Cmp>
void AssignRanks(const std::vector<Rec>& records, Cmp cmp, std::vector<unsigned>& ranks)
{
    unsigned nRank = 0;
    for (size_t i = 0; i < records.size(); i++)
    {
        if (i > 0 && cmp(records[i - 1], records[i]) != 0)
            nRank++;
        ranks[records[i].nRow] = nRank;
    }
}

bool RankTexts(const std::vector<CVDRGridItem*>& items, std::vector<unsigned>& ranks)
{
    std::vector<CTextKey> keys(items.size());
    std::vector<BYTE> bytes;
    bytes.reserve(items.size() * 24);
    BYTE buffer[512];
    for (size_t i = 0; i < items.size(); i++)
    {
        const std::wstring_view text = items[i]->GetTextValue();
        CTextKey& key = keys[i];
        key.nOffset = static_cast<unsigned>(bytes.size());
        key.nRow = static_cast<unsigned>(i);
        if (text.size() >= 0x7FFFFFFF)
            return false;
        int nBytes = 0;
        if (!text.empty())
        {
            const int nChars = static_cast<int>(text.size());
            nBytes = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), nChars,
                                    reinterpret_cast<LPWSTR>(buffer), sizeof(buffer));
            if (nBytes > 0)
                bytes.insert(bytes.end(), buffer, buffer + nBytes);
            else
            {
                nBytes = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), nChars, nullptr, 0);
                if (nBytes <= 0)
                    return false;
                bytes.resize(bytes.size() + static_cast<size_t>(nBytes));
                if (::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), nChars,
                                   reinterpret_cast<LPWSTR>(bytes.data() + key.nOffset), nBytes) != nBytes)
                    return false;
            }
        }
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
    AssignRanks(keys, cmp, ranks);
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

bool RankScalars(const std::vector<CVDRGridItem*>& items, std::vector<unsigned>& ranks)
{
    struct CValue
    {
        double value;
        unsigned nRow;
    };
    std::vector<CValue> values(items.size());
    for (size_t i = 0; i < items.size(); i++)
    {
        const CVDRGridValue value = items[i]->GetValue();
        int nUnused = 0;
        if (!VDRCompareScalars(value, value, nUnused))
            return false;
        values[i] = {ScalarValue(value), static_cast<unsigned>(i)};
    }
    const auto cmp = [](const CValue& a, const CValue& b) { return VDRCompareReals(a.value, b.value); };
    std::sort(values.begin(), values.end(), [&cmp](const CValue& a, const CValue& b) { return cmp(a, b) < 0; });
    AssignRanks(values, cmp, ranks);
    return true;
}
} // namespace

bool VDRRankColumn(const std::vector<CVDRGridRow*>& rows, int nColumn, std::vector<unsigned>& ranks)
{
    std::vector<CVDRGridItem*> items(rows.size());
    VARTYPE vt = VT_EMPTY;
    for (size_t i = 0; i < rows.size(); i++)
    {
        CVDRGridRow* pRow = rows[i];
        CVDRGridItem* pItem = pRow->HasValueItems() ? pRow->GetItem(nColumn) : nullptr;
        if (pItem == nullptr || (i > 0 && pItem->GetType() != vt))
            return false;
        vt = pItem->GetType();
        items[i] = pItem;
    }
    ranks.assign(rows.size(), 0);
    if (rows.empty())
        return true;
    return vt == VT_BSTR ? RankTexts(items, ranks) : RankScalars(items, ranks);
}

bool VDRSortRowsByRanks(std::vector<CVDRGridRow*>& rows, const std::vector<std::pair<int, int>>& keys)
{
    struct CKeyRanks
    {
        std::vector<unsigned> ranks;
        int nDirection;
    };
    std::vector<CKeyRanks> columns;
    for (const auto& [nColumn, nDirection] : keys)
    {
        if (nDirection == 0)
            continue;
        columns.push_back({{}, nDirection});
        if (!VDRRankColumn(rows, nColumn, columns.back().ranks))
            return false;
    }
    std::vector<unsigned> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&columns](unsigned a, unsigned b)
                     {
                         for (const CKeyRanks& key : columns)
                         {
                             const unsigned nA = key.ranks[a];
                             const unsigned nB = key.ranks[b];
                             if (nA != nB)
                                 return key.nDirection > 0 ? nA < nB : nA > nB;
                         }
                         return false;
                     });
    std::vector<CVDRGridRow*> sorted(rows.size());
    for (size_t i = 0; i < order.size(); i++)
        sorted[i] = rows[order[i]];
    rows.swap(sorted);
    return true;
}
