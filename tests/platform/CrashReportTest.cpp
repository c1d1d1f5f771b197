// A test program that crashes ends at once, and the crash shows as a
// failure naming the test, the exception and its address.
#include <windows.h>
#include <gtest/gtest.h>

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
    wchar_t szFolder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szFolder);
    const std::wstring output =
        std::wstring(szFolder) + L"tarvix-crash-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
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

    std::string text;
    HANDLE hRead = ::CreateFileW(output.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (hRead != INVALID_HANDLE_VALUE)
    {
        char buffer[4096];
        DWORD dwRead = 0;
        while (::ReadFile(hRead, buffer, sizeof buffer, &dwRead, nullptr) && dwRead > 0)
            text.append(buffer, dwRead);
        ::CloseHandle(hRead);
    }
    ::DeleteFileW(output.c_str());

    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), dwWait) << "the crashed program did not end";
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), dwCode);
    EXPECT_NE(std::string::npos,
              text.find("[  FAILED  ] CrashReport.DISABLED_CrashingChild crashed: exception 0xC0000005 at address 0x"))
        << text;
    EXPECT_NE(std::string::npos, text.find("test_platform.exe+0x")) << text;
}
} // namespace
