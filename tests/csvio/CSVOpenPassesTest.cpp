// What opening a file costs the grid: the steps of New and Open each ask
// for a layout pass and a paint, and the view holds them to one of each (two
// passes for an Open: the auto-size measures the rows where they are placed).
#include "CSVDocumentFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
class CPassCountingGrid : public CTarvixGridCtrl
{
public:
    int m_nPasses = 0;
    int m_nPaints = 0;
    void OnLayoutChanged() override
    {
        ++m_nPasses;
        CTarvixGridCtrl::OnLayoutChanged();
    }
    void OnDraw(CDC* pDC) override
    {
        ++m_nPaints;
        CTarvixGridCtrl::OnDraw(pDC);
    }
};

class CPassCountingView : public CTarvixCSVView
{
    DECLARE_DYNCREATE(CPassCountingView)
public:
    CVDRGridCtrl* CreateGridCtrl() override { return new CPassCountingGrid; }
};
IMPLEMENT_DYNCREATE(CPassCountingView, CTarvixCSVView)

class CSVOpenPasses : public CSVDocumentTest
{
protected:
    CRuntimeClass* ViewClass() const override { return RUNTIME_CLASS(CPassCountingView); }
    CPassCountingGrid& CountingGrid() const { return static_cast<CPassCountingGrid&>(Grid()); }
    // A file of more rows than the window shows, so that the pass has a
    // scroll bar to place, and of texts of different widths to auto-size.
    std::wstring WriteRows(const wchar_t* pszName, int nRows)
    {
        std::string text = "name,value,note\r\n";
        for (int i = 0; i < nRows; ++i)
            text += "row " + std::to_string(i) + "," + std::string(static_cast<size_t>(i % 20), 'w') + ",x\r\n";
        const std::wstring path = m_folder.Path(pszName);
        WriteFileBytes(path, text);
        return path;
    }
};

TEST_F(CSVOpenPasses, OpenAndNewLayOutAndPaintTheGridOnce)
{
    const std::wstring first = WriteRows(L"first.csv", 400);
    const std::wstring second = WriteRows(L"second.csv", 300);
    CPassCountingGrid& grid = CountingGrid();
    struct Step
    {
        const char* name;
        std::function<BOOL()> run;
        int nPasses;
    };
    const Step steps[] = {
        {"first Open", [&] { return Open(first); }, 2},
        {"second Open", [&] { return Open(second); }, 2},
        {"New", [&] { return m_pTemplate->OpenDocumentFile(nullptr) != nullptr; }, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        grid.m_nPasses = 0;
        grid.m_nPaints = 0;
        ASSERT_TRUE(step.run());
        PumpUntilIdle();
        EXPECT_EQ(step.nPasses, grid.m_nPasses);
        EXPECT_EQ(1, grid.m_nPaints);
    }
    EXPECT_EQ(0, grid.GetRowCount());
}
} // namespace
