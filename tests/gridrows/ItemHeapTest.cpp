// Cell values that leave a cell are the caller's own: every public value path
// (set, get, parse, text forms, clear, copy between cells) keeps every heap
// of the process intact, and what is handed out may be freed, reallocated
// and converted through the system's string and variant functions.
#include "GridRowsFixture.h"

#include "grid/VDRGridRow.h"
#include "support/FileBytes.h"

#include <algorithm>
#include <string>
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
} // namespace
