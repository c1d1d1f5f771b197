// Columns in the running editor, with real input: a header divider dragged
// or double-clicked sizes its column, a header item dropped on another moves
// its column and a save writes the new order, Insert column, Delete column
// and Export as HTML after a move keep the order shown, the drops the editor
// does not allow change nothing, and a cut cell text shows in full in a
// tooltip (the fixture is in ColumnsInEditor.h).
#include <windows.h>

#include <gtest/gtest.h>

#include "ColumnsInEditor.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/ScratchFolder.h"
#include "support/ScreenPixels.h"
#include "framework/CommandIds.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace editortest;

namespace
{
// Three columns whose names tell them apart, LF line ends: a save writes
// CR LF, so a finished save shows.
const char kThreeColumns[] = "a1,b1,c1\na2,b2,c2\n";
const char kFourColumns[] = "a1,b1,c1,d1\na2,b2,c2,d2\n";

// The file a save writes of the columns in that order; _ is an inserted,
// empty column.
std::string Saved(const char* pszOrder)
{
    std::string text;
    for (const char* pszRow : {"1", "2"})
    {
        for (const char* p = pszOrder; *p != 0; p++)
            text += (*p == '_' ? std::string() : std::string(1, *p) + pszRow) + (p[1] != 0 ? "," : "\r\n");
    }
    return text;
}

// The rightmost x, in client coordinates of hWnd, of the dark (text) pixels
// in a rectangle of its client area; -1 when there are none.
int RightmostInk(HWND hWnd, RECT rect)
{
    const int cx = rect.right - rect.left;
    const int nLeft = rect.left;
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    const std::vector<DWORD> pixels = GrabScreen(rect);
    int nRight = -1;
    for (size_t i = 0; i < pixels.size(); i++)
    {
        const DWORD p = pixels[i];
        if (std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 96)
            nRight = std::max(nRight, static_cast<int>(i % cx));
    }
    return nRight < 0 ? -1 : nLeft + nRight;
}

struct TooltipSearch
{
    DWORD dwProcess;
    HWND hFound;
};

BOOL CALLBACK FindTooltipProc(HWND hWnd, LPARAM lParam)
{
    TooltipSearch& search = *reinterpret_cast<TooltipSearch*>(lParam);
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    const LONG lExStyle = ::GetWindowLongW(hWnd, GWL_EXSTYLE);
    if (dwProcess != search.dwProcess || !::IsWindowVisible(hWnd) || (lExStyle & WS_EX_TOPMOST) == 0 ||
        (lExStyle & WS_EX_TOOLWINDOW) == 0 || wcscmp(szClass, TOOLTIPS_CLASSW) == 0)
        return TRUE;
    search.hFound = hWnd;
    return FALSE;
}

// A visible top-level window of the process of hWnd that floats over the
// others as the grid's cell tooltip does (a topmost tool window; the
// toolbar's tooltips are of the common controls' class); NULL when none.
HWND FindCellTooltip(HWND hWnd)
{
    TooltipSearch search{0, nullptr};
    ::GetWindowThreadProcessId(hWnd, &search.dwProcess);
    ::EnumWindows(FindTooltipProc, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

TEST_F(ColumnsInEditor, DraggingADividerWidensItsColumnByTheDistance)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kThreeColumns));
    MeasureColumns(2);
    const int nWidth = Width(0);

    const POINT divider = DividerAfter(0);
    Drag(divider, POINT{divider.x + 40, divider.y});
    const RECT rectWider = SelectionOfWidth(nWidth + 40);
    EXPECT_EQ(nWidth + 40, rectWider.right - rectWider.left);
    EXPECT_EQ(m_columns[0].left, rectWider.left);
    // The next column moves along, as wide as it was.
    const RECT rectNext = SelectColumnAt(m_columns[1].left + 50);
    EXPECT_EQ(m_columns[1].left + 40, rectNext.left);
    EXPECT_EQ(Width(1), rectNext.right - rectNext.left);

    // Dragged back by 40 it is as wide as at first; a width is nothing of
    // the file.
    SelectColumnAt(m_columns[0].left + 20);
    Drag(POINT{divider.x + 40, divider.y}, divider);
    EXPECT_EQ(nWidth, SelectionOfWidth(nWidth).right - m_columns[0].left);
    EXPECT_EQ(Saved("abc"), SaveAndRead());
}

TEST_F(ColumnsInEditor, DoubleClickOnADividerFitsTheColumnToItsWidestText)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("alpha,a long text in the second column,x\nbeta,short,y\ngamma,mid,z\n"));
    MeasureColumns(3);
    SelectColumnAt(m_columns[1].left + 20);

    // Loading spread the list's width over the columns: the fit narrows it
    // to its longest text, which stays whole with less than the fit's
    // 20 pixels of room beside it.
    RECT rectFit{};
    const auto fitted = [&]
    {
        rectFit = SelectionBounds();
        return rectFit.right - rectFit.left != Width(1);
    };
    DoubleClickDivider(DividerAfter(1), fitted);
    ASSERT_TRUE(WaitUntil(fitted));
    const int nFit = rectFit.right - rectFit.left;
    EXPECT_LT(nFit, Width(1));
    const int nInk = RightmostInk(m_hGrid, rectFit);
    EXPECT_LT(nInk, rectFit.right - 1);
    EXPECT_GE(nInk, rectFit.right - 20);

    // From wider or narrower, the fit comes back to the same width; the
    // columns left of it do not move.
    const POINT divider{DividerAfter(1).x - (Width(1) - nFit), m_nHeaderY};
    for (const int nDistance : {40, -40})
    {
        SCOPED_TRACE(nDistance);
        Drag(divider, POINT{divider.x + nDistance, divider.y});
        EXPECT_EQ(nFit + nDistance, SelectionOfWidth(nFit + nDistance).right - rectFit.left);
        DoubleClickDivider(POINT{divider.x + nDistance, divider.y},
                           [&]
                           {
                               const RECT rect = SelectionBounds();
                               return rect.right - rect.left == nFit;
                           });
        const RECT rect = SelectionOfWidth(nFit);
        EXPECT_EQ(rectFit.left, rect.left);
        EXPECT_EQ(rectFit.right, rect.right);
    }
    // A point no click of this test was made at: no double click.
    EXPECT_EQ(Width(0), SelectColumnAt(m_columns[0].left + 30).right - m_columns[0].left);
}

// Of three columns A, B, C, one header item dropped on the left or right
// half of another; the order a save writes.
struct DropCase
{
    int nFrom;
    int nOnto;
    bool bRightHalf;
    const char* pszOrder;
};

void PrintTo(const DropCase& drop, std::ostream* os)
{
    *os << static_cast<char>('A' + drop.nFrom) << " onto the " << (drop.bRightHalf ? "right" : "left") << " of "
        << static_cast<char>('A' + drop.nOnto) << " gives " << drop.pszOrder;
}

class HeaderDropInEditor : public ColumnsInEditor, public testing::WithParamInterface<DropCase>
{
};

TEST_P(HeaderDropInEditor, MovesTheColumnWhereTheUserSeesAndSavesIt)
{
    const DropCase& drop = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(kThreeColumns));
    MeasureColumns(3);
    const RECT& rectOnto = m_columns[drop.nOnto];
    const int nQuarter = (rectOnto.right - rectOnto.left) / 4;
    const POINT onto{drop.bRightHalf ? rectOnto.right - nQuarter : rectOnto.left + nQuarter, m_nHeaderY};
    PressOnHeader(drop.nFrom);
    MoveAndRelease(POINT{(m_columns[drop.nFrom].left + m_columns[drop.nFrom].right) / 2, m_nHeaderY}, onto);

    // The move ends with nothing selected; the header items and the cells
    // show in the new order, each column as it looked when the file opened.
    MoveMouseOffTheGrid();
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            const RECT rect = SelectionBounds();
            return ::IsRectEmpty(&rect) != FALSE;
        }));
    const std::vector<DWORD> moved = GrabClient();
    int x = m_nListLeft;
    for (const char* p = drop.pszOrder; *p != 0; p++)
    {
        SCOPED_TRACE(*p);
        const int c = *p - 'a';
        const int cx = EdgeWidth(c);
        // Within the dividers, which may join a neighbour's.
        EXPECT_TRUE(Strip(m_opened, m_edges[c] + 2, cx - 4) == Strip(moved, x + 2, cx - 4));
        x += cx;
    }
    // A save writes the columns in the order shown.
    EXPECT_EQ(Saved(drop.pszOrder), SaveAndRead());
}

INSTANTIATE_TEST_SUITE_P(DropTable, HeaderDropInEditor,
                         testing::Values(DropCase{0, 2, false, "bca"}, DropCase{0, 2, true, "bca"},
                                         DropCase{0, 1, false, "bac"}, DropCase{0, 1, true, "bac"},
                                         DropCase{2, 0, false, "cab"}, DropCase{2, 0, true, "cab"},
                                         DropCase{1, 2, true, "acb"}));

TEST_F(ColumnsInEditor, InsertColumnAfterAMoveGoesWhereTheCurrentColumnIsShown)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kThreeColumns));
    MeasureColumns(3);
    DropHeaderOnto(2, 0);
    ASSERT_EQ(Saved("cab"), SaveAndRead());

    // The new column takes a's place on the screen; a stays current, so a
    // second insert, with no click between, goes there again.
    SelectShownColumn("cab", 'a');
    InsertColumnFromMenu();
    EXPECT_EQ(Saved("c_ab"), SaveAndRead());
    InsertColumnFromMenu();
    EXPECT_EQ(Saved("c__ab"), SaveAndRead());
}

TEST_F(ColumnsInEditor, DeleteColumnAfterAMoveKeepsTheOrderShown)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kFourColumns));
    MeasureColumns(4);
    DropHeaderOnto(3, 0);
    ASSERT_EQ(Saved("dabc"), SaveAndRead());

    // A column inserted at the second place, then a later one deleted: the
    // new column stays where it shows. The column shown after the deleted
    // one is current next, so the next delete, with no click between, takes
    // it.
    SelectShownColumn("dabc", 'a');
    InsertColumnFromMenu();
    DeleteColumnFromMenu();
    EXPECT_EQ(Saved("d_bc"), SaveAndRead());
    DeleteColumnFromMenu();
    EXPECT_EQ(Saved("d_c"), SaveAndRead());
}

TEST_F(ColumnsInEditor, ExportAfterAMoveWritesTheColumnsInTheOrderShown)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kThreeColumns));
    MeasureColumns(3);
    DropHeaderOnto(2, 0);

    std::vector<std::vector<std::wstring>> table;
    ASSERT_EQ("", m_editor.ExportHtmlTable(m_folder.Path(L"moved").c_str(), table));
    const std::vector<std::vector<std::wstring>> expected = {
        {L"Column 3", L"Column 1", L"Column 2"},
        {L"c1", L"a1", L"b1"},
        {L"c2", L"a2", L"b2"},
    };
    EXPECT_EQ(expected, table);
    // The order the save writes.
    EXPECT_EQ(Saved("cab"), SaveAndRead());
}

TEST_F(ColumnsInEditor, SaveAsAfterAMoveWritesTheNewOrderAndLeavesTheOpenedFile)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kThreeColumns));
    MeasureColumns(3);
    PressOnHeader(0);
    MoveAndRelease(POINT{(m_columns[0].left + m_columns[0].right) / 2, m_nHeaderY},
                   POINT{m_columns[2].right - 10, m_nHeaderY});
    const std::wstring copy = m_folder.Path(L"moved.csv");
    const SaveWatch save(copy);
    ::PostMessageW(m_editor.MainWindow(), WM_COMMAND, ID_FILE_SAVE_AS, 0);
    ASSERT_EQ(CString(), m_editor.AnswerSaveAs(copy.c_str()));
    ASSERT_TRUE(save.Wait());
    EXPECT_EQ(Saved("bca"), ReadFileBytes(copy));
    EXPECT_EQ(kThreeColumns, ReadFileBytes(m_path));
}

// The editor lets header items move columns only: a header dropped outside
// the header hides nothing, and Esc or the right button ends a drag with
// no change. It offers no column chooser.
TEST_F(ColumnsInEditor, DropsTheEditorDoesNotAllowChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kThreeColumns));
    MeasureColumns(3);
    const POINT centreA{(m_columns[0].left + m_columns[0].right) / 2, m_nHeaderY};
    const POINT ontoC{m_columns[2].right - 10, m_nHeaderY};

    // Out of the main window, onto the desktop.
    RECT rectMain{};
    ::GetWindowRect(m_editor.MainWindow(), &rectMain);
    POINT outside{rectMain.right + 20, rectMain.top + 100};
    if (outside.x >= ::GetSystemMetrics(SM_CXSCREEN))
        outside = POINT{rectMain.left + 100, rectMain.bottom + 20};
    ASSERT_LT(outside.y, ::GetSystemMetrics(SM_CYSCREEN)) << "no room outside the main window";
    ::ScreenToClient(m_hGrid, &outside);
    PressOnHeader(0);
    MoveAndRelease(centreA, outside);

    // In the list, below the header.
    PressOnHeader(0);
    MoveAndRelease(centreA, POINT{ontoC.x, m_columns[2].bottom - 2});

    // Esc, then the right button, during a drag onto C.
    for (const bool bEscape : {true, false})
    {
        SCOPED_TRACE(bEscape ? "Esc" : "right button");
        PressOnHeader(0);
        EXPECT_TRUE(m_editor.MoveMouse(ToScreen(POINT{centreA.x + 30, centreA.y})));
        EXPECT_TRUE(m_editor.MoveMouse(ToScreen(ontoC)));
        if (bEscape)
            KeyPress(VK_ESCAPE);
        else
        {
            MouseDown(1);
            MouseUp(1);
        }
        EXPECT_TRUE(WaitUntil([&] { return !Captured(); }));
        MouseUp();
        EXPECT_TRUE(m_editor.WaitForInputTaken());
    }

    EXPECT_EQ(Saved("abc"), SaveAndRead());
    const RECT rect = SelectColumnAt(m_columns[0].left + 30);
    EXPECT_EQ(m_columns[0].left, rect.left);
    EXPECT_EQ(nullptr, m_editor.FindWindowTitled(L"Field Chooser", 0));
}

TEST_F(ColumnsInEditor, ATooltipShowsACutTextInFullOnlyWhileTheMouseRestsOnIt)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("alpha,a long text in the second column,x\nbeta,short,y\ngamma,mid,z\n"));
    MeasureColumns(3);
    // The second column as narrow as it goes: its texts are cut.
    SelectColumnAt(m_columns[1].left + 20);
    Drag(DividerAfter(1), POINT{m_edges[1] + 4, m_nHeaderY});
    RECT rectNarrow{};
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            rectNarrow = SelectionBounds();
            return rectNarrow.right - rectNarrow.left < Width(1) / 2;
        }));
    const int nRowHeight = (m_columns[0].bottom - m_columns[0].top) / 3;
    const int yFirstRow = m_columns[0].top + nRowHeight / 2;
    const POINT cut = ToScreen(POINT{(rectNarrow.left + rectNarrow.right) / 2, yFirstRow});
    const POINT fitting = ToScreen(POINT{m_columns[0].left + 10, yFirstRow});
    RECT rectMain{};
    ::GetWindowRect(m_editor.MainWindow(), &rectMain);
    const POINT away{rectMain.right - 10, rectMain.bottom - 10};

    HWND hTip = nullptr;
    for (const POINT leave : {fitting, away})
    {
        SCOPED_TRACE(leave.x == away.x ? "away from the grid" : "onto a text that fits");
        // Over the cut text: the whole text, laid over the cell.
        MouseMoveTo(cut);
        ASSERT_TRUE(WaitUntil([&] { return (hTip = FindCellTooltip(m_editor.MainWindow())) != nullptr; }));
        RECT rectTip{};
        ::GetWindowRect(hTip, &rectTip);
        const POINT cell = ToScreen(POINT{rectNarrow.left, yFirstRow});
        EXPECT_LE(std::abs(rectTip.left - cell.x), 2);
        EXPECT_GT(rectTip.right - rectTip.left, 2 * (rectNarrow.right - rectNarrow.left));
        EXPECT_LE(rectTip.top, cell.y);
        EXPECT_GT(rectTip.bottom, cell.y);
        // Gone once the mouse leaves it.
        MouseMoveTo(leave);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(hTip); }));
    }
    EXPECT_EQ(nullptr, FindCellTooltip(m_editor.MainWindow()));
    EXPECT_FALSE(Captured());
}

} // namespace
