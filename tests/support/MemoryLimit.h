// Memory that runs out on purpose, for tests of what a program does when it
// cannot have more.
//
// CAddressSpaceLimit works on any process (this one or a program the test
// started): every free part of its address space is reserved, nothing of it
// committed, but one gap of the given size. The heaps can still hand out the
// free blocks they hold and grow into the gap; an allocation beyond that
// fails as it does when a 32-bit process has used up its address space.
//
// CMemoryBudget works on this process alone and is exact: the address space
// is reserved, the free blocks of the C run time's heap and of the process
// heap are taken as well, and then only the budget is given back, so that
// what the code under test allocates next has the budget and no more.
//
// Keep either only as long as the step under test runs: while it stands,
// anything in the process that allocates may fail.
#pragma once

#include <windows.h>

#include <vector>

class CAddressSpaceLimit
{
public:
    CAddressSpaceLimit(HANDLE hProcess, SIZE_T nGap);
    ~CAddressSpaceLimit() { Release(); }
    CAddressSpaceLimit(const CAddressSpaceLimit&) = delete;
    CAddressSpaceLimit& operator=(const CAddressSpaceLimit&) = delete;

    // Bytes reserved; 0 when nothing could be (or after Release).
    SIZE_T Reserved() const { return m_nReserved; }
    void Release();

private:
    friend class CMemoryBudget;
    explicit CAddressSpaceLimit(HANDLE hProcess) : m_hProcess(hProcess) {}
    // Reserves the regions; the gap is reserved apart into *ppGap when
    // ppGap is given, else left free.
    void Reserve(SIZE_T nGap, void** ppGap);

    HANDLE m_hProcess;
    std::vector<void*> m_blocks;
    SIZE_T m_nReserved = 0;
};

class CMemoryBudget
{
public:
    explicit CMemoryBudget(SIZE_T nBudget);
    ~CMemoryBudget() { Release(); }
    CMemoryBudget(const CMemoryBudget&) = delete;
    CMemoryBudget& operator=(const CMemoryBudget&) = delete;

    void Release();

private:
    CAddressSpaceLimit m_limit;
    std::vector<void*> m_crtBlocks;
    std::vector<void*> m_heapBlocks;
};
