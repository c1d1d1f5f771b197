// Cells: the text form of every variant type, parsing edited text back, the
// type fixed by the first value, and the small-object layout.
#include "GridRowsFixture.h"

#include <cmath>

namespace
{
// A variant whose type is vt; VariantInit sets only the type to empty, so each caller fills the
// union member it reads, and VT_EMPTY and VT_NULL need no payload.
VARIANT MakeValue(VARTYPE vt)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = vt;
    return v;
}

// None of the table's values holds a string, so nothing here has to be cleared after the test.
struct FormatCase
{
    const char* name;
    VARIANT value;
    const wchar_t* text;
};

// One builder per numeric type, each writing the union member that type reads.
VARIANT I2(SHORT n)
{
    VARIANT v = MakeValue(VT_I2);
    v.iVal = n;
    return v;
}
VARIANT I4(LONG n)
{
    VARIANT v = MakeValue(VT_I4);
    v.lVal = n;
    return v;
}
VARIANT Int(INT n)
{
    VARIANT v = MakeValue(VT_INT);
    v.intVal = n;
    return v;
}
VARIANT R4(float f)
{
    VARIANT v = MakeValue(VT_R4);
    v.fltVal = f;
    return v;
}
VARIANT R8(double d)
{
    VARIANT v = MakeValue(VT_R8);
    v.dblVal = d;
    return v;
}
VARIANT Bool(bool b)
{
    VARIANT v = MakeValue(VT_BOOL);
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
VARIANT UI1(BYTE n)
{
    VARIANT v = MakeValue(VT_UI1);
    v.bVal = n;
    return v;
}
VARIANT UI2(USHORT n)
{
    VARIANT v = MakeValue(VT_UI2);
    v.uiVal = n;
    return v;
}
VARIANT UI4(ULONG n)
{
    VARIANT v = MakeValue(VT_UI4);
    v.ulVal = n;
    return v;
}
VARIANT UInt(UINT n)
{
    VARIANT v = MakeValue(VT_UINT);
    v.uintVal = n;
    return v;
}
VARIANT Date(double d)
{
    VARIANT v = MakeValue(VT_DATE);
    v.date = d;
    return v;
}
// The payload is a fixed 5; the table expects an empty text for it, not "5".
VARIANT I8()
{
    VARIANT v = MakeValue(VT_I8);
    v.llVal = 5;
    return v;
}
// A CY holds the amount times 10000, so Cy(125000) is 12.5 and Cy(10000) is 1.
VARIANT Cy(LONGLONG n)
{
    VARIANT v = MakeValue(VT_CY);
    v.cyVal.int64 = n;
    return v;
}
} // namespace

TEST(GridItemValue, FormatsEveryTypeOfValue)
{
    // Reals show two decimals, rounded: 2.345678 gives "2.35". The smallest I4 is spelled
    // -2147483647 - 1 so that the literal stays within int. A date of 1e9 days lies far past the
    // largest date a DATE can name.
    const FormatCase cases[] = {
        {"I2 sign-extended", I2(-5), L"-5"},
        {"I4", I4(-2147483647 - 1), L"-2147483648"},
        {"INT", Int(42), L"42"},
        {"R4 two decimals", R4(1.5f), L"1.50"},
        {"R8 two decimals", R8(2.345678), L"2.35"},
        {"BOOL true", Bool(true), L"True"},
        {"BOOL false", Bool(false), L"False"},
        {"UI1", UI1(255), L"255"},
        {"UI2", UI2(65535), L"65535"},
        {"UI4", UI4(4294967295u), L"4294967295"},
        {"UINT", UInt(7), L"7"},
        {"currency", Cy(125000), L"12.5"},
        {"date out of range", Date(1e9), L"Invalid DateTime"},
        {"empty", MakeValue(VT_EMPTY), L""},
        {"null", MakeValue(VT_NULL), L""},
        {"I8 has no text form", I8(), L""},
    };
    // FormatValue and GetDisplayText must agree for every type.
    for (const FormatCase& c : cases)
    {
        CVDRGridItem item(c.value);
        EXPECT_STREQ(c.text, item.FormatValue().GetString()) << c.name;
        EXPECT_STREQ(c.text, item.GetDisplayText().GetString()) << c.name;
    }
}

TEST(GridItemValue, TextValueIsItsOwnTextForm)
{
    TextValue text(L"hello");
    CVDRGridItem item(text);
    EXPECT_STREQ(L"hello", item.GetDisplayText().GetString());
    // A text cell gives back its own string as its display text, so no extra block is allocated to
    // hold a formatted copy.
    EXPECT_FALSE(item.HasExtra()) << "no cached copy of a text value";

    TextValue empty(L"");
    CVDRGridItem blank(empty);
    EXPECT_EQ(VT_BSTR, blank.GetType());
    EXPECT_EQ(nullptr, blank.GetTextValue().data()) << "an empty text allocates no string";
    EXPECT_STREQ(L"", blank.GetDisplayText().GetString());

    // A VT_BSTR whose string is null formats like the empty text.
    VARIANT nullText = MakeValue(VT_BSTR);
    nullText.bstrVal = nullptr;
    CVDRGridItem nullItem(nullText);
    EXPECT_STREQ(L"", nullItem.FormatValue().GetString());
}

namespace
{
struct ParseCase
{
    VARIANT initial;
    const wchar_t* text;
    BOOL accepted;
    // A null result means the text form must be the same as before the parse.
    const wchar_t* result; // the text form afterwards
};
} // namespace

TEST(GridItemValue, ParsesEditedTextByType)
{
    // The integer types differ on out-of-range text. UI1 rejects "256" and "-1" and keeps 1, yet
    // accepts "12abc" as 12 and "abc" as 0: trailing or non-numeric text is not an error. I4
    // instead clamps: "99999999999" becomes 2147483647. A BOOL is True only for the exact text
    // "True"; "true" gives False. Currency rejects "x" but reads "" as 0. Dates and empty cells
    // refuse every text.
    const ParseCase cases[] = {
        {UI1(1), L"255", TRUE, L"255"},
        {UI1(1), L"256", FALSE, L"1"},
        {UI1(1), L"-1", FALSE, L"1"},
        {UI1(1), L"12abc", TRUE, L"12"},
        {UI1(1), L"  +7", TRUE, L"7"},
        {UI1(1), L"abc", TRUE, L"0"},
        {I2(1), L"-32768", TRUE, L"-32768"},
        {I2(1), L"32768", FALSE, L"1"},
        {UI2(1), L"65535", TRUE, L"65535"},
        {UI2(1), L"65536", FALSE, L"1"},
        {UI2(1), L"-3", FALSE, L"1"},
        {UI4(1), L"4294967295", TRUE, L"4294967295"},
        {UI4(1), L"4294967296", FALSE, L"1"},
        {UI4(1), L"-1", FALSE, L"1"},
        {UInt(1), L"3000000000", TRUE, L"3000000000"},
        {I4(1), L"99999999999", TRUE, L"2147483647"},
        {I4(1), L"-99999999999", TRUE, L"-2147483648"},
        {Int(1), L"-12", TRUE, L"-12"},
        {R4(1), L"abc", TRUE, L"0.00"},
        {R4(1), L"", TRUE, L"0.00"},
        {R4(1), L"2.5", TRUE, L"2.50"},
        {R8(1), L"-1.239", TRUE, L"-1.24"},
        {Bool(false), L"True", TRUE, L"True"},
        {Bool(true), L"true", TRUE, L"False"},
        {Cy(10000), L"", TRUE, L"0"},
        {Cy(10000), L"x", FALSE, L"1"},
        {Date(40000.0), L"1/1/2000", FALSE, nullptr},
        {MakeValue(VT_EMPTY), L"1", FALSE, L""},
    };
    for (const ParseCase& c : cases)
    {
        CVDRGridItem item(c.initial);
        const VARTYPE vt = item.GetType();
        const CString before = item.FormatValue();
        EXPECT_EQ(c.accepted, item.ParseValue(CString(c.text))) << c.text;
        // A parse, whether accepted or not, never changes the cell's type.
        EXPECT_EQ(vt, item.GetType()) << c.text << ": the type stays";
        EXPECT_STREQ(c.result != nullptr ? c.result : before.GetString(), item.GetDisplayText().GetString()) << c.text;
    }
}

TEST(GridItemValue, TextCellTakesAnyTextAndEmptyTextAllocatesNothing)
{
    TextValue start(L"x");
    CVDRGridItem item(start);
    EXPECT_TRUE(item.ParseValue(CString(L"new text")));
    EXPECT_STREQ(L"new text", item.GetDisplayText().GetString());
    // Parsing the empty text empties a text cell and frees its string, leaving a null pointer
    // rather than an allocated empty string.
    EXPECT_TRUE(item.ParseValue(CString()));
    EXPECT_EQ(nullptr, item.GetTextValue().data());
    EXPECT_STREQ(L"", item.GetDisplayText().GetString());
}

// An empty cell takes the type of its first value; afterwards a value of another type is dropped
// while one of the same type replaces the old value.
TEST(GridItemValue, FirstNonEmptyValueFixesTheType)
{
    CVDRGridItem item;
    EXPECT_EQ(VT_EMPTY, item.GetType());
    EXPECT_STREQ(L"", item.GetDisplayText().GetString());

    item.SetValue(I4(7), FALSE);
    EXPECT_EQ(VT_I4, item.GetType());
    EXPECT_STREQ(L"7", item.GetDisplayText().GetString());

    TextValue text(L"ignored");
    item.SetValue(text, FALSE);
    EXPECT_EQ(VT_I4, item.GetType()) << "a value of another type is ignored";
    EXPECT_STREQ(L"7", item.GetDisplayText().GetString());

    item.SetValue(I4(8), FALSE);
    EXPECT_STREQ(L"8", item.GetDisplayText().GetString());
}

TEST(GridItemValue, BooleanCellHasAListAndIsNotEditable)
{
    CVDRGridItem item(Bool(true));
    // A BOOL cell is given the list flag, which brings a button and turns off editing; an I4 cell
    // has no flags.
    EXPECT_EQ(static_cast<DWORD>(GRID_ITEM_HAS_LIST), item.GetFlags());
    EXPECT_TRUE(item.HasButton());
    EXPECT_FALSE(item.IsEditable());

    CVDRGridItem plain(I4(1));
    EXPECT_EQ(0u, plain.GetFlags());
    EXPECT_TRUE(plain.IsEditable());
    EXPECT_FALSE(plain.HasExtra()) << "defaults need no extra block";
}

TEST(GridItemValue, BooleanTextsComeFromTheGrid)
{
    CVDRGridCtrl grid;
    grid.SetBoolTexts(L"Yes", L"No");
    // The row gets its grid before the item is added, so the item reads the grid's "Yes"/"No"
    // texts for both formatting and parsing.
    CVDRGridRow* pRow = grid.CreateRowObject();
    pRow->SetOwnerGrid(&grid);
    CVDRGridItem* pItem = new CVDRGridItem(Bool(true));
    pRow->AddItem(pItem);
    EXPECT_STREQ(L"Yes", pItem->FormatValue().GetString());
    EXPECT_TRUE(pItem->ParseValue(CString(L"No")));
    EXPECT_STREQ(L"No", pItem->FormatValue().GetString());
    EXPECT_TRUE(pItem->ParseValue(CString(L"Yes")));
    EXPECT_STREQ(L"Yes", pItem->FormatValue().GetString());
    // Only the row is deleted; the item was added to it and is not deleted here.
    delete pRow;
}

TEST(GridItemValue, CellIsASmallObject)
{
    // The cell is 32 bytes; colours and other rare settings live in a separate block that is
    // allocated only when needed, as HasExtra shows.
    EXPECT_EQ(32u, sizeof(CVDRGridItem));
    CVDRGridItem item;
    // Both a column index of 1 << 20 and -1 must survive the round trip through SetColumn and
    // GetColumn.
    item.SetColumn(1 << 20);
    EXPECT_EQ(1 << 20, item.GetColumn());
    item.SetColumn(-1);
    EXPECT_EQ(-1, item.GetColumn());
    item.SetColors(RGB(1, 2, 3), static_cast<COLORREF>(-1));
    EXPECT_TRUE(item.HasExtra());
    EXPECT_EQ(RGB(1, 2, 3), item.GetBackColor());
    // Once the extra block exists, the unset fields still read their defaults: 50, 400 and -1.
    EXPECT_EQ(50, item.GetComboMinWidth());
    EXPECT_EQ(400, item.GetDropDownHeight());
    EXPECT_EQ(-1, item.GetImage());
}

TEST(GridItemValue, TooltipShowsTheTextOnlyWhenItWasCut)
{
    TextValue text(L"long text");
    CVDRGridItem item(text);
    // Until the cell is marked truncated, the tooltip is empty.
    EXPECT_STREQ(L"", item.GetTooltipText().GetString());
    item.SetTextTruncated(TRUE);
    EXPECT_STREQ(L"long text", item.GetTooltipText().GetString());
}

TEST(GridItemValue, TextValuesReadLikeSystemStrings)
{
    const std::wstring longText(300, L'x');
    for (const std::wstring& text : {std::wstring(L"hello"), longText, std::wstring(L"a")})
    {
        TextValue value(text.c_str());
        CVDRGridItem item;
        item.SetValue(value, FALSE);
        EXPECT_EQ(text, item.GetTextValue());
        // The stored text must behave as a real system string: its length is the character count,
        // its byte length is twice that (300 characters give 600 bytes), and it compares equal to
        // the source.
        const CVDRGridValue stored = item.GetValue();
        const VARIANT& copy = stored;
        ASSERT_EQ(VT_BSTR, copy.vt);
        EXPECT_EQ(text.size(), ::SysStringLen(copy.bstrVal));
        EXPECT_EQ(text.size() * 2, ::SysStringByteLen(copy.bstrVal));
        EXPECT_EQ(static_cast<HRESULT>(VARCMP_EQ),
                  ::VarBstrCmp(copy.bstrVal, static_cast<const VARIANT&>(value).bstrVal, LOCALE_USER_DEFAULT, 0));
        EXPECT_STREQ(text.c_str(), CString(copy).GetString());

        // Replacing the text, by parsing and by taking over a string.
        EXPECT_TRUE(item.ParseValue(CString(longText.c_str())));
        EXPECT_STREQ(longText.c_str(), item.GetDisplayText().GetString());
        EXPECT_TRUE(item.ParseValue(CString(L"short")));
        EXPECT_STREQ(L"short", item.GetDisplayText().GetString());
        VARIANT taken;
        ::VariantInit(&taken);
        taken.vt = VT_BSTR;
        taken.bstrVal = ::SysAllocString(text.c_str());
        // TakeValue moves the string into the cell and leaves the caller's variant empty, so the
        // caller has nothing to free.
        item.TakeValue(taken, FALSE);
        EXPECT_EQ(VT_EMPTY, taken.vt);
        EXPECT_STREQ(text.c_str(), item.GetDisplayText().GetString());
    }
}

TEST(GridItemValue, ANulStandsInAnEditorAsACharacterTheTextDoesNotHold)
{
    const auto standIn = [](const std::wstring& text)
    { return VDRNulStandIn(CString(text.data(), static_cast<int>(text.size()))); };
    EXPECT_EQ(L'\0', standIn(L"no NUL here"));
    EXPECT_EQ(L'\0', standIn(L""));

    // Whatever the text holds, the stand-in is another character; only a
    // text that holds every candidate is left without one.
    std::wstring text(L"a\0b", 3);
    for (int nStep = 0; nStep < 0x2000; nStep++)
    {
        const wchar_t ch = standIn(text);
        if (ch == L'\0')
            break;
        ASSERT_EQ(std::wstring::npos, text.find(ch)) << nStep;
        text += ch;
    }
    EXPECT_EQ(L'\0', standIn(text));
    // Running out after more than 6000 appended characters shows there are candidates enough for
    // any realistic text.
    EXPECT_GT(text.size(), 6000u) << "characters enough to stand in";
}
