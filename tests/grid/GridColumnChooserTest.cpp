// The column chooser: its size, its list of hidden columns, closing and
// reopening it, its place on the screen, drags between it and the header
// with real input, and a chooser whose window cannot be made.
#include "GridInputFixture.h"

#include "framework/GdiScopes.h"
#include "grid/VDRGridColumnChooser.h"
#include "support/Input.h"
#include "support/Pump.h"

#include <string>

namespace
{
// Counts, and with m_bRefuse refuses, the creation of captioned tool
// windows (the chooser) on this thread.
class ChooserCreations
{
public:
    // The counters are static because the hook procedure cannot reach an instance; the constructor
    // resets them, and the hook watches only windows made on this thread.
    ChooserCreations()
    {
        s_nAttempts = 0;
        s_bRefuse = false;
        m_hHook = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
    }
    // Unhooking ends the counting and refusing, so windows made later by other tests are not
    // affected.
    ~ChooserCreations() { ::UnhookWindowsHookEx(m_hHook); }
    ChooserCreations(const ChooserCreations&) = delete;
    ChooserCreations& operator=(const ChooserCreations&) = delete;

    static int s_nAttempts;
    static bool s_bRefuse;

private:
    // A nonzero return from an HCBT_CREATEWND hook makes the window's creation fail. WS_CAPTION is
    // made of two style bits, so both must be set for a window to count as captioned.
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND)
        {
            const CREATESTRUCTW* pcs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if ((pcs->dwExStyle & WS_EX_TOOLWINDOW) != 0 && (pcs->style & WS_CAPTION) == WS_CAPTION)
            {
                s_nAttempts++;
                if (s_bRefuse)
                    return 1;
            }
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    HHOOK m_hHook = nullptr;
};
int ChooserCreations::s_nAttempts = 0;
bool ChooserCreations::s_bRefuse = false;

class ColumnChooser : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateGridIn(m_grid, m_host)); }
    // Releases the mouse button in case a drag stopped halfway, then lets the grid handle that
    // release.
    void TearDown() override
    {
        MouseUp();
        PumpUntilIdle();
    }
    // nColumns columns named "C<index>" over 20 rows.
    void Fill(int nColumns)
    {
        FillTextRows(m_grid, 20, nColumns);
        for (int c = 0; c < nColumns; c++)
            m_grid.GetColumnsInfo().SetColumnName(c, (L"C" + std::to_wstring(c)).c_str());
        m_grid.RecalcLayout();
    }
    // The height of a font line in the grid font plus 6 pixels is taken as one chooser entry; the
    // sizing test expects the chooser to be this height times at most 10, plus 20.
    int EntryHeight()
    {
        CClientDC dc(&m_grid);
        CSelectObjectScope font(&dc, m_grid.GetGridFont());
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        return tm.tmHeight + 6;
    }
    // Each list entry's item data is a column index; the entries are returned in list order.
    std::vector<int> Entries()
    {
        std::vector<int> entries;
        CListBox& list = m_grid.GetColumnChooser()->m_wndList;
        for (int i = 0; i < list.GetCount(); i++)
            entries.push_back(static_cast<int>(list.GetItemData(i)));
        return entries;
    }
    CPoint ToScreen(CPoint point)
    {
        m_grid.ClientToScreen(&point);
        return point;
    }
    // A point a quarter of the way across the column's header item, so it lies in the item's left
    // half, at the item's middle height.
    CPoint InItem(int nColumn)
    {
        CRect rect;
        m_grid.GetColumnsInfo().GetColumnRect(nColumn, rect);
        return CPoint(rect.left + rect.Width() / 4, rect.CenterPoint().y);
    }
    // A drag with real input between two screen points.
    void DragScreen(CPoint ptFrom, CPoint ptTo)
    {
        MouseMoveTo(ptFrom);
        MouseDown();
        ASSERT_TRUE(WaitUntil([&] { return m_grid.GetDragColumn() >= 0; }, kWaitMillis, Pumping::InputOnly));
        MouseMoveTo(ptFrom + CPoint(0, 12));
        PumpUntilIdle();
        MouseMoveTo(ptTo);
        PumpUntilIdle();
        MouseUp();
        ASSERT_TRUE(WaitUntil([&] { return m_grid.GetDragColumn() < 0; }, kWaitMillis, Pumping::InputOnly));
        PumpUntilIdle();
    }
    // Visible columns in display order as a string of digits: with column 1 hidden out of three,
    // "02". The buffer is sized for every column and cut back to the count that
    // GetVisibleColumnsInOrder returns.
    std::string Order()
    {
        std::vector<int> columns(static_cast<size_t>(m_grid.GetColumnCount()));
        columns.resize(static_cast<size_t>(m_grid.GetColumnsInfo().GetVisibleColumnsInOrder(-1, columns.data())));
        std::string order;
        for (int c : columns)
            order += std::to_string(c);
        return order;
    }

    GridHostWindow m_host;
    CVDRGridCtrl m_grid;
};
} // namespace

TEST_F(ColumnChooser, IsSizedForAtMostTenRows)
{
    // 25 columns are capped at ten rows of height; 3 columns get three rows.
    for (const int nColumns : {25, 3})
    {
        SCOPED_TRACE(nColumns);
        Fill(nColumns);
        m_grid.ShowColumnChooser();
        ASSERT_TRUE(m_grid.IsColumnChooserVisible());
        CRect rect;
        m_grid.GetColumnChooser()->GetWindowRect(rect);
        EXPECT_EQ(EntryHeight() * std::min(nColumns, 10) + 20, rect.Height());
        // Each case makes its chooser afresh.
        m_grid.GetColumnChooser()->DestroyWindow();
        ASSERT_EQ(nullptr, m_grid.GetColumnChooser());
        m_grid.RemoveAllRows();
        m_grid.RemoveAllColumns();
        // Clears the stored place, so the next case's chooser is placed and sized afresh.
        m_grid.SetColumnChooserRect(CRect());
    }
}

TEST_F(ColumnChooser, ListsTheHiddenColumnsInIndexOrder)
{
    Fill(6);
    m_grid.ShowColumnChooser();
    CVDRGridColumnChooser* pChooser = m_grid.GetColumnChooser();
    ASSERT_NE(nullptr, pChooser);
    // Nothing hidden: only the text "(no fields available)".
    EXPECT_TRUE(pChooser->m_bNoFields);
    EXPECT_FALSE(pChooser->m_wndList.IsWindowVisible());

    // Hidden in the order 4, 1, 3, but the list holds them in ascending index order.
    for (int c : {4, 1, 3})
        m_grid.GetColumnsInfo().SetColumnVisible(FALSE, c);
    pChooser->UpdateList();
    EXPECT_EQ((std::vector<int>{1, 3, 4}), Entries());
    EXPECT_FALSE(pChooser->m_bNoFields);
    EXPECT_TRUE(pChooser->m_wndList.IsWindowVisible());

    for (int c : {1, 3, 4})
        m_grid.GetColumnsInfo().SetColumnVisible(TRUE, c);
    pChooser->UpdateList();
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(pChooser->m_bNoFields);
    EXPECT_FALSE(pChooser->m_wndList.IsWindowVisible());
}

TEST_F(ColumnChooser, ClosingHidesItOnceAndItReopensWhereItWas)
{
    Fill(3);
    m_grid.ShowColumnChooser();
    CVDRGridColumnChooser* pChooser = m_grid.GetColumnChooser();
    ASSERT_NE(nullptr, pChooser);
    CRect rectGrid;
    m_grid.GetWindowRect(rectGrid);
    CRect rect;
    pChooser->GetWindowRect(rect);
    // With no stored place, a new chooser opens 100 pixels left of the grid's right edge and 50
    // below its top.
    EXPECT_EQ(CPoint(rectGrid.right - 100, rectGrid.top + 50), rect.TopLeft());

    pChooser->SetWindowPos(nullptr, rect.left - 60, rect.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Closing hides the chooser without destroying it: the grid keeps the same object and notifies
    // its owner once.
    pChooser->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpUntilIdle();
    EXPECT_EQ(pChooser, m_grid.GetColumnChooser());
    EXPECT_FALSE(pChooser->IsWindowVisible());
    EXPECT_FALSE(m_grid.IsColumnChooserOn());
    EXPECT_EQ(1u, m_host.Received(VDRM_GRID_ON_HIDE_COLUMNCHOOSER).size());

    m_grid.ShowColumnChooser();
    EXPECT_TRUE(m_grid.IsColumnChooserVisible());
    CRect rectAgain;
    pChooser->GetWindowRect(rectAgain);
    EXPECT_EQ(CPoint(rect.left - 60, rect.top + 30), rectAgain.TopLeft());
}

TEST_F(ColumnChooser, AStoredPlacePartlyOffTheWorkAreaIsMovedOntoIt)
{
    Fill(3);
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // The stored place overhangs the work area by 60 pixels on the right and 70 at the bottom; it
    // is shifted so its right and bottom edges meet the work area's.
    m_grid.SetColumnChooserRect(
        CRect(rectWork.right - 40, rectWork.bottom - 30, rectWork.right + 60, rectWork.bottom + 70));
    m_grid.ShowColumnChooser();
    ASSERT_TRUE(m_grid.IsColumnChooserVisible());
    CRect rect;
    m_grid.GetColumnChooser()->GetWindowRect(rect);
    EXPECT_EQ(rectWork.right, rect.right);
    EXPECT_EQ(rectWork.bottom, rect.bottom);
}

TEST_F(ColumnChooser, HeaderItemsAndEntriesAreDraggedBetweenTheHeaderAndTheChooser)
{
    Fill(3);
    ASSERT_TRUE(FocusGrid(m_host, m_grid));
    m_grid.ShowColumnChooser();
    CVDRGridColumnChooser* pChooser = m_grid.GetColumnChooser();
    ASSERT_NE(nullptr, pChooser);
    // The chooser beside the host window.
    CRect rectHost;
    ::GetWindowRect(m_host.Handle(), &rectHost);
    // The chooser goes outside the host window, so drags between it and the header cross no part
    // of the grid.
    pChooser->SetWindowPos(nullptr, rectHost.right + 20, rectHost.top + 40, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpUntilIdle();
    CRect rectChooser;
    pChooser->GetWindowRect(rectChooser);

    // A header item dropped on the chooser hides its column.
    DragScreen(ToScreen(InItem(1)), rectChooser.CenterPoint());
    EXPECT_EQ("02", Order());
    EXPECT_EQ(std::vector<int>{1}, Entries());

    // Esc in the list ends a drag from it with no change.
    CRect rectEntry;
    pChooser->m_wndList.GetItemRect(0, rectEntry);
    pChooser->m_wndList.ClientToScreen(&rectEntry);
    MouseMoveTo(rectEntry.CenterPoint());
    MouseDown();
    ASSERT_TRUE(WaitUntil([&] { return m_grid.GetDragColumn() == 1; }, kWaitMillis, Pumping::InputOnly));
    MouseMoveTo(ToScreen(InItem(0)));
    PumpUntilIdle();
    // Esc goes straight to the list while the mouse button is still down; the drag ends at once.
    pChooser->m_wndList.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(-1, m_grid.GetDragColumn());
    MouseUp();
    PumpUntilIdle();
    EXPECT_EQ("02", Order());
    EXPECT_EQ(nullptr, ::GetCapture());

    // The entry dropped on the left half of the first item shows the column there.
    DragScreen(rectEntry.CenterPoint() + CPoint(2, 0), ToScreen(InItem(0)));
    EXPECT_EQ("102", Order());
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ColumnChooser, AChooserWhoseWindowCannotBeMadeIsNotTriedAgainAtEveryPaint)
{
    Fill(3);
    ChooserCreations creations;
    ChooserCreations::s_bRefuse = true;
    // Restored as visible: the paint opens it.
    m_grid.SetColumnChooserOn(TRUE);
    for (int i = 0; i < 3; i++)
    {
        m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpUntilIdle();
    }
    EXPECT_EQ(1, ChooserCreations::s_nAttempts);
    EXPECT_FALSE(m_grid.IsColumnChooserOn());
    EXPECT_FALSE(m_grid.IsColumnChooserVisible());
    // What uses the chooser copes with its absence.
    m_grid.GetColumnsInfo().SetColumnVisible(FALSE, 1);
    m_grid.UpdateColumnChooserList();
    m_grid.ShowColumnChooser();
    EXPECT_FALSE(m_grid.IsColumnChooserVisible());
}
