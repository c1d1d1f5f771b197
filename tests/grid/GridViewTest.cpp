// The grid view: the focus arriving at the view goes on to its grid, and the
// view's print hooks run the grid's print job over every row and leave the
// grid laid out for the screen again.
#include "GridTestWindow.h"

#include "grid/VDRGridRow.h"
#include "grid/VDRGridView.h"
#include "support/FrameFixture.h"

#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace
{
// Records what the view asks of the grid's print job. Its "printing" lays
// every row out again in print coordinates with print row ids, as printing
// does.
class RecordingGrid : public CVDRGridCtrl
{
public:
    void PreparePrinting(CPrintInfo*, int nFirstRow, int nLastRow) override
    {
        m_prepared.emplace_back(nFirstRow, nLastRow);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override
    {
        m_bPrintingAtBegin = m_bPrinting;
        m_pDCAtBegin = m_pPrintDC;
    }
    CRect GetPrintMargins(CDC*, CPrintInfo*) override { return CRect(10, 20, 30, 40); }
    int CalcPrintPages(CDC*, CPrintInfo*) override { return 7; }
    void OnPrint(CDC*, CPrintInfo* pInfo) override
    {
        m_printed.push_back(pInfo->m_rectDraw);
        m_PrintState.m_Info.m_nRowCounter = 100;
        int y = 1000;
        for (POSITION pos = m_lstRows.GetHeadPosition(); pos != nullptr;)
            m_lstRows.GetNext(pos)->Reposition(y);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override
    {
        ++m_nEnded;
        m_bPrintingAtEnd = m_bPrinting;
    }
    void RecalcLayout() override
    {
        m_layoutWhilePrinting.push_back(m_bPrinting);
        CVDRGridCtrl::RecalcLayout();
    }

    std::vector<std::pair<int, int>> m_prepared;
    BOOL m_bPrintingAtBegin = FALSE;
    CDC* m_pDCAtBegin = nullptr;
    std::vector<CRect> m_printed;
    int m_nEnded = 0;
    BOOL m_bPrintingAtEnd = FALSE;
    std::vector<BOOL> m_layoutWhilePrinting;
};

class RecordingView : public CVDRGridView
{
public:
    CVDRGridCtrl* CreateGridCtrl() override { return new RecordingGrid; }
    RecordingGrid& Grid() const { return *static_cast<RecordingGrid*>(m_pGridCtrl); }
};

class GridViewTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        m_pView = new RecordingView; // deletes itself with its window
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        PumpUntilIdle();
        ASSERT_NE(nullptr, m_pView->GetGridCtrl());
        Grid().GetColumnsInfo().InsertColumn(0, L"A", 100);
    }

    RecordingGrid& Grid() const { return m_pView->Grid(); }

    // Rows 0 .. nRows - 1 after the ones there are, laid out.
    void AddRows(int nRows)
    {
        for (int i = 0; i < nRows; ++i)
            Grid().AddRow(Grid().CreateRow(1), FALSE);
        Grid().RecalcLayout();
    }

    // The id and rectangle of every row, in the order they were added.
    std::vector<std::pair<int, CRect>> RowPlaces() const
    {
        std::vector<std::pair<int, CRect>> places;
        for (POSITION pos = Grid().GetStorageRows().GetHeadPosition(); pos != nullptr;)
        {
            const CVDRGridRow* pRow = Grid().GetStorageRows().GetNext(pos);
            places.emplace_back(pRow->GetId(), pRow->GetRect());
        }
        return places;
    }

    RecordingView* m_pView = nullptr;
};

TEST_F(GridViewTest, TheFocusArrivingAtTheViewGoesOnToTheGrid)
{
    ::SetFocus(m_pView->GetSafeHwnd());
    EXPECT_EQ(Grid().GetSafeHwnd(), ::GetFocus());

    ::SetFocus(m_pFrame->GetSafeHwnd());
    m_pFrame->SetActiveView(m_pView);
    EXPECT_EQ(Grid().GetSafeHwnd(), ::GetFocus());
}

TEST_F(GridViewTest, BothPrintPreparationsCoverTheRowsFromZeroToTheLast)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {5, 4}}; // rows, last row printed
    MemoryCanvas printer(100, 100);
    int nRows = 0;
    for (const auto& [nTotal, nLast] : cases)
    {
        AddRows(nTotal - nRows);
        nRows = nTotal;
        Grid().m_prepared.clear();
        CPrintInfo info;
        info.m_bDirect = TRUE; // the printer defaults, no dialog
        m_pView->OnPreparePrinting(&info);
        m_pView->OnBeginPrinting(printer.DC(), &info);
        m_pView->OnEndPrinting(printer.DC(), &info);
        EXPECT_EQ((std::vector<std::pair<int, int>>{{0, nLast}, {0, nLast}}), Grid().m_prepared) << nTotal << " rows";
    }
}

TEST_F(GridViewTest, APrintJobRunsInPrintModeAndLeavesTheGridLaidOutAsBefore)
{
    AddRows(5);
    const std::vector<std::pair<int, CRect>> before = RowPlaces();
    ASSERT_EQ(4, before[4].first);
    ASSERT_FALSE(before[4].second.IsRectEmpty());
    MemoryCanvas printer(100, 100);
    CDC* pDC = printer.DC();
    const CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    const CRect printable(page.left + 10, page.top + 20, page.right - 30, page.bottom - 40);
    CPrintInfo info;

    // Not begun: nothing is printed.
    info.m_rectDraw = page;
    m_pView->OnPrint(pDC, &info);
    EXPECT_TRUE(Grid().m_printed.empty());

    m_pView->OnBeginPrinting(pDC, &info);
    EXPECT_TRUE(Grid().m_bPrintingAtBegin);
    EXPECT_EQ(pDC, Grid().m_pDCAtBegin);
    EXPECT_EQ(printable, info.m_rectDraw) << "the page less the grid's margins";
    EXPECT_EQ(7u, info.GetMaxPage());

    // The class library sets the whole page before every page.
    for (int nPage = 1; nPage <= 2; ++nPage)
    {
        info.m_nCurPage = static_cast<UINT>(nPage);
        info.m_rectDraw = page;
        m_pView->OnPrint(pDC, &info);
    }
    EXPECT_EQ((std::vector<CRect>{printable, printable}), Grid().m_printed);
    EXPECT_NE(before, RowPlaces()) << "printing moved the rows";

    Grid().m_layoutWhilePrinting.clear();
    m_pView->OnEndPrinting(pDC, &info);
    EXPECT_EQ(1, Grid().m_nEnded);
    EXPECT_TRUE(Grid().m_bPrintingAtEnd) << "the grid ends its job before the print state goes";
    EXPECT_FALSE(Grid().IsPrinting());
    EXPECT_EQ(nullptr, Grid().GetPrintDC());
    EXPECT_EQ(std::vector<BOOL>{FALSE}, Grid().m_layoutWhilePrinting) << "laid out for the screen";
    EXPECT_EQ(before, RowPlaces()) << "the same rows at the same places";
}
} // namespace
