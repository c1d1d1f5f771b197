// Cell values that leave a cell are the caller's own: every public value path
// (set, get, parse, text forms, clear, copy between cells) keeps every heap
// of the process intact, and what is handed out may be freed, reallocated
// and converted through the system's string and variant functions.
#include "GridRowsFixture.h"

#include "grid/VDRGridRow.h"
#include "support/FileBytes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace
{
// A reference into a holder that is about to go cannot be kept, and a text
// read in place is no system string.
static_assert(!std::is_convertible_v<CVDRGridValue&&, const VARIANT&>);
static_assert(!std::is_convertible_v<decltype(std::declval<std::wstring_view>().data()), BSTR>);

::testing::AssertionResult HeapsIntact()
{
    HANDLE heaps[256];
    const DWORD nHeaps = ::GetProcessHeaps(256, heaps);
    if (nHeaps == 0 || nHeaps > 256)
        return ::testing::AssertionFailure() << "GetProcessHeaps gave " << nHeaps;
    if (!::HeapValidate(::GetProcessHeap(), 0, nullptr))
        return ::testing::AssertionFailure() << "the process heap is damaged";
    for (DWORD i = 0; i < nHeaps; ++i)
    {
        if (!::HeapValidate(heaps[i], 0, nullptr))
            return ::testing::AssertionFailure() << "heap " << i << " of " << nHeaps << " is damaged";
    }
    return ::testing::AssertionSuccess();
}

// Strings the system hands out now, overwritten and freed again. The system
// keeps freed strings for reuse: a block of a cell that was wrongly given to
// it would be handed out here, and the cell's text overwritten.
void ChurnSystemStrings(UINT nLength)
{
    std::vector<BSTR> strings;
    for (int i = 0; i < 64; ++i)
    {
        BSTR bstr = ::SysAllocStringLen(nullptr, nLength);
        ASSERT_NE(nullptr, bstr);
        std::fill_n(bstr, nLength, L'#');
        strings.push_back(bstr);
    }
    for (BSTR bstr : strings)
        ::SysFreeString(bstr);
}

VARIANT Text(const std::wstring& text)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = text.empty() ? nullptr : ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}

VARIANT Number(VARTYPE vt, double d)
{
    VARIANT from;
    ::VariantInit(&from);
    from.vt = VT_R8;
    from.dblVal = d;
    VARIANT v;
    ::VariantInit(&v);
    EXPECT_EQ(S_OK, ::VariantChangeType(&v, &from, 0, vt)) << vt;
    return v;
}

struct ValueCase
{
    const char* name;
    VARIANT value; // owned by the case table
};

class CellHeap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pRow = AddTextRow(m_grid, 0, 0);
        ASSERT_TRUE(HeapsIntact());
    }
    void TearDown() override
    {
        for (ValueCase& c : m_cases)
            ::VariantClear(&c.value);
    }

    // A cell of the grid's row made from value (so Boolean texts come from
    // the grid); the row owns it.
    CVDRGridItem* AddCell(const VARIANT& value)
    {
        CVDRGridItem* pItem = new CVDRGridItem(value);
        m_pRow->AddItem(pItem);
        return pItem;
    }

    const std::vector<ValueCase>& Cases()
    {
        if (m_cases.empty())
        {
            m_cases = {
                {"short text (the grid's own string)", Text(L"Z\u00FCrich")},
                {"long text (a system string)", Text(std::wstring(200, L'y'))},
                {"empty text", Text(L"")},
                {"I4", Number(VT_I4, -42)},
                {"R8", Number(VT_R8, 2.5)},
                {"BOOL", Number(VT_BOOL, 1)},
                {"CY", Number(VT_CY, 12.5)},
                {"DECIMAL", Number(VT_DECIMAL, 7)},
                {"DATE", Number(VT_DATE, 40000)},
            };
        }
        return m_cases;
    }

    CVDRGridCtrl m_grid;
    CVDRGridRow* m_pRow = nullptr;
    std::vector<ValueCase> m_cases;
};

TEST_F(CellHeap, WhatACellHandsOutIsTheCallersToFreeAndConvert)
{
    for (const ValueCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        CVDRGridItem* pItem = AddCell(c.value);
        ASSERT_TRUE(HeapsIntact()) << "made";
        const CString strText = pItem->GetDisplayText();
        EXPECT_TRUE(HeapsIntact()) << "text form";

        // Taken over and freed by the system.
        VARIANT taken = pItem->GetValue().Detach();
        EXPECT_EQ(c.value.vt, taken.vt);
        EXPECT_EQ(VARCMP_EQ, ::VarCmp(&taken, const_cast<VARIANT*>(&c.value), LOCALE_USER_DEFAULT, 0));
        if (taken.vt == VT_BSTR && taken.bstrVal != nullptr)
        {
            EXPECT_TRUE(::SysReAllocString(&taken.bstrVal, L"reallocated by the caller"));
            EXPECT_TRUE(HeapsIntact()) << "string reallocated";
        }
        EXPECT_EQ(S_OK, ::VariantClear(&taken));
        EXPECT_TRUE(HeapsIntact()) << "handed-out value freed";
        ChurnSystemStrings(static_cast<UINT>(strText.GetLength()));
        EXPECT_EQ(strText, pItem->GetDisplayText()) << "the cell's own string stays the cell's";

        // Converted in place, as a caller that wants text does.
        VARIANT converted = pItem->GetValue().Detach();
        EXPECT_EQ(S_OK, ::VariantChangeType(&converted, &converted, 0, VT_BSTR));
        EXPECT_EQ(S_OK, ::VariantClear(&converted));
        EXPECT_TRUE(HeapsIntact()) << "handed-out value converted";

        // The holder frees what it was not asked to give up.
        {
            const CVDRGridValue held = pItem->GetValue();
            EXPECT_EQ(c.value.vt, held.GetType());
        }
        EXPECT_TRUE(HeapsIntact()) << "holder gone";

        // The cell is untouched by all of it.
        EXPECT_EQ(strText, pItem->GetDisplayText());
        EXPECT_EQ(strText, pItem->FormatValue());
        pItem->SetTextTruncated(TRUE);
        EXPECT_EQ(strText, pItem->GetTooltipText());
        EXPECT_TRUE(HeapsIntact()) << "read again";
    }
}

TEST_F(CellHeap, SettingParsingCopyingAndClearingKeepTheHeapsIntact)
{
    for (const ValueCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        CVDRGridItem* pSource = AddCell(c.value);
        CVDRGridItem* pTarget = AddCell(VARIANT{}); // VT_EMPTY: takes the first type it gets
        const CString strText = pSource->GetDisplayText();

        // Copied between cells, then the source changed: the copy stands alone.
        pTarget->SetValue(pSource->GetValue(), FALSE);
        EXPECT_TRUE(HeapsIntact()) << "copied";
        EXPECT_EQ(strText, pTarget->GetDisplayText());
        pSource->SetValue(c.value, FALSE);
        EXPECT_TRUE(HeapsIntact()) << "set again";

        // Each cell parses its own text form back (a date refuses any text).
        const BOOL bParsed = pSource->ParseValue(strText);
        EXPECT_EQ(c.value.vt != VT_DATE, bParsed);
        EXPECT_TRUE(HeapsIntact()) << "parsed";
        EXPECT_EQ(strText, pSource->GetDisplayText());
        EXPECT_EQ(strText, pTarget->GetDisplayText());

        // Parsed outside a cell: the result is the caller's.
        CVDRGridValue parsed(c.value);
        if (VDRParseVariant(c.value.vt, strText, L"True", parsed))
        {
            VARIANT taken = parsed.Detach();
            EXPECT_EQ(c.value.vt, taken.vt);
            EXPECT_EQ(S_OK, ::VariantClear(&taken));
        }
        EXPECT_TRUE(HeapsIntact()) << "parsed outside a cell";

        // Cleared: a text cell by an empty text, any cell by its row.
        if (c.value.vt == VT_BSTR)
        {
            EXPECT_TRUE(pSource->ParseValue(CString()));
            pTarget->SetValue(Text(L""), FALSE);
            EXPECT_TRUE(pSource->GetTextValue().empty());
            EXPECT_TRUE(pTarget->GetTextValue().empty());
            EXPECT_TRUE(HeapsIntact()) << "cleared";
        }
    }
    m_grid.RemoveAllRows();
    EXPECT_TRUE(HeapsIntact()) << "cells deleted";
}

TEST_F(CellHeap, TextsOfEveryLengthSurviveBeingReplacedInAnyOrder)
{
    // Strings of the grid's own and of the system, freed and reused in turns:
    // each cell keeps exactly its own text.
    const int nCells = 300;
    auto textOf = [](int n, int nRound)
    { return std::wstring(static_cast<size_t>((n * 7 + nRound) % 90), L'a' + n % 26); };
    std::vector<CVDRGridItem*> cells;
    for (int i = 0; i < nCells; ++i)
        cells.push_back(AddCell(Text(L"first")));
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        for (int i = 0; i < nCells; ++i)
        {
            const int n = (i * 37 + nRound * 11) % nCells;
            VARIANT value = Text(textOf(n, nRound));
            if (n % 2 == 0)
            {
                cells[static_cast<size_t>(n)]->TakeValue(value, FALSE);
                EXPECT_EQ(VT_EMPTY, value.vt) << "taken over";
            }
            else
            {
                cells[static_cast<size_t>(n)]->SetValue(value, FALSE);
                ::VariantClear(&value);
            }
        }
        ASSERT_TRUE(HeapsIntact()) << "round " << nRound;
        for (int n = 0; n < nCells; ++n)
            ASSERT_EQ(textOf(n, nRound), cells[static_cast<size_t>(n)]->GetTextValue()) << n;
    }
}
TEST_F(CellHeap, TextsGivenAsViewsAreCopiedByTheirLengthIntoTheRightStore)
{
    // Views into the middle of a longer text: nothing ends them but their
    // length, and they may hold NULs. The lengths straddle the grid's
    // largest own block (61 characters) and the system's strings above it.
    const std::wstring source = std::wstring(L"ab\0cd", 5) + std::wstring(400, L'z');
    struct ViewCase
    {
        const char* name;
        std::wstring_view text;
    };
    const ViewCase cases[] = {
        {"no characters at all", {}},
        {"empty, with characters behind it", std::wstring_view(source.data(), 0)},
        {"one character", std::wstring_view(source.data(), 1)},
        {"a NUL inside", std::wstring_view(source.data(), 5)},
        {"the grid's largest block", std::wstring_view(source.data() + 1, 61)},
        {"one past it", std::wstring_view(source.data() + 2, 62)},
        {"long", std::wstring_view(source.data(), 400)},
    };
    const size_t nCases = std::size(cases);
    std::vector<CVDRGridItem*> cells;
    for (size_t i = 0; i < nCases; ++i)
        cells.push_back(AddCell(Text(L"first")));
    CVDRGridItem* pNumber = AddCell(Number(VT_I4, 7));

    // Every cell takes every text in turn, so that each kind of string is
    // freed into its own store and the next taken from it.
    for (size_t nRound = 0; nRound < nCases; ++nRound)
    {
        for (size_t i = 0; i < nCases; ++i)
            cells[i]->SetText(cases[(i + nRound) % nCases].text, FALSE);
        pNumber->SetText(cases[nRound].text, FALSE);
        ChurnSystemStrings(61);
        ChurnSystemStrings(62);
        ASSERT_TRUE(HeapsIntact()) << "round " << nRound;
        for (size_t i = 0; i < nCases; ++i)
        {
            const ViewCase& c = cases[(i + nRound) % nCases];
            const std::wstring_view stored = cells[i]->GetTextValue();
            EXPECT_EQ(VT_BSTR, cells[i]->GetType()) << c.name;
            EXPECT_EQ(c.text, stored) << c.name;
            if (c.text.empty())
                EXPECT_EQ(nullptr, stored.data()) << c.name << ": the empty text needs no string";
            const CVDRGridValue value = cells[i]->GetValue();
            EXPECT_EQ(c.text.size(), ::SysStringLen(value.Get().bstrVal)) << c.name;
        }
        EXPECT_EQ(VT_I4, pNumber->GetType()) << "a number cell keeps its value";
        EXPECT_STREQ(L"7", pNumber->GetDisplayText().GetString());
    }
}
} // namespace
