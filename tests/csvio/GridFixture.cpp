// The editor's grid in a visible popup window for the CSV load and save tests.
#include "GridFixture.h"

#include "app/CSVGridLoad.h"

// The host is a plain STATIC popup shown on screen, so the grid gets a real visible parent. If the
// host cannot be made, ASSERT_NE returns from SetUp before any grid exists.
void GridFixture::SetUp()
{
    m_hWndHost = ::CreateWindowExW(0, L"STATIC", L"csv grid", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600,
                                   nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, m_hWndHost);
    m_pGrid = std::make_unique<CTarvixGridCtrl>();
    ASSERT_TRUE(m_pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), CWnd::FromHandle(m_hWndHost), 1));
}

// The grid's window is destroyed before its host. GetSafeHwnd guards the case where SetUp stopped
// before Create succeeded.
void GridFixture::TearDown()
{
    if (m_pGrid && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->DestroyWindow();
    m_pGrid.reset();
    if (m_hWndHost != nullptr)
        ::DestroyWindow(m_hWndHost);
}

void GridFixture::Load(const std::string& bytes)
{
    const std::wstring path = m_folder.Path(L"in.csv");
    WriteFileBytes(path, bytes);
    ASSERT_TRUE(LoadFile(path)) << Printable(m_strError);
}

// The error text is cleared first so that a message from an earlier load is not reported. The grid
// is filled only after a read that succeeded.
BOOL GridFixture::LoadFile(const std::wstring& path)
{
    m_strError.Empty();
    if (!ReadCSVFile(*m_pGrid, m_arrNames, path.c_str(), m_nEncoding, m_strError))
        return FALSE;
    FillCSVGrid(*m_pGrid, m_arrNames);
    return TRUE;
}
