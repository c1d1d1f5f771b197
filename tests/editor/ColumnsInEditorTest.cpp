// Columns in the running editor, with real input: a header divider dragged
// or double-clicked sizes its column, a header item dropped on another moves
// its column and a save writes the new order, the drops the editor does not
// allow change nothing, and a cut cell text shows in full in a tooltip.
//
// Nothing here knows the font: the grid's geometry is read off the screen.
// A header click makes its whole column current, drawn in the view's
// selection colour over the list, so the bounding box of that colour is the
// column's extent; the top of the first row's colour is the bottom of the
// header. The grid holds the mouse capture while a drag or a resize runs.
#include <windows.h>

#include <gtest/gtest.h>

#include "EditorProcess.h"
#include "support/FileBytes.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/ScratchFolder.h"
#include "support/ScreenPixels.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace editortest;

namespace
{
// The view's colours of a selected cell and of the first (even) row.
const COLORREF kSelection = RGB(255, 229, 153);
const COLORREF kEvenRow = RGB(192, 195, 198);

// Three columns whose names tell them apart, LF line ends: a save writes
// CR LF, so a finished save shows.
const char kThreeColumns[] = "a1,b1,c1\na2,b2,c2\n";

std::string Saved(const char* pszOrder)
{
    std::string text;
    for (const char* pszRow : {"1", "2"})
    {
        for (const char* p = pszOrder; *p != 0; p++)
            text += std::string(1, *p) + pszRow + (p[1] != 0 ? "," : "\r\n");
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

class ColumnsInEditor : public testing::Test
{
protected:
    void StartOn(const std::string& text)
    {
        ResetProfile();
        m_path = m_folder.Path(L"columns.csv");
        WriteFileBytes(m_path, text);
        ASSERT_TRUE(m_editor.Start(m_path.c_str()));
        m_editor.Activate();
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == m_editor.MainWindow(); }));
        m_hGrid = FindGridWindow(m_editor.MainWindow());
        ASSERT_NE(nullptr, m_hGrid);
        RECT rectRows{};
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                rectRows = ColourBounds(m_hGrid, kEvenRow);
                return !::IsRectEmpty(&rectRows);
            }));
        m_nHeaderY = rectRows.top / 2;
        m_nListLeft = rectRows.left;
    }
    void TearDown() override
    {
        MouseUp();
        MouseUp(1);
        if (m_editor.IsRunning())
            m_editor.Close();
        ResetProfile();
    }

    POINT ToScreen(POINT point) const
    {
        ::ClientToScreen(m_hGrid, &point);
        return point;
    }
    bool Captured() const { return CaptureOf(m_hGrid) == m_hGrid; }

    // Clicks the header at x, which makes that column current; the column's
    // selected cells, in client coordinates.
    RECT SelectColumnAt(int x)
    {
        ClickClient(m_hGrid, POINT{x, m_nHeaderY});
        RECT rect{};
        WaitUntil(
            [&]
            {
                rect = ColourBounds(m_hGrid, kSelection);
                return rect.left <= x && x < rect.right;
            });
        return rect;
    }
    // The selected cells once they are nWidth wide, else as they last were.
    RECT SelectionOfWidth(int nWidth)
    {
        RECT rect{};
        WaitUntil(
            [&]
            {
                rect = ColourBounds(m_hGrid, kSelection);
                return rect.right - rect.left == nWidth;
            });
        return rect;
    }
    // The selected cells of the first nColumns columns from left to right,
    // and the left edge of each: the first column's edge is the list's, and
    // the others stand as far left of their cells. The first column is
    // current at the end.
    void MeasureColumns(int nColumns)
    {
        m_columns.clear();
        m_edges.clear();
        int x = m_nListLeft + 10;
        for (int c = 0; c < nColumns; c++)
        {
            m_columns.push_back(SelectColumnAt(x));
            x = m_columns.back().right + 10;
            m_edges.push_back(m_columns.back().left - (m_columns[0].left - m_nListLeft));
        }
        // Another point than the last click on it: no double click.
        SelectColumnAt(m_columns[0].left + 20);
    }
    int Width(int nColumn) const { return m_columns[nColumn].right - m_columns[nColumn].left; }

    // The left button down at from, moved in two steps to to, and released;
    // the grid held the capture between.
    void Drag(POINT from, POINT to)
    {
        Press(from);
        MouseMoveTo(ToScreen(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}));
        MouseMoveTo(ToScreen(to));
        MouseUp();
        EXPECT_TRUE(WaitUntil([&] { return !Captured(); }));
    }
    void Press(POINT point)
    {
        MouseMoveTo(ToScreen(point));
        MouseDown();
        EXPECT_TRUE(WaitUntil([&] { return Captured(); })) << "no drag started at " << point.x << ", " << point.y;
    }
    // The divider between a column and the next one: the next one's edge.
    POINT DividerAfter(int nColumn) const { return POINT{m_edges[nColumn + 1], m_nHeaderY}; }

    // A double click on a divider of the current column; its first press
    // starts a resize that ends at its release. Each button change waits
    // for the grid to take it: sent together, Wine may leave the button
    // state of the next press wrong.
    void DoubleClickDivider(POINT point)
    {
        MouseMoveTo(ToScreen(point));
        MouseDown();
        EXPECT_TRUE(WaitUntil([&] { return Captured(); }));
        MouseUp();
        EXPECT_TRUE(WaitUntil([&] { return !Captured(); }));
        MouseDown();
        MouseUp();
        PumpUntilIdle();
    }

    // Ctrl+S; the bytes on disk once the save has written every line.
    std::string SaveAndRead(size_t nLines)
    {
        std::string saved;
        m_editor.PressKeys({VK_CONTROL}, {'S'},
                           [&]
                           {
                               saved = ReadFileBytes(m_path);
                               return static_cast<size_t>(std::count(saved.begin(), saved.end(), '\n')) == nLines &&
                                      saved.find("\r\n") != std::string::npos;
                           });
        return saved;
    }

    CScratchFolder m_folder;
    std::wstring m_path;
    EditorProcess m_editor;
    HWND m_hGrid = nullptr;
    int m_nHeaderY = 0;
    int m_nListLeft = 0;
    std::vector<RECT> m_columns;
    std::vector<int> m_edges;
};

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
    EXPECT_EQ(Saved("abc"), SaveAndRead(2));
}

TEST_F(ColumnsInEditor, DoubleClickOnADividerFitsTheColumnToItsWidestText)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("alpha,a long text in the second column,x\nbeta,short,y\ngamma,mid,z\n"));
    MeasureColumns(3);
    SelectColumnAt(m_columns[1].left + 20);

    // Loading spread the list's width over the columns: the fit narrows it
    // to its longest text, which stays whole with less than the fit's
    // 20 pixels of room beside it.
    DoubleClickDivider(DividerAfter(1));
    RECT rectFit{};
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            rectFit = ColourBounds(m_hGrid, kSelection);
            return rectFit.right - rectFit.left != Width(1);
        }));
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
        DoubleClickDivider(POINT{divider.x + nDistance, divider.y});
        const RECT rect = SelectionOfWidth(nFit);
        EXPECT_EQ(rectFit.left, rect.left);
        EXPECT_EQ(rectFit.right, rect.right);
    }
    EXPECT_EQ(Width(0), SelectColumnAt(m_columns[0].left + 20).right - m_columns[0].left);
}

} // namespace
