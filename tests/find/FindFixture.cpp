/*
 * Builds a windowed grid for find tests and records the search status texts. SetUp registers a
 * window class whose procedure copies each WM_FIND_STATUS text into the shared s_status list. It
 * makes an invisible popup of that class the app's main window, then creates the grid as a child
 * of a visible host popup. TearDown undoes this in reverse order. Fill, Text, Lines, Current and
 * MakeCurrent load the grid from comma-separated lines, read it back and set the current cell.
 */
#include "FindFixture.h"

#include "app/CSVGridLoad.h"
#include "app/FindMessages.h"

std::vector<std::wstring> FindFixture::s_status;

namespace
{

const wchar_t kMainClass[] = L"TarvixFindTestMain";

LRESULT CALLBACK StatusWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FIND_STATUS)
    {
        // The lParam text is copied into a new std::wstring at once, so the list keeps no pointer
        // into the sender's buffer.
        FindFixture::s_status.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

void FindFixture::SetUp()
{
    s_status.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = StatusWndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kMainClass;
    ::RegisterClassW(&wc);
    HWND hMain = ::CreateWindowExW(0, kMainClass, L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hMain);
    m_wndMain.Attach(hMain);
    // The previous main window is saved here and restored in TearDown.
    m_pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &m_wndMain;

    m_hWndHost = ::CreateWindowExW(0, L"STATIC", L"find grid", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400,
                                   nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, m_hWndHost);
    m_pGrid = std::make_unique<CTarvixGridCtrl>();
    ASSERT_TRUE(m_pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), CWnd::FromHandle(m_hWndHost), 1));
}

void FindFixture::TearDown()
{
    if (m_pGrid && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->DestroyWindow();
    m_pGrid.reset();
    if (m_hWndHost != nullptr)
        ::DestroyWindow(m_hWndHost);
    // The app's main window is restored before this window is destroyed, so m_pMainWnd never
    // points at a destroyed window.
    AfxGetApp()->m_pMainWnd = m_pOldMain;
    if (m_wndMain.GetSafeHwnd() != nullptr)
        ::DestroyWindow(m_wndMain.Detach());
}

void FindFixture::Fill(std::initializer_list<const wchar_t*> lines)
{
    CStringArray arrNames;
    CCSVGridLoader loader(*m_pGrid, arrNames);
    for (const wchar_t* pszLine : lines)
        loader.AddRecord(pszLine);
    FillCSVGrid(*m_pGrid, arrNames);
}

std::wstring FindFixture::Text(int nRow, int nColumn) const
{
    CVDRGridRow* pRow = m_pGrid->GetRow(nRow);
    CVDRGridItem* pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr;
    return pItem != nullptr ? std::wstring(pItem->GetTextValue()) : L"<none>";
}

CVDRGridItemRef FindFixture::Current() const
{
    CVDRGridItemRef id;
    if (m_pGrid->GetCurrentCell(id) == nullptr)
        return CVDRGridItemRef(-1, -1);
    return id;
}

void FindFixture::MakeCurrent(int nRow, int nColumn)
{
    m_pGrid->SelectCells(CVDRGridItemRef(nRow, nColumn), GSEL_NEW | GSEL_STEP, TRUE);
}

std::vector<std::wstring> FindFixture::Lines() const
{
    std::vector<std::wstring> lines;
    for (int r = 0; r < m_pGrid->GetRowCount(); ++r)
    {
        std::wstring line;
        CVDRGridRow* pRow = m_pGrid->GetRow(r);
        // Each row is joined by its own item count, and empty cells give empty fields, so a row of
        // "a", "" and "c" reads "a,,c".
        for (int c = 0; c < pRow->GetItemCount(); ++c)
            line += (c > 0 ? L"," : L"") + Text(r, c);
        lines.push_back(line);
    }
    return lines;
}
