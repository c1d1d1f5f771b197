// Open and save figures of CSV files, each file in a process of its own.
#include "CSVOpenSaveBench.h"

#include "BenchClock.h"
#include "ReferenceFile.h"

#include "app/CSVGridLoad.h"
#include "app/CSVGridSave.h"
#include "grid/VDRGridCtrl.h"

#include <psapi.h>
#include <stdio.h>

#include <memory>

namespace
{
void Print(LPCWSTR pszName, LPCWSTR pszLabel, double value, const char* pszUnit)
{
    printf("%ls_%ls %.2f %s\n", pszName, pszLabel, value, pszUnit);
    fflush(stdout);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

double PeakMemoryMB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PeakPagefileUsage) / (1024.0 * 1024.0);
}

// Runs this program again on one file and waits for it; the child writes its
// figures to the same output.
void MeasureInChild(LPCWSTR pszPath, LPCWSTR pszLabel)
{
    fflush(stdout);
    wchar_t szExe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    CString strCommand;
    strCommand.Format(L"\"%s\" %s \"%s\" %s", szExe, CSV_OPEN_SAVE_SWITCH, pszPath, pszLabel);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(szExe, strCommand.GetBuffer(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
    {
        fwprintf(stderr, L"tarvix_bench: cannot start the open and save measurement (%lu)\n", ::GetLastError());
        return;
    }
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD dwExit = 0;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    if (dwExit != 0)
        fwprintf(stderr, L"tarvix_bench: the open and save measurement of %ls failed (%lu)\n", pszPath, dwExit);
}
}  // namespace

void RunCSVOpenSaveBench(LPCWSTR pszPath, int nRows)
{
    const int nSmallRows = nRows / 10 > 0 ? nRows / 10 : 1;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CString strSmall;
    strSmall.Format(L"%starvix_bench_%d.csv", temp, nSmallRows);
    if (::GetFileAttributesW(strSmall) == INVALID_FILE_ATTRIBUTES && WriteReferenceFile(strSmall, nSmallRows) < 0)
    {
        fwprintf(stderr, L"tarvix_bench: cannot create %ls\n", strSmall.GetString());
        return;
    }
    CString strLabel;
    strLabel.Format(L"%d", nSmallRows);
    MeasureInChild(strSmall, strLabel);
    strLabel.Format(L"%d", nRows);
    MeasureInChild(pszPath, strLabel);
}

int RunCSVOpenSaveChild(LPCWSTR pszPath, LPCWSTR pszLabel)
{
    HWND hWndHost = ::CreateWindowExW(0, L"STATIC", L"csv bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                      1000, 700, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    auto pGrid = std::make_unique<CVDRGridCtrl>();
    pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), CWnd::FromHandle(hWndHost), 1);
    Pump();

    CStringArray arrNames;
    int nEncoding = 0;
    CString strError;
    const BenchClock openClock;
    if (!ReadCSVFile(*pGrid, arrNames, pszPath, nEncoding, strError))
    {
        fwprintf(stderr, L"tarvix_bench: %ls: %ls\n", pszPath, strError.GetString());
        return 1;
    }
    FillCSVGrid(*pGrid, arrNames);
    pGrid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    const double open = openClock.Seconds();
    Print(L"csv_open", pszLabel, open, "s");

    CString strTarget;
    strTarget.Format(L"%s.saved.csv", pszPath);
    const BenchClock saveClock;
    const int nResult = SaveCSVGrid(*pGrid, FALSE, strTarget, nEncoding, strError);
    const double save = saveClock.Seconds();
    ::DeleteFileW(strTarget);
    if (nResult == CSVSaveFailed)
    {
        fwprintf(stderr, L"tarvix_bench: saving %ls: %ls\n", strTarget.GetString(), strError.GetString());
        return 1;
    }
    Print(L"csv_save", pszLabel, save, "s");
    Print(L"csv_peak_memory", pszLabel, PeakMemoryMB(), "MB");
    return 0;
}
