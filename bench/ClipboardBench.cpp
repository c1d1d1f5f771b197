// Clipboard figures: a column of the reference grid copied, a large
// tab-separated text pasted into an empty grid, and one line of 100,000
// fields pasted into a small file in the editor, its columns then cut.
#include "ClipboardBench.h"

#include "BenchClock.h"

#include "CSVOpenSaveBench.h"

#include "app/MainFrm.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "app/TarvixGridCtrl.h"
#include "framework/MessageBox.h"
#include "res/resource.h"

#include <stdio.h>

#include <string>

namespace
{
// The large paste is 100,000 lines of ten fields. kWideFields is the field count of the single
// wide line that the child pastes.
const int kPasteLines = 100000;
const int kPasteFields = 10;
const int kWideFields = 100000;

// Prints "name seconds s" with three decimals, flushed so that it keeps its place among the
// child's lines.
void Print(const char* pszName, double seconds)
{
    printf("%s %.3f s\n", pszName, seconds);
    fflush(stdout);
}

// A message box would wait for a user: the bench reports it and goes on.
class CNoMessageBoxes
{
public:
    // Installs a handler that writes the box's text to stderr and answers IDOK at once. The
    // previous handler is kept so the destructor can put it back, and copying is deleted so it is
    // restored exactly once.
    CNoMessageBoxes()
        : m_previous(AfxSetMessageBoxHandler(
              [](HWND, LPCWSTR lpszText, LPCWSTR, UINT)
              {
                  fwprintf(stderr, L"tarvix_bench: %ls\n", lpszText);
                  return IDOK;
              }))
    {
    }
    ~CNoMessageBoxes() { AfxSetMessageBoxHandler(m_previous); }
    CNoMessageBoxes(const CNoMessageBoxes&) = delete;
    CNoMessageBoxes& operator=(const CNoMessageBoxes&) = delete;

private:
    AfxMessageBoxHandler m_previous;
};

// Puts the text on the clipboard as CF_UNICODETEXT, with the terminator included in the copied
// size. Returns false when the clipboard cannot be opened, the block cannot be allocated or
// SetClipboardData refuses it.
bool PutText(const std::wstring& strText)
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, (strText.size() + 1) * sizeof(wchar_t));
    bool bPut = false;
    if (hBlock != nullptr)
    {
        memcpy(::GlobalLock(hBlock), strText.c_str(), (strText.size() + 1) * sizeof(wchar_t));
        ::GlobalUnlock(hBlock);
        // On success the clipboard owns the block, so the block is freed here only when
        // SetClipboardData failed.
        bPut = ::SetClipboardData(CF_UNICODETEXT, hBlock) != nullptr;
        if (!bPut)
            ::GlobalFree(hBlock);
    }
    ::CloseClipboard();
    return bPut;
}
} // namespace

void MeasureCopyColumn(CTarvixGridCtrl& grid, LPCWSTR pszLabel)
{
    const CNoMessageBoxes quiet;
    // Row -1 with column 2 selects the third column whole, as a header click does. The repaint
    // happens before the clock starts, so only the copy is timed.
    grid.SelectCells(CVDRGridItemRef(-1, 2), GSEL_NEW | GSEL_STEP, TRUE);
    grid.UpdateWindow();
    const BenchClock clock;
    const BOOL bCopied = grid.CopyToClipboard();
    const double seconds = clock.Seconds();
    grid.ClearSelection(TRUE);
    // A failed copy prints no figure, and the selection has already been cleared either way.
    if (!bCopied)
        return;
    char szName[64];
    snprintf(szName, sizeof(szName), "clipboard_copy_column_%ls", pszLabel);
    Print(szName, seconds);
}

void RunPasteBench()
{
    const CNoMessageBoxes quiet;
    std::wstring strText;
    // Each field takes at most ten characters: seven digits of the row, a letter, then a tab, or
    // "\r\n" after the tenth field.
    strText.reserve(static_cast<size_t>(kPasteLines) * kPasteFields * 10);
    wchar_t szField[32];
    for (int r = 0; r < kPasteLines; ++r)
    {
        for (int c = 0; c < kPasteFields; ++c)
        {
            // Row 42 gives "0000042a\t" for its first field and "0000042j\r\n" for its last.
            swprintf(szField, 32, L"%07d%c%ls", r, L'a' + c, c + 1 < kPasteFields ? L"\t" : L"\r\n");
            strText += szField;
        }
    }
    if (!PutText(strText))
    {
        fwprintf(stderr, L"tarvix_bench: the clipboard did not take the paste text\n");
        return;
    }
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"paste bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000,
                                  700, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    {
        // The grid lives in this block, so it is destroyed before its parent window.
        CTarvixGridCtrl grid;
        grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), CWnd::FromHandle(hWnd), 1);
        grid.UpdateWindow();
        const BenchClock clock;
        grid.PasteFromClipboard();
        grid.UpdateWindow();
        const double seconds = clock.Seconds();
        // The figure counts only when the paste built exactly 100,000 rows of ten columns. Any
        // other shape is reported on stderr instead.
        if (grid.GetRowCount() == kPasteLines && grid.GetColumnCount() == kPasteFields)
            Print("clipboard_paste_100000x10", seconds);
        else
            fwprintf(stderr, L"tarvix_bench: the paste made %d rows of %d columns\n", grid.GetRowCount(),
                     grid.GetColumnCount());
        grid.DestroyWindow();
    }
    ::DestroyWindow(hWnd);
}

void RunPasteColumnsBench()
{
    // The grid the paste makes, opened from a file: the figure the paste
    // is measured against.
    MeasureMadeFile(3, kWideFields, L"3x100000");
    // A three-by-three file is the target of the paste, which is measured in a child process
    // started with PASTE_COLUMNS_SWITCH and the label "1x100000".
    const CString strPath = MakeBenchFile(3, 3);
    if (!strPath.IsEmpty())
        RunBenchChild(PASTE_COLUMNS_SWITCH, strPath, L"1x100000");
}

int RunPasteColumnsChild(LPCWSTR pszPath, LPCWSTR pszLabel)
{
    const CNoMessageBoxes quiet;
    std::wstring strText;
    // Builds one line with no line end: 100,000 fields of c % 1000 joined by tabs, so field 1234
    // reads "234".
    for (int c = 0; c < kWideFields; ++c)
    {
        if (c > 0)
            strText += L'\t';
        strText += std::to_wstring(c % 1000);
    }
    if (!PutText(strText))
    {
        fwprintf(stderr, L"tarvix_bench: the clipboard did not take the paste text\n");
        return 1;
    }

    // The editor as the user has it, on a file of three rows of three
    // columns.
    CWinApp app(L"TarvixCSV Benchmark");
    app.SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
    CSingleDocTemplate* pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarvixCSVDoc),
                                                           RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTarvixCSVView));
    app.AddDocTemplate(pTemplate);
    CDocument* pDoc = pTemplate->OpenDocumentFile(pszPath);
    if (pDoc == nullptr)
        return 1;
    POSITION pos = pDoc->GetFirstViewPosition();
    CTarvixGridCtrl* pGrid = static_cast<CTarvixCSVView*>(pDoc->GetNextView(pos))->GetGrid();
    CWnd* pMain = app.m_pMainWnd;
    pMain->UpdateWindow();
    PumpBenchMessages();

    // Edit, Paste at the first cell, until the grid is painted.
    pGrid->SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_CLICK, TRUE);
    const BenchClock pasteClock;
    // Sent to the frame as the Paste command, so it takes the menu's route rather than calling the
    // grid directly.
    pMain->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_PASTE, 0), 0);
    pMain->UpdateWindow();
    PumpBenchMessages();
    const double paste = pasteClock.Seconds();
    char szName[64];
    // Pasting one line at the first cell must widen the grid to 100,000 columns and keep its three
    // rows. Any other shape makes the child exit with code 1.
    if (pGrid->GetColumnCount() != kWideFields || pGrid->GetRowCount() != 3)
    {
        fwprintf(stderr, L"tarvix_bench: the paste made %d rows of %d columns\n", pGrid->GetRowCount(),
                 pGrid->GetColumnCount());
        return 1;
    }
    snprintf(szName, sizeof(szName), "clipboard_paste_%ls", pszLabel);
    Print(szName, paste);
    printf("clipboard_paste_peak_memory_%ls %.2f MB\n", pszLabel, PeakMemoryMB());
    fflush(stdout);

    // Select all (Ctrl+A selects every column whole), then Edit, Cut.
    pGrid->SelectCells(pGrid->GetSelection().GetCurrent(), GSEL_ALL, TRUE);
    pMain->UpdateWindow();
    PumpBenchMessages();
    const BenchClock cutClock;
    pMain->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_CUT, 0), 0);
    pMain->UpdateWindow();
    PumpBenchMessages();
    const double cut = cutClock.Seconds();
    // Cutting every column whole must leave no columns behind.
    if (pGrid->GetColumnCount() != 0)
    {
        fwprintf(stderr, L"tarvix_bench: the cut left %d columns\n", pGrid->GetColumnCount());
        return 1;
    }
    Print("clipboard_cut_100000_columns", cut);

    // Marked unmodified and detached from the app before the frame is destroyed, as at the end of
    // RunCSVOpenSaveChild.
    pDoc->SetModifiedFlag(FALSE);
    app.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    PumpBenchMessages();
    return 0;
}
