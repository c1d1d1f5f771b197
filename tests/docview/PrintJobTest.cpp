// The class library's print job on a PostScript printer whose port is a
// file: the pages the view counts reach the file, a view without pages
// makes no job and says so, and page numbers go past the print dialog's 16
// bits. The print preview: its pages, switching between them, one or two
// at a time, and the job ended when it closes.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "support/FileBytes.h"
#include "support/FrameFixture.h"
#include "support/ScratchFolder.h"
#include "support/TestPrinter.h"
#include "framework/PrintPreview.h"

#include <string>

namespace
{
// A view whose page count is whatever m_nPages holds, and which records what the framework hands
// to each printing hook so the tests can check it afterwards.
class CPagesView : public CView
{
public:
    // OnBeginPrinting passes this value to SetMaxPage, so it must be set before the print or
    // preview command is sent; 0 gives a document without pages.
    UINT m_nPages = 0;
    // The page numbers in the order OnPrint received them; a three-page job should give {1, 2, 3}.
    std::vector<UINT> m_printed;
    // Each page's drawing area as received, taken before the DeflateRect below changes it, so
    // comparing two pages shows whether the framework restores the area.
    std::vector<CRect> m_areas;
    // Whether each hook's context told it was printing.
    std::vector<BOOL> m_printingDCs;
    // Raised by OnEndPrinting; the preview test expects 0 while the preview is open and 1 once it
    // has closed.
    int m_nEnded = 0;

    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        // One entry for the start of the job, then one per page from OnPrint, so a three-page job
        // leaves four entries.
        m_printingDCs.push_back(pDC->IsPrinting());
        pInfo->SetMaxPage(m_nPages);
    }
    // Odd pages are black on their left half, even pages on their right.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_printed.push_back(pInfo->m_nCurPage);
        m_printingDCs.push_back(pDC->IsPrinting());
        m_areas.push_back(pInfo->m_rectDraw);
        CRect rect = pInfo->m_rectDraw;
        // The page's parity picks the half to fill: page 1 fills the left half and page 2 the
        // right half, which the preview's pixel sampling tells apart.
        if (pInfo->m_nCurPage % 2 == 1)
            rect.right = rect.CenterPoint().x;
        else
            rect.left = rect.CenterPoint().x;
        pDC->FillSolidRect(rect, RGB(0, 0, 0));
        pInfo->m_rectDraw.DeflateRect(100, 100); // what a page hook may do to its copy
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEnded; }

    DECLARE_MESSAGE_MAP()
};

// Routes both commands to CView's own handlers, so sending WM_COMMAND to the view starts a direct
// print or a preview.
BEGIN_MESSAGE_MAP(CPagesView, CView)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

struct PreviewSearch
{
    HWND hwndOwner;
    CPrintPreviewWnd* pFound;
};

// Enumeration callback that accepts only a visible window owned by the frame; returning FALSE
// stops the search once a preview is found.
BOOL CALLBACK FindOwnedPreview(HWND hwnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<PreviewSearch*>(lParam);
    // A matching window whose permanent CWnd is not a CPrintPreviewWnd makes dynamic_cast return
    // null, so the search goes on.
    if (::GetWindow(hwnd, GW_OWNER) == pSearch->hwndOwner && ::IsWindowVisible(hwnd))
        pSearch->pFound = dynamic_cast<CPrintPreviewWnd*>(CWnd::FromHandlePermanent(hwnd));
    return pSearch->pFound == nullptr;
}

class PrintJobTest : public FrameFixture
{
protected:
    // The printer is installed with the job file as its port before the view exists, so every job
    // in the test writes to m_output.
    void SetUp() override
    {
        FrameFixture::SetUp();
        m_output = m_folder.Path(L"job.ps");
        InstallTestPrinter(m_output);
        m_pView = new CPagesView; // deletes itself with its window
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
    }

    // How many pages the file of the job holds.
    int PagesInJob() const
    {
        const std::string text = ReadFileBytes(m_output);
        int n = 0;
        // Counts the "%%Page:" comments in the PostScript output, one per printed page; searching
        // again from pos + 1 moves past the match just found.
        for (size_t pos = text.find("%%Page:"); pos != std::string::npos; pos = text.find("%%Page:", pos + 1))
            ++n;
        return n;
    }

    // The preview window shown over the frame; NULL when there is none.
    CPrintPreviewWnd* FindPreview() const
    {
        PreviewSearch search{m_hWndFrame, nullptr};
        ::EnumThreadWindows(::GetCurrentThreadId(), FindOwnedPreview, reinterpret_cast<LPARAM>(&search));
        return search.pFound;
    }

    // File > Print Preview for a view of nPages pages; the preview window.
    CPrintPreviewWnd* OpenPreview(UINT nPages)
    {
        m_pView->m_nPages = nPages;
        // The preview is set up inside this call, and pumping lets its window show before
        // FindPreview looks for it.
        m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        PumpUntilIdle();
        return FindPreview();
    }

    void Click(CPrintPreviewWnd* pPreview, UINT nID)
    {
        HWND hwndButton = ::GetDlgItem(pPreview->GetSafeHwnd(), static_cast<int>(nID));
        // A disabled button would ignore the click, so the test stops here and names the command
        // ID.
        ASSERT_TRUE(::IsWindowEnabled(hwndButton)) << nID;
        RECT rect;
        ::GetClientRect(hwndButton, &rect);
        ClickClient(hwndButton, {rect.right / 2, rect.bottom / 2});
        PumpUntilIdle();
    }

    // Black samples left and right of the middle of the pages' area.
    std::pair<int, int> BlackLeftAndRight(CPrintPreviewWnd* pPreview) const
    {
        // Any pending paint is finished before pixels are read, otherwise the samples could show
        // an older page.
        pPreview->UpdateWindow();
        CRect rect;
        pPreview->GetClientRect(rect);
        HWND hwndClose = ::GetDlgItem(pPreview->GetSafeHwnd(), AFX_ID_PREVIEW_CLOSE);
        CRect rectButton;
        ::GetWindowRect(hwndClose, rectButton);
        pPreview->ScreenToClient(rectButton);
        // Sampling starts 8 pixels below the Close button, so the row of buttons does not count as
        // black.
        rect.top = rectButton.bottom + 8;
        HDC hdc = ::GetDC(pPreview->GetSafeHwnd());
        std::pair<int, int> black;
        // Reads every fourth pixel in both directions; each black sample counts for the left or
        // the right side of the client area's centre.
        for (int y = rect.top; y < rect.bottom; y += 4)
        {
            for (int x = rect.left; x < rect.right; x += 4)
            {
                if (::GetPixel(hdc, x, y) == RGB(0, 0, 0))
                    (x < rect.CenterPoint().x ? black.first : black.second)++;
            }
        }
        ::ReleaseDC(pPreview->GetSafeHwnd(), hdc);
        return black;
    }

    CScratchFolder m_folder;
    std::wstring m_output;
    CPagesView* m_pView = nullptr;
};

TEST_F(PrintJobTest, EveryPageOfTheViewReachesThePrinterWithTheWholePageToDrawOn)
{
    m_pView->m_nPages = 3;
    CMessageBoxCapture boxes;
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText().c_str();
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), m_pView->m_printed);
    ASSERT_EQ(3u, m_pView->m_areas.size());
    EXPECT_FALSE(m_pView->m_areas[0].IsRectEmpty());
    // Page 3's area equals page 1's even though OnPrint shrank page 2's copy by 100 on each side.
    EXPECT_EQ(m_pView->m_areas[0], m_pView->m_areas[2]) << "the area is the whole page again on every page";
    // Four TRUE entries: one from OnBeginPrinting and three from OnPrint.
    EXPECT_EQ(std::vector<BOOL>(4, TRUE), m_pView->m_printingDCs) << "the job's context tells it prints";
    EXPECT_EQ(3, PagesInJob());
}

TEST_F(PrintJobTest, NoPagesMakeNoJobAndTheUserIsTold)
{
    m_pView->m_nPages = 0;
    CMessageBoxCapture boxes;
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(m_pView->m_printed.empty());
    EXPECT_EQ(L"There is nothing to print.", boxes.LastText());
    // GetFileAttributesW returns INVALID_FILE_ATTRIBUTES when the file does not exist.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_output.c_str())) << "no job file";
}

TEST(PrintInfo, PageNumbersGoPastTheDialogsSixteenBits)
{
    CPrintInfo info;
    // 70000 does not fit in the print dialog's 16-bit page fields, whose largest value is 0xFFFF.
    info.SetMaxPage(70000);
    EXPECT_EQ(70000u, info.GetMaxPage());
    EXPECT_EQ(70000u, info.GetToPage());
    // The dialog's own field is clamped to 0xFFFF while GetMaxPage keeps the full count.
    EXPECT_EQ(0xFFFF, info.m_pd.nMaxPage) << "the dialog shows what it can";

    // A range chosen in the dialog ends at the document's last page at most.
    info.m_pd.Flags |= PD_PAGENUMS;
    info.m_pd.nFromPage = 2;
    info.m_pd.nToPage = 5;
    EXPECT_EQ(2u, info.GetFromPage());
    EXPECT_EQ(5u, info.GetToPage());
    // Lowering the maximum to 3 cuts the chosen range of 2 to 5 down to 2 to 3.
    info.SetMaxPage(3);
    EXPECT_EQ(3u, info.GetToPage());
}

TEST_F(PrintJobTest, ThePreviewShowsThePagesOneOrTwoAtATimeAndEndsTheJobWhenClosed)
{
    CPrintPreviewWnd* pPreview = OpenPreview(3);
    ASSERT_NE(nullptr, pPreview);
    EXPECT_EQ(3u, pPreview->GetPageCount());
    EXPECT_EQ(1u, pPreview->GetCurrentPage());
    // The frame stays disabled for as long as the preview is shown.
    EXPECT_FALSE(m_pFrame->IsWindowEnabled()) << "the document stays as shown";
    // Prev is disabled on page 1 because there is no earlier page.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pPreview->GetSafeHwnd(), AFX_ID_PREVIEW_PREV)));

    auto [left1, right1] = BlackLeftAndRight(pPreview);
    EXPECT_GT(left1, 0);
    EXPECT_EQ(0, right1) << "page 1 is black on its left half";
    EXPECT_EQ(1u, m_pView->m_printed.back());
    EXPECT_EQ(std::vector<BOOL>(m_pView->m_printingDCs.size(), TRUE), m_pView->m_printingDCs)
        << "the pages are drawn for the printer as in a job";

    Click(pPreview, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(2u, pPreview->GetCurrentPage());
    auto [left2, right2] = BlackLeftAndRight(pPreview);
    EXPECT_EQ(0, left2);
    EXPECT_GT(right2, 0) << "page 2 is black on its right half";

    // From page 2 of 3, showing two pages puts pages 2 and 3 side by side, so page 3 is the last
    // one drawn and Next has nowhere to go.
    Click(pPreview, AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(2, pPreview->GetPagesShown());
    pPreview->UpdateWindow();
    EXPECT_EQ(3u, m_pView->m_printed.back()) << "pages 2 and 3 side by side";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pPreview->GetSafeHwnd(), AFX_ID_PREVIEW_NEXT)))
        << "the last page is shown";

    Click(pPreview, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(1, pPreview->GetZoom());

    // Page Up moves back from page 2 to page 1.
    KeyPress(VK_PRIOR);
    PumpUntilIdle();
    EXPECT_EQ(1u, pPreview->GetCurrentPage());

    EXPECT_EQ(0, m_pView->m_nEnded);
    // Escape closes the preview, which ends the job once and enables the frame again.
    KeyPress(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_EQ(nullptr, FindPreview());
    EXPECT_EQ(1, m_pView->m_nEnded);
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
}

TEST_F(PrintJobTest, APreviewWithoutPagesSaysSoAndOffersOnlyClose)
{
    CPrintPreviewWnd* pPreview = OpenPreview(0);
    ASSERT_NE(nullptr, pPreview);
    EXPECT_EQ(0u, pPreview->GetPageCount());
    // With no pages, every button except Close is disabled.
    for (UINT nID : {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_ZOOMIN})
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pPreview->GetSafeHwnd(), static_cast<int>(nID)))) << nID;
    pPreview->UpdateWindow();
    // Painting a preview of zero pages never calls OnPrint.
    EXPECT_TRUE(m_pView->m_printed.empty());

    Click(pPreview, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(nullptr, FindPreview());
    EXPECT_EQ(1, m_pView->m_nEnded);
}
} // namespace
