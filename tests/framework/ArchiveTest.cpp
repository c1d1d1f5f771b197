// CArchive: the byte layouts of integers, strings and collections, round trips and corrupt data.
#include "framework/Archive.h"
#include "framework/Collections.h"

#include <gtest/gtest.h>
#include <functional>
#include <string.h>
#include <vector>

namespace
{

using Bytes = std::vector<BYTE>;

// Everything `store` writes through an archive into memory.
Bytes Stored(const std::function<void(CArchive&)>& store)
{
    // The archive lives in an inner scope, so it is closed before the length is read.
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        store(ar);
        ar.Close();
    }
    const UINT n = static_cast<UINT>(mem.GetLength());
    // Detach hands over the memory block. The bytes are copied into the vector and the block is
    // released with free.
    BYTE* p = mem.Detach();
    Bytes bytes(p, p + n);
    free(p);
    return bytes;
}

// Loads from the bytes; the archive exception's cause, or -1 when none.
int Loaded(const Bytes& bytes, const std::function<void(CArchive&)>& load)
{
    CMemFile mem;
    // Empty input writes nothing, so loading starts on an empty file.
    if (!bytes.empty())
        mem.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    mem.SeekToBegin();
    CArchive ar(&mem, CArchive::load);
    try
    {
        load(ar);
    }
    catch (CArchiveException* e)
    {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Utf16(const wchar_t* text, size_t n)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(text);
    // Two bytes per character, in memory order, which is little-endian on Windows.
    return Bytes(p, p + n * 2);
}

} // namespace

TEST(Archive, IntegersAreLittleEndianInTheirOwnSize)
{
    const Bytes bytes = Stored(
        [](CArchive& ar)
        {
            // Each value takes its own size: BYTE 1, WORD 2, LONG and DWORD 4, the plain int 7
            // four, ULONGLONG 8, bool 1, wchar_t 2 and double 8. 1.5 is the IEEE bits
            // 0x3FF8000000000000, so its last two bytes are F8 3F.
            ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
               << static_cast<DWORD>(0x89ABCDEF) << 7 << static_cast<ULONGLONG>(0x0102030405060708ull) << true << L'A'
               << 1.5;
        });
    const Bytes expected = Cat({{0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 7,    0,
                                 0,    0,    8,    7,    6,    5,    4,    3,    2,    1,    1,    0x41, 0},
                                {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}});
    EXPECT_EQ(expected, bytes);

    BYTE by = 0;
    WORD w = 0;
    LONG l = 0;
    DWORD dw = 0;
    int i = 0;
    ULONGLONG ull = 0;
    bool b = false;
    wchar_t ch = 0;
    double d = 0;
    EXPECT_EQ(-1, Loaded(bytes, [&](CArchive& ar) { ar >> by >> w >> l >> dw >> i >> ull >> b >> ch >> d; }));
    EXPECT_EQ(0x12, by);
    EXPECT_EQ(0x3456, w);
    EXPECT_EQ(-2, l);
    EXPECT_EQ(0x89ABCDEFu, dw);
    EXPECT_EQ(7, i);
    EXPECT_EQ(0x0102030405060708ull, ull);
    EXPECT_TRUE(b);
    EXPECT_EQ(L'A', ch);
    EXPECT_EQ(1.5, d);
}

TEST(Archive, StringLayoutsAndRoundTrips)
{
    // The length takes one, three or seven bytes after the UTF-16 marker.
    struct Case
    {
        int length;
        Bytes prefix;
    };
    // After the marker FF FE FF, a length below 255 takes one byte. From 255 the byte FF is
    // followed by a WORD, and from 0xFFFE the WORD FFFF is followed by a DWORD. For example, 70000
    // is 0x00011170, stored as 70 11 01 00.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {2, {0xFF, 0xFE, 0xFF, 0x02}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases)
    {
        CString text;
        for (int i = 0; i < c.length; ++i)
            text.AppendChar(static_cast<wchar_t>(i % 3 == 0 ? 0 : 0x100 + i % 500)); // NULs included
        const Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(Cat({c.prefix, Utf16(text.GetString(), static_cast<size_t>(c.length))}), bytes) << c.length;
        // "old" must be replaced by the load, not kept or appended to.
        CString back(L"old");
        EXPECT_EQ(-1, Loaded(bytes, [&](CArchive& ar) { ar >> back; })) << c.length;
        EXPECT_EQ(text, back) << c.length;
    }

    // The code-page form without the marker loads too.
    CString ansi;
    // Without the marker, the first byte is the length and the bytes that follow are converted
    // through the code page.
    EXPECT_EQ(-1, Loaded({3, 'a', 'b', 0xE9}, [&](CArchive& ar) { ar >> ansi; }));
    EXPECT_EQ(CString(L"ab\u00e9"), ansi);
}

TEST(Archive, CollectionLayoutsAndRoundTrips)
{
    CArray<int, int> array;
    array.Add(1);
    array.Add(-2);
    // An element count comes first as a WORD, followed by each int in four bytes.
    EXPECT_EQ((Bytes{2, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}), Stored([&](CArchive& ar) { array.Serialize(ar); }));

    CList<int, int> list;
    list.AddTail(3);
    EXPECT_EQ((Bytes{1, 0, 3, 0, 0, 0}), Stored([&](CArchive& ar) { list.Serialize(ar); }));

    CMap<int, int, int, int> map;
    map.SetAt(5, -1);
    EXPECT_EQ((Bytes{1, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), Stored([&](CArchive& ar) { map.Serialize(ar); }));

    // Counts from 0xFFFF on take a WORD 0xFFFF and a DWORD.
    for (int n : {0, 0xFFFE, 0xFFFF, 70000})
    {
        CArray<int, int> big;
        big.SetSize(n);
        for (int i = 0; i < n; ++i)
            big[i] = i * 3;
        const Bytes bytes = Stored([&](CArchive& ar) { big.Serialize(ar); });
        // A count below 0xFFFF takes a two-byte header, and a larger one takes six.
        const size_t header = n < 0xFFFF ? 2 : 6;
        ASSERT_EQ(header + 4u * n, bytes.size()) << n;
        if (n >= 0xFFFF)
        {
            EXPECT_EQ((Bytes{0xFF, 0xFF}), Bytes(bytes.begin(), bytes.begin() + 2));
            DWORD stored;
            memcpy(&stored, bytes.data() + 2, 4);
            EXPECT_EQ(static_cast<DWORD>(n), stored);
        }
        CArray<int, int> back;
        // This element must disappear: a load sets the array to the stored size.
        back.Add(99); // replaced by the load
        EXPECT_EQ(-1, Loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); })) << n;
        ASSERT_EQ(n, back.GetSize());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(i * 3, back[i]);
    }

    CList<int, int> listBack;
    // The list already holds 3, so 501 elements make the round trip.
    for (int i = 0; i < 500; ++i)
        list.AddTail(i);
    EXPECT_EQ(-1,
              Loaded(Stored([&](CArchive& ar) { list.Serialize(ar); }), [&](CArchive& ar) { listBack.Serialize(ar); }));
    ASSERT_EQ(list.GetCount(), listBack.GetCount());
    for (POSITION a = list.GetHeadPosition(), b = listBack.GetHeadPosition(); a;)
        EXPECT_EQ(list.GetNext(a), listBack.GetNext(b));

    for (int i = -100; i < 100; ++i)
        map.SetAt(i * 7, i);
    CMap<int, int, int, int> mapBack;
    EXPECT_EQ(-1,
              Loaded(Stored([&](CArchive& ar) { map.Serialize(ar); }), [&](CArchive& ar) { mapBack.Serialize(ar); }));
    EXPECT_EQ(map.GetCount(), mapBack.GetCount());
    for (POSITION pos = map.GetStartPosition(); pos;)
    {
        // w is preset, so a Lookup that leaves it alone cannot pass for a match on a zero value.
        int k, v, w = 12345;
        map.GetNextAssoc(pos, k, v);
        EXPECT_TRUE(mapBack.Lookup(k, w));
        EXPECT_EQ(v, w);
    }

    CStringArray names, namesBack;
    names.Add(L"first");
    names.Add(L"");
    names.Add(L"\u00e4\u20ac");
    EXPECT_EQ(
        -1, Loaded(Stored([&](CArchive& ar) { names.Serialize(ar); }), [&](CArchive& ar) { namesBack.Serialize(ar); }));
    ASSERT_EQ(3, namesBack.GetSize());
    EXPECT_EQ(names[2], namesBack[2]);
    EXPECT_TRUE(namesBack[1].IsEmpty());
}

TEST(Archive, CorruptDataRaisesArchiveExceptions)
{
    CArray<int, int> array;
    CList<int, int> list;
    CMap<int, int, int, int> map;
    CStringList strings;
    CString text;
    int n = 0;
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::function<void(CArchive&)> load;
        int cause;
    };
    // Each case expects a specific exception cause. Data that ends before a stated count or length
    // is filled must end in endOfFile, however large the count is.
    const Case cases[] = {
        {"nothing", {}, [&](CArchive& ar) { ar >> n; }, CArchiveException::endOfFile},
        {"short integer", {1, 2, 3}, [&](CArchive& ar) { ar >> n; }, CArchiveException::endOfFile},
        {"array count without elements",
         {3, 0, 1, 0, 0, 0},
         [&](CArchive& ar) { array.Serialize(ar); },
         CArchiveException::endOfFile},
        {"huge array count",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2},
         [&](CArchive& ar) { array.Serialize(ar); },
         CArchiveException::endOfFile},
        {"huge list count",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [&](CArchive& ar) { list.Serialize(ar); },
         CArchiveException::endOfFile},
        {"map count past the data",
         {2, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3},
         [&](CArchive& ar) { map.Serialize(ar); },
         CArchiveException::endOfFile},
        {"huge string list",
         {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40},
         [&](CArchive& ar) { strings.Serialize(ar); },
         CArchiveException::endOfFile},
        {"string longer than the data",
         {0xFF, 0xFE, 0xFF, 10, 'a', 0},
         [&](CArchive& ar) { ar >> text; },
         CArchiveException::endOfFile},
        {"huge string",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F},
         [&](CArchive& ar) { ar >> text; },
         CArchiveException::endOfFile},
        {"string length cut off", {0xFF, 0xFE}, [&](CArchive& ar) { ar >> text; }, CArchiveException::endOfFile},
        {"repeated marker",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0},
         [&](CArchive& ar) { ar >> text; },
         CArchiveException::badIndex},
        {"store while loading", {0}, [&](CArchive& ar) { ar << n; }, CArchiveException::readOnly},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, Loaded(c.bytes, c.load)) << c.name;

    // Reading a storing archive fails as well.
    CMemFile mem;
    // A storing archive refuses to read and raises writeOnly.
    CArchive ar(&mem, CArchive::store);
    int cause = -1;
    try
    {
        ar >> n;
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::writeOnly, cause);
}

TEST(Archive, LargeDataThroughAFileAndTheBuffer)
{
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    ::GetTempFileNameW(dir, L"arc", 0, path);

    CStringList list;
    // 3000 entries of up to about 310 characters give roughly a megabyte of text, written through
    // a real file.
    for (int i = 0; i < 3000; ++i)
    {
        CString s;
        s.Format(L"entry %d %s", i, CString(L'x', i % 300).GetString());
        list.AddTail(s);
    }
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // A WORD before the list and a string after it frame the list, so any length read wrongly
        // shows up as a wrong magic word or tail.
        ar << static_cast<WORD>(0xBEEF);
        list.Serialize(ar);
        ar << CString(L"tail");
        // Closed by the destructor: the buffer is written out.
    }
    CStringList back;
    CString tail;
    WORD magic = 0;
    {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar >> magic;
        back.Serialize(ar);
        ar >> tail;
        // After the tail, nothing must be left in the archive or its buffer.
        EXPECT_EQ(0u, ar.GetRemainingBytes());
        EXPECT_TRUE(ar.IsBufferEmpty());
    }
    EXPECT_EQ(0xBEEF, magic);
    EXPECT_EQ(L"tail", tail);
    ASSERT_EQ(list.GetCount(), back.GetCount());
    for (POSITION a = list.GetHeadPosition(), b = back.GetHeadPosition(); a;)
        ASSERT_EQ(list.GetNext(a), back.GetNext(b));

    // Flushing a loading archive puts the file back where the archive stands.
    {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar >> magic;
        ar.Flush();
        // After flushing, the file stands just past the two-byte WORD that the archive handed out.
        EXPECT_EQ(2u, file.GetPosition());
    }
    ::DeleteFileW(path);
}
