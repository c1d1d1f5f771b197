// A file of very many fields in a record: every column gets its place in the
// header, the cells stand under their headers, and a reordered column moves
// with its cells. Positions are checked, not time.
#include "GridFixture.h"

#include "grid/VDRGridRow.h"

#include <string>

namespace
{
const int kFields = 100000;

std::string WideRecords(int nRecords)
{
    std::string bytes;
    for (int r = 0; r < nRecords; ++r)
    {
        for (int c = 0; c < kFields; ++c)
        {
            if (c > 0)
                bytes += ',';
            bytes += 'r' + std::to_string(r) + 'f' + std::to_string(c);
            if (c % 7 == 3)
                bytes += " and a text long enough to widen its column";
        }
        bytes += "\r\n";
    }
    return bytes;
}

class CSVWideRecord : public GridFixture
{
protected:
    // Every shown column's header rectangle follows the one before it in
    // display order, as wide as the column, and the cell of row 0 stands
    // under it.
    void ExpectColumnsSideBySide()
    {
        CVDRGridColumnsInfo& cols = m_pGrid->GetColumnsInfo();
        CVDRGridRow* pRow = m_pGrid->GetRow(0);
        ASSERT_NE(nullptr, pRow);
        const int nIndent = m_pGrid->GetGroupIndent() + m_pGrid->GetExtraIndent();
        int x = m_pGrid->GetHeaderRect().left - m_pGrid->GetHorzScrollPos();
        for (int d = 0; d < kFields; ++d)
        {
            const int c = cols.GetColumnAtDisplayPos(d);
            ASSERT_EQ(d, cols.GetColumnDisplayPos(c)) << "column " << c;
            CRect rect;
            cols.GetColumnRect(c, rect);
            const int nWidth = cols.GetColumnWidth(c) + (d == 0 ? nIndent : 0);
            ASSERT_EQ(CRect(x, m_pGrid->GetHeaderRect().top, x + nWidth, m_pGrid->GetHeaderRect().bottom), rect)
                << "display position " << d;
            const CRect rectCell = pRow->GetItemRect(c);
            ASSERT_EQ(rect.left + (d == 0 ? nIndent : 0), rectCell.left) << "display position " << d;
            ASSERT_EQ(rect.right - 1, rectCell.right) << "display position " << d;
            x += nWidth;
        }
    }

    // The header item at display position d is in view and hit there.
    void ExpectHitInView(int d)
    {
        CVDRGridColumnsInfo& cols = m_pGrid->GetColumnsInfo();
        const int c = cols.GetColumnAtDisplayPos(d);
        CRect rect;
        cols.GetColumnRect(c, rect);
        EXPECT_GE(rect.left, m_pGrid->GetHeaderRect().left);
        EXPECT_LE(rect.right, m_pGrid->GetHeaderRect().right + 1);
        EXPECT_EQ(c, cols.HitTestColumn(FALSE, 2, nullptr, rect.CenterPoint()));
    }
};
} // namespace

TEST_F(CSVWideRecord, EveryColumnHasItsPlaceBeforeAndAfterAReorder)
{
    Load(WideRecords(2));
    m_pGrid->AutoSizeColumns(); // as the editor does after loading: the long texts widen their columns
    CVDRGridColumnsInfo& cols = m_pGrid->GetColumnsInfo();
    ASSERT_EQ(kFields, cols.GetColumnCount());
    EXPECT_EQ(L"Column 100000", cols.GetColumnName(kFields - 1));
    ASSERT_EQ(2, m_pGrid->GetRowCount());
    EXPECT_EQ(L"r1f99999", m_pGrid->GetRow(1)->GetItem(kFields - 1)->GetDisplayText());
    EXPECT_GT(cols.GetColumnWidth(3), cols.GetColumnWidth(4));
    ExpectColumnsSideBySide();
    ExpectHitInView(0);

    // Scrolled to the far right, the last column is in view.
    m_pGrid->SendMessage(WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_GT(m_pGrid->GetHorzScrollPos(), 0);
    ExpectColumnsSideBySide();
    ExpectHitInView(kFields - 1);

    // The last column moved to the front, the first hidden: the others
    // follow in their order, and the cells with their columns.
    ASSERT_TRUE(cols.MoveColumn(0, kFields - 1));
    ASSERT_TRUE(cols.SetColumnVisible(FALSE, 0));
    m_pGrid->RecalcLayout();
    m_pGrid->SendMessage(WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(kFields - 1, cols.GetColumnCount(TRUE));
    EXPECT_EQ(kFields - 1, cols.GetFirstVisibleColumn());
    EXPECT_EQ(1, cols.GetColumnAtDisplayPos(1));
    EXPECT_EQ(kFields - 2, cols.GetLastVisibleColumn());
    EXPECT_EQ(-1, cols.GetColumnDisplayPos(0));
    EXPECT_EQ(kFields - 2, cols.GetColumnDisplayPos(kFields - 2));
    ExpectHitInView(0);
    ExpectHitInView(1);
    CVDRGridRow* pRow = m_pGrid->GetRow(0);
    CRect rectFirst;
    cols.GetColumnRect(kFields - 1, rectFirst);
    EXPECT_EQ(m_pGrid->GetHeaderRect().left, rectFirst.left);
    CRect rectSecond;
    cols.GetColumnRect(1, rectSecond);
    EXPECT_EQ(rectFirst.right, rectSecond.left);
    EXPECT_EQ(rectSecond.left, pRow->GetItemRect(1).left);
    EXPECT_TRUE(pRow->GetItemRect(0).IsRectEmpty());
}
