// The class library's print job on a PostScript printer whose port is a
// file: the pages the view counts reach the file, a view without pages
// makes no job and says so, and page numbers go past the print dialog's 16
// bits.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "support/FileBytes.h"
#include "support/FrameFixture.h"
#include "support/ScratchFolder.h"
#include "support/TestPrinter.h"

#include <string>

namespace
{
class CPagesView : public CView
{
public:
    UINT m_nPages = 0;
    std::vector<UINT> m_printed;
    std::vector<CRect> m_areas;

    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override { pInfo->SetMaxPage(m_nPages); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_printed.push_back(pInfo->m_nCurPage);
        m_areas.push_back(pInfo->m_rectDraw);
        pInfo->m_rectDraw.DeflateRect(100, 100); // what a page hook may do to its copy
        pDC->TextOut(100, 100, L"page");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPagesView, CView)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

class PrintJobTest : public FrameFixture
{
protected:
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
        for (size_t pos = text.find("%%Page:"); pos != std::string::npos; pos = text.find("%%Page:", pos + 1))
            ++n;
        return n;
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
    EXPECT_EQ(m_pView->m_areas[0], m_pView->m_areas[2]) << "the area is the whole page again on every page";
    EXPECT_EQ(3, PagesInJob());
}

TEST_F(PrintJobTest, NoPagesMakeNoJobAndTheUserIsTold)
{
    m_pView->m_nPages = 0;
    CMessageBoxCapture boxes;
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(m_pView->m_printed.empty());
    EXPECT_EQ(L"There is nothing to print.", boxes.LastText());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_output.c_str())) << "no job file";
}

TEST(PrintInfo, PageNumbersGoPastTheDialogsSixteenBits)
{
    CPrintInfo info;
    info.SetMaxPage(70000);
    EXPECT_EQ(70000u, info.GetMaxPage());
    EXPECT_EQ(70000u, info.GetToPage());
    EXPECT_EQ(0xFFFF, info.m_pd.nMaxPage) << "the dialog shows what it can";

    // A range chosen in the dialog ends at the document's last page at most.
    info.m_pd.Flags |= PD_PAGENUMS;
    info.m_pd.nFromPage = 2;
    info.m_pd.nToPage = 5;
    EXPECT_EQ(2u, info.GetFromPage());
    EXPECT_EQ(5u, info.GetToPage());
    info.SetMaxPage(3);
    EXPECT_EQ(3u, info.GetToPage());
}
} // namespace
