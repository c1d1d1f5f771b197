// CString: shared blocks, conversions, formatting and the string operations.
#include "framework/Strings.h"
#include "framework/Exceptions.h"
#include "FrameworkTestUtil.h"
#include "FrameworkTestIds.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>

TEST(String, EmptyStringsShareOneStaticBlockAndAllocateNothing)
{
    CString a, b;
    CString c(L"");
    // A null pointer makes an empty string, just as L"" does.
    CString d(static_cast<LPCWSTR>(nullptr));
    // Equal pointers show every empty string points at one shared static block.
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_EQ(a.GetString(), c.GetString());
    EXPECT_EQ(a.GetString(), d.GetString());
    // The shared empty block reports no allocated room.
    EXPECT_EQ(0, a.GetAllocLength());
    EXPECT_STREQ(L"", a);
    EXPECT_TRUE(a.IsEmpty());

    // Joining empties, appending L"" and appending zero characters all leave the string on the
    // static block.
    CString e = a + b;
    e += L"";
    e.Append(L"", 0);
    EXPECT_EQ(a.GetString(), e.GetString());

    CString shared(L"text");
    // The copy shares the original's block; Empty on it moves it to the static block without
    // touching the text of shared.
    CString copy = shared;
    copy.Empty(); // the shared block stays with the original
    EXPECT_EQ(a.GetString(), copy.GetString());
    EXPECT_EQ(L"text", W(shared));
    shared.Empty();
    EXPECT_EQ(a.GetString(), shared.GetString());
    EXPECT_EQ(0, shared.GetAllocLength());
}

TEST(String, CopiesShareTheBlockUntilOneChanges)
{
    const CString original(L"Hello, World");
    CString copy = original;
    // Pointer equality shows the copy shares the original's block rather than holding its own
    // text.
    EXPECT_EQ(original.GetString(), copy.GetString());

    // Each change of a copy leaves the original and other copies alone.
    struct Case
    {
        const char* name;
        std::function<void(CString&)> change;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"SetAt", [](CString& s) { s.SetAt(0, L'J'); }, L"Jello, World"},
        {"+=", [](CString& s) { s += L"!"; }, L"Hello, World!"},
        {"AppendChar", [](CString& s) { s.AppendChar(L'?'); }, L"Hello, World?"},
        {"Replace chars", [](CString& s) { s.Replace(L'l', L'L'); }, L"HeLLo, WorLd"},
        {"Replace text", [](CString& s) { s.Replace(L"World", L"There"); }, L"Hello, There"},
        {"Remove", [](CString& s) { s.Remove(L'l'); }, L"Heo, Word"},
        {"Insert", [](CString& s) { s.Insert(5, L" big"); }, L"Hello big, World"},
        {"Delete", [](CString& s) { s.Delete(0, 7); }, L"World"},
        {"MakeUpper", [](CString& s) { s.MakeUpper(); }, L"HELLO, WORLD"},
        {"MakeLower", [](CString& s) { s.MakeLower(); }, L"hello, world"},
        {"MakeReverse", [](CString& s) { s.MakeReverse(); }, L"dlroW ,olleH"},
        {"Trim", [](CString& s) { s.Trim(L"Hd"); }, L"ello, Worl"},
        {"Truncate", [](CString& s) { s.Truncate(5); }, L"Hello"},
        {"GetBuffer",
         [](CString& s)
         {
             // GetBuffer on a shared block must hand out a private copy, or writing Y would change
             // original and bystander too.
             s.GetBuffer()[0] = L'Y';
             s.ReleaseBuffer();
         },
         L"Yello, World"},
        {"Format", [](CString& s) { s.Format(L"%d", 42); }, L"42"},
        {"AppendFormat", [](CString& s) { s.AppendFormat(L"%d", 42); }, L"Hello, World42"},
        {"Empty", [](CString& s) { s.Empty(); }, L""},
        {"assign", [](CString& s) { s = L"other"; }, L"other"},
    };
    for (const Case& c : cases)
    {
        // Each case takes fresh copies, so changed and bystander both share the original's block
        // before the change.
        CString changed = original;
        CString bystander = original;
        c.change(changed);
        EXPECT_EQ(c.expected, W(changed)) << c.name;
        EXPECT_EQ(L"Hello, World", W(original)) << c.name;
        EXPECT_EQ(L"Hello, World", W(bystander)) << c.name;
    }

    // And a change of the original leaves the copy alone.
    CString first(L"abc");
    CString second = first;
    // Changing the original also leaves it its own block; the copy keeps "abc".
    first.SetAt(1, L'X');
    EXPECT_EQ(L"aXc", W(first));
    EXPECT_EQ(L"abc", W(second));
}

TEST(String, MovedFromStringIsEmptyAndUsable)
{
    CString a(L"payload");
    // Moving leaves the source empty but usable, as the assignment below shows.
    CString b = static_cast<CString&&>(a);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(L"payload", W(b));
    a = L"again";
    EXPECT_EQ(L"again", W(a));
    // Moving a string into itself must keep its text.
    b = static_cast<CString&&>(b); // self-move keeps the text
    EXPECT_EQ(L"payload", W(b));
}

TEST(String, EmbeddedNulsAreKeptByLength)
{
    // Five characters with no terminator; the length passed in gives the string its size.
    const wchar_t raw[] = {L'a', 0, L'b', 0, L'c'};
    CString s(raw, 5);
    EXPECT_EQ(5, s.GetLength());
    EXPECT_EQ(2, s.Find(L'b'));
    EXPECT_EQ(4, s.ReverseFind(L'c'));
    EXPECT_EQ(L'\0', s.GetAt(3));

    CString t = s + L"!";
    EXPECT_EQ(6, t.GetLength());
    EXPECT_EQ(L'!', t.GetAt(5));

    // Comparison sees the characters after the NUL.
    const wchar_t other[] = {L'a', 0, L'x', 0, L'c'};
    EXPECT_NE(s, CString(other, 5));
    // Ordinal comparison reaches index 2: b is less than x, so s sorts first.
    EXPECT_LT(s, CString(other, 5));
    // L"a" has length 1 against 5, so they differ though both begin with a NUL.
    EXPECT_NE(s, CString(L"a"));

    EXPECT_EQ(3, s.Mid(2).GetLength());
    // Remove returns the number of characters removed, two NULs, and leaves "abc".
    EXPECT_EQ(2, s.Remove(L'\0'));
    EXPECT_EQ(L"abc", W(s));

    // A BSTR keeps its full length both ways.
    BSTR bstr = ::SysAllocStringLen(raw, 5);
    // The BSTR's own length (5) is taken, not the text up to the first NUL.
    CString fromBstr = CString::FromBSTR(bstr);
    EXPECT_EQ(5, fromBstr.GetLength());
    BSTR back = fromBstr.AllocSysString();
    EXPECT_EQ(5u, ::SysStringLen(back));
    // sizeof raw is five wchar_t, so all five characters, NULs included, must match.
    EXPECT_EQ(0, memcmp(back, raw, sizeof raw));
    ::SysFreeString(back);
    ::SysFreeString(bstr);
    EXPECT_TRUE(CString::FromBSTR(nullptr).IsEmpty());
}

TEST(String, AppendingGrowsGeometrically)
{
    CString s;
    int reallocations = 0;
    int capacity = s.GetAllocLength();
    // Two hundred thousand single-character appends; growth by a fixed step would reallocate far
    // more often than 30 times, so the limit asks for capacity that grows by a factor.
    for (int i = 0; i < 200000; ++i)
    {
        s += static_cast<wchar_t>(L'a' + i % 26);
        if (s.GetAllocLength() != capacity)
        {
            ++reallocations;
            capacity = s.GetAllocLength();
        }
    }
    EXPECT_EQ(200000, s.GetLength());
    EXPECT_LT(reallocations, 30);
    EXPECT_EQ(L'a', s.GetAt(0));
    // 199999 % 26 is 7, so the last character is L'a' + 7, an h.
    EXPECT_EQ(static_cast<wchar_t>(L'a' + 199999 % 26), s.GetAt(199999));

    // Appending a string to itself, also after it has been shared.
    CString self(L"ab");
    // Each append doubles a string whose source is its own text: 2 * 2^10 = 2048.
    for (int i = 0; i < 10; ++i)
        self += self;
    EXPECT_EQ(2048, self.GetLength());
    EXPECT_EQ(L"abab", W(self.Left(4)));
    CString part(L"xyz");
    // The source lies inside the string being appended to; the result must still be "xyz" plus
    // "yz".
    part.Append(part.GetString() + 1, 2);
    EXPECT_EQ(L"xyzyz", W(part));
}

TEST(String, ConstructionAndConversion)
{
    EXPECT_EQ(L"aaa", W(CString(L'a', 3)));
    EXPECT_EQ(L"", W(CString(L'a', 0)));
    EXPECT_EQ(L"ab", W(CString(L"abcdef", 2)));
    EXPECT_EQ(L"caf\u00e9", W(CString("caf\xe9"))); // code page 1252
    // The count of a narrow source is in narrow characters: two of "abc" give "ab".
    EXPECT_EQ(L"ab", W(CString("abc", 2)));
    CString narrow;
    narrow = "x";
    EXPECT_EQ(L"x", W(narrow));
    narrow = L'y';
    EXPECT_EQ(L"y", W(narrow));
    // A negative length raises CInvalidArgException; Raises deletes it.
    EXPECT_TRUE(Raises<CInvalidArgException>([] { CString s(L"abc", -1); }));
}

TEST(String, VariantsConvertThroughTheirTextForm)
{
    VARIANT v;
    ::VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = -123;
    // The variant is turned into text, so VT_I4 -123 gives "-123".
    EXPECT_EQ(L"-123", W(CString(v)));
    EXPECT_EQ(VT_I4, V_VT(&v)); // the argument is not changed

    V_VT(&v) = VT_BOOL;
    V_BOOL(&v) = VARIANT_TRUE;
    // Only a non-empty text is checked; its wording is not fixed here.
    EXPECT_FALSE(CString(v).IsEmpty());

    const wchar_t raw[] = {L'x', 0, L'y'};
    VARIANT b;
    V_VT(&b) = VT_BSTR;
    V_BSTR(&b) = ::SysAllocStringLen(raw, 3);
    CString fromVariant;
    // Assigning a VT_BSTR variant keeps the BSTR's full length of 3, including the NUL.
    fromVariant = b;
    EXPECT_EQ(3, fromVariant.GetLength());
    ::VariantClear(&b);

    VARIANT bad;
    ::VariantInit(&bad);
    // A VT_UNKNOWN with no object cannot become text; sc starts at S_OK, so the check below passes
    // only if a COleException carried a failing code.
    V_VT(&bad) = VT_UNKNOWN;
    V_UNKNOWN(&bad) = nullptr;
    SCODE sc = S_OK;
    try
    {
        CString s(bad);
    }
    catch (COleException* e)
    {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_TRUE(FAILED(sc));
}

TEST(String, FormatUsesWideStringsForPercentS)
{
    struct Case
    {
        const wchar_t* expected;
        CString actual;
    };
    // Forwards any argument list to Format and returns the result, so each case fits in one line.
    auto fmt = [](auto... args)
    {
        CString s;
        s.Format(args...);
        return s;
    };
    // In a wide format %s and %ls take wide strings, while %hs and %S take narrow ones.
    const Case cases[] = {
        {L"[wide]", fmt(L"[%s]", L"wide")},
        {L"[wide]", fmt(L"[%ls]", L"wide")},
        {L"[narrow]", fmt(L"[%hs]", "narrow")},
        {L"[narrow]", fmt(L"[%S]", "narrow")},
        {L"Column 7", fmt(L"Column %d", 7)},
        {L"  3.14|", fmt(L"%6.2f|", 3.14159)},
        {L"0a0bff", fmt(L"%02x%02x%02x", 10, 11, 255)},
        {L"x=Z", fmt(L"x=%c", L'Z')},
        {L"100%", fmt(L"%d%%", 100)},
        {L"-5|4294967295", fmt(L"%d|%u", -5, 4294967295u)},
        {L"1234567890123", fmt(L"%I64d", 1234567890123LL)},
        {L"a: b", fmt(L"%s: %s", L"a", L"b")},
        {L"", fmt(L"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, W(c.actual));
}

TEST(String, FormatHasNoFixedLimit)
{
    // 100000 x characters plus <, > and 5 give 100003; index 0 holds <, so the last x sits at
    // 100000.
    CString big(L'x', 100000);
    CString s;
    s.Format(L"<%s>%d", big.GetString(), 5);
    ASSERT_EQ(100003, s.GetLength());
    EXPECT_EQ(L'<', s.GetAt(0));
    EXPECT_EQ(L'x', s.GetAt(100000));
    EXPECT_EQ(L"5", W(s.Right(1)));

    // The string itself may be an argument.
    CString self(L"abc");
    // The string's own text is an argument; the result must be built from the old text before it
    // is replaced.
    self.Format(L"%s-%s", self.GetString(), self.GetString());
    EXPECT_EQ(L"abc-abc", W(self));
    // "+abc-abc" is appended to "abc-abc", read before the string grows.
    self.AppendFormat(L"+%s", self.GetString());
    EXPECT_EQ(L"abc-abc+abc-abc", W(self));

    CString many;
    for (int i = 0; i < 1000; ++i)
        many.AppendFormat(L"%d,", i);
    EXPECT_EQ(L"0,1,2,", W(many.Left(6)));
    EXPECT_EQ(L"999,", W(many.Right(4)));
}

TEST(String, FindEdgeCases)
{
    const CString s(L"abcabc");
    struct Case
    {
        const wchar_t* sub;
        int start;
        int expected;
    };
    // A start past the length gives -1, a negative start counts as 0, an empty pattern matches at
    // the start while it is at most the length (6 gives 6, 7 gives -1), and nullptr acts as an
    // empty pattern.
    const Case cases[] = {
        {L"abc", 0, 0},      {L"abc", 1, 3}, {L"abc", 4, -1}, {L"c", 5, 5}, {L"bca", 0, 1},
        {L"abcabcx", 0, -1}, {L"", 0, 0},    {L"", 6, 6},     {L"", 7, -1}, {L"a", 6, -1},
        {L"a", 100, -1},     {L"a", -3, 0},  {nullptr, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, s.Find(c.sub, c.start)) << (c.sub ? c.sub : L"(null)") << " from " << c.start;

    EXPECT_EQ(2, s.Find(L'c'));
    EXPECT_EQ(5, s.Find(L'c', 3));
    EXPECT_EQ(-1, s.Find(L'z'));
    EXPECT_EQ(-1, s.Find(L'a', 6));
    EXPECT_EQ(5, s.ReverseFind(L'c'));
    EXPECT_EQ(-1, s.ReverseFind(L'z'));
    EXPECT_EQ(1, s.FindOneOf(L"xcb"));
    EXPECT_EQ(-1, s.FindOneOf(L"xyz"));
    // An empty set of characters matches nothing.
    EXPECT_EQ(-1, s.FindOneOf(L""));
    EXPECT_EQ(-1, CString().Find(L"a"));
    // An empty pattern is found at 0 even in an empty string.
    EXPECT_EQ(0, CString().Find(L""));
}

TEST(String, ReplaceEdgeCases)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        int count;
        const wchar_t* result;
    };
    // A null pattern replaces nothing like an empty one; a null replacement removes the matches
    // like an empty one; a pattern longer than the text matches nothing.
    const Case cases[] = {
        {L"a,b,c", L",", L";", 2, L"a;b;c"},
        {L"aaaa", L"aa", L"b", 2, L"bb"}, // left to right, not overlapping
        {L"aaa", L"aa", L"b", 1, L"ba"},
        {L"abc", L"", L"x", 0, L"abc"}, // empty pattern replaces nothing
        {L"abc", nullptr, L"x", 0, L"abc"},
        {L"abc", L"b", L"", 1, L"ac"}, // removal
        {L"abc", L"b", nullptr, 1, L"ac"},
        {L"abc", L"abc", L"", 1, L""},
        {L"abc", L"abcd", L"x", 0, L"abc"},
        {L"xx", L"x", L"xx", 2, L"xxxx"}, // replacement holds the pattern
        {L"<a>", L"<", L"&lt;", 1, L"&lt;a>"},
        {L"Aa", L"a", L"b", 1, L"Ab"}, // case-sensitive
        {L"", L"a", L"b", 0, L""},
    };
    for (const Case& c : cases)
    {
        CString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.from, c.to)) << c.text;
        EXPECT_EQ(c.result, W(s)) << c.text;
    }

    CString self(L"abab");
    // Left(1) "a" and Right(1) "b" are separate strings made before Replace changes self, so both
    // a's become b.
    EXPECT_EQ(2, self.Replace(self.Left(1), self.Right(1))); // arguments made from the string
    EXPECT_EQ(L"bbbb", W(self));

    CString chars(L"a-b-c");
    EXPECT_EQ(2, chars.Replace(L'-', L'+'));
    EXPECT_EQ(L"a+b+c", W(chars));
    // Replacing a character by itself changes nothing and reports 0.
    EXPECT_EQ(0, chars.Replace(L'+', L'+'));
}

TEST(String, ExtractionClampsToTheString)
{
    const CString s(L"abcdef");
    // Mid clamps: a start past the end gives "", a negative start counts as 0, a count past the
    // end stops at the end, and a negative count gives "".
    EXPECT_EQ(L"cdef", W(s.Mid(2)));
    EXPECT_EQ(L"cd", W(s.Mid(2, 2)));
    EXPECT_EQ(L"", W(s.Mid(10)));
    EXPECT_EQ(L"abcdef", W(s.Mid(-2)));
    EXPECT_EQ(L"ef", W(s.Mid(4, 100)));
    EXPECT_EQ(L"", W(s.Mid(2, -1)));
    EXPECT_EQ(L"ab", W(s.Left(2)));
    EXPECT_EQ(L"", W(s.Left(-1)));
    EXPECT_EQ(L"abcdef", W(s.Left(99)));
    EXPECT_EQ(L"ef", W(s.Right(2)));
    EXPECT_EQ(L"abcdef", W(s.Right(99)));
    EXPECT_EQ(L"", W(s.Right(-1)));
    // SpanIncluding takes the leading run of characters from the set; SpanExcluding takes the
    // leading run before the first character from the set.
    EXPECT_EQ(L"abc", W(s.SpanIncluding(L"cba")));
    EXPECT_EQ(L"abc", W(s.SpanExcluding(L"de")));

    CString list(L",a,,b c,");
    int pos = 0;
    std::wstring tokens;
    // Tokenize skips leading and repeated delimiters and returns no empty tokens; after the last
    // token it sets pos to -1, which ends the loop.
    for (CString t = list.Tokenize(L", ", pos); pos >= 0; t = list.Tokenize(L", ", pos))
        tokens += W(t) + L"|";
    EXPECT_EQ(L"a|b|c|", tokens);
}

TEST(String, InsertDeleteTrimAndCase)
{
    CString s(L"abc");
    // Insert returns the new length; an index past the end appends and a negative one inserts at
    // the front.
    EXPECT_EQ(4, s.Insert(0, L'x'));
    EXPECT_EQ(6, s.Insert(99, L"yz"));
    EXPECT_EQ(L"xabcyz", W(s));
    EXPECT_EQ(7, s.Insert(-5, L"-"));
    EXPECT_EQ(L"-xabcyz", W(s));
    EXPECT_EQ(7, s.Insert(3, L""));
    EXPECT_EQ(5, s.Delete(0, 2));
    EXPECT_EQ(L"abcyz", W(s));
    // A count past the end is clamped; an index past the end (5 of 3) deletes nothing, and so does
    // a count of 0.
    EXPECT_EQ(3, s.Delete(3, 99));
    EXPECT_EQ(3, s.Delete(5));
    EXPECT_EQ(3, s.Delete(0, 0));
    EXPECT_EQ(L"abc", W(s));
    // The inserted text is the string's own: "abc" placed at 1 in "abc" gives a + abc + bc.
    EXPECT_EQ(6, s.Insert(1, s.GetString())); // inserting itself
    EXPECT_EQ(L"aabcbc", W(s));

    CString t(L" \t x y \r\n");
    // With no argument, Trim removes spaces, tabs, CR and LF at both ends.
    EXPECT_EQ(L"x y", W(CString(t).Trim()));
    EXPECT_EQ(L"x y \r\n", W(CString(t).TrimLeft()));
    EXPECT_EQ(L" \t x y", W(CString(t).TrimRight()));
    EXPECT_EQ(L"bc", W(CString(L"aabcaa").Trim(L'a')));
    // Any character of the set is trimmed from both ends: "abcba" leaves "c".
    EXPECT_EQ(L"c", W(CString(L"abcba").Trim(L"ab")));
    EXPECT_EQ(L"", W(CString(L"   ").Trim()));

    // Case changes also apply to characters beyond ASCII.
    EXPECT_EQ(L"\u00c4BC", W(CString(L"\u00e4bc").MakeUpper()));
    EXPECT_EQ(L"\u00e4bc", W(CString(L"\u00c4BC").MakeLower()));
}

TEST(String, ComparisonOrdinalAndWithoutCase)
{
    const CString abc(L"abc");
    EXPECT_EQ(0, abc.Compare(L"abc"));
    EXPECT_LT(abc.Compare(L"abd"), 0);
    EXPECT_GT(abc.Compare(L"ab"), 0);
    EXPECT_LT(abc.Compare(L"abcd"), 0);
    // Ordinal order compares code values: B (0x42) comes before a (0x61).
    EXPECT_LT(CString(L"B").Compare(L"a"), 0); // ordinal: upper case first
    EXPECT_EQ(0, abc.CompareNoCase(L"ABC"));
    EXPECT_GT(CString(L"b").CompareNoCase(L"A"), 0);
    // The result shows no folding to upper case: _ (0x5F) would sort after A (0x41) but sorts
    // before a (0x61).
    EXPECT_LT(CString(L"_").CompareNoCase(L"a"), 0);
    EXPECT_EQ(0, CString(L"\u00c4").CompareNoCase(L"\u00e4"));
    // nullptr compares as an empty string, so any non-empty string is greater.
    EXPECT_GT(abc.Compare(nullptr), 0);

    EXPECT_TRUE(abc == L"abc");
    EXPECT_TRUE(L"abc" == abc);
    EXPECT_TRUE(abc != L"ab");
    EXPECT_TRUE(abc < CString(L"abd"));
    EXPECT_TRUE(L"ab" < abc);
    EXPECT_TRUE(abc >= L"abc");
    EXPECT_FALSE(abc == nullptr);
    EXPECT_TRUE(CString() == nullptr);
    EXPECT_EQ(L"abcdef", W(abc + L"def"));
    EXPECT_EQ(L"xabc", W(L"x" + abc));
    EXPECT_EQ(L"abc!", W(abc + L'!'));
    EXPECT_EQ(L"!abc", W(L'!' + abc));
    EXPECT_EQ(L"abcabc", W(abc + abc));
}

TEST(String, IndexFaultsRaiseInvalidArgument)
{
    CString s(L"ab");
    EXPECT_EQ(L'b', s.GetAt(1));
    // Index 2 of a 2-character string reaches the terminator: the subscript operator may read it,
    // but GetAt, SetAt and index 3 raise.
    EXPECT_EQ(L'\0', s[2]); // the terminating NUL may be read
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { s.GetAt(2); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { s.GetAt(-1); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { s.SetAt(2, L'x'); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { (void)s[3]; }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { s.Truncate(3); }));
    // The calls that raised left the text unchanged.
    EXPECT_EQ(L"ab", W(s));
}

TEST(String, BufferAccess)
{
    CString s(L"abc");
    const CString copy = s;
    // wcscpy writes ten characters plus a NUL; the copy taken above must stay "abc" after the
    // write.
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"0123456789");
    // Without a length, ReleaseBuffer measures the text up to its first NUL.
    s.ReleaseBuffer();
    EXPECT_EQ(L"0123456789", W(s));
    EXPECT_EQ(L"abc", W(copy));

    // GetBufferSetLength sets the length at once, so the write shows without ReleaseBuffer.
    p = s.GetBufferSetLength(3);
    p[0] = L'X';
    EXPECT_EQ(L"X12", W(s));
    s.GetBuffer(20);
    // An explicit length cuts the text to two characters whatever the buffer holds.
    s.ReleaseBuffer(2);
    EXPECT_EQ(L"X1", W(s));

    CString filled;
    // The call fills the buffer and returns the count without the NUL; ReleaseBuffer then measures
    // the same length.
    DWORD n = ::GetWindowsDirectoryW(filled.GetBuffer(MAX_PATH), MAX_PATH);
    filled.ReleaseBuffer();
    EXPECT_EQ(static_cast<int>(n), filled.GetLength());

    CString empty;
    // Asking for no room on an empty string must leave it empty after release.
    empty.GetBuffer(0);
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(String, LoadsFromTheStringTable)
{
    CString s;
    // The ids come from FrameworkTestIds.h, and the strings from the test program's string table.
    EXPECT_TRUE(s.LoadString(IDS_TEST_HELLO));
    EXPECT_EQ(L"Hello from the table", W(s));
    EXPECT_TRUE(s.LoadString(IDS_TEST_FORMAT));
    CString formatted;
    // Format with an id loads the string from the table and uses it as the format.
    formatted.Format(IDS_TEST_FORMAT, L"x", 3);
    EXPECT_EQ(L"x has 3 items", W(formatted));
    // A resource id wrapped by MAKEINTRESOURCEW makes the constructor load from the table instead
    // of reading text.
    EXPECT_EQ(L"Hello from the table", W(CString(MAKEINTRESOURCEW(IDS_TEST_HELLO))));

    CString missing(L"kept");
    // A missing id gives FALSE and leaves the string's text untouched.
    EXPECT_FALSE(missing.LoadString(IDS_TEST_MISSING));
    EXPECT_EQ(L"kept", W(missing));
}
