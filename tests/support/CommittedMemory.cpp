#include "support/CommittedMemory.h"

SIZE_T CommittedPrivateBytes(HANDLE hProcess)
{
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    SIZE_T nBytes = 0;
    BYTE* p = static_cast<BYTE*>(info.lpMinimumApplicationAddress);
    BYTE* const pEnd = static_cast<BYTE*>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION mbi{};
    while (p < pEnd && ::VirtualQueryEx(hProcess, p, &mbi, sizeof(mbi)) == sizeof(mbi))
    {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            nBytes += mbi.RegionSize;
        BYTE* const pNext = static_cast<BYTE*>(mbi.BaseAddress) + mbi.RegionSize;
        if (pNext <= p)
            break;
        p = pNext;
    }
    return nBytes;
}
