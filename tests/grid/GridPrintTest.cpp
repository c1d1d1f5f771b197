// Printing the grid through its view on a 600 dpi PostScript printer:
// pagination into row bands and column bands, what each page writes (read
// back from a metafile recorded with the printer as reference), the print
// fonts and colours, virtual rows, and the screen left as it was.
#include "grid/VDRGridRow.h"
#include "grid/VDRGridView.h"
#include "framework/PrintPreview.h"
#include "kit/KitVisualManagerCarbon.h"
#include "support/FrameFixture.h"
#include "support/ForcedStateGrid.h"
#include "support/MemoryCanvas.h"
#include "support/ScratchFolder.h"
#include "support/TestPrinter.h"
#include "support/TextValue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
int ScreenDpiX()
{
    HDC hdc = ::GetDC(nullptr);
    const int nDpi = ::GetDeviceCaps(hdc, LOGPIXELSX);
    ::ReleaseDC(nullptr, hdc);
    return nDpi;
}

// A row that counts how often it is positioned.
class CountedRow : public CVDRGridRow
{
public:
    void OnRowRectCalculated(CRect& rect) override
    {
        ++m_nPlaced;
        CVDRGridRow::OnRowRectCalculated(rect);
    }
    int m_nPlaced = 0;
};

// A grid whose rows count their placing and whose virtual rows are made
// here, each asked-for row noted.
class PrintGrid : public CForcedStateGrid
{
public:
    CVDRGridRow* CreateRowObject() override { return new CountedRow; }
    CVDRGridRow* CreateVirtualRow(int nRow) override
    {
        m_asked.push_back(nRow);
        if (m_pfnVirtualCallback != nullptr)
            return CVDRGridCtrl::CreateVirtualRow(nRow); // the owner answers
        CVDRGridRow* pRow = CreateRow(1);
        const std::wstring text = L"v" + std::to_wstring(nRow);
        pRow->GetItem(0)->SetValue(TextValue(text.c_str()), FALSE);
        return pRow;
    }
    std::vector<int> m_asked;
};

class PrintView : public CVDRGridView
{
public:
    CVDRGridCtrl* CreateGridCtrl() override { return new PrintGrid; }
};

// One print job of the view on the test printer, begun when made and
// ended when it goes, as the class library runs it.
class PrintJob
{
public:
    explicit PrintJob(CView* pView) : m_pView(pView)
    {
        m_dc.Attach(m_printer.Handle());
        m_dc.m_bPrinting = TRUE;
        m_pView->OnBeginPrinting(&m_dc, &m_info);
    }
    ~PrintJob()
    {
        m_pView->OnEndPrinting(&m_dc, &m_info);
        m_dc.Detach();
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    UINT Pages() const { return m_info.GetMaxPage(); }
    CEnhMetaFileHandle Record(UINT nPage)
    {
        CEnhMetaFileHandle page = RecordPrintPage(m_pView, &m_dc, &m_info, nPage);
        EXPECT_NE(nullptr, page.Get());
        return page;
    }
    CMetafileContent Page(UINT nPage) { return ReadMetafile(Record(nPage).Get()); }

private:
    CView* m_pView;
    CTestPrinterDC m_printer;
    CDC m_dc;
    CPrintInfo m_info;
};

class GridPrintTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        InstallTestPrinter(m_folder.Path(L"job.ps"));
        {
            CTestPrinterDC printer;
            ASSERT_NE(nullptr, printer.Handle());
            ASSERT_EQ(600, ::GetDeviceCaps(printer.Handle(), LOGPIXELSX));
        }
        m_pView = new PrintView; // deletes itself with its window
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        PumpUntilIdle();
        ASSERT_NE(nullptr, m_pView->GetGridCtrl());
    }

    PrintGrid& Grid() const { return *static_cast<PrintGrid*>(m_pView->GetGridCtrl()); }

    // Columns "A", "B", ... of the given screen widths.
    void AddColumns(const std::vector<int>& widths)
    {
        for (size_t c = 0; c < widths.size(); ++c)
            Grid().GetColumnsInfo().InsertColumn(static_cast<int>(c), CString(static_cast<wchar_t>(L'A' + c)),
                                                 widths[c]);
    }

    // nRows rows of text cells "r<row>c<column>" after the ones there are.
    void AddRows(int nRows)
    {
        const int nColumns = Grid().GetColumnCount();
        const int nFirst = Grid().GetRowCount();
        for (int r = nFirst; r < nFirst + nRows; ++r)
        {
            CVDRGridRow* pRow = Grid().CreateRow(nColumns);
            for (int c = 0; c < nColumns; ++c)
            {
                const std::wstring text = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c);
                pRow->GetItem(c)->SetValue(TextValue(text.c_str()), FALSE);
            }
            Grid().AddRow(pRow, FALSE);
        }
        Grid().RecalcLayout();
    }

    // Rows a page holds: the printed list height over the printed row height.
    int RowsPerPage()
    {
        PrintJob job(m_pView);
        const CVDRGridPrintState& state = Grid().GetPrintState();
        return state.m_nRowHeight > 0 ? state.m_rectList.Height() / state.m_nRowHeight : 0;
    }

    CScratchFolder m_folder;
    PrintView* m_pView = nullptr;
};

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& str)
{
    return std::find(texts.begin(), texts.end(), str) != texts.end();
}

// Part of a recorded page as it comes out on paper, one printer unit to a
// pixel.
class PagePixels
{
public:
    PagePixels(HENHMETAFILE hemf, const CRect& rectArea)
        : m_rect(rectArea), m_bits(static_cast<size_t>(rectArea.Width()) * rectArea.Height())
    {
        // The frame goes where the units recorded on the printer come out
        // one to a pixel, as the metafile itself converts them.
        ENHMETAHEADER header{};
        ::GetEnhMetaFileHeader(hemf, sizeof(header), &header);
        const auto toUnits = [](LONG nFrame, LONG nDevice, LONG nMillimeters)
        { return static_cast<LONG>(std::lround(nFrame * static_cast<double>(nDevice) / (nMillimeters * 100.0))); };
        const CRect rectFrame(
            toUnits(header.rclFrame.left, header.szlDevice.cx, header.szlMillimeters.cx) - rectArea.left,
            toUnits(header.rclFrame.top, header.szlDevice.cy, header.szlMillimeters.cy) - rectArea.top,
            toUnits(header.rclFrame.right, header.szlDevice.cx, header.szlMillimeters.cx) - rectArea.left,
            toUnits(header.rclFrame.bottom, header.szlDevice.cy, header.szlMillimeters.cy) - rectArea.top);
        CMemoryCanvas canvas(rectArea.Width(), rectArea.Height());
        ::PlayEnhMetaFile(canvas.dc.m_hDC, hemf, rectFrame);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = rectArea.Width();
        bi.bmiHeader.biHeight = -rectArea.Height();
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        ::GetDIBits(canvas.dc.m_hDC, static_cast<HBITMAP>(canvas.bitmap.m_hObject), 0, rectArea.Height(), m_bits.data(),
                    &bi, DIB_RGB_COLORS);
    }

    // Ink darker than the print's grey lines at a point of the page.
    bool IsDark(int x, int y) const
    {
        if (!m_rect.PtInRect(CPoint(x, y)))
            return false;
        const DWORD pixel = m_bits[static_cast<size_t>(y - m_rect.top) * m_rect.Width() + (x - m_rect.left)];
        return (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
    }
    // The bounds of the dark ink within rect; empty when there is none.
    CRect DarkBounds(const CRect& rect) const
    {
        CRect bounds;
        for (int y = rect.top; y < rect.bottom; ++y)
        {
            for (int x = rect.left; x < rect.right; ++x)
            {
                if (IsDark(x, y))
                    bounds.UnionRect(bounds, CRect(x, y, x + 1, y + 1));
            }
        }
        return bounds;
    }
    int DarkInRow(int y, int xLeft, int xRight) const
    {
        int n = 0;
        for (int x = xLeft; x < xRight; ++x)
            n += IsDark(x, y) ? 1 : 0;
        return n;
    }

private:
    CRect m_rect;
    std::vector<DWORD> m_bits;
};

TEST_F(GridPrintTest, RowsArePaginatedAFullPageAtATime)
{
    AddColumns({80});
    AddRows(1);
    const int k = RowsPerPage();
    ASSERT_GT(k, 2);

    // rows in the grid, pages, first row of each page
    const std::pair<int, std::vector<int>> cases[] = {{0, {}},  {1, {0}},        {k - 1, {0}},
                                                      {k, {0}}, {k + 1, {0, k}}, {2 * k + 1, {0, k, 2 * k}}};
    for (const auto& [nRows, firstRows] : cases)
    {
        Grid().RemoveAllRows();
        AddRows(nRows);
        PrintJob job(m_pView);
        EXPECT_EQ(firstRows.size(), job.Pages()) << nRows << " rows";
        std::vector<int> firsts;
        for (int i = 0; i < Grid().GetPrintPages().GetSize(); ++i)
            firsts.push_back(Grid().GetPrintPages()[i].m_nFirstRow);
        EXPECT_EQ(firstRows, firsts) << nRows << " rows";
    }
}

TEST_F(GridPrintTest, EachPageWritesTheHeaderAndItsOwnRowsNumberedFromOne)
{
    AddColumns({80, 80});
    Grid().ShowRowHeader(TRUE);
    Grid().ShowRowNumbers(TRUE);
    AddRows(1);
    const int k = RowsPerPage();
    AddRows(k + 1); // two pages: k rows, then 2

    PrintJob job(m_pView);
    ASSERT_EQ(2u, job.Pages());
    const CMetafileContent page1 = job.Page(1);
    const CMetafileContent page2 = job.Page(2);
    for (const CMetafileContent* pPage : {&page1, &page2})
    {
        EXPECT_TRUE(Contains(pPage->Texts(), L"A"));
        EXPECT_TRUE(Contains(pPage->Texts(), L"B"));
    }
    EXPECT_TRUE(Contains(page1.Texts(), L"r0c0"));
    EXPECT_TRUE(Contains(page1.Texts(), L"r" + std::to_wstring(k - 1) + L"c1"));
    EXPECT_FALSE(Contains(page1.Texts(), L"r" + std::to_wstring(k) + L"c0"));
    EXPECT_TRUE(Contains(page1.Texts(), std::to_wstring(k)));
    EXPECT_FALSE(Contains(page2.Texts(), L"r" + std::to_wstring(k - 1) + L"c0"));
    EXPECT_TRUE(Contains(page2.Texts(), L"r" + std::to_wstring(k) + L"c0"));
    EXPECT_TRUE(Contains(page2.Texts(), L"r" + std::to_wstring(k + 1) + L"c1"));
    EXPECT_TRUE(Contains(page2.Texts(), std::to_wstring(k + 2)));

    // The first rows of both pages stand at the same place, one row under
    // the header; the next row one row height lower.
    const CMetafileText* pFirst1 = page1.Find(L"r0c0");
    const CMetafileText* pFirst2 = page2.Find(L"r" + std::to_wstring(k) + L"c0");
    const CMetafileText* pNext2 = page2.Find(L"r" + std::to_wstring(k + 1) + L"c0");
    const CMetafileText* pHeader = page1.Find(L"A");
    ASSERT_TRUE(pFirst1 && pFirst2 && pNext2 && pHeader);
    EXPECT_EQ(pFirst1->pt.y, pFirst2->pt.y);
    EXPECT_EQ(pFirst1->pt.x, pFirst2->pt.x);
    EXPECT_EQ(Grid().GetPrintState().m_nRowHeight, pNext2->pt.y - pFirst2->pt.y);
    EXPECT_GT(pFirst1->pt.y, pHeader->pt.y);
    EXPECT_LT(pFirst1->pt.y - pHeader->pt.y, 2 * Grid().GetPrintState().m_nRowHeight);
}

TEST_F(GridPrintTest, PlacingAPageTouchesOnlyItsOwnRows)
{
    AddColumns({80});
    AddRows(1);
    const int k = RowsPerPage();
    AddRows(3 * k);
    PrintJob job(m_pView);
    ASSERT_GE(job.Pages(), 3u);
    std::vector<CountedRow*> rows;
    for (POSITION pos = Grid().GetStorageRows().GetHeadPosition(); pos != nullptr;)
        rows.push_back(static_cast<CountedRow*>(Grid().GetStorageRows().GetNext(pos)));
    for (CountedRow* pRow : rows)
        pRow->m_nPlaced = 0;

    job.Page(2);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(i >= static_cast<size_t>(k) && i < static_cast<size_t>(2 * k) ? 1 : 0, rows[i]->m_nPlaced)
            << "row " << i;
}

TEST_F(GridPrintTest, ColumnBandsCoverTheExactPrintedWidthAndTheLastColumnPrintsWhole)
{
    // Widths whose printed sizes round up one by one: summed first and then
    // scaled they would give a row narrower than its columns.
    const std::vector<int> widths(20, 102);
    AddColumns(widths);
    AddRows(2);
    const int nDpi = ScreenDpiX();
    // Each column scaled on its own, and the indent of the first column in
    // whole steps of the print scale.
    int nTotal = (Grid().GetGroupIndent() + Grid().GetExtraIndent()) * ::MulDiv(1, 600, nDpi);
    for (int w : widths)
        nTotal += ::MulDiv(w, 600, nDpi);

    PrintJob job(m_pView);
    const int nPageWidth = Grid().GetPrintState().m_rectList.Width();
    const int nBands = (nTotal + nPageWidth - 1) / nPageWidth;
    ASSERT_GE(nBands, 2) << "the columns are wider than a page";
    ASSERT_EQ(static_cast<UINT>(nBands), job.Pages()) << "one row band of " << nBands << " column bands";

    const CMetafileContent last = job.Page(static_cast<UINT>(nBands));
    const CMetafileText* pHeader = last.Find(L"T");
    const CMetafileText* pCell = last.Find(L"r1c19");
    ASSERT_TRUE(pHeader && pCell);
    const int x0 = Grid().GetPrintState().m_rectList.left - (nBands - 1) * nPageWidth;
    EXPECT_EQ(x0 + nTotal, pHeader->clip.right) << "the header ends at the exact width";
    EXPECT_EQ(::MulDiv(widths.back(), 600, nDpi), pHeader->clip.right - pHeader->clip.left);
    const int nMargin = ::MulDiv(3, 600, nDpi);
    EXPECT_EQ(x0 + nTotal - 1 - nMargin, pCell->clip.right) << "the last cell is as wide as its header";
    // Pages exactly half the width, and a unit less than half.
    for (const auto& [nWidth, nBandsOf] : {std::pair{(nTotal + 1) / 2, 2}, std::pair{(nTotal - 1) / 2, 3}})
    {
        Grid().ForgetPrintPages();
        CVDRGridPage page;
        EXPECT_EQ(nBandsOf, Grid().AddPrintPage(page, CRect(0, 0, nWidth, 10))) << nTotal << " over " << nWidth;
        ASSERT_EQ(nBandsOf, Grid().GetPrintPages().GetSize());
        EXPECT_EQ(nWidth * (nBandsOf - 1), Grid().GetPrintPages()[nBandsOf - 1].m_nHorzOffset);
    }
    // The vertical line closing the last column.
    const bool bClosed = std::any_of(last.lines.begin(), last.lines.end(),
                                     [&](const CMetafileLine& line)
                                     { return line.from.x == x0 + nTotal - 1 && line.to.x == x0 + nTotal - 1; });
    EXPECT_TRUE(bClosed);
}

TEST(GridPrintBands, APageWidthDividesTheColumnsIntoBands)
{
    const struct
    {
        int nTotal, nWidth, nBands;
    } cases[] = {{0, 100, 1}, {100, 100, 1}, {200, 100, 2}, {201, 100, 3}, {50, 0, 1}, {2000000000, 3, 666666667}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nBands, CalcPrintBandCount(c.nTotal, c.nWidth)) << c.nTotal << " over " << c.nWidth;
}

TEST(GridPrintVirtualPages, EveryPageHoldsAtLeastOneRowAndNoRowPastTheLast)
{
    using Pages = std::vector<CVDRGridRowSpan>;
    const struct
    {
        int nTotal, nFirst, nLast, nListHeight, nRowHeight;
        Pages pages;
    } cases[] = {
        {0, 0, 0, 100, 10, {}},       // no rows: nothing to ask for
        {3, 0, 2, 100, 10, {{0, 3}}}, // all on one page
        {25, 0, 24, 100, 10, {{0, 10}, {10, 10}, {20, 5}}},
        {3, 0, 2, 5, 10, {{0, 1}, {1, 1}, {2, 1}}},  // the list lower than a row
        {3, 0, 2, 100, 0, {{0, 1}, {1, 1}, {2, 1}}}, // no row height
        {5, 1, 99, 100, 10, {{1, 4}}},               // the range ends at the last row
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pages, CalcVirtualPrintPages(c.nTotal, c.nFirst, c.nLast, c.nListHeight, c.nRowHeight))
            << c.nTotal << " rows, " << c.nListHeight << " over " << c.nRowHeight;
}

TEST_F(GridPrintTest, VirtualRowsAreAskedForOnlyWhenTheyExist)
{
    AddColumns({80});
    Grid().SetVirtualMode(TRUE, 0);
    {
        PrintJob job(m_pView);
        EXPECT_EQ(0u, job.Pages());
        job.Page(1);
    }
    EXPECT_TRUE(Grid().m_asked.empty());

    Grid().SetVirtualMode(TRUE, 3);
    PrintJob job(m_pView);
    ASSERT_EQ(1u, job.Pages());
    const CMetafileContent page = job.Page(1);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Grid().m_asked);
    EXPECT_TRUE(Contains(page.Texts(), L"v2"));
}

// An owner of virtual rows that answers "v<row>" for every cell and refuses
// the rows of the set that lParam points at.
BOOL CALLBACK AnswerAllBut(CVDRGridDispInfo* pInfo, LPARAM lParam)
{
    const auto* pRefused = reinterpret_cast<const std::set<int>*>(lParam);
    if (pRefused->count(pInfo->nRow) != 0)
        return FALSE;
    if (pInfo->nColumn >= 0)
    {
        pInfo->varValue.vt = VT_BSTR;
        pInfo->varValue.bstrVal = ::SysAllocString((L"v" + std::to_wstring(pInfo->nRow)).c_str());
    }
    return TRUE;
}

TEST_F(GridPrintTest, AVirtualRowTheOwnerRefusesLeavesOnlyItsOwnPlaceEmpty)
{
    AddColumns({80});
    Grid().ShowRowHeader(TRUE);
    Grid().ShowRowNumbers(TRUE);
    const std::set<int> refused = {0, 2};
    Grid().SetVirtualMode(TRUE, 5, AnswerAllBut, reinterpret_cast<LPARAM>(&refused));
    PrintJob job(m_pView);
    ASSERT_EQ(1u, job.Pages());
    const CMetafileContent page = job.Page(1);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), Grid().m_asked) << "every row of the page is asked for";
    for (const wchar_t* pszGone : {L"v0", L"v2", L"1", L"3"})
        EXPECT_FALSE(Contains(page.Texts(), pszGone)) << pszGone;
    const CMetafileText* pFirst = page.Find(L"v1");
    const CMetafileText* pLast = page.Find(L"v4");
    ASSERT_TRUE(pFirst && pLast) << "the rows after a refused one print";
    EXPECT_EQ(3 * Grid().GetPrintState().m_nRowHeight, pLast->pt.y - pFirst->pt.y) << "each at its own place";
    for (const wchar_t* pszNumber : {L"2", L"4", L"5"})
        EXPECT_TRUE(Contains(page.Texts(), pszNumber)) << pszNumber;
    Grid().SetVirtualMode(FALSE, 0);
}

TEST_F(GridPrintTest, ASortedColumnPrintsItsArrowAtTheRightEndOfItsHeaderItem)
{
    AddColumns({80, 80, 80});
    AddRows(2);
    // The grid's own look and the editor's; the grid's again at the end.
    struct LookScope
    {
        ~LookScope() { CKitVisualManager::SetDefaultManager(nullptr); }
    } look;
    // The look, the sorted column and its direction; the others print no
    // arrow.
    const struct
    {
        CRuntimeClass* pLook;
        int nSorted;
        BOOL bAscending;
    } cases[] = {{RUNTIME_CLASS(CKitVisualManager), 1, FALSE},
                 {RUNTIME_CLASS(CKitVisualManager), 2, TRUE},
                 {RUNTIME_CLASS(CKitVisualManagerCarbon), 1, FALSE},
                 {RUNTIME_CLASS(CKitVisualManagerCarbon), 2, TRUE}};
    for (const auto& [pLook, nSorted, bAscending] : cases)
    {
        CKitVisualManager::SetDefaultManager(pLook);
        Grid().SetSortColumn(nSorted, bAscending);
        Grid().RecalcLayout();
        PrintJob job(m_pView);
        const CEnhMetaFileHandle record = job.Record(1);
        const CMetafileContent page = ReadMetafile(record.Get());
        const PagePixels pixels(record.Get(), Grid().GetPrintState().m_rectHeader);
        for (int nColumn = 0; nColumn < 3; ++nColumn)
        {
            SCOPED_TRACE(testing::Message()
                         << pLook->m_lpszClassName << ": column " << nColumn << " of " << nSorted << " sorted");
            const CMetafileText* pTitle = page.Find(std::wstring(1, static_cast<wchar_t>(L'A' + nColumn)));
            ASSERT_NE(nullptr, pTitle);
            // The title is cut to its header item; the arrow keeps to the
            // item's right half, clear of its edges.
            const CRect rectItem(pTitle->clip);
            const CRect arrow = pixels.DarkBounds(
                CRect(rectItem.CenterPoint().x, rectItem.top + 2, rectItem.right - 2, rectItem.bottom - 2));
            if (nColumn != nSorted)
            {
                EXPECT_TRUE(arrow.IsRectEmpty()) << "an unsorted column prints no arrow";
                continue;
            }
            ASSERT_FALSE(arrow.IsRectEmpty()) << "the sorted column prints its arrow";
            EXPECT_GE(arrow.left, rectItem.right - rectItem.Height()) << "in the square at the item's right end";
            EXPECT_GE(arrow.Width(), ::MulDiv(5, 600, ScreenDpiX())) << "as large on paper as on the screen";
            const int nTop = pixels.DarkInRow(arrow.top, arrow.left, arrow.right);
            const int nBottom = pixels.DarkInRow(arrow.bottom - 1, arrow.left, arrow.right);
            if (bAscending)
                EXPECT_LT(nTop, nBottom) << "ascending: the arrow points up";
            else
                EXPECT_GT(nTop, nBottom) << "descending: the arrow points down";
        }
    }
}

TEST_F(GridPrintTest, GroupRowsPrintTheirCaptionsOverThePagesAndACollapsedGroupTakesNoRoom)
{
    AddColumns({80, 80});
    Grid().ShowRowHeader(TRUE);
    AddRows(1);
    const int k = RowsPerPage();
    Grid().RemoveAllRows();
    // Four groups of n rows each, the second collapsed: the captions and the
    // rows of three groups over more than two pages.
    const int n = k - 2;
    const int nRows = 4 * n;
    AddRows(nRows);
    for (int r = 0; r < nRows; ++r)
    {
        const std::wstring group = L"g" + std::to_wstring(r / n);
        Grid().GetRow(r)->GetItem(0)->SetValue(TextValue(group.c_str()), FALSE);
    }
    Grid().GetColumnsInfo().InsertGroupColumn(0, 0);
    Grid().RequestRowRebuild();
    Grid().RecalcLayout();
    for (int i = 0; i < Grid().GetRowCount(); ++i)
    {
        if (Grid().GetRow(i)->GetCaption() == L"A: g1")
            Grid().GetRow(i)->Expand(FALSE);
    }
    Grid().RecalcLayout();

    PrintJob job(m_pView);
    ASSERT_EQ(3u, job.Pages()) << "3n + 4 rows shown, k to a page";
    const int nRowHeight = Grid().GetPrintState().m_nRowHeight;
    std::map<std::wstring, int> printed;
    int yFirst = -1;
    for (UINT nPage = 1; nPage <= job.Pages(); ++nPage)
    {
        SCOPED_TRACE(testing::Message() << "page " << nPage);
        const CMetafileContent page = job.Page(nPage);
        // The rows' texts: the captions and the second column's cells.
        std::vector<const CMetafileText*> rows;
        for (const CMetafileText& text : page.texts)
        {
            if (text.text.rfind(L"A: ", 0) == 0 ||
                (text.text.size() > 2 && text.text.substr(text.text.size() - 2) == L"c1"))
            {
                ++printed[text.text];
                rows.push_back(&text);
            }
        }
        ASSERT_FALSE(rows.empty());
        std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->pt.y < b->pt.y; });
        // Every page starts at the same place and its rows follow each
        // other a row height apart, caption rows and value rows alike.
        if (yFirst < 0)
            yFirst = rows.front()->pt.y;
        EXPECT_EQ(yFirst, rows.front()->pt.y);
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(nRowHeight, rows[i]->pt.y - rows[i - 1]->pt.y) << CString(rows[i]->text.c_str()).GetString();

        // A collapsed group's box shows a plus, an open one a minus: a
        // vertical stroke left of the caption only where it is collapsed.
        for (const CMetafileText* pRow : rows)
        {
            if (pRow->text.rfind(L"A: ", 0) != 0)
                continue;
            const bool bPlus = std::any_of(page.lines.begin(), page.lines.end(),
                                           [&](const CMetafileLine& line)
                                           {
                                               return line.from.x == line.to.x && line.from.x < pRow->clip.left &&
                                                      line.from.x > Grid().GetPrintState().m_rectList.left &&
                                                      line.from.y > pRow->clip.top && line.to.y < pRow->clip.bottom;
                                           });
            EXPECT_EQ(pRow->text == L"A: g1", bPlus) << CString(pRow->text.c_str()).GetString();
        }
    }
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(1, printed[L"A: g" + std::to_wstring(g)]) << "group " << g;
    for (int r = 0; r < nRows; ++r)
    {
        const bool bCollapsed = r / n == 1;
        EXPECT_EQ(bCollapsed ? 0 : 1, printed[L"r" + std::to_wstring(r) + L"c1"]) << "row " << r;
    }
}

TEST_F(GridPrintTest, PrintFontsAreScalableAndOnlyTheGridsOwnAreDeleted)
{
    AddColumns({80});
    AddRows(1);
    Grid().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), FALSE);
    CFont callerFont;
    ASSERT_TRUE(callerFont.CreatePointFont(100, L"Arial"));
    Grid().SetPrintFonts(static_cast<HFONT>(callerFont.m_hObject), nullptr);
    HFONT hOwnBold = nullptr;
    {
        PrintJob job(m_pView);
        EXPECT_EQ(callerFont.m_hObject, Grid().GetPrintFont());
        hOwnBold = Grid().GetPrintBoldFont();
        ASSERT_NE(nullptr, hOwnBold) << "a bold font is made from the grid's font";
        CTestPrinterDC printer;
        HGDIOBJ hOld = ::SelectObject(printer.Handle(), hOwnBold);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(printer.Handle(), &tm);
        ::SelectObject(printer.Handle(), hOld);
        EXPECT_NE(0, tm.tmPitchAndFamily & TMPF_VECTOR) << "a scalable face";
        EXPECT_EQ(FW_BOLD, tm.tmWeight);
        EXPECT_EQ(RGB(0, 0, 0), Grid().GetPrintColors().m_clrText) << "the colours are set whatever the font";
        EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), Grid().GetPrintColors().m_clrGridLine);
    }
    EXPECT_EQ(callerFont.m_hObject, Grid().GetPrintFont()) << "the caller's font stays";
    EXPECT_EQ(OBJ_FONT, ::GetObjectType(callerFont.m_hObject));
    EXPECT_EQ(nullptr, Grid().GetPrintBoldFont());
    EXPECT_EQ(0u, ::GetObjectType(hOwnBold)) << "the grid's own font is deleted";
    Grid().SetPrintFonts(nullptr, nullptr);
}

TEST_F(GridPrintTest, AJobLeavesTheScreenAsItWas)
{
    AddColumns({80, 80});
    AddRows(60);
    Grid().SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    PumpUntilIdle();
    auto screen = [this]()
    {
        std::vector<std::pair<int, CRect>> places;
        for (POSITION pos = Grid().GetStorageRows().GetHeadPosition(); pos != nullptr;)
        {
            const CVDRGridRow* pRow = Grid().GetStorageRows().GetNext(pos);
            places.emplace_back(pRow->GetId(), pRow->GetRect());
        }
        places.emplace_back(Grid().GetVertScrollPos(), Grid().GetListRect());
        return places;
    };
    const auto before = screen();
    {
        PrintJob job(m_pView);
        job.Page(job.Pages());
        EXPECT_NE(before, screen()) << "printing placed the rows on paper";
    }
    EXPECT_EQ(before, screen());
}
} // namespace
