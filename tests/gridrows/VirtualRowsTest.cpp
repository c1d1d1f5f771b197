// Virtual mode in a real window: rows built from the owner's answers, by
// callback or WM_NOTIFY, kept in the cache, placed, hit and painted.
#include "GridRowsFixture.h"

#include "grid/GridArithmetic.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{

// The number of columns the fixture makes. The value-type table in the typed-cells test has
// exactly this many entries, one per column.
const int kColumns = 5;

// The owner of a virtual grid: cell (r, c) is the text "r<r>c<c>" unless a
// column has its own value type; it records every request.
struct VirtualOwner
{
    // Set in SetUp so that Fill can call back into the grid while it is answering.
    CVDRGridCtrl* pGrid = nullptr;
    int nRefuseColumn = -1;           // the owner does not answer for this column
    std::vector<VARTYPE> columnTypes; // a value of this type in column c instead of text
    // One (row, column) pair for each request, including the column -1 row-level requests. The
    // tests read it to see whether the grid asked again or asked past the end.
    std::vector<std::pair<int, int>> asked;
    // While answering row nAskOtherFrom, the owner asks the grid for row
    // nOtherRow and keeps the text of its first cell.
    int nAskOtherFrom = -1;
    int nOtherRow = -1;
    std::wstring otherText;

    // Callback entry point: lParam is the owner address that Start passes to SetVirtualMode, so
    // the call lands on that owner's Fill.
    static BOOL CALLBACK Answer(CVDRGridDispInfo* pInfo, LPARAM lParam)
    {
        return reinterpret_cast<VirtualOwner*>(lParam)->Fill(pInfo);
    }

    // Row-level requests come with column -1 and get only dwData, the row times seven (row 10
    // gives 70). Refusing a column returns FALSE. Row nAskOtherFrom, column 0, makes the owner
    // call back into the grid. nAskOtherFrom is cleared before GetRow, so the nested request
    // happens once and cannot recurse into itself.
    BOOL Fill(CVDRGridDispInfo* pInfo)
    {
        asked.emplace_back(pInfo->nRow, pInfo->nColumn);
        if (pInfo->nColumn == -1)
        {
            pInfo->dwData = static_cast<DWORD_PTR>(pInfo->nRow) * 7;
            return TRUE;
        }
        if (pInfo->nColumn == nRefuseColumn)
            return FALSE;
        if (pInfo->nRow == nAskOtherFrom && pInfo->nColumn == 0 && pGrid != nullptr)
        {
            nAskOtherFrom = -1;
            CVDRGridRow* pOther = pGrid->GetRow(nOtherRow);
            otherText = pOther != nullptr && pOther->GetItem(0) != nullptr
                            ? pOther->GetItem(0)->GetDisplayText().GetString()
                            : L"<none>";
        }
        // The cast is safe to index with because column -1 has already returned above.
        const size_t c = static_cast<size_t>(pInfo->nColumn);
        // A typed column gets lVal = 1 and no text. The type test expects VT_CY and VT_I8 cells to
        // come out as VT_EMPTY items, while VT_BOOL, VT_I4 and VT_R8 are kept.
        if (c < columnTypes.size() && columnTypes[c] != VT_EMPTY)
        {
            pInfo->varValue.vt = columnTypes[c];
            pInfo->varValue.lVal = 1; // true for VT_BOOL's low word too
            if (columnTypes[c] == VT_BOOL)
                pInfo->varValue.boolVal = VARIANT_TRUE;
            return TRUE;
        }
        // For example, row 10, column 3 gives "r10c3".
        const std::wstring text = L"r" + std::to_wstring(pInfo->nRow) + L"c" + std::to_wstring(pInfo->nColumn);
        pInfo->varValue.vt = VT_BSTR;
        pInfo->varValue.bstrVal = ::SysAllocString(text.c_str());
        // Only column 2 carries colours, image 3 and data 42, so the first test can tell these
        // per-cell answers from the defaults.
        if (pInfo->nColumn == 2)
        {
            pInfo->clrBackground = RGB(1, 2, 3);
            pInfo->clrText = RGB(4, 5, 6);
            pInfo->nImage = 3;
            pInfo->dwData = 42;
        }
        return TRUE;
    }

    // Returns -1 when nothing was asked. Otherwise it is the largest row in any request, row-level
    // ones included.
    int HighestRowAsked() const
    {
        int nHighest = -1;
        for (const auto& request : asked)
            nHighest = std::max(nHighest, request.first);
        return nHighest;
    }
};

std::wstring Text(CVDRGridRow* pRow, int nColumn)
{
    CVDRGridItem* pItem = pRow != nullptr ? pRow->GetItem(nColumn) : nullptr;
    return pItem != nullptr ? std::wstring(pItem->GetDisplayText().GetString()) : std::wstring(L"<none>");
}

// A grid whose item factory cannot make the cells of one column, and whose
// extra indent is a fixed width.
class TestVirtualGrid : public CVDRGridCtrl
{
public:
    // -1 means every column gets its cell.
    int m_nNoCellColumn = -1;
    // Returning nullptr for one column leaves a gap in the row, which the missing-cell test
    // checks.
    CVDRGridItem* CreateItem(int nRow, int nColumn) override
    {
        return nColumn == m_nNoCellColumn ? nullptr : CVDRGridCtrl::CreateItem(nRow, nColumn);
    }
    // The hit test relies on this 12: the point at list.left + 6 falls in the indent, and the
    // first column's span adds 12.
    int GetExtraIndent() const override { return 12; }
    // A font not measured yet.
    void ForgetRowHeight() { m_nRowHeight = 0; }
};

class VirtualRows : public testing::Test
{
protected:
    void SetUp() override
    {
        m_owner.pGrid = &m_grid;
        EnsureColumns(m_grid, kColumns);
    }
    // The static Answer and the owner's address go in together. RecalcLayout runs before any test
    // asks for row rects or the row height.
    void Start(int nRows)
    {
        m_grid.SetVirtualMode(TRUE, nRows, &VirtualOwner::Answer, reinterpret_cast<LPARAM>(&m_owner));
        m_grid.RecalcLayout();
    }

    // m_window is built from m_grid, so m_grid has to stay declared before it.
    TestVirtualGrid m_grid;
    GridWindow m_window{m_grid, 600, 400};
    VirtualOwner m_owner;
};

} // namespace

TEST_F(VirtualRows, ARowIsBuiltFromTheOwnersAnswersAndPlacedByItsIndex)
{
    // Row 10 gives id 10, data 70 (10 * 7), and column 2's colours, image and data. Its rect
    // matches GetVirtualRowRect(10), with one value-row height.
    Start(1000);
    CVDRGridRow* pRow = m_grid.GetRow(10);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(10, pRow->GetId());
    EXPECT_EQ(70u, pRow->GetData());
    ASSERT_EQ(kColumns, pRow->GetItemCount());
    for (int c = 0; c < kColumns; c++)
    {
        EXPECT_EQ(L"r10c" + std::to_wstring(c), Text(pRow, c));
        EXPECT_EQ(c, pRow->GetItem(c)->GetColumn());
        EXPECT_EQ(pRow, pRow->GetItem(c)->GetParentRow());
    }
    CVDRGridItem* pItem = pRow->GetItem(2);
    EXPECT_EQ(RGB(1, 2, 3), pItem->GetBackColor());
    EXPECT_EQ(RGB(4, 5, 6), pItem->GetTextColor());
    EXPECT_EQ(3, pItem->GetImage());
    EXPECT_EQ(42u, pItem->GetData());
    EXPECT_EQ(m_grid.GetVirtualRowRect(10), pRow->GetRect());
    EXPECT_EQ(m_grid.GetValueRowHeight(), pRow->GetRect().Height());

    // The second time it comes from the cache: the owner is not asked again.
    const size_t nAsked = m_owner.asked.size();
    EXPECT_EQ(pRow, m_grid.GetRow(10));
    EXPECT_EQ(nAsked, m_owner.asked.size());
}

TEST_F(VirtualRows, AnOwnerThatStopsAnsweringEndsTheRowAndAMissingCellKeepsTheOthersInPlace)
{
    // Rows far below the window: not built by its painting.
    Start(1000);
    m_owner.nRefuseColumn = 3;
    CVDRGridRow* pRow = m_grid.GetRow(500);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(3, pRow->GetItemCount());
    EXPECT_EQ(L"r500c2", Text(pRow, 2));

    m_owner.nRefuseColumn = -1;
    // A cell the factory cannot make keeps the count at five: index 1 is null, and columns 2 to 4
    // keep their own column numbers.
    m_grid.m_nNoCellColumn = 1;
    pRow = m_grid.GetRow(700);
    ASSERT_NE(nullptr, pRow);
    ASSERT_EQ(kColumns, pRow->GetItemCount());
    EXPECT_EQ(nullptr, pRow->GetItem(1));
    for (int c : {0, 2, 3, 4})
    {
        ASSERT_NE(nullptr, pRow->GetItem(c));
        EXPECT_EQ(c, pRow->GetItem(c)->GetColumn());
        EXPECT_EQ(L"r700c" + std::to_wstring(c), Text(pRow, c));
    }
    // The grid still paints the row with its gap.
    m_grid.Invalidate();
    m_grid.UpdateWindow();
}

TEST_F(VirtualRows, TheValueTypesOfTheOwnerGiveTypedListOrEmptyCells)
{
    // Entry i is the value type for column i. Only the VT_BOOL cell gets GRID_ITEM_HAS_LIST, and
    // no cell gets any other flag.
    struct
    {
        VARTYPE vt;
        bool bKept;
        DWORD dwFlags;
    } const cases[] = {
        {VT_BOOL, true, GRID_ITEM_HAS_LIST}, {VT_I4, true, 0}, {VT_R8, true, 0}, {VT_CY, false, 0}, {VT_I8, false, 0},
    };
    for (const auto& c : cases)
        m_owner.columnTypes.push_back(c.vt);
    Start(10);
    CVDRGridRow* pRow = m_grid.GetRow(0);
    ASSERT_NE(nullptr, pRow);
    ASSERT_EQ(kColumns, pRow->GetItemCount());
    for (int i = 0; i < kColumns; i++)
    {
        SCOPED_TRACE(i);
        CVDRGridItem* pItem = pRow->GetItem(i);
        ASSERT_NE(nullptr, pItem);
        EXPECT_EQ(cases[i].bKept ? cases[i].vt : VT_EMPTY, pItem->GetType());
        EXPECT_EQ(cases[i].dwFlags, pItem->GetFlags());
    }
    // The bool cell keeps VARIANT_TRUE, not just a nonzero lVal.
    const CVDRGridValue check = pRow->GetItem(0)->GetValue();
    EXPECT_EQ(VARIANT_TRUE, check.Get().boolVal);
}

TEST_F(VirtualRows, TheOwnerIsAskedOnlyForRowsThatExist)
{
    // With three rows, painting asks for something, but never for row 2 or beyond, even though
    // rows 3, -1 and 1000000 are then requested and come back null.
    Start(3);
    m_grid.Invalidate();
    m_grid.UpdateWindow();
    ASSERT_FALSE(m_owner.asked.empty());
    EXPECT_EQ(nullptr, m_grid.GetRow(3));
    EXPECT_EQ(nullptr, m_grid.GetRow(-1));
    EXPECT_EQ(nullptr, m_grid.GetRow(1000000));
    EXPECT_EQ(2, m_owner.HighestRowAsked());

    // With no rows nothing is asked at all.
    m_owner.asked.clear();
    // asked is cleared first, so an empty record proves that zero rows ask for nothing, neither
    // when painted nor through GetRow(0).
    Start(0);
    m_grid.Invalidate();
    m_grid.UpdateWindow();
    EXPECT_EQ(nullptr, m_grid.GetRow(0));
    EXPECT_TRUE(m_owner.asked.empty());
}

TEST_F(VirtualRows, AnOwnerMayAskForOtherRowsWhileItAnswers)
{
    // While row 500 column 0 is answered, the owner fetches row 60000 and keeps its first text.
    // Row 500 keeps its own texts and stays cached as the same pointer, and row 60000 can still be
    // read afterwards.
    Start(100000);
    m_owner.nAskOtherFrom = 500;
    m_owner.nOtherRow = 60000;
    CVDRGridRow* pRow = m_grid.GetRow(500);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(L"r60000c0", m_owner.otherText);
    // Each request had its own record: the answers for row 500 are its own.
    for (int c = 0; c < kColumns; c++)
        EXPECT_EQ(L"r500c" + std::to_wstring(c), Text(pRow, c));
    EXPECT_EQ(pRow, m_grid.GetRow(500));
    EXPECT_EQ(L"r60000c4", Text(m_grid.GetRow(60000), 4));
}

TEST_F(VirtualRows, WithoutACallbackTheOwnerWindowIsAskedByNotify)
{
    // Stands in as the owner window's procedure. Every WM_NOTIFY is recorded and answered TRUE.
    // Cells get VT_I4 row * 10 + column, so row 7 column 3 gives 73, and row-level requests get no
    // value.
    struct Notified
    {
        std::vector<NMHDR> headers;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_NOTIFY)
            {
                auto* pInfo = reinterpret_cast<CVDRGridDispInfo*>(lParam);
                auto* pSelf = reinterpret_cast<Notified*>(::GetPropW(hwnd, L"VirtualOwner"));
                pSelf->headers.push_back(pInfo->hdr);
                if (pInfo->nColumn >= 0)
                {
                    pInfo->varValue.vt = VT_I4;
                    pInfo->varValue.lVal = pInfo->nRow * 10 + pInfo->nColumn;
                }
                return TRUE;
            }
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } notified;
    const HWND hwndOwner = ::GetParent(m_grid.GetSafeHwnd());
    ASSERT_TRUE(::SetPropW(hwndOwner, L"VirtualOwner", &notified));
    const LONG_PTR oldProc = ::SetWindowLongPtrW(hwndOwner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Notified::Proc));

    m_grid.SetVirtualMode(TRUE, 20);
    m_grid.RecalcLayout();
    CVDRGridRow* pRow = m_grid.GetRow(7);

    ::SetWindowLongPtrW(hwndOwner, GWLP_WNDPROC, oldProc);
    ::RemovePropW(hwndOwner, L"VirtualOwner");
    ASSERT_NE(nullptr, pRow);
    ASSERT_EQ(kColumns, pRow->GetItemCount());
    const CVDRGridValue value = pRow->GetItem(3)->GetValue();
    EXPECT_EQ(73, value.Get().lVal);
    ASSERT_FALSE(notified.headers.empty());
    // Every notification names the grid window as sender, id 1000 and the LVN_GETDISPINFOW code.
    for (const NMHDR& hdr : notified.headers)
    {
        EXPECT_EQ(m_grid.GetSafeHwnd(), hdr.hwndFrom);
        EXPECT_EQ(1000u, hdr.idFrom);
        EXPECT_EQ(static_cast<UINT>(LVN_GETDISPINFOW), hdr.code);
    }

    // A grid without a window has nobody to ask.
    CVDRGridCtrl loose;
    EnsureColumns(loose, 2);
    loose.SetVirtualMode(TRUE, 5);
    EXPECT_EQ(nullptr, loose.GetRow(1));
}

TEST_F(VirtualRows, HitTestingFindsTheRowAndColumnUnderAPoint)
{
    Start(100);
    const int h = m_grid.GetValueRowHeight();
    ASSERT_GT(h, 0);
    const CRect list = m_grid.GetListRect();
    // Span of column 0 plus the group indent and the fixed 12-pixel extra indent, so nFirstWidth +
    // 5 lands inside column 1. The y value is the middle of row 2.
    const int nFirstWidth = m_grid.GetColumnsInfo().GetColumnWidth(0) + m_grid.GetGroupIndent() + 12;
    const CRect row2 = m_grid.GetVirtualRowRect(2);
    const int y = row2.top + h / 2;
    struct
    {
        const char* name;
        CPoint pt;
        CVDRGridItemRef expected;
        VDRGridHitZone nZone;
    } const cases[] = {
        {"above the first row", CPoint(list.left + 20, list.top - h), CVDRGridItemRef(-1, -1), VDRGRID_ZONE_ROW},
        {"in the extra indent", CPoint(list.left + 6, y), CVDRGridItemRef(2, -1), VDRGRID_ZONE_ROW},
        {"in the first column", CPoint(list.left + 12 + 2, y), CVDRGridItemRef(2, 0), VDRGRID_ZONE_CELL},
        {"in the second column", CPoint(list.left + nFirstWidth + 5, y), CVDRGridItemRef(2, 1), VDRGRID_ZONE_CELL},
        {"right of the columns", CPoint(row2.right + 5, y), CVDRGridItemRef(-1, -1), VDRGRID_ZONE_ROW},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case expects a zone other than EXPAND_BOX, so each check shows the call wrote the
        // zone.
        VDRGridHitZone nZone = VDRGRID_ZONE_EXPAND_BOX;
        EXPECT_EQ(c.expected, m_grid.HitTestVirtualRow(c.pt, &nZone));
        EXPECT_EQ(c.nZone, nZone);
    }

    // No row height yet: nothing is hit, nothing divides by it.
    m_grid.ForgetRowHeight();
    VDRGridHitZone nZone = VDRGRID_ZONE_EXPAND_BOX;
    EXPECT_EQ(CVDRGridItemRef(-1, -1), m_grid.HitTestVirtualRow(CPoint(list.left + 20, y), &nZone));
}

TEST_F(VirtualRows, AHundredMillionRowsScrollToTheirLastRow)
{
    // Scroll positions are pixels in an int: as many rows as fit, up to a
    // hundred million.
    ASSERT_GT(m_grid.GetValueRowHeight(), 0);
    // The row count stays under INT_MAX / height with a 100-row margin, because scroll positions
    // are pixels in an int. A 20-pixel row gives 107374082, so the cap of 100000000 applies; a
    // 22-pixel row gives 97612793.
    const int nRows = std::min(100000000, INT_MAX / m_grid.GetValueRowHeight() - 100);
    Start(nRows);
    // SB_BOTTOM must paint the very last row: the highest row asked is nRows - 1, and its rect
    // lies within the list rect give or take a pixel.
    m_grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    m_grid.UpdateWindow();
    EXPECT_EQ(nRows - 1, m_owner.HighestRowAsked());
    CVDRGridRow* pLast = m_grid.GetRow(nRows - 1);
    ASSERT_NE(nullptr, pLast);
    EXPECT_EQ(L"r" + std::to_wstring(nRows - 1) + L"c0", Text(pLast, 0));
    const CRect rect = m_grid.GetVirtualRowRect(nRows - 1);
    EXPECT_LE(rect.bottom, m_grid.GetListRect().bottom + 1);
    EXPECT_GE(rect.top, m_grid.GetListRect().top - 1);
}

TEST_F(VirtualRows, AColumnSelectedBeforeVirtualModeLeavesTheCachedRowsWhenItIsDropped)
{
    // Fifty ordinary rows exist so that column 1 (row -1) can be selected before virtual mode
    // starts.
    for (int r = 0; r < 50; r++)
        m_grid.AddRow(m_grid.CreateRow(kColumns), FALSE);
    m_grid.RecalcLayout();
    m_grid.SelectCells(CVDRGridItemRef(-1, 1), GSEL_NEW | GSEL_STEP, FALSE);
    Start(1000);
    CVDRGridRow* pRow = m_grid.GetRow(20);
    ASSERT_NE(nullptr, pRow);
    EXPECT_TRUE(pRow->GetItem(1)->IsSelected());
    // A new selection elsewhere clears both the cached cell in column 1 and row 20's own selected
    // flag.
    m_grid.SelectCells(CVDRGridItemRef(30, 2), GSEL_NEW | GSEL_STEP, FALSE);
    EXPECT_FALSE(pRow->GetItem(1)->IsSelected());
    EXPECT_FALSE(pRow->IsSelectedFlag());
    EXPECT_TRUE(m_grid.GetRow(30)->GetItem(2)->IsSelected());
}

TEST_F(VirtualRows, ARowEnteringTheCacheShowsTheSelectionThatCoversIt)
{
    Start(100000);
    // A range from row 9000 up to row 5000, columns 1 to 3.
    m_grid.SelectCells(CVDRGridItemRef(9000, 1), GSEL_NEW | GSEL_STEP, FALSE);
    m_grid.SelectCells(CVDRGridItemRef(5000, 3), GSEL_EXTEND | GSEL_CONTINUE, FALSE);
    // Rows far apart fill every page of the cache, so the rows of the range
    // are built anew when they are asked for next.
    for (int nRow = 20000; nRow < 100000; nRow += 5000)
        ASSERT_NE(nullptr, m_grid.GetRow(nRow));
    // The rows checked are both ends of the range, its middle, and the rows just outside it, 4999
    // and 9001.
    for (int nRow : {5000, 7000, 9000, 4999, 9001})
    {
        SCOPED_TRACE(nRow);
        CVDRGridRow* pRow = m_grid.GetRow(nRow);
        ASSERT_NE(nullptr, pRow);
        const bool bInside = nRow >= 5000 && nRow <= 9000;
        for (int c = 0; c < kColumns; c++)
            EXPECT_EQ(bInside && c >= 1 && c <= 3, pRow->GetItem(c)->IsSelected() != FALSE) << c;
    }
}
