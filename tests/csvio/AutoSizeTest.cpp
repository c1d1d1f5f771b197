// Column widths that follow the header and the cell texts in view.
#include "GridFixture.h"

#include "app/AutoSizeWidths.h"
#include "grid/VDRGridRow.h"
#include "support/Input.h"
#include "support/Pump.h"

namespace
{
class AutoSizeTest : public GridFixture
{
protected:
    // The width of the text in the grid's font, without any margin.
    int TextWidth(const CString& strText)
    {
        CClientDC dc(m_pGrid.get());
        HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(m_pGrid->GetGridFont()));
        const int cx = dc.GetTextExtent(strText).cx;
        dc.SelectObject(hOld);
        return cx;
    }
    // Sizes the grid's window so that its list area (what AutoSizeColumns
    // shares out) is nWidth pixels wide, and lays it out.
    void SetListWidth(int nWidth)
    {
        m_pGrid->RecalcLayout();
        CRect rect;
        m_pGrid->GetWindowRect(rect);
        m_pGrid->SetWindowPos(nullptr, 0, 0, rect.Width() + nWidth - m_pGrid->GetListRect().Width(), rect.Height(),
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pGrid->RecalcLayout();
        ASSERT_EQ(nWidth, m_pGrid->GetListRect().Width());
    }
    std::vector<int> Widths()
    {
        std::vector<int> widths;
        for (int i = 0; i < m_pGrid->GetColumnsInfo().GetColumnCount(); ++i)
            widths.push_back(m_pGrid->GetColumnsInfo().GetColumnWidth(i));
        return widths;
    }
};

TEST_F(AutoSizeTest, LeavesAGridWithoutColumnsAlone)
{
    m_pGrid->AutoSizeColumns();
    EXPECT_EQ(0, m_pGrid->GetColumnsInfo().GetColumnCount());
}

TEST_F(AutoSizeTest, SharesTheLeftoverWidthOutEvenly)
{
    Load("a,b,c\r\n");
    SetListWidth(615);
    m_pGrid->AutoSizeColumns();
    // (615 - 300 - 15) / 3 = 100 more for each.
    EXPECT_EQ((std::vector<int>{200, 200, 200}), Widths());

    Load("a,b\r\n");
    SetListWidth(210);
    m_pGrid->AutoSizeColumns();
    // (210 - 200 - 15) / 2 rounds toward zero to -2.
    EXPECT_EQ((std::vector<int>{98, 98}), Widths());
}

TEST_F(AutoSizeTest, BoundsTheHeaderWidthAndNeverNarrowsAColumn)
{
    Load("a,b\r\n");
    const CString strLong(L'W', 400);
    ASSERT_GE(TextWidth(strLong), 2000);
    m_pGrid->GetColumnsInfo().SetColumnName(0, strLong);
    m_pGrid->GetColumnsInfo().SetColumnWidth(1, 300);
    SetListWidth(700);
    m_pGrid->AutoSizeColumns();
    EXPECT_EQ((std::vector<int>{1000, 300}), Widths());
}

TEST_F(AutoSizeTest, NoColumnEndsPastAThousandPixelsButADividerDoubleClickFitsAnyCell)
{
    const std::string strWide(400, 'W');
    Load(strWide + ",y\r\n");
    const int nWide = TextWidth(CString(strWide.c_str())) + 20;
    ASSERT_GE(nWide, 2000);
    // A cell wider than the bound, and a column made wider than it before.
    m_pGrid->GetColumnsInfo().SetColumnWidth(0, 100);
    m_pGrid->GetColumnsInfo().SetColumnWidth(1, 1500);
    SetListWidth(50);
    m_pGrid->AutoSizeColumns();
    EXPECT_EQ((std::vector<int>{1000, 1000}), Widths());

    m_pGrid->OnHeaderDividerDblClick(0);
    EXPECT_EQ((std::vector<int>{nWide, 1000}), Widths());
}

TEST_F(AutoSizeTest, MeasuresTheCellsInViewOnly)
{
    // Short texts on top, long ones at the end of the file.
    const CString strLong = L"a much longer text than any column header here";
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += i < 280 ? "x\r\n" : "a much longer text than any column header here\r\n";
    Load(bytes);
    const int nLong = TextWidth(strLong) + 20;
    ASSERT_GT(nLong, 100);
    SetListWidth(50);
    m_pGrid->AutoSizeColumns();
    EXPECT_EQ(100, m_pGrid->GetColumnsInfo().GetColumnWidth(0));

    m_pGrid->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    SetListWidth(50);
    m_pGrid->AutoSizeColumns();
    EXPECT_EQ(nLong, m_pGrid->GetColumnsInfo().GetColumnWidth(0));
}

TEST_F(AutoSizeTest, DividerDoubleClickFitsOneColumnExactly)
{
    const CString strText = L"a text wider than fifty pixels for sure";
    Load("x,a text wider than fifty pixels for sure\r\ny,z\r\n");
    m_pGrid->GetColumnsInfo().SetColumnWidth(0, 400);
    m_pGrid->GetColumnsInfo().SetColumnWidth(1, 400);
    m_pGrid->RecalcLayout();

    m_pGrid->OnHeaderDividerDblClick(1);
    const int nFit = TextWidth(strText) + 20;
    EXPECT_EQ((std::vector<int>{400, nFit}), Widths());
    // Already fitting: nothing changes.
    m_pGrid->OnHeaderDividerDblClick(1);
    EXPECT_EQ(nFit, m_pGrid->GetColumnsInfo().GetColumnWidth(1));

    // A column of short texts fits its header, at least 50 pixels.
    m_pGrid->OnHeaderDividerDblClick(0);
    EXPECT_EQ(std::max(50, TextWidth(L"Column 1") + 20), m_pGrid->GetColumnsInfo().GetColumnWidth(0));
}

TEST_F(AutoSizeTest, ADividerDoubleClickFitsEveryKindOfTextAsGdiMeasuresIt)
{
    // Printable ASCII is added up from the font's advances, anything else
    // measured whole: both must give what GDI gives for the whole text.
    const wchar_t* const texts[] = {
        L"The quick brown fox jumps over the lazy dog 0123456789 ~!@#$%^&*()_+{}|:<>?",
        L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        L"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
        L"Z\u00FCrich Z\u00FCrich Z\u00FCrich Z\u00FCrich Z\u00FCrich Z\u00FCrich",
        L"\u6F22\u5B57 mixed with ASCII \u6F22\u5B57 and more ASCII after it"};
    for (const wchar_t* pszText : texts)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(wcslen(pszText)));
        Load("x\r\n");
        m_pGrid->GetRow(0)->GetItem(0)->SetValue(CVDRGridValue(pszText, static_cast<UINT>(wcslen(pszText))), FALSE);
        m_pGrid->GetColumnsInfo().SetColumnWidth(0, 100);
        m_pGrid->RecalcLayout();
        m_pGrid->OnHeaderDividerDblClick(0);
        EXPECT_EQ(FitColumnWidth(TextWidth(L"Column 1") + 20, TextWidth(pszText) + 20),
                  m_pGrid->GetColumnsInfo().GetColumnWidth(0));
    }
}

TEST_F(AutoSizeTest, TextsThatRecurAcrossColumnsAndRowsAreEachGivenTheirOwnWidth)
{
    // Texts outside printable ASCII are measured once each and then reused:
    // texts that begin alike, differ in length or only in one character must
    // each come out as GDI measures them.
    const wchar_t* const texts[] = {L"Z\u00FCrich Z\u00FCrich Z\u00FCrich Z\u00FCrich",
                                    L"Z\u00FCrich Z\u00FCrich Z\u00FCrich Z\u00FCrich Z\u00FCrich Z\u00FCrich",
                                    L"\u6F22\u5B57 mixed with ASCII, W\u00FCrich",
                                    L"\u6F22\u5B57 mixed with ASCII, i\u00FCrich"};
    const int nColumns = 6;
    Load("a,b,c,d,e,f\r\na,b,c,d,e,f\r\n");
    for (int r = 0; r < 2; ++r)
    {
        for (int c = 0; c < nColumns; ++c)
        {
            const wchar_t* pszText = texts[(c + r) % 4];
            m_pGrid->GetRow(r)->GetItem(c)->SetValue(CVDRGridValue(pszText, static_cast<UINT>(wcslen(pszText))), FALSE);
        }
    }
    SetListWidth(200);
    m_pGrid->AutoSizeColumns();

    std::vector<CAutoSizeColumn> measured;
    for (int c = 0; c < nColumns; ++c)
    {
        CString strName;
        strName.Format(L"Column %d", c + 1);
        const int nWidest = std::max(TextWidth(texts[c % 4]), TextWidth(texts[(c + 1) % 4])) + 20;
        measured.push_back({TextWidth(strName) + 20, 100, nWidest});
    }
    EXPECT_EQ(AutoSizeWidths(measured, 200), Widths());
}

TEST_F(AutoSizeTest, ADoubleClickWithTheMouseOnADividerFitsTheWidestText)
{
    const CString strText = L"a text wider than fifty pixels for sure";
    Load("x,a text wider than fifty pixels for sure\r\ny,z\r\n");
    m_pGrid->GetColumnsInfo().SetColumnWidth(0, 200);
    m_pGrid->GetColumnsInfo().SetColumnWidth(1, 200);
    m_pGrid->RecalcLayout();
    ::SetForegroundWindow(m_hWndHost);
    PumpUntilIdle();

    CRect rect;
    m_pGrid->GetColumnsInfo().GetColumnRect(1, rect);
    DoubleClickClient(m_pGrid->GetSafeHwnd(), CPoint(rect.right, rect.CenterPoint().y));
    EXPECT_EQ((std::vector<int>{200, TextWidth(strText) + 20}), Widths());
    EXPECT_FALSE(m_pGrid->IsResizingColumn());
    EXPECT_EQ(nullptr, ::GetCapture());
}
} // namespace
