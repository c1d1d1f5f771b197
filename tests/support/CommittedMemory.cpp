/*
 * Counts the memory a process has committed for itself by walking its address space one region at
 * a time. That count then checks that repeated work commits no more: after two warm-up rounds, the
 * current process is measured before and after five further rounds.
 */
#include "support/CommittedMemory.h"

#include <gtest/gtest.h>

SIZE_T CommittedPrivateBytes(HANDLE hProcess)
{
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    SIZE_T nBytes = 0;
    BYTE* p = static_cast<BYTE*>(info.lpMinimumApplicationAddress);
    BYTE* const pEnd = static_cast<BYTE*>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION mbi{};
    // The walk also stops when a query fails, as it does past the last region.
    while (p < pEnd && ::VirtualQueryEx(hProcess, p, &mbi, sizeof(mbi)) == sizeof(mbi))
    {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            nBytes += mbi.RegionSize;
        BYTE* const pNext = static_cast<BYTE*>(mbi.BaseAddress) + mbi.RegionSize;
        // A region whose end does not lie past its start, for example after wrap-around, would
        // loop forever, so the walk stops there.
        if (pNext <= p)
            break;
        p = pNext;
    }
    return nBytes;
}

void ExpectRoundsCommitNoMore(const std::function<void()>& round)
{
    for (int i = 0; i < 2; i++)
        ASSERT_NO_FATAL_FAILURE(round());
    const SIZE_T nBefore = CommittedPrivateBytes(::GetCurrentProcess());
    for (int i = 0; i < 5; i++)
        ASSERT_NO_FATAL_FAILURE(round());
    const SIZE_T nAfter = CommittedPrivateBytes(::GetCurrentProcess());
    // One megabyte, 1 << 20 bytes, is the allowance for the five rounds together.
    EXPECT_LT(nAfter, nBefore + (SIZE_T(1) << 20))
        << "the five commands hold " << (nAfter - nBefore) / 1024 << " KB more";
}
