// Open, save and HTML export figures of CSV files, each file in a process of
// its own.
#include "CSVOpenSaveBench.h"

#include "BenchClock.h"
#include "ClipboardBench.h"
#include "ReferenceFile.h"

#include "app/MainFrm.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "res/resource.h"

#include <psapi.h>
#include <stdio.h>

namespace
{
// Prints one figure as "name_label value unit", for example "csv_open_100000 1.23 s". Output is
// flushed at once so that lines from the parent and child processes, which share one stdout, come
// out in order.
void Print(LPCWSTR pszName, LPCWSTR pszLabel, double value, const char* pszUnit)
{
    printf("%ls_%ls %.2f %s\n", pszName, pszLabel, value, pszUnit);
    fflush(stdout);
}

void Pump()
{
    PumpBenchMessages();
}

void MeasureInChild(LPCWSTR pszPath, LPCWSTR pszLabel)
{
    RunBenchChild(CSV_OPEN_SAVE_SWITCH, pszPath, pszLabel);
}
} // namespace

// Handles every message already queued, without waiting for more, so that paints and posted work
// caused by a step are done before a clock is read.
void PumpBenchMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Reads the peak pagefile usage of the current process, the most private memory it has committed
// so far, and turns bytes into MB by dividing by 1024 * 1024.
double PeakMemoryMB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PeakPagefileUsage) / (1024.0 * 1024.0);
}

// Starts this same executable again as "EXE SWITCH "PATH" LABEL" and waits for it to end. The
// standard handles are inherited, so the child prints into the same output. A child that cannot
// start, or that exits with a non-zero code, is reported on stderr, and the run goes on.
void RunBenchChild(LPCWSTR pszSwitch, LPCWSTR pszPath, LPCWSTR pszLabel)
{
    fflush(stdout);
    wchar_t szExe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    CString strCommand;
    strCommand.Format(L"\"%s\" %s \"%s\" %s", szExe, pszSwitch, pszPath, pszLabel);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    // The command line is passed through GetBuffer because CreateProcessW may write into it. TRUE
    // lets the child inherit the handles set in si.
    if (!::CreateProcessW(szExe, strCommand.GetBuffer(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
    {
        fwprintf(stderr, L"tarvix_bench: cannot start the measurement %ls (%lu)\n", pszSwitch, ::GetLastError());
        return;
    }
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD dwExit = 0;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    if (dwExit != 0)
        fwprintf(stderr, L"tarvix_bench: the measurement %ls of %ls failed (%lu)\n", pszSwitch, pszPath, dwExit);
}

CString MakeBenchFile(int nRows, int nColumns)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CString strPath;
    // Files with the reference column count are named by rows alone and others by rows and
    // columns, so 10 rows of 100000 columns give "tarvix_bench_10x100000.csv".
    if (nColumns == ReferenceColumns)
        strPath.Format(L"%starvix_bench_%d.csv", temp, nRows);
    else
        strPath.Format(L"%starvix_bench_%dx%d.csv", temp, nRows, nColumns);
    // An existing file is reused as it is, and only a missing one is written. A negative result
    // from the writer means it failed.
    if (::GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES && WriteReferenceFile(strPath, nRows, nColumns) < 0)
    {
        fwprintf(stderr, L"tarvix_bench: cannot create %ls\n", strPath.GetString());
        return CString();
    }
    return strPath;
}

void MeasureMadeFile(int nRows, int nColumns, LPCWSTR pszLabel)
{
    const CString strPath = MakeBenchFile(nRows, nColumns);
    if (!strPath.IsEmpty())
        MeasureInChild(strPath, pszLabel);
}

void RunCSVOpenSaveBench(LPCWSTR pszPath, int nRows)
{
    // A tenth of the rows, but at least one: 1000000 gives 100000, while 5 gives 0, which is
    // raised to 1.
    const int nSmallRows = nRows / 10 > 0 ? nRows / 10 : 1;
    CString strLabel;
    strLabel.Format(L"%d", nSmallRows);
    MeasureMadeFile(nSmallRows, ReferenceColumns, strLabel);
    strLabel.Format(L"%d", nRows);
    MeasureInChild(pszPath, strLabel);
}

void RunManyColumnsBench()
{
    // 100,000 columns against the same number of cells in rows of the
    // reference kind: the per-column cost of opening shows in the difference.
    MeasureMadeFile(10, 100000, L"100000_columns");
    MeasureMadeFile(100000, ReferenceColumns, L"100000");
}

void RunLargestFileBench()
{
    // The most rows of the reference kind that open; more give "Out of
    // memory.".
    MeasureMadeFile(6000000, ReferenceColumns, L"6000000");
}

int RunCSVOpenSaveChild(LPCWSTR pszPath, LPCWSTR pszLabel)
{
    // The editor as the user has it: the document template with the main
    // frame, its bars and the view with its grid.
    CWinApp app(L"TarvixCSV Benchmark");
    app.SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
    CSingleDocTemplate* pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarvixCSVDoc),
                                                           RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTarvixCSVView));
    app.AddDocTemplate(pTemplate);
    // An empty document is opened first, so the frame, bars and view already exist before the
    // timed open and their creation is not counted.
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    if (pDoc == nullptr)
        return 1;
    Pump();

    // File Open: from the document's open to the painted grid with no
    // message waiting.
    const BenchClock openClock;
    // A single-document template reuses the document made above, so any other result means the
    // file did not open.
    if (pTemplate->OpenDocumentFile(pszPath) != pDoc)
        return 1;
    app.m_pMainWnd->UpdateWindow();
    Pump();
    Print(L"csv_open", pszLabel, openClock.Seconds(), "s");

    CString strTarget;
    strTarget.Format(L"%s.saved.csv", pszPath);
    const BenchClock saveClock;
    // Saved to a side file next to the source, which leaves the source unchanged. The clock is
    // read before that copy is deleted.
    const BOOL bSaved = pDoc->OnSaveDocument(strTarget);
    const double save = saveClock.Seconds();
    ::DeleteFileW(strTarget);
    if (!bSaved)
        return 1;
    Print(L"csv_save", pszLabel, save, "s");
    // The peak covers the open and the save, before the export and the column copy run.
    Print(L"csv_peak_memory", pszLabel, PeakMemoryMB(), "MB");

    // File, Export as HTML of the same grid, without the dialog.
    POSITION pos = pDoc->GetFirstViewPosition();
    CTarvixCSVView* pView = static_cast<CTarvixCSVView*>(pDoc->GetNextView(pos));
    strTarget.Format(L"%s.exported.html", pszPath);
    const BenchClock exportClock;
    const BOOL bExported = pView->GetGrid()->ExportHTML(strTarget);
    const double exported = exportClock.Seconds();
    ::DeleteFileW(strTarget);
    if (!bExported)
        return 1;
    Print(L"html_export", pszLabel, exported, "s");

    MeasureCopyColumn(*pView->GetGrid(), pszLabel);

    // The document is marked unmodified and m_pMainWnd is cleared before the frame is destroyed
    // and its remaining messages are handled.
    pDoc->SetModifiedFlag(FALSE);
    CWnd* pMain = app.m_pMainWnd;
    app.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    Pump();
    return 0;
}
