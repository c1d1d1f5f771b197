// The CSV field codec: splitting, unquoting, quoting, open records, and the
// round trip of any text. In the tables ^ stands for the double quote.
#include "TestHelpers.h"
#include "TextGenerator.h"

#include "app/CSVFieldCodec.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
CString Q(const wchar_t* psz)
{
    CString s(psz);
    s.Replace(L'^', L'"');
    return s;
}

std::vector<CString> Split(const CString& line)
{
    std::vector<CString> fields;
    for (int i = 0; i <= line.GetLength();)
    {
        const int nBefore = i;
        fields.push_back(GetNextCSVField(line, L',', i));
        if (i <= nBefore)
        {
            ADD_FAILURE() << "the index did not move on";
            break;
        }
    }
    return fields;
}

// The same through the variant that fills one string again and again.
std::vector<CString> SplitIntoOneString(const CString& line)
{
    std::vector<CString> fields;
    CString field(L"old text");
    for (int i = 0; i <= line.GetLength() && fields.size() <= static_cast<size_t>(line.GetLength());)
    {
        GetNextCSVField(line, L',', i, field);
        fields.push_back(CString(field.GetString(), field.GetLength()));
    }
    return fields;
}

std::vector<CString> Qs(std::initializer_list<const wchar_t*> list)
{
    std::vector<CString> v = CStrings(list);
    for (CString& s : v)
        s.Replace(L'^', L'"');
    return v;
}

struct SplitCase
{
    const wchar_t* line;
    std::vector<CString> raw;
    std::vector<CString> cells;
};

// Each line splits into its raw fields, one field at a time and into one
// reused string, and the raw fields unquote into the cells, through the
// inline check and through the function behind it.
void ExpectSplitCases(const std::vector<SplitCase>& cases)
{
    for (const SplitCase& c : cases)
    {
        const CString line = Q(c.line);
        SCOPED_TRACE(::testing::Message() << "line " << Printable(line));
        const std::vector<CString> raw = Split(line);
        EXPECT_EQ(c.raw, raw);
        EXPECT_EQ(c.raw, SplitIntoOneString(line));
        std::vector<CString> cells = raw;
        for (CString& cell : cells)
            UnquoteCSVField(cell);
        EXPECT_EQ(c.cells, cells);
        // Through the function behind the inline check, as well.
        cells = raw;
        for (CString& cell : cells)
            UnquoteCSVFieldWithQuotes(cell);
        EXPECT_EQ(c.cells, cells);
    }
}
} // namespace

TEST(CSVFieldCodec, SplitsLinesAndUnquotesFields)
{
    const std::vector<SplitCase> cases = {
        {L"a", Qs({L"a"}), Qs({L"a"})},
        {L"a,,b", Qs({L"a", L"", L"b"}), Qs({L"a", L"", L"b"})},
        {L",,a", Qs({L"", L"", L"a"}), Qs({L"", L"", L"a"})},
        {L",", Qs({L"", L""}), Qs({L"", L""})},
        {L"a,", Qs({L"a", L""}), Qs({L"a", L""})},
        {L" a , b ", Qs({L" a ", L" b "}), Qs({L" a ", L" b "})},
        {L"^a,b^,c", Qs({L"^a,b^", L"c"}), Qs({L"a,b", L"c"})},
        {L"^a,b^x,d", Qs({L"^a,b^", L"x", L"d"}), Qs({L"a,b", L"x", L"d"})},
        {L"^a^^b^,c", Qs({L"^a^^b^", L"c"}), Qs({L"a^b", L"c"})},
        {L"^^,x", Qs({L"^^", L"x"}), Qs({L"", L"x"})},
        {L"^a,b", Qs({L"^a,b"}), Qs({L"^a,b"})},
        {L"a,^b,c^", Qs({L"a", L"^b,c^"}), Qs({L"a", L"b,c"})},
        {L"a,^b^c", Qs({L"a", L"^b^c"}), Qs({L"a", L"^b^c"})},
        {L" ^a,b^", Qs({L" ^a", L"b^"}), Qs({L" ^a", L"b^"})},
        // A quoted field holding a doubled quote and a delimiter runs to its
        // closing quote: what the writer makes of a^b,c comes back.
        {L"^a^^b,c^,d", Qs({L"^a^^b,c^", L"d"}), Qs({L"a^b,c", L"d"})},
        {L"^a^^,^^b^", Qs({L"^a^^,^^b^"}), Qs({L"a^,^b"})},
        {L"^^^^", Qs({L"^^^^"}), Qs({L"^"})},
        {L"^,^,^^", Qs({L"^,^", L"^^"}), Qs({L",", L""})},
        {L"^a^,", Qs({L"^a^", L""}), Qs({L"a", L""})},
        {L"x,^y,z^,", Qs({L"x", L"^y,z^", L""}), Qs({L"x", L"y,z", L""})},
        {L"^a\r\nb^,c", Qs({L"^a\r\nb^", L"c"}), Qs({L"a\r\nb", L"c"})},
        // Closing quote followed by text, and no closing quote at all: the
        // lenient rules.
        {L"^a^b,c", Qs({L"^a^b", L"c"}), Qs({L"^a^b", L"c"})},
        {L"^a^^,b", Qs({L"^a^^", L"b"}), Qs({L"a^", L"b"})},
        {L"^a,b^^c,d", Qs({L"^a,b^", L"^c,d"}), Qs({L"a,b", L"^c,d"})},
        {L"x^y,z", Qs({L"x^y", L"z"}), Qs({L"x^y", L"z"})},
    };
    ExpectSplitCases(cases);
}

TEST(CSVFieldCodec, SplittingIntoOneStringReusesItsBuffer)
{
    const CString line(L"abcdef,xy,z");
    CString field;
    int i = 0;
    GetNextCSVField(line, L',', i, field);
    const LPCWSTR buffer = field.GetString();
    GetNextCSVField(line, L',', i, field);
    EXPECT_EQ(CString(L"xy"), field);
    EXPECT_EQ(buffer, field.GetString());

    // The line itself as the target.
    CString same(L"first,second");
    i = 0;
    GetNextCSVField(same, L',', i, same);
    EXPECT_EQ(CString(L"first"), same);
    EXPECT_EQ(6, i);
}

TEST(CSVFieldCodec, UnquotesFields)
{
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> cases = {
        {L"abc", L"abc"}, {L"", L""},         {L"a^^b", L"a^^b"},     {L"^", L""},          {L"^^", L""},
        {L"^^^", L"^"},   {L"^^^^", L"^"},    {L"a^^^^b", L"a^^^^b"}, {L"a^^^b", L"a^^^b"}, {L"^a", L"^a"},
        {L"a^", L"a^"},   {L"^a b^", L"a b"}, {L"^a^b^", L"a^b"},     {L"^\r\n^", L"\r\n"},
    };
    for (const auto& c : cases)
    {
        CString field = Q(c.first);
        UnquoteCSVField(field);
        EXPECT_EQ(Q(c.second), field) << "field " << Printable(Q(c.first));
    }
}

// A field that does not begin with a quote is the text as it stands, every
// quote in it an ordinary character, as other CSV readers take it; only a
// field that begins with a quote (right after the delimiter) is unquoted.
TEST(CSVFieldCodec, QuotesInAFieldThatDoesNotBeginWithOneAreKept)
{
    const std::vector<SplitCase> cases = {
        {L"1,Screen 27^^ wide", Qs({L"1", L"Screen 27^^ wide"}), Qs({L"1", L"Screen 27^^ wide"})},
        // One to four quotes in the middle and at the end.
        {L"a^b,a^^b,a^^^b,a^^^^b", Qs({L"a^b", L"a^^b", L"a^^^b", L"a^^^^b"}),
         Qs({L"a^b", L"a^^b", L"a^^^b", L"a^^^^b"})},
        {L"a^,a^^,a^^^,a^^^^", Qs({L"a^", L"a^^", L"a^^^", L"a^^^^"}), Qs({L"a^", L"a^^", L"a^^^", L"a^^^^"})},
        {L"x,a^", Qs({L"x", L"a^"}), Qs({L"x", L"a^"})},
        {L"x,a^^", Qs({L"x", L"a^^"}), Qs({L"x", L"a^^"})},
        // At the start after a blank, one to four quotes, and quotes at both
        // ends.
        {L" ^a, ^^a, ^^^a, ^^^^a", Qs({L" ^a", L" ^^a", L" ^^^a", L" ^^^^a"}),
         Qs({L" ^a", L" ^^a", L" ^^^a", L" ^^^^a"})},
        {L" ^^a^^,b", Qs({L" ^^a^^", L"b"}), Qs({L" ^^a^^", L"b"})},
        {L"a^^b^^", Qs({L"a^^b^^"}), Qs({L"a^^b^^"})},
        {L"a^^,^^b", Qs({L"a^^", L"^^b"}), Qs({L"a^^", L"^b"})},
        // The same after the delimiter and after a blank: quoted, and not.
        {L"a,^b^^c^,d", Qs({L"a", L"^b^^c^", L"d"}), Qs({L"a", L"b^c", L"d"})},
        {L"a, ^b^^c^,d", Qs({L"a", L" ^b^^c^", L"d"}), Qs({L"a", L" ^b^^c^", L"d"})},
        {L"a,^^^^,d", Qs({L"a", L"^^^^", L"d"}), Qs({L"a", L"^", L"d"})},
        {L"a, ^^^^,d", Qs({L"a", L" ^^^^", L"d"}), Qs({L"a", L" ^^^^", L"d"})},
        {L"\t^^x^^", Qs({L"\t^^x^^"}), Qs({L"\t^^x^^"})},
        // Fields that begin with a quote keep the lenient rules.
        {L"^a^^b,c", Qs({L"^a^^b", L"c"}), Qs({L"^a^b", L"c"})},
        {L"^a^^^^b^", Qs({L"^a^^^^b^"}), Qs({L"a^^b"})},
        {L"^^^a", Qs({L"^^^a"}), Qs({L"^^a"})},
    };
    ExpectSplitCases(cases);
}

TEST(CSVFieldCodec, UnquotingLeavesAFieldWithoutQuotesAlone)
{
    CString field(L"plain text");
    const CString shared = field;
    const LPCWSTR before = field.GetString();
    UnquoteCSVField(field);
    EXPECT_EQ(before, field.GetString());
    EXPECT_EQ(shared.GetString(), field.GetString());
}

TEST(CSVFieldCodec, QuotesTexts)
{
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> cases = {
        {L"abc", L"abc"},     {L"", L""},           {L"a b", L"a b"}, {L"a,b", L"^a,b^"},
        {L"a^b", L"^a^^b^"},  {L"^", L"^^^^"},      {L" a", L"^ a^"}, {L"a ", L"^a ^"},
        {L"\ta", L"^\ta^"},   {L"a\t", L"^a\t^"},   {L" ", L"^ ^"},   {L"a\r\nb", L"^a\r\nb^"},
        {L"a\rb", L"^a\rb^"}, {L"a\nb", L"^a\nb^"}, {L"a;b", L"a;b"}, {L"a^b,c", L"^a^^b,c^"},
    };
    for (const auto& c : cases)
    {
        CString text = Q(c.first);
        QuoteCSVField(text);
        EXPECT_EQ(Q(c.second), text) << "text " << Printable(Q(c.first));
    }
}

TEST(CSVFieldCodec, TellsWhetherARecordEndsInsideQuotes)
{
    const std::vector<std::pair<const wchar_t*, bool>> cases = {
        {L"", false},      {L"a,b", false},     {L"^a", true},      {L"^a,b", true},        {L"a,^b", true},
        {L"^a^", false},   {L"^a^^", true},     {L"^a^x,^b", true}, {L"^a^x", false},       {L"x^y", false},
        {L"a,^", true},    {L"^", true},        {L"^^", false},     {L"^a^^b^,^", true},    {L" ^a", false},
        {L"^a^^,b", true}, {L"^a,b^,c", false}, {L"a,", false},     {L"^a\r\nb^,^c", true}, {L"^a^b,^c", true},
        {L"^a^,", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, IsCSVRecordOpen(Q(c.first), L',') != FALSE) << "record " << Printable(Q(c.first));
}

TEST(CSVFieldCodec, OpenRecordCheckGoesOnWhereItStopped)
{
    // Each line is joined to the record, and the same scan state goes along.
    const std::vector<std::pair<const wchar_t*, bool>> steps = {
        {L"x,^1", true}, {L"\n2,^^", true}, {L"\r\n^^3", true}, {L"\r^,y,^z", true}, {L"\n^", false},
    };
    CString record;
    CSVRecordScan scan;
    for (const auto& step : steps)
    {
        record += Q(step.first);
        EXPECT_EQ(step.second, IsCSVRecordOpen(record, L',', scan) != FALSE) << Printable(record);
        EXPECT_EQ(step.second, IsCSVRecordOpen(record, L',') != FALSE) << Printable(record);
    }
    const std::vector<CString> raw = Split(record);
    ASSERT_EQ(4u, raw.size());
    CString cell = raw[1];
    UnquoteCSVField(cell);
    EXPECT_EQ(Q(L"1\n2,^\r\n^3\r"), cell);
}

TEST(CSVFieldCodec, QuoteSplitUnquoteGivesEveryTextBack)
{
    TextGenerator gen(20240611);
    for (int trial = 0; trial < 3000; ++trial)
    {
        std::vector<CString> texts(static_cast<size_t>(1 + gen.Below(5)));
        CString record;
        for (size_t i = 0; i < texts.size(); ++i)
        {
            texts[i] = gen.Next();
            CString field = texts[i];
            QuoteCSVField(field);
            if (i > 0)
                record += L',';
            record += field;
        }
        std::vector<CString> cells = Split(record);
        for (CString& cell : cells)
            UnquoteCSVField(cell);
        ASSERT_EQ(texts, cells) << "record " << Printable(record);
        EXPECT_FALSE(IsCSVRecordOpen(record, L',')) << "record " << Printable(record);
    }
}

namespace
{
// Unquoting as the rule reads, one character at a time.
CString UnquotedOneByOne(const CString& raw)
{
    int nFrom = 0;
    int nTo = raw.GetLength();
    if (nTo == 0 || raw[0] != L'"')
        return raw;
    if (raw[nTo - 1] == L'"')
    {
        nFrom = 1;
        nTo = nTo > 1 ? nTo - 1 : 1;
    }
    CString text;
    for (int i = nFrom; i < nTo; ++i)
    {
        text += raw[i];
        if (raw[i] == L'"' && i + 1 < nTo && raw[i + 1] == L'"')
            ++i;
    }
    return text;
}
} // namespace

// Any text, well formed or not, splits the same into fresh strings and into
// one string whose buffer is sometimes too small, shared or just right, and
// each field unquotes as the rule says, whatever its length and wherever
// its quotes and delimiters fall.
TEST(CSVFieldCodec, ReusedBufferSplitsAndUnquotesAsFreshStrings)
{
    TextGenerator gen(7341);
    CString field;
    for (int trial = 0; trial < 4000; ++trial)
    {
        CString line;
        for (int k = gen.Below(6); k >= 0; --k)
            line += gen.Next();
        const std::vector<CString> expected = Split(line);
        if (trial % 7 == 0)
            field = L"x";
        std::vector<CString> shared;
        std::vector<CString> fields;
        for (int i = 0; i <= line.GetLength() && fields.size() <= expected.size();)
        {
            GetNextCSVField(line, L',', i, field);
            fields.push_back(CString(field.GetString(), field.GetLength()));
            if (trial % 5 == 0)
                shared.push_back(field);
            const CString strExpected = UnquotedOneByOne(field);
            UnquoteCSVField(field);
            ASSERT_EQ(strExpected, field) << "line " << Printable(line);
        }
        ASSERT_EQ(expected, fields) << "line " << Printable(line);
    }
}
