// Reporting a crash of a test program and ending it.
#include "support/CrashReport.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <string>

namespace
{

// "module.exe+0x1234" for an address inside a loaded module, else empty.
std::string ModuleOffset(const void* pAddress)
{
    HMODULE hModule = nullptr;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCSTR>(pAddress), &hModule))
        return std::string();
    char szPath[MAX_PATH] = {};
    if (::GetModuleFileNameA(hModule, szPath, MAX_PATH) == 0)
        return std::string();
    const char* pszName = szPath;
    for (const char* p = szPath; *p != 0; ++p)
    {
        if (*p == '\\' || *p == '/')
            pszName = p + 1;
    }
    char szOffset[32] = {};
    snprintf(szOffset, sizeof szOffset, "+0x%lx",
             static_cast<unsigned long>(reinterpret_cast<const char*>(pAddress) - reinterpret_cast<char*>(hModule)));
    return std::string(pszName) + szOffset;
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
    const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info();
    const std::string strTest =
        pTest != nullptr ? std::string(pTest->test_suite_name()) + "." + pTest->name() : std::string("(no test)");
    const std::string strModule = ModuleOffset(pRecord->ExceptionAddress);
    char szLine[512] = {};
    snprintf(szLine, sizeof szLine, "[  FAILED  ] %s crashed: exception 0x%08lX at address 0x%p%s%s\n", strTest.c_str(),
             static_cast<unsigned long>(pRecord->ExceptionCode), pRecord->ExceptionAddress,
             strModule.empty() ? "" : " ", strModule.c_str());
    // Both streams: whichever the runner shows, and in order with what the
    // test printed before.
    fflush(stdout);
    fputs(szLine, stderr);
    fflush(stderr);
    fputs(szLine, stdout);
    fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(pRecord->ExceptionCode));
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

void InstallCrashReport()
{
    // No error box either, should the system think of showing one.
    ::SetErrorMode(::SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(ReportCrash);
}
