// Clipboard figures: a column of the reference grid copied, and a large
// tab-separated text pasted into an empty grid.
#include "ClipboardBench.h"

#include "BenchClock.h"

#include "app/TarvixGridCtrl.h"
#include "framework/MessageBox.h"

#include <stdio.h>

#include <string>

namespace
{
const int kPasteLines = 100000;
const int kPasteFields = 10;

void Print(const char* pszName, double seconds)
{
    printf("%s %.3f s\n", pszName, seconds);
    fflush(stdout);
}

// A message box would wait for a user: the bench reports it and goes on.
class CNoMessageBoxes
{
public:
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
    grid.SelectCells(CVDRGridItemRef(-1, 2), GSEL_NEW | GSEL_STEP, TRUE);
    grid.UpdateWindow();
    const BenchClock clock;
    const BOOL bCopied = grid.CopyToClipboard();
    const double seconds = clock.Seconds();
    grid.ClearSelection(TRUE);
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
    strText.reserve(static_cast<size_t>(kPasteLines) * kPasteFields * 10);
    wchar_t szField[32];
    for (int r = 0; r < kPasteLines; ++r)
    {
        for (int c = 0; c < kPasteFields; ++c)
        {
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
        CTarvixGridCtrl grid;
        grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), CWnd::FromHandle(hWnd), 1);
        grid.UpdateWindow();
        const BenchClock clock;
        grid.PasteFromClipboard();
        grid.UpdateWindow();
        const double seconds = clock.Seconds();
        if (grid.GetRowCount() == kPasteLines && grid.GetColumnCount() == kPasteFields)
            Print("clipboard_paste_100000x10", seconds);
        else
            fwprintf(stderr, L"tarvix_bench: the paste made %d rows of %d columns\n", grid.GetRowCount(),
                     grid.GetColumnCount());
        grid.DestroyWindow();
    }
    ::DestroyWindow(hWnd);
}
