// What the collection templates share: the hash of strings and the block allocator of lists and maps.
#include "framework/Collections.h"

#include <stddef.h>
#include <stdlib.h>

namespace
{
// FNV-1a over the UTF-16 code units.
UINT HashChars(LPCWSTR p, size_t n) noexcept
{
    UINT h = 2166136261u;
    for (size_t i = 0; i < n; ++i)
    {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}
} // namespace

template <>
UINT HashKey<LPCWSTR>(LPCWSTR key)
{
    // A null pointer hashes to 0 without being read; other strings are hashed up to their
    // terminating NUL.
    return key ? HashChars(key, wcslen(key)) : 0;
}

template <>
UINT HashKey<const CString&>(const CString& key)
{
    // Exactly GetLength code units are hashed, so text without embedded NULs hashes the same in
    // each of the three forms.
    return HashChars(key.GetString(), static_cast<size_t>(key.GetLength()));
}

template <>
UINT HashKey<CString>(CString key)
{
    return HashChars(key.GetString(), static_cast<size_t>(key.GetLength()));
}

void* AfxCollectionAlloc(size_t nBytes)
{
    // A zero-byte request asks for one byte, so a success is never a null pointer.
    void* p = malloc(nBytes ? nBytes : 1);
    if (!p)
        AfxThrowMemoryException();
    return p;
}

void AfxCollectionFree(void* p) noexcept
{
    free(p);
}

void* CPlexBlocks::AddBlock(size_t nCount, size_t nSize)
{
    // Refuses a zero count, and any header plus nCount * nSize that would overflow size_t.
    if (nCount == 0 || nSize > (SIZE_MAX - offsetof(Block, data)) / nCount)
        AfxThrowMemoryException();
    auto* p = static_cast<Block*>(AfxCollectionAlloc(offsetof(Block, data) + nCount * nSize));
    // Blocks form a singly linked list with the newest first; the caller gets the data area just
    // after the header.
    p->pNext = m_pBlocks;
    m_pBlocks = p;
    return p->data;
}

void CPlexBlocks::FreeAll() noexcept
{
    // Frees the memory of every block; no element destructors run here.
    while (m_pBlocks)
    {
        Block* pNext = m_pBlocks->pNext;
        AfxCollectionFree(m_pBlocks);
        m_pBlocks = pNext;
    }
}
