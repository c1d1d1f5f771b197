#include "support/MemoryLimit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
const SIZE_T kGranularity = 64 * 1024;

SIZE_T RoundUp(SIZE_T n)
{
    return (n + kGranularity - 1) & ~(kGranularity - 1);
}

struct CFreeRegion
{
    BYTE* pBase;
    SIZE_T nSize;
};

// The free regions of the process, each from an allocation boundary on.
std::vector<CFreeRegion> FreeRegions(HANDLE hProcess)
{
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    std::vector<CFreeRegion> regions;
    BYTE* p = static_cast<BYTE*>(info.lpMinimumApplicationAddress);
    BYTE* const pEnd = static_cast<BYTE*>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION mbi{};
    while (p < pEnd && ::VirtualQueryEx(hProcess, p, &mbi, sizeof(mbi)) == sizeof(mbi))
    {
        BYTE* const pNext = static_cast<BYTE*>(mbi.BaseAddress) + mbi.RegionSize;
        // Wine keeps parts of the address space back for itself, shown as
        // reserved regions, and hands them out when the rest is used: a
        // reservation in one succeeds as in a free region (in a real
        // reservation it fails, which does no harm).
        if (mbi.State == MEM_FREE || (mbi.State == MEM_RESERVE && mbi.AllocationBase == mbi.BaseAddress))
        {
            BYTE* pBase = reinterpret_cast<BYTE*>(RoundUp(reinterpret_cast<SIZE_T>(mbi.BaseAddress)));
            if (pBase < pNext && static_cast<SIZE_T>(pNext - pBase) >= kGranularity)
                regions.push_back({pBase, static_cast<SIZE_T>(pNext - pBase)});
        }
        if (pNext <= p)
            break;
        p = pNext;
    }
    return regions;
}

// Takes blocks of each size, largest first, until the allocator gives no
// more or the list is full.
template <class Alloc>
void TakeAll(std::vector<void*>& blocks, Alloc alloc)
{
    for (SIZE_T nSize : {SIZE_T(16) << 20, SIZE_T(1) << 20, SIZE_T(64) << 10, SIZE_T(4) << 10, SIZE_T(256), SIZE_T(16)})
    {
        while (blocks.size() < blocks.capacity())
        {
            void* p = alloc(nSize);
            if (p == nullptr)
                break;
            blocks.push_back(p);
        }
    }
}
} // namespace

CAddressSpaceLimit::CAddressSpaceLimit(HANDLE hProcess, SIZE_T nGap) : m_hProcess(hProcess)
{
    Reserve(nGap, nullptr);
}

void CAddressSpaceLimit::Reserve(SIZE_T nGap, void** ppGap)
{
    m_blocks.reserve(4096);
    // The gap is reserved too, in one piece at the start of the largest
    // region that takes a reservation, and given back once all the rest
    // is taken. The program may take a region between the look and the
    // reservation: the look is taken again until nothing more can be had.
    const SIZE_T nGapSize = RoundUp(nGap);
    void* pGap = nullptr;
    for (int nPass = 0; nPass < 4; nPass++)
    {
        std::vector<CFreeRegion> regions = FreeRegions(m_hProcess);
        std::sort(regions.begin(), regions.end(),
                  [](const CFreeRegion& a, const CFreeRegion& b) { return a.nSize > b.nSize; });
        bool bReservedAny = false;
        for (CFreeRegion region : regions)
        {
            if (m_blocks.size() == m_blocks.capacity())
                break;
            if (pGap == nullptr && nGapSize > 0 && region.nSize > nGapSize)
            {
                pGap = ::VirtualAllocEx(m_hProcess, region.pBase, nGapSize, MEM_RESERVE, PAGE_NOACCESS);
                if (pGap != nullptr)
                {
                    region.pBase += nGapSize;
                    region.nSize -= nGapSize;
                }
            }
            if (void* p = ::VirtualAllocEx(m_hProcess, region.pBase, region.nSize, MEM_RESERVE, PAGE_NOACCESS))
            {
                m_blocks.push_back(p);
                m_nReserved += region.nSize;
                bReservedAny = true;
            }
        }
        if (!bReservedAny)
            break;
    }
    // What Wine still holds back for the process (shown as reserved, and
    // not to be had at a given address) it hands out where the system
    // chooses: taken the same way, larger pieces first.
    for (SIZE_T nSize = SIZE_T(1) << 30; nSize >= kGranularity; nSize /= 2)
    {
        while (m_blocks.size() < m_blocks.capacity())
        {
            void* p = ::VirtualAllocEx(m_hProcess, nullptr, nSize, MEM_RESERVE, PAGE_NOACCESS);
            if (p == nullptr)
                break;
            m_blocks.push_back(p);
            m_nReserved += nSize;
        }
    }
    if (ppGap != nullptr)
        *ppGap = pGap;
    else if (pGap != nullptr)
        ::VirtualFreeEx(m_hProcess, pGap, 0, MEM_RELEASE);
}

void CAddressSpaceLimit::Release()
{
    for (void* p : m_blocks)
        ::VirtualFreeEx(m_hProcess, p, 0, MEM_RELEASE);
    m_blocks.clear();
    m_nReserved = 0;
}

CMemoryBudget::CMemoryBudget(SIZE_T nBudget) : m_limit(::GetCurrentProcess())
{
    // The lists are made first: nothing is allocated for them later.
    m_crtBlocks.reserve(1 << 20);
    m_heapBlocks.reserve(1 << 20);
    void* pGap = nullptr;
    m_limit.Reserve(nBudget, &pGap);
    TakeAll(m_crtBlocks, [](SIZE_T n) { return std::malloc(n); });
    HANDLE hHeap = ::GetProcessHeap();
    TakeAll(m_heapBlocks, [hHeap](SIZE_T n) { return ::HeapAlloc(hHeap, 0, n); });
    if (pGap != nullptr)
        ::VirtualFree(pGap, 0, MEM_RELEASE);
}

void CMemoryBudget::Release()
{
    for (void* p : m_crtBlocks)
        std::free(p);
    m_crtBlocks.clear();
    HANDLE hHeap = ::GetProcessHeap();
    for (void* p : m_heapBlocks)
        ::HeapFree(hHeap, 0, p);
    m_heapBlocks.clear();
    m_limit.Release();
}
