/*
 * Gives the grid tests an InputGrid whose editing hooks count each editor request and, when
 * m_bOpenEditors is set, open a real CEdit over the current cell. Each such edit is subclassed so
 * its mouse messages land in one shared list. Free helpers fill text rows, read the selection
 * ranges and check every row's and cell's selected flag against those ranges. Other helpers bring
 * focus to the grid and send wheel input. The mouse fixture converts client points to screen
 * points and waits, after a button release, for selecting to end.
 */
#include "GridInputFixture.h"

#include "support/Input.h"
#include "support/Pump.h"
#include "support/TextValue.h"

#include <algorithm>
#include <string>

// One list for all editors, since the window procedure is a plain function with no grid object to
// reach.
std::vector<EditorMessage> InputGrid::s_editorMessages;

namespace
{
// Window property under which each subclassed edit keeps its previous window procedure.
const wchar_t kOldProc[] = L"TarvixTestOldProc";

LRESULT CALLBACK RecordingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        InputGrid::s_editorMessages.push_back({hwnd, message, wParam, lParam});
    auto oldProc = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kOldProc));
    // WM_NCDESTROY is the last message a window gets, so the procedure is restored and the
    // property removed here; oldProc was read before removal and still receives this message.
    if (message == WM_NCDESTROY)
    {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
        ::RemovePropW(hwnd, kOldProc);
    }
    return ::CallWindowProcW(oldProc, hwnd, message, wParam, lParam);
}
} // namespace

BOOL InputGrid::BeginEditItem(CVDRGridRow* pRow, LPPOINT /*pt*/)
{
    // Counted before any check, so requests that open nothing, such as for a null row, still show
    // in the count.
    ++m_nBeginEdit;
    if (!m_bOpenEditors || pRow == nullptr)
        return FALSE;
    // Closes the editor opened before, so at most one row is in place editing at a time.
    EndEditItem(TRUE);
    CVDRGridItem* pItem = GetCurrentItem();
    if (pItem == nullptr)
        return FALSE;
    auto* pEdit = new CEdit;
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE, pItem->GetRect(), this, 1))
    {
        // Ownership passes to the item only after Create succeeds; on failure nothing else refers
        // to the object.
        delete pEdit;
        return FALSE;
    }
    // SetWindowLongPtrW returns the previous procedure, which is stored on the window so
    // RecordingEditProc can chain to it.
    const HWND hEdit = pEdit->GetSafeHwnd();
    ::SetPropW(hEdit, kOldProc,
               reinterpret_cast<HANDLE>(
                   ::SetWindowLongPtrW(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingEditProc))));
    m_editors.push_back(hEdit);
    pItem->SetInPlaceWindows(pEdit, nullptr, nullptr);
    pItem->SetEditing(TRUE);
    pRow->SetInPlaceEditing(TRUE);
    return TRUE;
}

// bCommit is ignored; only the current row's edit is ended, and only if it is editing.
BOOL InputGrid::EndEditItem(BOOL /*bCommit*/)
{
    CVDRGridRow* pRow = GetCurrentRow();
    if (pRow != nullptr && pRow->IsInPlaceEditing())
        pRow->EndEdit();
    return TRUE;
}

void FillTextRows(CVDRGridCtrl& grid, int nRows, int nColumns)
{
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    // Adds columns only up to nColumns, so columns the grid already has are kept and not doubled.
    while (columns.GetColumnCount() < nColumns)
        columns.InsertColumn(columns.GetColumnCount(), L"Column", 100);
    for (int r = 0; r < nRows; r++)
    {
        CVDRGridRow* pRow = grid.CreateRow(nColumns);
        for (int c = 0; c < nColumns; c++)
        {
            const std::wstring text = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c);
            TextValue value(text.c_str());
            pRow->GetItem(c)->SetValue(value, FALSE);
        }
        // Rows are added without a layout each time; the single RecalcLayout below lays them all
        // out.
        grid.AddRow(pRow, FALSE);
    }
    grid.RecalcLayout();
}

std::vector<CVDRGridRange> Ranges(CVDRGridCtrl& grid)
{
    std::vector<CVDRGridRange> result;
    for (POSITION pos = grid.GetSelectionRanges().GetHeadPosition(); pos != nullptr;)
        result.push_back(*grid.GetSelectionRanges().GetNext(pos));
    return result;
}

testing::AssertionResult FlagsMatchRanges(CVDRGridCtrl& grid)
{
    std::vector<int> order(static_cast<size_t>(grid.GetColumnCount()));
    // Sized for every column, then shrunk to the count of visible columns actually written.
    order.resize(static_cast<size_t>(grid.GetColumnsInfo().GetVisibleColumnsInOrder(-1, order.data())));
    auto displayPos = [&](int nColumn)
    {
        const auto it = std::find(order.begin(), order.end(), nColumn);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    const std::vector<CVDRGridRange> ranges = Ranges(grid);
    for (int r = 0; r < grid.GetRowCount(); r++)
    {
        CVDRGridRow* pRow = grid.GetRow(r);
        if (pRow == nullptr)
            return testing::AssertionFailure() << "no row " << r;
        bool bRowCovered = false;
        for (const CVDRGridRange& range : ranges)
        {
            // A range counts for a row only when all four of its ends are non-negative.
            const bool bApplies =
                range.m_nLeft >= 0 && range.m_nRight >= 0 && range.m_nTop >= 0 && range.m_nBottom >= 0;
            bRowCovered = bRowCovered || (bApplies && r >= std::min(range.m_nTop, range.m_nBottom) &&
                                          r <= std::max(range.m_nTop, range.m_nBottom));
        }
        if ((pRow->IsSelectedFlag() != FALSE) != bRowCovered)
            return testing::AssertionFailure() << "row " << r << " selected " << pRow->IsSelectedFlag();
        for (int nColumn : order)
        {
            const int nPos = displayPos(nColumn);
            bool bCovered = false;
            for (const CVDRGridRange& range : ranges)
            {
                // Ends are compared by display position, so with order {2,0,1} a range from column
                // 2 to column 1 covers positions 0 to 2, all three columns; a hidden end gives -1
                // and covers nothing.
                const int nLeft = displayPos(range.m_nLeft);
                const int nRight = displayPos(range.m_nRight);
                bCovered = bCovered || (range.m_nTop >= 0 && range.m_nBottom >= 0 && nLeft >= 0 && nRight >= 0 &&
                                        r >= std::min(range.m_nTop, range.m_nBottom) &&
                                        r <= std::max(range.m_nTop, range.m_nBottom) &&
                                        nPos >= std::min(nLeft, nRight) && nPos <= std::max(nLeft, nRight));
            }
            CVDRGridItem* pItem = pRow->GetItem(nColumn);
            if (pItem != nullptr && (pItem->IsSelected() != FALSE) != bCovered)
                return testing::AssertionFailure()
                       << "cell (" << r << ", " << nColumn << ") selected " << pItem->IsSelected();
        }
    }
    return testing::AssertionSuccess();
}

CPoint CellCentre(CVDRGridCtrl& grid, int nRow, int nColumn)
{
    CVDRGridRow* pRow = grid.GetRow(nRow);
    // A missing row gives (-1,-1), a point outside the client area.
    return pRow != nullptr ? pRow->GetItemRect(nColumn).CenterPoint() : CPoint(-1, -1);
}

bool FocusGrid(GridHostWindow& host, CVDRGridCtrl& grid)
{
    ::SetForegroundWindow(host.Handle());
    grid.SetFocus();
    // Messages queued meanwhile, a move under the cursor among them, are
    // left to the test while the focus is there already: it may set the
    // grid up further before the grid handles them.
    const auto focused = [&] { return ::GetFocus() == grid.GetSafeHwnd(); };
    return focused() || WaitUntil(focused);
}

void Wheel(int nDelta)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // A negative delta such as -360 keeps its bits through the cast, and SendInput reads mouseData
    // as signed.
    in.mi.mouseData = static_cast<DWORD>(nDelta);
    ::SendInput(1, &in, sizeof in);
}

void InputGridMouseTest::TearDown()
{
    // Lets the button go even when a test stopped in the middle of a press.
    MouseUp();
    PumpUntilIdle();
}

CPoint InputGridMouseTest::ToScreen(CPoint point)
{
    m_grid.ClientToScreen(&point);
    return point;
}

void InputGridMouseTest::Release()
{
    MouseUp();
    // Pumps only input until the grid stops selecting, then handles everything else that is
    // queued.
    ASSERT_TRUE(WaitUntil([&] { return !m_grid.IsSelecting(); }, kWaitMillis, Pumping::InputOnly));
    PumpUntilIdle();
}
