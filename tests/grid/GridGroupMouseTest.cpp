// The mouse on a grouped grid with a row header, with real input: a press
// on a group caption row that is then dragged selects as a drag from the
// list does, whatever press came before it.
#include "GridInputFixture.h"

#include "support/Input.h"
#include "support/Pump.h"
#include "support/TextValue.h"

#include <string>
#include <vector>

namespace
{
// Six rows of three columns grouped by the first, which holds one of three
// letters: a caption row above each pair.
class GroupMouse : public InputGridMouseTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateGridIn(m_grid, m_host));
        FillTextRows(m_grid, 6, 3);
        for (int r = 0; r < 6; r++)
        {
            const std::wstring letter(1, static_cast<wchar_t>(L'a' + r / 2));
            m_grid.GetRow(r)->GetItem(0)->SetValue(TextValue(letter.c_str()), FALSE);
        }
        m_grid.GetColumnsInfo().InsertGroupColumn(0, 0);
        m_grid.ShowRowHeader(TRUE, static_cast<DWORD>(-1), 30);
        m_grid.RequestRowRebuild();
        m_grid.RecalcLayout();
        ASSERT_TRUE(FocusGrid(m_host, m_grid));
    }
    // The row shown at nIndex, which is a caption row or not.
    int RowAt(int nIndex, bool bCaption)
    {
        CVDRGridRow* pRow = m_grid.GetRow(nIndex);
        EXPECT_NE(nullptr, pRow);
        EXPECT_EQ(bCaption, pRow != nullptr && pRow->IsGroup() != FALSE) << "row " << nIndex;
        return nIndex;
    }
    void Press(CPoint ptClient)
    {
        MouseMoveTo(ToScreen(ptClient));
        MouseDown();
        ASSERT_TRUE(WaitUntil([&] { return m_grid.IsSelecting() != FALSE; }, kWaitMillis, Pumping::InputOnly));
    }
};
} // namespace

TEST_F(GroupMouse, ADragFromACaptionRowSelectsTheSameAfterARowHeaderClickAsWithout)
{
    // A caption row in the middle, a value row above it whose row header is
    // clicked first, and a cell of a later group the drag ends on.
    const int nValueRow = RowAt(1, false);
    const int nCaption = RowAt(3, true);
    const int nTarget = RowAt(7, false);
    const CPoint ptRowHeader(m_grid.GetRowHeaderRect().CenterPoint().x,
                             m_grid.GetRow(nValueRow)->GetRect().CenterPoint().y);
    const CPoint ptCaption = m_grid.GetRow(nCaption)->GetRect().CenterPoint();
    const CPoint ptTarget = CellCentre(m_grid, nTarget, 2);
    ASSERT_TRUE(m_grid.GetListRect().PtInRect(ptTarget)) << "the grid shows too few rows";
    CVDRGridItemRef idTarget;
    CVDRGridItem* pTarget = nullptr;
    ASSERT_NE(nullptr, m_grid.HitTest(ptTarget, idTarget, pTarget));

    std::vector<CVDRGridRange> alone;
    for (const bool bRowHeaderFirst : {false, true})
    {
        SCOPED_TRACE(bRowHeaderFirst ? "after a row header click" : "alone");
        m_grid.SelectCells(CVDRGridItemRef(0, 1), GSEL_NEW | GSEL_STEP);
        if (bRowHeaderFirst)
        {
            ASSERT_NO_FATAL_FAILURE(Press(ptRowHeader));
            ASSERT_NO_FATAL_FAILURE(Release());
            ASSERT_EQ(CVDRGridItemRef(nValueRow, -1), m_grid.GetSelection().GetCurrent());
        }
        ASSERT_NO_FATAL_FAILURE(Press(ptCaption));
        const CVDRGridItemRef idCaption = m_grid.GetSelection().GetCurrent();
        EXPECT_EQ(nCaption, idCaption.m_nRow);
        MouseMoveTo(ToScreen(ptTarget));
        EXPECT_TRUE(WaitUntil([&] { return m_grid.GetSelection().GetAnchor() == idTarget; }))
            << "the drag did not reach the cell";
        ASSERT_NO_FATAL_FAILURE(Release());

        EXPECT_EQ(idCaption, m_grid.GetSelection().GetCurrent());
        EXPECT_EQ(idTarget, m_grid.GetSelection().GetAnchor());
        const std::vector<CVDRGridRange> ranges = Ranges(m_grid);
        ASSERT_EQ(1u, ranges.size());
        EXPECT_EQ(nCaption, ranges[0].m_nTop);
        EXPECT_EQ(nTarget, ranges[0].m_nBottom);
        EXPECT_TRUE(FlagsMatchRanges(m_grid));
        EXPECT_EQ(0, m_grid.m_nBeginEdit);
        if (bRowHeaderFirst)
            EXPECT_EQ(alone, ranges);
        else
            alone = ranges;
    }
}
