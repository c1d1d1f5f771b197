// The class library's collections: CArray (a growable array), CList (a
// doubly linked list walked with POSITION values), CMap (a hash table), and
// the ready-made CStringArray, CStringList, CPtrArray, CPtrList and friends.
//
//   CList<int, int> list;
//   for (POSITION pos = list.GetHeadPosition(); pos; ) {
//       int& value = list.GetNext(pos);   // pos moves on to the next node
//   }
//
// Elements are constructed, copied and destroyed as C++ objects. An index
// or POSITION fault raises CInvalidArgException; running out of memory
// raises CMemoryException. Serialize writes the class library's archive
// layout: the count (CArchive::WriteCount), then the elements (keys and
// values alternating for a map) through SerializeElements.
#pragma once

#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/Objects.h"
#include "framework/Strings.h"

#include <new>
#include <string.h>
#include <type_traits>
#include <utility>

// An empty tag type: a POSITION is a pointer to it that actually holds the address of a list node
// or map association, and only the container that made it casts it back.
struct __POSITION
{
};
typedef __POSITION* POSITION;

// The all-ones pointer value, which no node can have; CMap returns it from GetStartPosition to
// mean "before the first association", and CList::Node refuses it.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

// ---------------------------------------------------------------- element helpers
// Overload or specialise these for element types of your own.

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    // The default equality test, used by CList::Find and by CMap lookups; it needs operator==
    // between the two types.
    return *pElement1 == *pElement2;
}

// The smallest number of bytes one stored element takes in an archive: a
// loaded count that the remaining bytes cannot hold is refused.
template <class TYPE>
UINT ArchivedElementMinSize()
{
    // CString counts as one byte and every other type as its full size, so a loaded count of N
    // needs at least N times this many bytes left.
    if constexpr (std::is_same_v<TYPE, CString>)
        return 1;
    else
        return sizeof(TYPE) > 0 ? static_cast<UINT>(sizeof(TYPE)) : 1u;
}

// Arithmetic and enumeration values are stored little-endian, strings in
// the class library's string layout, other plain types byte for byte;
// anything else needs its own SerializeElements.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_same_v<TYPE, CString>)
    {
        for (INT_PTR i = 0; i < nCount; ++i)
        {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    }
    else if constexpr (std::is_trivially_copyable_v<TYPE>)
    {
        // Trivially copyable elements move as a single run of bytes, e.g. 3 UINTs are one 12-byte
        // Write or Read; a short read raises endOfFile instead of leaving half-filled elements.
        const UINT nBytes = static_cast<UINT>(sizeof(TYPE) * static_cast<size_t>(nCount));
        if (ar.IsStoring())
            ar.Write(pElements, nBytes);
        else if (ar.Read(pElements, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
    else
    {
        (void)ar;
        (void)pElements;
        (void)nCount;
        // Element types that are neither CString nor trivially copyable compile, but they throw at
        // run time unless a SerializeElements overload of their own is given.
        AfxThrowNotSupportedException();
    }
}

// Hash values: integers and pointers spread over the table, strings by
// their characters.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_integral_v<std::remove_cv_t<std::remove_reference_t<ARG_KEY>>> ||
                  std::is_enum_v<std::remove_cv_t<std::remove_reference_t<ARG_KEY>>> ||
                  std::is_pointer_v<std::remove_cv_t<std::remove_reference_t<ARG_KEY>>>)
    {
        // Integers, enumerations and pointers are first widened to 64 bits, so every one of them
        // goes through the same mixing below.
        UINT64 v;
        if constexpr (std::is_pointer_v<std::remove_cv_t<std::remove_reference_t<ARG_KEY>>>)
            v = reinterpret_cast<UINT_PTR>(key);
        else
            v = static_cast<UINT64>(key);
        // Folds the upper half into the lower one, so 64-bit keys that differ only above bit 31
        // still hash differently: 0x100000000 becomes 0x100000001, whose low 32 bits are 1 rather
        // than 0.
        v ^= v >> 32;
        return static_cast<UINT>(v) * 2654435761u;
    }
    else
    {
        // Any other key type must convert to LPCWSTR, e.g. a CString, and is then hashed by the
        // string specialisation declared below.
        return HashKey<LPCWSTR>(static_cast<LPCWSTR>(key));
    }
}

// The string hashes are defined out of line; the two CString forms cover ARG_KEY passed by
// reference or by value.
template <>
UINT HashKey<LPCWSTR>(LPCWSTR key);
template <>
UINT HashKey<const CString&>(const CString& key);
template <>
UINT HashKey<CString>(CString key);

// Geometric growth for the element-by-element containers.
void* AfxCollectionAlloc(size_t nBytes);
// Raw untyped storage: the containers construct and destroy their elements in it themselves.
void AfxCollectionFree(void* p) noexcept;

// ---------------------------------------------------------------- CArray

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    // Copying is disabled; use Copy or Append, which copy element by element.
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    ~CArray() override { RemoveAll(); }

    INT_PTR GetSize() const noexcept { return m_nSize; }
    INT_PTR GetCount() const noexcept { return m_nSize; }
    BOOL IsEmpty() const noexcept { return m_nSize == 0; }
    // Returns -1 for an empty array.
    INT_PTR GetUpperBound() const noexcept { return m_nSize - 1; }

    // nGrowBy: the least number of elements added when the array must grow
    // (-1 keeps the current setting); growth is geometric beyond that.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        // Negative sizes are refused before anything changes.
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0)
        {
            // Size zero frees the block as well as the elements, unlike shrinking to any other
            // size.
            RemoveAll();
            return;
        }
        // Growing goes through the geometric policy in Reserve, so repeated SetSize(n + 1) does
        // not reallocate every time.
        if (nNewSize > m_nMaxSize)
            Reserve(nNewSize, true);
        if (nNewSize > m_nSize)
        {
            for (INT_PTR i = m_nSize; i < nNewSize; ++i)
            {
                ::new (static_cast<void*>(m_pData + i)) TYPE();
                // m_nSize advances once per constructed element, so if a constructor throws, only
                // the elements actually built are counted and later destroyed.
                m_nSize = i + 1;
            }
        }
        else
        {
            // Shrinking destroys the tail but keeps the capacity; FreeExtra gives it back.
            DestroyRange(nNewSize, m_nSize);
            m_nSize = nNewSize;
        }
    }

    void RemoveAll() noexcept
    {
        DestroyRange(0, m_nSize);
        AfxCollectionFree(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    }

    void FreeExtra()
    {
        // Nothing to do when the block is already an exact fit.
        if (m_nSize == m_nMaxSize)
            return;
        if (m_nSize == 0)
        {
            RemoveAll();
            return;
        }
        // Moves the elements into a block of exactly m_nSize elements.
        Relocate(m_nSize);
    }

    const TYPE& GetAt(INT_PTR nIndex) const
    {
        // Each indexed access is range-checked, including operator[] and ElementAt.
        Check(nIndex);
        return m_pData[nIndex];
    }
    TYPE& GetAt(INT_PTR nIndex)
    {
        Check(nIndex);
        return m_pData[nIndex];
    }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement)
    {
        Check(nIndex);
        m_pData[nIndex] = newElement;
    }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const noexcept { return m_pData; }
    TYPE* GetData() noexcept { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex >= m_nSize)
        {
            // The copy is taken before SetSize can reallocate, because a reference into the old
            // block would dangle afterwards.
            TYPE copy(newElement); // newElement may live in this array
            // The slots between the old end and nIndex get default-constructed elements.
            SetSize(nIndex + 1);
            m_pData[nIndex] = std::move(copy);
        }
        else
        {
            m_pData[nIndex] = newElement;
        }
    }

    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR nIndex = m_nSize;
        // Only a full array reallocates, and only that path needs the protective copy; otherwise
        // the element is copy-constructed straight into spare capacity.
        if (m_nSize == m_nMaxSize)
        {
            TYPE copy(newElement); // newElement may live in this array
            Reserve(m_nSize + 1, true);
            ::new (static_cast<void*>(m_pData + nIndex)) TYPE(std::move(copy));
        }
        else
        {
            ::new (static_cast<void*>(m_pData + nIndex)) TYPE(newElement);
        }
        ++m_nSize;
        // Returns the index of the new element, i.e. the old size.
        return nIndex;
    }

    INT_PTR Append(const CArray& src)
    {
        const INT_PTR nOldSize = m_nSize;
        const INT_PTR nCount = src.m_nSize;
        // Appending to itself copies only the nCount elements that were there at the start;
        // reserving first keeps m_pData from moving while its own elements are read.
        if (&src == this)
        {
            Reserve(m_nSize + nCount, true);
            for (INT_PTR i = 0; i < nCount; ++i)
                Add(m_pData[i]);
        }
        else
        {
            if (m_nSize + nCount > m_nMaxSize)
                Reserve(m_nSize + nCount, true);
            for (INT_PTR i = 0; i < nCount; ++i)
                Add(src.m_pData[i]);
        }
        // Returns the index at which the appended elements begin.
        return nOldSize;
    }

    void Copy(const CArray& src)
    {
        // Copying onto itself would be a no-op, so it returns at once.
        if (&src == this)
            return;
        // SetSize default-constructs any new slots and the loop then assigns over them, e.g. from
        // size 2 to 5 three elements are built and then all five assigned.
        SetSize(src.m_nSize);
        for (INT_PTR i = 0; i < m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }

    // Inserts nCount copies of newElement before nIndex (at the end when
    // nIndex is past it, with default elements in between).
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        // A count of zero is a no-op, but a negative count or index is still an error.
        if (nIndex < 0 || nCount <= 0)
        {
            if (nIndex < 0 || nCount < 0)
                AfxThrowInvalidArgException();
            return;
        }
        // Taken before any reallocation, for the same aliasing reason as in Add.
        TYPE copy(newElement); // newElement may live in this array
        if (nIndex >= m_nSize)
        {
            // Inserting at or past the end just grows the array and fills the new range, with
            // default elements left between the old end and nIndex.
            SetSize(nIndex + nCount);
            for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
                m_pData[i] = copy;
            return;
        }
        if (m_nSize + nCount > m_nMaxSize)
            Reserve(m_nSize + nCount, true);
        // Open a gap: move the tail up, from the back.
        const INT_PTR nOld = m_nSize;
        // Works from the back so nothing is overwritten before it has moved. Slots past the old
        // end are raw memory and get placement-constructed; slots inside it are move-assigned.
        // E.g. size 5, inserting 2 at index 1: elements 4 and 3 are constructed into 6 and 5, and
        // elements 2 and 1 assigned into 4 and 3.
        for (INT_PTR i = nOld - 1; i >= nIndex; --i)
        {
            const INT_PTR to = i + nCount;
            if (to >= nOld)
            {
                ::new (static_cast<void*>(m_pData + to)) TYPE(std::move(m_pData[i]));
                // The size is bumped per constructed slot so the destructor never runs on raw
                // memory.
                ++m_nSize;
            }
            else
            {
                m_pData[to] = std::move(m_pData[i]);
            }
        }
        // Fills the gap; slots below nOld were vacated by a move and are assigned, slots at or
        // above nOld are still raw and are constructed.
        for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
        {
            if (i >= nOld)
            {
                ::new (static_cast<void*>(m_pData + i)) TYPE(copy);
                ++m_nSize;
            }
            else
            {
                m_pData[i] = copy;
            }
        }
    }

    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0)
            AfxThrowInvalidArgException();
        if (pNewArray->m_nSize == 0)
            return;
        if (pNewArray == this)
        {
            // Inserting an array into itself goes through a snapshot, since the source would shift
            // while it is read.
            CArray copy;
            copy.Copy(*this);
            InsertAt(nStartIndex, &copy);
            return;
        }
        // Opens the gap with copies of the first source element, then overwrites the remaining
        // slots with the other source elements.
        InsertAt(nStartIndex, pNewArray->m_pData[0], pNewArray->m_nSize);
        for (INT_PTR i = 1; i < pNewArray->m_nSize; ++i)
            m_pData[nStartIndex + i] = pNewArray->m_pData[i];
    }

    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The whole range must lie inside the array, e.g. size 5 allows RemoveAt(3, 2) but not
        // RemoveAt(4, 2).
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize)
            AfxThrowInvalidArgException();
        if (nCount == 0)
            return;
        // Moves the tail down over the removed range; the last nCount slots then hold moved-from
        // elements and are destroyed.
        for (INT_PTR i = nIndex + nCount; i < m_nSize; ++i)
            m_pData[i - nCount] = std::move(m_pData[i]);
        DestroyRange(m_nSize - nCount, m_nSize);
        m_nSize -= nCount;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        }
        else
        {
            // On load the count is checked against the archive before SetSize allocates anything,
            // so a corrupt count cannot make it reserve a huge block; the old contents are
            // replaced.
            const DWORD_PTR nCount = ar.ReadCount();
            ar.CheckCount(nCount, ArchivedElementMinSize<TYPE>());
            SetSize(static_cast<INT_PTR>(nCount));
        }
        // Stores and loads both go through the one contiguous block.
        SerializeElements<TYPE>(ar, m_pData, m_nSize);
    }

private:
    void Check(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }

    void DestroyRange(INT_PTR nFrom, INT_PTR nTo) noexcept
    {
        // Trivially destructible types need no loop at all.
        if constexpr (!std::is_trivially_destructible_v<TYPE>)
        {
            for (INT_PTR i = nFrom; i < nTo; ++i)
                m_pData[i].~TYPE();
        }
    }

    void Reserve(INT_PTR nNeeded, bool bGrow)
    {
        // Reserve only grows; it never shrinks capacity.
        if (nNeeded <= m_nMaxSize)
            return;
        INT_PTR nNew = nNeeded;
        if (bGrow)
        {
            // The growth step is the larger of half the current size, m_nGrowBy and 4. E.g. size
            // 10, capacity 10, grow-by 0: the step is 5, so a request for 11 gets 15; with size 2
            // the step becomes 4, so a request for 3 gets 6.
            INT_PTR nGrow = m_nSize / 2;
            if (nGrow < m_nGrowBy)
                nGrow = m_nGrowBy;
            if (nGrow < 4)
                nGrow = 4;
            if (m_nMaxSize + nGrow > nNew)
                nNew = m_nMaxSize + nGrow;
        }
        // If the rounded-up capacity would pass INT_MAX bytes it falls back to the exact request,
        // and only when even that is too large does it raise CMemoryException.
        if (static_cast<size_t>(nNew) > static_cast<size_t>(INT_MAX) / sizeof(TYPE))
        {
            nNew = nNeeded;
            if (static_cast<size_t>(nNew) > static_cast<size_t>(INT_MAX) / sizeof(TYPE))
                AfxThrowMemoryException();
        }
        Relocate(nNew);
    }

    // Moves the elements into a block of nCapacity elements.
    void Relocate(INT_PTR nCapacity)
    {
        TYPE* pNew = static_cast<TYPE*>(AfxCollectionAlloc(sizeof(TYPE) * static_cast<size_t>(nCapacity)));
        // Trivially copyable elements are moved with a single memcpy and need no destruction.
        if constexpr (std::is_trivially_copyable_v<TYPE>)
        {
            if (m_nSize > 0)
                memcpy(static_cast<void*>(pNew), static_cast<const void*>(m_pData),
                       sizeof(TYPE) * static_cast<size_t>(m_nSize));
        }
        else
        {
            INT_PTR i = 0;
            try
            {
                for (; i < m_nSize; ++i)
                    ::new (static_cast<void*>(pNew + i)) TYPE(std::move_if_noexcept(m_pData[i]));
            }
            catch (...)
            {
                // On failure the partly built new block is torn down and the exception rethrown;
                // the array keeps its old block, size and capacity.
                while (i > 0)
                    pNew[--i].~TYPE();
                AfxCollectionFree(pNew);
                throw;
            }
            // The old elements are destroyed only once every element has been moved.
            DestroyRange(0, m_nSize);
        }
        AfxCollectionFree(m_pData);
        m_pData = pNew;
        m_nMaxSize = nCapacity;
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    // Zero means no minimum step beyond the built-in growth in Reserve.
    INT_PTR m_nGrowBy = 0;
};

// ---------------------------------------------------------------- node blocks

// Memory for list nodes and map associations, handed out nBlockSize at a
// time and given back all at once.
class CPlexBlocks
{
public:
    CPlexBlocks() = default;
    CPlexBlocks(const CPlexBlocks&) = delete;
    CPlexBlocks& operator=(const CPlexBlocks&) = delete;
    // Destroys no objects; the owning container must destroy its elements before the blocks go
    // away.
    ~CPlexBlocks() { FreeAll(); }

    // Room for nCount objects of nSize bytes each; the block stays until FreeAll.
    void* AddBlock(size_t nCount, size_t nSize);

    // The first record of a free list chained through pNext, refilled with
    // a new block of nBlockSize records when empty. The caller unlinks it.
    template <class T>
    T* PeekFree(T*& pFreeList, INT_PTR nBlockSize)
    {
        if (!pFreeList)
        {
            // The new records are chained from the back, so they are handed out in address order.
            auto* pBlock = static_cast<T*>(AddBlock(static_cast<size_t>(nBlockSize), sizeof(T)));
            for (INT_PTR i = nBlockSize - 1; i >= 0; --i)
            {
                pBlock[i].pNext = pFreeList;
                pFreeList = pBlock + i;
            }
        }
        // The record stays at the head of the free list until the caller advances pFreeList, so a
        // constructor that throws leaves it free for the next call.
        return pFreeList;
    }
    void FreeAll() noexcept;
    void Swap(CPlexBlocks& other) noexcept { std::swap(m_pBlocks, other.m_pBlocks); }

private:
    struct Block
    {
        Block* pNext;
        // The records start here, after the chain pointer, aligned to 8 bytes.
        alignas(8) unsigned char data[8];
    };
    Block* m_pBlocks = nullptr;
};

// ---------------------------------------------------------------- CList

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // A block size of zero or less falls back to 10 nodes per block.
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const noexcept { return m_nCount; }
    INT_PTR GetSize() const noexcept { return m_nCount; }
    BOOL IsEmpty() const noexcept { return m_nCount == 0; }

    // The head and tail accessors throw on an empty list instead of returning a dangling
    // reference.
    TYPE& GetHead() { return Checked(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data; }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* pOld = Checked(m_pNodeHead);
        // The value is moved out before the node is destroyed and recycled.
        TYPE value(std::move(pOld->data));
        Unlink(pOld);
        return value;
    }

    TYPE RemoveTail()
    {
        CNode* pOld = Checked(m_pNodeTail);
        TYPE value(std::move(pOld->data));
        Unlink(pOld);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(nullptr, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(nullptr, newElement); }

    void AddHead(CList* pNewList)
    {
        if (!pNewList)
            AfxThrowInvalidArgException();
        // Adding a list at the head goes through a copy walked from its tail, which keeps the
        // original order and also works when pNewList is this list.
        CList copy;
        copy.AddTail(pNewList);
        for (POSITION pos = copy.GetTailPosition(); pos;)
            AddHead(copy.GetPrev(pos));
    }

    void AddTail(CList* pNewList)
    {
        if (!pNewList)
            AfxThrowInvalidArgException();
        // Only the original n elements are taken, so appending a list to itself doubles it rather
        // than looping forever.
        const INT_PTR n = pNewList->m_nCount; // the list may be this one
        POSITION pos = pNewList->GetHeadPosition();
        for (INT_PTR i = 0; i < n; ++i)
            AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll() noexcept
    {
        // Only nodes in the list hold live elements; free nodes were already destroyed.
        for (CNode* p = m_pNodeHead; p; p = p->pNext)
            p->data.~TYPE();
        m_nCount = 0;
        m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
        // All nodes go back at once, and every POSITION handed out becomes invalid.
        m_blocks.FreeAll();
    }

    // Exchanges the elements with another list's, with the nodes that hold
    // them: nothing is copied or allocated, and every position goes with its
    // element.
    void Swap(CList& other) noexcept
    {
        std::swap(m_pNodeHead, other.m_pNodeHead);
        std::swap(m_pNodeTail, other.m_pNodeTail);
        std::swap(m_pNodeFree, other.m_pNodeFree);
        std::swap(m_nCount, other.m_nCount);
        std::swap(m_nBlockSize, other.m_nBlockSize);
        m_blocks.Swap(other.m_blocks);
    }

    POSITION GetHeadPosition() const noexcept { return reinterpret_cast<POSITION>(m_pNodeHead); }
    POSITION GetTailPosition() const noexcept { return reinterpret_cast<POSITION>(m_pNodeTail); }

    // The element at rPosition; rPosition moves to the next (previous) node,
    // NULL after the last (first).
    TYPE& GetNext(POSITION& rPosition)
    {
        // Passing NULL or BEFORE_START_POSITION throws; any other value is taken to be a node of
        // this list.
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pPrev);
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pPrev);
        return p->data;
    }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }

    void RemoveAt(POSITION position)
    {
        CNode* p = Node(position);
        // Destroys the element, then Detach unlinks the node and puts it on the free list.
        p->data.~TYPE();
        Detach(p);
    }

    // NULL inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // With NULL the new node goes before the head; on an empty list both neighbours are null
        // and it becomes head and tail.
        CNode* pNext = position ? Node(position) : m_pNodeHead;
        CNode* pPrev = pNext ? pNext->pPrev : m_pNodeTail;
        return Link(NewNode(newElement), pPrev, pNext);
    }

    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* pPrev = position ? Node(position) : m_pNodeTail;
        // With NULL the new node goes after the tail, so AddTail is InsertAfter(NULL, ...).
        CNode* pNext = pPrev ? pPrev->pNext : m_pNodeHead;
        return Link(NewNode(newElement), pPrev, pNext);
    }

    // The first element equal to searchValue after startAfter (from the
    // head when NULL); NULL when there is none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // The search starts after startAfter, so feeding each result back in visits every match
        // once.
        CNode* p = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
        for (; p; p = p->pNext)
            if (CompareElements(&p->data, &searchValue))
                return reinterpret_cast<POSITION>(p);
        return nullptr;
    }

    // The position of the nIndex-th element; NULL when out of range.
    POSITION FindIndex(INT_PTR nIndex) const noexcept
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* p = m_pNodeHead;
        // Walks from the head, so the cost grows with nIndex.
        while (nIndex-- > 0)
            p = p->pNext;
        return reinterpret_cast<POSITION>(p);
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            // Nodes are not contiguous, so each element is written with its own SerializeElements
            // call.
            for (CNode* p = m_pNodeHead; p; p = p->pNext)
                SerializeElements<TYPE>(ar, &p->data, 1);
        }
        else
        {
            // Loading appends to whatever the list already holds; it does not empty the list
            // first.
            const DWORD_PTR nCount = ar.ReadCount();
            ar.CheckCount(nCount, ArchivedElementMinSize<TYPE>());
            for (DWORD_PTR i = 0; i < nCount; ++i)
            {
                // Each element is value-initialised, read, then copied into a new node.
                TYPE value{};
                SerializeElements<TYPE>(ar, &value, 1);
                AddTail(value);
            }
        }
    }

private:
    static CNode* Node(POSITION pos)
    {
        if (!pos || pos == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }

    static CNode* Checked(CNode* p)
    {
        if (!p)
            AfxThrowInvalidArgException(); // the list is empty
        return p;
    }

    CNode* NewNode(ARG_TYPE value)
    {
        // The node comes off the free list only after the element's constructor succeeds.
        CNode* p = m_blocks.PeekFree(m_pNodeFree, m_nBlockSize);
        ::new (static_cast<void*>(&p->data)) TYPE(value);
        m_pNodeFree = p->pNext;
        return p;
    }

    POSITION Link(CNode* p, CNode* pPrev, CNode* pNext) noexcept
    {
        p->pPrev = pPrev;
        p->pNext = pNext;
        // A null neighbour means the node becomes the new head or tail.
        if (pPrev)
            pPrev->pNext = p;
        else
            m_pNodeHead = p;
        if (pNext)
            pNext->pPrev = p;
        else
            m_pNodeTail = p;
        ++m_nCount;
        return reinterpret_cast<POSITION>(p);
    }

    void Unlink(CNode* p) noexcept
    {
        p->data.~TYPE();
        Detach(p);
    }

    // Takes a node whose element is already destroyed out of the list.
    void Detach(CNode* p) noexcept
    {
        // Bypasses the node in both directions, updating the head or tail when it was at an end.
        if (p->pPrev)
            p->pPrev->pNext = p->pNext;
        else
            m_pNodeHead = p->pNext;
        if (p->pNext)
            p->pNext->pPrev = p->pPrev;
        else
            m_pNodeTail = p->pPrev;
        // The node goes back on the free list for reuse.
        p->pNext = m_pNodeFree;
        m_pNodeFree = p;
        // Once the list is empty every block is freed, so an emptied list holds no memory.
        if (--m_nCount == 0)
            RemoveAll(); // the last element gone: give the blocks back
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    CNode* m_pNodeFree = nullptr;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
    CPlexBlocks m_blocks;
};

// ---------------------------------------------------------------- CMap

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
    struct CAssoc
    {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    // A block size of zero or less falls back to 10 associations per block.
    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const noexcept { return m_nCount; }
    INT_PTR GetSize() const noexcept { return m_nCount; }
    BOOL IsEmpty() const noexcept { return m_nCount == 0; }
    UINT GetHashTableSize() const noexcept { return m_nHashTableSize; }

    // The number of buckets (a prime suits best); call it while the map is
    // empty. The table also grows by itself as the map fills up.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        // Resizing a map that holds entries would strand them in the wrong buckets, so it is
        // refused; zero buckets is refused too.
        if (m_nCount != 0 || nHashSize == 0)
            AfxThrowInvalidArgException();
        AfxCollectionFree(m_pHashTable);
        m_pHashTable = nullptr;
        m_nHashTableSize = nHashSize;
        // With bAllocNow FALSE, the table is allocated by the first insertion.
        if (bAllocNow)
            AllocTable();
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* p = Find(key);
        if (!p)
            return FALSE;
        // The value is copied out; a miss leaves rValue untouched.
        rValue = p->value;
        return TRUE;
    }

    // The value of key, made (value-initialised) when missing.
    VALUE& operator[](ARG_KEY key)
    {
        // Reading a missing key through operator[] inserts it.
        if (CAssoc* p = Find(key))
            return p->value;
        return NewAssoc(key)->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (!m_pHashTable)
            return FALSE;
        const UINT nHash = HashKey<ARG_KEY>(key);
        // ppPrev points at the link that refers to p, so unlinking the first entry of a bucket and
        // unlinking a later one are the same step.
        CAssoc** ppPrev = &m_pHashTable[nHash % m_nHashTableSize];
        for (CAssoc* p = *ppPrev; p; ppPrev = &p->pNext, p = p->pNext)
        {
            // The stored full hash is compared first, which skips CompareElements for most entries
            // in the bucket.
            if (p->nHashValue == nHash && CompareElements(&p->key, &key))
            {
                *ppPrev = p->pNext;
                FreeAssoc(p);
                return TRUE;
            }
        }
        return FALSE;
    }

    void RemoveAll() noexcept
    {
        if (m_pHashTable)
        {
            for (UINT i = 0; i < m_nHashTableSize; ++i)
                for (CAssoc* p = m_pHashTable[i]; p; p = p->pNext)
                {
                    // Only chained associations hold live keys and values; free ones were already
                    // destroyed.
                    p->key.~KEY();
                    p->value.~VALUE();
                }
            AfxCollectionFree(m_pHashTable);
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
        // The table size is kept, so the next insertion allocates a table of the same size.
        m_pFreeList = nullptr;
        m_blocks.FreeAll();
    }

    // Iteration in no particular order:
    //   for (POSITION pos = map.GetStartPosition(); pos; ) map.GetNextAssoc(pos, key, value);
    POSITION GetStartPosition() const noexcept { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        if (!rNextPosition || !m_pHashTable)
            AfxThrowInvalidArgException();
        CAssoc* p = reinterpret_cast<CAssoc*>(rNextPosition);
        // The start marker means the first non-empty bucket, found by a scan from bucket 0.
        if (rNextPosition == BEFORE_START_POSITION)
        {
            p = nullptr;
            for (UINT i = 0; i < m_nHashTableSize && !p; ++i)
                p = m_pHashTable[i];
            if (!p)
                AfxThrowInvalidArgException();
        }
        // The next position is either the next entry in the same chain or the head of the next
        // non-empty bucket, which is found from this entry's own hash; e.g. in 17 buckets, hash 40
        // puts it in bucket 6, so the scan starts at 7. A null result ends the loop.
        CAssoc* pNext = p->pNext;
        for (UINT i = p->nHashValue % m_nHashTableSize + 1; !pNext && i < m_nHashTableSize; ++i)
            pNext = m_pHashTable[i];
        rNextPosition = reinterpret_cast<POSITION>(pNext);
        rKey = p->key;
        rValue = p->value;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            // An empty map may have no table, so only the count is written.
            if (m_nCount == 0)
                return;
            for (UINT i = 0; i < m_nHashTableSize; ++i)
                for (CAssoc* p = m_pHashTable[i]; p; p = p->pNext)
                {
                    SerializeElements<KEY>(ar, &p->key, 1);
                    SerializeElements<VALUE>(ar, &p->value, 1);
                }
        }
        else
        {
            const DWORD_PTR nCount = ar.ReadCount();
            // Each pair needs room for both a key and a value, so the check uses the two minimum
            // sizes added together.
            ar.CheckCount(nCount, ArchivedElementMinSize<KEY>() + ArchivedElementMinSize<VALUE>());
            for (DWORD_PTR i = 0; i < nCount; ++i)
            {
                KEY key{};
                VALUE value{};
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &value, 1);
                // Goes through SetAt, so loading merges into existing entries and a repeated key
                // keeps its last value.
                SetAt(key, value);
            }
        }
    }

private:
    CAssoc* Find(ARG_KEY key) const
    {
        if (!m_pHashTable)
            return nullptr;
        const UINT nHash = HashKey<ARG_KEY>(key);
        // Only the chain of one bucket is searched.
        for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p; p = p->pNext)
            if (p->nHashValue == nHash && CompareElements(&p->key, &key))
                return p;
        return nullptr;
    }

    void AllocTable()
    {
        m_pHashTable = static_cast<CAssoc**>(AfxCollectionAlloc(sizeof(CAssoc*) * m_nHashTableSize));
        // Every bucket starts as an empty chain.
        memset(m_pHashTable, 0, sizeof(CAssoc*) * m_nHashTableSize);
    }

    // Spreads the associations over a table of nNewSize buckets.
    void Rehash(UINT nNewSize)
    {
        auto** pNew = static_cast<CAssoc**>(AfxCollectionAlloc(sizeof(CAssoc*) * nNewSize));
        memset(pNew, 0, sizeof(CAssoc*) * nNewSize);
        for (UINT i = 0; i < m_nHashTableSize; ++i)
        {
            CAssoc* p = m_pHashTable[i];
            while (p)
            {
                CAssoc* pNext = p->pNext;
                // Entries are pushed onto the new chains by their stored hash, without rehashing
                // keys or moving any association.
                CAssoc** ppBucket = &pNew[p->nHashValue % nNewSize];
                p->pNext = *ppBucket;
                *ppBucket = p;
                p = pNext;
            }
        }
        AfxCollectionFree(m_pHashTable);
        m_pHashTable = pNew;
        m_nHashTableSize = nNewSize;
    }

    CAssoc* NewAssoc(ARG_KEY key)
    {
        // The table grows once the count reaches twice the bucket count, to twice plus one
        // buckets; e.g. with the default 17 buckets, the 35th insertion first rehashes into 35
        // buckets. Growth stops once the table reaches 0x10000000 buckets.
        if (!m_pHashTable)
            AllocTable();
        else if (static_cast<UINT>(m_nCount) >= m_nHashTableSize * 2 && m_nHashTableSize < 0x10000000u)
            Rehash(m_nHashTableSize * 2 + 1);
        // As in CList, the record leaves the free list only after its key and value are built.
        CAssoc* p = m_blocks.PeekFree(m_pFreeList, m_nBlockSize);
        ::new (static_cast<void*>(&p->key)) KEY(key);
        try
        {
            ::new (static_cast<void*>(&p->value)) VALUE();
        }
        catch (...)
        {
            // If the value's constructor throws, the key is destroyed and the record stays free.
            p->key.~KEY();
            throw;
        }
        m_pFreeList = p->pNext;
        p->nHashValue = HashKey<ARG_KEY>(key);
        // New entries go to the front of their bucket's chain.
        CAssoc** ppBucket = &m_pHashTable[p->nHashValue % m_nHashTableSize];
        p->pNext = *ppBucket;
        *ppBucket = p;
        ++m_nCount;
        return p;
    }

    void FreeAssoc(CAssoc* p) noexcept
    {
        p->key.~KEY();
        p->value.~VALUE();
        p->pNext = m_pFreeList;
        m_pFreeList = p;
        // When the last entry goes, RemoveAll frees the table and every block.
        if (--m_nCount == 0)
            RemoveAll();
    }

    CAssoc** m_pHashTable = nullptr;
    // The bucket count used when the table is first allocated, unless InitHashTable changes it.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    INT_PTR m_nBlockSize;
    CPlexBlocks m_blocks;
};

// ---------------------------------------------------------------- ready-made collections

class CStringArray : public CArray<CString, const CString&>
{
};

class CStringList : public CList<CString, const CString&>
{
public:
    // Forwards the node block size to CList.
    explicit CStringList(INT_PTR nBlockSize = 10) : CList<CString, const CString&>(nBlockSize) {}
};

class CPtrArray : public CArray<void*, void*>
{
};

class CPtrList : public CList<void*, void*>
{
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList<void*, void*>(nBlockSize) {}
};

class CObArray : public CArray<CObject*, CObject*>
{
};

class CObList : public CList<CObject*, CObject*>
{
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
};

class CByteArray : public CArray<BYTE, BYTE>
{
};

class CWordArray : public CArray<WORD, WORD>
{
};

class CDWordArray : public CArray<DWORD, DWORD>
{
};

class CUIntArray : public CArray<UINT, UINT>
{
};
