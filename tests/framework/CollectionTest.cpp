// CList, CArray and CMap: their operations, their faults and the life of their elements.
#include "framework/Collections.h"
#include "FrameworkTestUtil.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// An element that owns memory and counts the live copies, so leaks, double
// destruction and use of destroyed elements show.
struct Tracked
{
    // Count of Tracked objects constructed and not yet destroyed: every constructor adds one and
    // the destructor subtracts one, so tests compare it with the number of elements a container
    // should hold and expect zero once every container has left scope.
    static int s_nLive;
    CString text;
    // Heap int holding the value, allocated separately by each object, so an element duplicated
    // without the copy constructor would leave two objects freeing one int.
    int* pOwned;

    Tracked() : pOwned(new int(0)) { ++s_nLive; }
    // Also fills text with the decimal form, e.g. Tracked(42) gets text "42", so tests can check
    // that the CString member survives moves inside a container.
    Tracked(int n) : text(), pOwned(new int(n))
    {
        ++s_nLive;
        text.Format(L"%d", n);
    }
    // Allocates a new int rather than sharing o.pOwned, so each copy frees only its own memory and
    // s_nLive rises by one per copy.
    Tracked(const Tracked& o) : text(o.text), pOwned(new int(*o.pOwned)) { ++s_nLive; }
    // Assignment reuses the existing allocation and leaves s_nLive alone, since no new object
    // comes into being.
    Tracked& operator=(const Tracked& o)
    {
        *pOwned = *o.pOwned;
        text = o.text;
        return *this;
    }
    ~Tracked()
    {
        // A second destructor call on the same object finds pOwned already set to null below and
        // fails here; the check runs before the delete.
        EXPECT_NE(nullptr, pOwned) << "destroyed twice";
        delete pOwned;
        pOwned = nullptr;
        --s_nLive;
    }
    int Value() const { return *pOwned; }
    // Compares only the owned ints; text plays no part in equality.
    bool operator==(const Tracked& o) const { return *pOwned == *o.pOwned; }
};
int Tracked::s_nLive = 0;

// GetNext returns the element at pos and moves pos to the next node, so the loop ends when pos
// becomes null after the tail.
std::vector<int> Forward(const CList<int, int>& list)
{
    std::vector<int> v;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        v.push_back(list.GetNext(pos));
    return v;
}

// Walks tail to head and inserts each value at the front, so the result is in head-to-tail order
// and checks the backward links: for 1 2 3 it builds 3, then 2 3, then 1 2 3.
std::vector<int> Backward(const CList<int, int>& list)
{
    std::vector<int> v;
    for (POSITION pos = list.GetTailPosition(); pos;)
        v.insert(v.begin(), list.GetPrev(pos));
    return v;
}

// Reads each element's owned value by index through operator[].
std::vector<int> Values(const CArray<Tracked, const Tracked&>& a)
{
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i].Value());
    return v;
}

} // namespace

// The templates compile for the element types the program uses.
template class CArray<int, int>;
// Explicit instantiation compiles every member of the template, not only the ones a test calls, so
// a member that cannot compile for these element types fails the build.
template class CArray<CString, const CString&>;
template class CList<CString, const CString&>;
template class CMap<CString, LPCWSTR, int, int>;
template class CMap<CString, const CString&, CString, const CString&>;
template class CMap<int, int, CRuntimeClass*, CRuntimeClass*>;

TEST(List, PositionOperations)
{
    // Each case starts from the list 1 2 3.
    using L = CList<int, int>;
    // Each case gives a name for the failure message, an operation on a fresh list and the
    // expected head-to-tail contents.
    struct Case
    {
        const char* name;
        std::function<void(L&)> op;
        std::vector<int> expected;
    };
    // Find returns the position of the first node holding value, so at(l, 2) is the middle node of
    // the starting list.
    auto at = [](L& l, int value) { return l.Find(value); };
    // The NULL cases expect InsertBefore to add at the head and InsertAfter at the tail; adding
    // the list to itself must copy only its original three elements, giving six.
    const Case cases[] = {
        {"AddHead", [](L& l) { l.AddHead(0); }, {0, 1, 2, 3}},
        {"AddTail", [](L& l) { l.AddTail(4); }, {1, 2, 3, 4}},
        {"InsertBefore head", [&](L& l) { l.InsertBefore(at(l, 1), 0); }, {0, 1, 2, 3}},
        {"InsertBefore middle", [&](L& l) { l.InsertBefore(at(l, 2), 9); }, {1, 9, 2, 3}},
        {"InsertBefore tail", [&](L& l) { l.InsertBefore(at(l, 3), 9); }, {1, 2, 9, 3}},
        {"InsertBefore NULL", [](L& l) { l.InsertBefore(nullptr, 0); }, {0, 1, 2, 3}},
        {"InsertAfter head", [&](L& l) { l.InsertAfter(at(l, 1), 9); }, {1, 9, 2, 3}},
        {"InsertAfter tail", [&](L& l) { l.InsertAfter(at(l, 3), 4); }, {1, 2, 3, 4}},
        {"InsertAfter NULL", [](L& l) { l.InsertAfter(nullptr, 4); }, {1, 2, 3, 4}},
        {"RemoveAt head", [&](L& l) { l.RemoveAt(at(l, 1)); }, {2, 3}},
        {"RemoveAt middle", [&](L& l) { l.RemoveAt(at(l, 2)); }, {1, 3}},
        {"RemoveAt tail", [&](L& l) { l.RemoveAt(at(l, 3)); }, {1, 2}},
        {"RemoveHead", [](L& l) { EXPECT_EQ(1, l.RemoveHead()); }, {2, 3}},
        {"RemoveTail", [](L& l) { EXPECT_EQ(3, l.RemoveTail()); }, {1, 2}},
        {"SetAt", [&](L& l) { l.SetAt(at(l, 2), 7); }, {1, 7, 3}},
        {"GetAt reference", [&](L& l) { l.GetAt(at(l, 3)) = 8; }, {1, 2, 8}},
        {"RemoveAll then add",
         [](L& l)
         {
             // An emptied list must accept new nodes again.
             l.RemoveAll();
             l.AddTail(5);
         },
         {5}},
        {"AddTail itself", [](L& l) { l.AddTail(&l); }, {1, 2, 3, 1, 2, 3}},
        {"AddHead itself", [](L& l) { l.AddHead(&l); }, {1, 2, 3, 1, 2, 3}},
    };
    // A new list per case keeps one case's changes from reaching the next.
    for (const Case& c : cases)
    {
        L list;
        for (int v : {1, 2, 3})
            list.AddTail(v);
        c.op(list);
        // Checking both directions, the count, head and tail verifies the next and previous links
        // and the end nodes after each operation; e.g. RemoveAt tail must leave 2 as a tail with
        // no next node.
        EXPECT_EQ(c.expected, Forward(list)) << c.name;
        EXPECT_EQ(c.expected, Backward(list)) << c.name;
        EXPECT_EQ(static_cast<INT_PTR>(c.expected.size()), list.GetCount()) << c.name;
        EXPECT_EQ(c.expected.front(), list.GetHead()) << c.name;
        EXPECT_EQ(c.expected.back(), list.GetTail()) << c.name;
    }
}

TEST(List, FindAndFindIndex)
{
    CList<int, int> list;
    for (int v : {5, 6, 5, 7})
        list.AddTail(v);
    // Find with no start position searches from the head, so in 5 6 5 7 it returns the head.
    POSITION first = list.Find(5);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(list.GetHeadPosition(), first);
    // A start position makes Find begin after that node, skipping the first 5 and landing on index
    // 2.
    POSITION second = list.Find(5, first);
    EXPECT_EQ(list.FindIndex(2), second);
    EXPECT_EQ(nullptr, list.Find(5, second));
    EXPECT_EQ(nullptr, list.Find(42));
    EXPECT_EQ(7, list.GetAt(list.FindIndex(3)));
    // FindIndex is zero-based and gives null, not an exception, for indexes outside 0 to 3.
    EXPECT_EQ(nullptr, list.FindIndex(4));
    EXPECT_EQ(nullptr, list.FindIndex(-1));

    // Removing while walking: the position is taken before the step.
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        // GetNext moves pos past the current node before RemoveAt frees it; removing the node pos
        // still pointed at would leave the walk on a freed node.
        POSITION current = pos;
        if (list.GetNext(pos) == 5)
            list.RemoveAt(current);
    }
    EXPECT_EQ((std::vector<int>{6, 7}), Forward(list));

    // CStringList compares string contents with case, so L"B" is not found.
    CStringList names;
    names.AddTail(L"a");
    names.AddTail(CString(L"b"));
    EXPECT_NE(nullptr, names.Find(L"b"));
    EXPECT_EQ(nullptr, names.Find(L"B"));
    names.RemoveAll();
    EXPECT_TRUE(names.IsEmpty());
}

TEST(List, FaultsRaiseInvalidArgument)
{
    // Each call on an empty list or with a null position is expected to raise
    // CInvalidArgException, and the failed calls must leave the count at zero.
    CList<int, int> list;
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { list.GetHead(); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { list.GetTail(); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { list.RemoveHead(); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { list.RemoveTail(); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { list.GetAt(nullptr); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { list.RemoveAt(nullptr); }));
    POSITION pos = nullptr;
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { list.GetNext(pos); }));
    EXPECT_EQ(0, list.GetCount());
}

TEST(List, ElementsAreConstructedAndDestroyedOnce)
{
    {
        // AddTail copies each temporary, which is destroyed at the end of its statement, so after
        // the loop s_nLive counts only the 25 list elements.
        CList<Tracked, const Tracked&> list(3);
        for (int i = 0; i < 25; ++i)
            list.AddTail(Tracked(i));
        EXPECT_EQ(25, Tracked::s_nLive);
        // RemoveHead returns the removed element by value; 0 was the head.
        EXPECT_EQ(0, list.RemoveHead().Value());
        list.RemoveAt(list.FindIndex(5));
        list.RemoveTail();
        // Removing the head, the element at index 5 and the tail leaves 22 of 25 alive.
        EXPECT_EQ(22, Tracked::s_nLive);
        // Inserting after the head places the new element at index 1.
        list.InsertAfter(list.GetHeadPosition(), Tracked(100));
        EXPECT_EQ(100, list.GetAt(list.FindIndex(1)).Value());
        EXPECT_EQ(L"100", list.GetAt(list.FindIndex(1)).text);
        while (!list.IsEmpty())
            list.RemoveHead();
        EXPECT_EQ(0, Tracked::s_nLive);
        list.AddTail(Tracked(1)); // usable again after emptying
        list.AddTail(Tracked(2));
    }
    // Leaving the scope destroys the two elements added after emptying.
    EXPECT_EQ(0, Tracked::s_nLive);
}

TEST(Array, GrowthKeepsElementsThatOwnResources)
{
    {
        // A thousand additions make the array regrow many times; every value and text must survive
        // the moves and s_nLive must show no copy left behind.
        CArray<Tracked, const Tracked&> a;
        for (int i = 0; i < 1000; ++i)
            a.Add(Tracked(i));
        EXPECT_EQ(1000, Tracked::s_nLive);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(i, a[i].Value());
        EXPECT_EQ(L"999", a[999].text);

        // a[0] refers into the array's own storage; the copy must still read 0 even though adding
        // it makes the array grow.
        a.Add(a[0]); // an element of the array itself, while it grows
        EXPECT_EQ(0, a[1000].Value());

        // Inserts three copies at index 1, so 0 1 2 ... becomes 0 -1 -1 -1 1 2 ... and the size
        // goes from 1001 to 1004.
        a.InsertAt(1, Tracked(-1), 3);
        const std::vector<int> values = Values(a);
        EXPECT_EQ((std::vector<int>{0, -1, -1, -1, 1, 2}), std::vector<int>(values.begin(), values.begin() + 6));
        // Removing those three leaves 1001 elements: the first thousand plus the copy of a[0].
        a.RemoveAt(1, 3);
        EXPECT_EQ(1001, a.GetSize());
        EXPECT_EQ(1001, Tracked::s_nLive);
        // Shrinking to 10 must destroy the 991 dropped elements.
        a.SetSize(10);
        EXPECT_EQ(10, Tracked::s_nLive);
        // Growing adds default-constructed elements, whose value is 0.
        a.SetSize(12);
        EXPECT_EQ(0, a[11].Value());
        // FreeExtra must keep the contents, so a[9] still holds 9.
        a.FreeExtra();
        EXPECT_EQ(9, a[9].Value());
        a.RemoveAll();
        EXPECT_EQ(0, Tracked::s_nLive);
        // SetAtGrow on an empty array fills indexes 0 to 2 with default elements, giving size 4.
        a.SetAtGrow(3, Tracked(3));
        EXPECT_EQ(4, a.GetSize());
    }
    EXPECT_EQ(0, Tracked::s_nLive);
}

TEST(Array, InsertRemoveAndCopy)
{
    using A = CArray<Tracked, const Tracked&>;
    struct Case
    {
        const char* name;
        std::function<void(A&)> op;
        std::vector<int> expected;
    };
    // Cases from 1 2 3: inserting at index 5 fills 3 and 4 with default 0 elements; inserting a[2]
    // or the array itself must copy the values before they shift, e.g. inserting itself at 1 gives
    // 1 [1 2 3] 2 3.
    const Case cases[] = {
        {"InsertAt front", [](A& a) { a.InsertAt(0, Tracked(9)); }, {9, 1, 2, 3}},
        {"InsertAt middle twice", [](A& a) { a.InsertAt(1, Tracked(9), 2); }, {1, 9, 9, 2, 3}},
        {"InsertAt end", [](A& a) { a.InsertAt(3, Tracked(9)); }, {1, 2, 3, 9}},
        {"InsertAt past end", [](A& a) { a.InsertAt(5, Tracked(9)); }, {1, 2, 3, 0, 0, 9}},
        {"InsertAt many", [](A& a) { a.InsertAt(1, Tracked(9), 5); }, {1, 9, 9, 9, 9, 9, 2, 3}},
        {"InsertAt own element", [](A& a) { a.InsertAt(0, a[2]); }, {3, 1, 2, 3}},
        {"InsertAt array",
         [](A& a)
         {
             A b;
             b.Add(Tracked(7));
             b.Add(Tracked(8));
             a.InsertAt(1, &b);
         },
         {1, 7, 8, 2, 3}},
        {"InsertAt itself", [](A& a) { a.InsertAt(1, &a); }, {1, 1, 2, 3, 2, 3}},
        {"RemoveAt first", [](A& a) { a.RemoveAt(0); }, {2, 3}},
        {"RemoveAt last two", [](A& a) { a.RemoveAt(1, 2); }, {1}},
        {"RemoveAt none", [](A& a) { a.RemoveAt(3, 0); }, {1, 2, 3}},
        {"SetAt", [](A& a) { a.SetAt(1, Tracked(5)); }, {1, 5, 3}},
        {"SetAtGrow", [](A& a) { a.SetAtGrow(4, Tracked(5)); }, {1, 2, 3, 0, 5}},
        {"Append itself", [](A& a) { a.Append(a); }, {1, 2, 3, 1, 2, 3}},
        {"Copy",
         [](A& a)
         {
             A b;
             b.Add(Tracked(4));
             a.Copy(b);
         },
         {4}},
        {"ElementAt", [](A& a) { a.ElementAt(0) = Tracked(6); }, {6, 2, 3}},
    };
    for (const Case& c : cases)
    {
        {
            A a;
            for (int v : {1, 2, 3})
                a.Add(Tracked(v));
            c.op(a);
            EXPECT_EQ(c.expected, Values(a)) << c.name;
            // A live count equal to the expected size shows that temporaries and the local array b
            // were destroyed and no element was lost or duplicated.
            EXPECT_EQ(static_cast<int>(c.expected.size()), Tracked::s_nLive) << c.name;
        }
        // Once a leaves scope every element must be destroyed.
        EXPECT_EQ(0, Tracked::s_nLive) << c.name;
    }
}

TEST(Array, IndexFaultsRaiseInvalidArgument)
{
    CArray<int, int> a;
    a.Add(1);
    a.Add(2);
    // Each call uses an index outside 0 to 1 or a negative size or index; RemoveAt(1, 2) asks for
    // indexes 1 and 2 while only 1 exists.
    const std::function<void()> faults[] = {
        [&] { a.GetAt(2); },        [&] { a.GetAt(-1); },   [&] { (void)a[5]; },         [&] { a.SetAt(2, 0); },
        [&] { a.ElementAt(-1); },   [&] { a.RemoveAt(2); }, [&] { a.RemoveAt(1, 2); },   [&] { a.RemoveAt(-1); },
        [&] { a.InsertAt(-1, 0); }, [&] { a.SetSize(-1); }, [&] { a.SetAtGrow(-1, 0); },
    };
    for (size_t i = 0; i < std::size(faults); ++i)
        EXPECT_TRUE(Raises<CInvalidArgException>(faults[i])) << "case " << i;
    // The failed calls must leave size 2 and upper bound 1, which is size minus one.
    EXPECT_EQ(2, a.GetSize());
    EXPECT_EQ(1, a.GetUpperBound());

    CStringArray names;
    names.Add(L"x");
    // SetAtGrow(2) on a one-element CStringArray also adds an empty string at index 1.
    names.SetAtGrow(2, L"z");
    EXPECT_EQ(3, names.GetSize());
    EXPECT_TRUE(names[1].IsEmpty());
    CPtrArray pointers;
    pointers.Add(&names);
    EXPECT_EQ(&names, pointers[0]);
}

TEST(Map, InsertLookupRemoveAndWalk)
{
    CMap<int, int, int, int> map;
    // A new map reports a hash table size of 17, and an empty map gives a null start position.
    EXPECT_EQ(17u, map.GetHashTableSize());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    int value = 0;
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_FALSE(map.RemoveKey(1));

    std::map<int, int> expected;
    // Keys run from -500 to 4999 in steps of 3, 1834 keys including negatives, with std::map kept
    // as the reference.
    for (int i = -500; i < 5000; i += 3)
    {
        map.SetAt(i, i * 2);
        expected[i] = i * 2;
    }
    // operator[] returns a reference to the value, creating the entry when absent; 7 is already a
    // key, 8 is not.
    map[7] = 70; // overwrite through operator[]
    expected[7] = 70;
    map[8]; // made with a zero value
    expected[8] = 0;
    for (int i = -500; i < 5000; i += 7)
    {
        // Keys in steps of 7 meet the stored keys every 21, so RemoveKey must report success
        // exactly when std::map erased one.
        EXPECT_EQ(expected.erase(i) == 1, map.RemoveKey(i) != FALSE);
    }
    EXPECT_EQ(static_cast<INT_PTR>(expected.size()), map.GetCount());

    std::map<int, int> walked;
    for (POSITION pos = map.GetStartPosition(); pos;)
    {
        int k, v;
        map.GetNextAssoc(pos, k, v);
        // emplace fails on a key already seen, so a walk that visits an entry twice is reported.
        EXPECT_TRUE(walked.emplace(k, v).second) << "visited twice: " << k;
    }
    EXPECT_EQ(expected, walked);
    for (const auto& [k, v] : expected)
    {
        ASSERT_TRUE(map.Lookup(k, value)) << k;
        EXPECT_EQ(v, value);
    }

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup(7, value));
    POSITION bad = nullptr;
    int k, v;
    // GetNextAssoc with a null position is expected to raise.
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { map.GetNextAssoc(bad, k, v); }));
}

TEST(Map, StringKeysAndOwnedValues)
{
    // CString keys are looked up with LPCWSTR arguments and compared with case, so "alpha" and
    // "Alpha" are two entries; removing beta leaves 2.
    CMap<CString, LPCWSTR, int, int> byName;
    byName[L"alpha"] = 1;
    byName.SetAt(L"beta", 2);
    byName.SetAt(L"Alpha", 3);
    int v = 0;
    EXPECT_TRUE(byName.Lookup(L"alpha", v));
    EXPECT_EQ(1, v);
    EXPECT_TRUE(byName.Lookup(L"Alpha", v));
    EXPECT_EQ(3, v);
    EXPECT_FALSE(byName.Lookup(L"gamma", v));
    EXPECT_TRUE(byName.RemoveKey(L"beta"));
    EXPECT_EQ(2, byName.GetCount());

    {
        CMap<CString, const CString&, Tracked, const Tracked&> owned;
        // A hash table of size 3 for 100 keys puts many entries in each bucket, so lookup and
        // removal must walk long chains.
        owned.InitHashTable(3);
        for (int i = 0; i < 100; ++i)
        {
            CString key;
            key.Format(L"key%d", i);
            owned.SetAt(key, Tracked(i));
        }
        EXPECT_EQ(100, Tracked::s_nLive);
        // t adds one to s_nLive; Lookup writes the found value into it.
        Tracked t;
        EXPECT_TRUE(owned.Lookup(CString(L"key42"), t));
        EXPECT_EQ(42, t.Value());
        // Removing key0 destroys its value, which offsets t and keeps the count at 100.
        EXPECT_TRUE(owned.RemoveKey(CString(L"key0")));
        EXPECT_EQ(100, Tracked::s_nLive); // 99 in the map and t
    }
    // Destroying the map and t brings the count back to zero.
    EXPECT_EQ(0, Tracked::s_nLive);
}
