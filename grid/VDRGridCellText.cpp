// The pool of short cell texts: blocks laid out as BSTRs, kept in size classes.
#include "grid/VDRGridCellText.h"

#include "framework/Exceptions.h"

#include <cstring>
#include <new>

namespace
{
// Texts up to this many characters come from the lists; a block holds the
// byte length, the characters and the NUL, rounded up to four bytes.
constexpr UINT kMaxChars = 61;
constexpr size_t kClasses = (4 + 2 * kMaxChars + 2 + 3) / 4 + 1;
constexpr size_t kChunkBytes = 64 * 1024;

size_t BlockBytes(UINT nLength)
{
    return (4 + 2 * static_cast<size_t>(nLength) + 2 + 3) & ~static_cast<size_t>(3);
}

// Free lists by block size and one chunk being carved; chunks stay for the
// life of the process and are reused. The grid lives on one thread.
class CTextBlocks
{
public:
    void* Allocate(size_t nBytes)
    {
        Free*& head = m_free[nBytes / 4];
        if (head != nullptr)
        {
            Free* p = head;
            head = p->pNext;
            return p;
        }
        if (m_nLeft < nBytes)
        {
            m_pNext = static_cast<char*>(::operator new(kChunkBytes));
            m_nLeft = kChunkBytes;
        }
        void* p = m_pNext;
        m_pNext += nBytes;
        m_nLeft -= nBytes;
        return p;
    }

    void Release(void* p, size_t nBytes)
    {
        Free* node = static_cast<Free*>(p);
        node->pNext = m_free[nBytes / 4];
        m_free[nBytes / 4] = node;
    }

private:
    struct Free
    {
        Free* pNext;
    };
    Free* m_free[kClasses] = {};
    char* m_pNext = nullptr;
    size_t m_nLeft = 0;
};

CTextBlocks& TextBlocks()
{
    static CTextBlocks blocks;
    return blocks;
}
} // namespace

BSTR VDRAllocCellText(LPCWSTR pch, UINT nLength, bool* pbOwn)
{
    if (nLength > kMaxChars)
    {
        *pbOwn = false;
        BSTR bstr = ::SysAllocStringLen(pch, nLength);
        if (bstr == nullptr)
            AfxThrowMemoryException();
        return bstr;
    }
    char* pBlock = static_cast<char*>(TextBlocks().Allocate(BlockBytes(nLength)));
    const DWORD nBytes = nLength * sizeof(WCHAR);
    std::memcpy(pBlock, &nBytes, sizeof nBytes);
    WCHAR* psz = reinterpret_cast<WCHAR*>(pBlock + sizeof(DWORD));
    if (pch != nullptr)
        std::memcpy(psz, pch, nBytes);
    psz[nLength] = L'\0';
    *pbOwn = true;
    return psz;
}

bool VDRCellTextFits(UINT nLength)
{
    return nLength > 0 && nLength <= kMaxChars;
}

void VDRFreeCellText(BSTR bstr)
{
    if (bstr == nullptr)
        return;
    char* pBlock = reinterpret_cast<char*>(bstr) - sizeof(DWORD);
    DWORD nBytes = 0;
    std::memcpy(&nBytes, pBlock, sizeof nBytes);
    TextBlocks().Release(pBlock, BlockBytes(nBytes / sizeof(WCHAR)));
}
