// A test program that crashes ends at once, and the crash shows as a
// failure naming the test, the exception and its address.
#include <windows.h>
#include <gtest/gtest.h>

#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

#include <string>

namespace
{
const wchar_t kCrashChild[] = L"TARVIX_CRASH_CHILD";

// Runs only as the child of the test below.
TEST(CrashReport, DISABLED_CrashingChild)
{
    if (::GetEnvironmentVariableW(kCrashChild, nullptr, 0) == 0)
        GTEST_SKIP() << "runs as the child of ACrashEndsTheProgramAtOnceAsAFailureWithItsAddress";
    // An access violation that nothing handles: a write to a page that
    // allows no access.
    void* pPage = ::VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(nullptr, pPage);
    *static_cast<volatile int*>(pPage) = 1;
}

TEST(CrashReport, ACrashEndsTheProgramAtOnceAsAFailureWithItsAddress)
{
    const CScratchFolder folder;
    const std::wstring output = folder.Path(L"crash.txt");
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE hOutput = ::CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                   CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hOutput);

    wchar_t szProgram[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
    std::wstring command = std::wstring(L"\"") + szProgram +
                           L"\" --gtest_filter=CrashReport.DISABLED_CrashingChild --gtest_also_run_disabled_tests";
    ::SetEnvironmentVariableW(kCrashChild, L"1");
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = hOutput;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    const BOOL bStarted =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableW(kCrashChild, nullptr);
    ::CloseHandle(hOutput);
    ASSERT_TRUE(bStarted);
    // Held by a debugger, it would not end by itself.
    const DWORD dwWait = ::WaitForSingleObject(pi.hProcess, 60000);
    DWORD dwCode = 0;
    ::GetExitCodeProcess(pi.hProcess, &dwCode);
    if (dwWait != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 9);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);

    const std::string text = ReadFileBytes(output);

    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), dwWait) << "the crashed program did not end";
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), dwCode);
    EXPECT_NE(std::string::npos,
              text.find("[  FAILED  ] CrashReport.DISABLED_CrashingChild crashed: exception 0xC0000005 at address 0x"))
        << text;
    EXPECT_NE(std::string::npos, text.find("test_platform.exe+0x")) << text;
}
} // namespace
