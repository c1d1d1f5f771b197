// Tests of columns in the running editor, with real input: the columns
// measured off the screen, their headers clicked, pressed and dragged.
//
// Nothing here knows the font: the grid's geometry is read off the screen.
// A header click makes its whole column current, drawn in the view's
// selection colour over the list, so the bounding box of that colour is the
// column's extent; the top of the first row's colour is the bottom of the
// header. The grid holds the mouse capture while a drag or a resize runs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "EditorOnFile.h"
#include "support/Input.h"
#include "support/Pump.h"
#include "support/ScreenPixels.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace editortest
{

class ColumnsInEditor : public EditorOnFile
{
protected:
    void StartOn(const std::string& text)
    {
        ASSERT_NO_FATAL_FAILURE(EditorOnFile::StartOn(text));
        m_nHeaderY = m_rectFirstRow.top / 2;
        m_nListLeft = m_rectFirstRow.left;
        // The grid as it opened, the mouse away from it.
        MoveMouseOffTheGrid();
        m_opened = GrabClient();
    }
    // The mouse to the main window's bottom right corner, off the grid.
    void MoveMouseOffTheGrid()
    {
        RECT rectMain{};
        ::GetWindowRect(m_editor.MainWindow(), &rectMain);
        MouseMoveTo(POINT{rectMain.right - 10, rectMain.bottom - 10});
    }
    std::vector<DWORD> GrabClient()
    {
        RECT rect{};
        ::GetClientRect(m_hGrid, &rect);
        m_nClientWidth = rect.right;
        ::MapWindowPoints(m_hGrid, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return GrabScreen(rect);
    }
    // The pixels of a column of the client area from x to x + cx, from the
    // top down to the last row.
    std::vector<DWORD> Strip(const std::vector<DWORD>& client, int x, int cx) const
    {
        std::vector<DWORD> strip;
        for (int y = 0; y < m_columns[0].bottom; y++)
            strip.insert(strip.end(), client.begin() + y * m_nClientWidth + x,
                         client.begin() + y * m_nClientWidth + x + cx);
        return strip;
    }
    void TearDown() override
    {
        MouseUp();
        MouseUp(1);
        EditorOnFile::TearDown();
    }

    POINT ToScreen(POINT point) const
    {
        ::ClientToScreen(m_hGrid, &point);
        return point;
    }
    bool Captured() const { return CaptureOf(m_hGrid) == m_hGrid; }
    // The selected cells as drawn once the grid has painted what it has to:
    // read while a busy program is still painting, a column could show
    // partly drawn.
    RECT SelectionBounds() const
    {
        ::RedrawWindow(m_hGrid, nullptr, nullptr, RDW_UPDATENOW);
        return ColourBounds(m_hGrid, kViewSelection);
    }

    // Clicks the header at x, which makes that column current; the column's
    // selected cells, in client coordinates.
    RECT SelectColumnAt(int x)
    {
        RECT rect{};
        const auto selected = [&]
        {
            rect = SelectionBounds();
            return rect.left <= x && x < rect.right;
        };
        const POINT point{x, m_nHeaderY};
        // The press selects a column that is not current. On the current one
        // it starts a header drag, which the release ends; a press that does
        // not, as the grid read the button up, changes nothing.
        if (selected())
        {
            Press(point);
            EXPECT_TRUE(m_editor.ReleaseMouse(m_hGrid));
        }
        else
        {
            SinglePressAt(point);
            EXPECT_TRUE(m_editor.Click(m_hGrid, point, selected)) << "no click at " << x;
            NotePress(point);
        }
        WaitUntil(selected);
        return rect;
    }
    // The selected cells once they are nWidth wide, else as they last were.
    RECT SelectionOfWidth(int nWidth)
    {
        RECT rect{};
        WaitUntil(
            [&]
            {
                rect = SelectionBounds();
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
    // A column's width from its edge to the next one's.
    int EdgeWidth(int nColumn) const
    {
        return m_columns[nColumn].right + (m_edges[1] - m_columns[0].right) - m_edges[nColumn];
    }

    // Makes a column current with a click on its header item, then presses
    // on the item's centre: the grid holds the capture of a header drag.
    void PressOnHeader(int nColumn)
    {
        SelectColumnAt(m_columns[nColumn].left + 20);
        Press(POINT{(m_columns[nColumn].left + m_columns[nColumn].right) / 2, m_nHeaderY});
    }

    // The left button down at from, moved in two steps to to, and released;
    // the grid held the capture between.
    void Drag(POINT from, POINT to)
    {
        Press(from);
        MoveAndRelease(from, to);
    }
    // The moves come to the grid before the release, which the grid takes
    // where the last one left the cursor; a move the system makes on its own
    // meanwhile (see support/Input.h) is undone by the release, which comes
    // with a move back to that place.
    void MoveAndRelease(POINT from, POINT to)
    {
        EXPECT_TRUE(m_editor.MoveMouse(ToScreen(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2})));
        EXPECT_TRUE(m_editor.MoveMouse(ToScreen(to)));
        EXPECT_TRUE(m_editor.ReleaseMouse(m_hGrid));
    }
    // The left button down at a point where it starts a resize or a header
    // drag, which holds the capture, and held there. The grid starts either
    // only while the button reads down when it handles the press, which
    // PressMouse sees to; a press at the place of the last one waits until
    // it cannot join it into a double click.
    void Press(POINT point)
    {
        SinglePressAt(point);
        EXPECT_TRUE(m_editor.MoveMouse(ToScreen(point)));
        EXPECT_TRUE(m_editor.PressMouse(m_hGrid) && Captured()) << "no drag started at " << point.x << ", " << point.y;
        NotePress(point);
    }
    // A press at the place of the last one, within the system's double-click
    // time of it, would be taken as the second half of a double click: the
    // time is waited out.
    void SinglePressAt(POINT point)
    {
        const int cx = ::GetSystemMetrics(SM_CXDOUBLECLK);
        const int cy = ::GetSystemMetrics(SM_CYDOUBLECLK);
        if (std::abs(point.x - m_lastPress.x) <= cx && std::abs(point.y - m_lastPress.y) <= cy)
            WaitUntil([&] { return ::GetTickCount() - m_dwLastPress > ::GetDoubleClickTime(); },
                      ::GetDoubleClickTime() + 1000);
    }
    // Stamped once the press has been sent: the system's time of it is no
    // later.
    void NotePress(POINT point)
    {
        m_lastPress = point;
        m_dwLastPress = ::GetTickCount();
    }
    // The header item of column nFrom dropped on the left part of nOnto's.
    void DropHeaderOnto(int nFrom, int nOnto)
    {
        const RECT& rectOnto = m_columns[nOnto];
        PressOnHeader(nFrom);
        MoveAndRelease(POINT{(m_columns[nFrom].left + m_columns[nFrom].right) / 2, m_nHeaderY},
                       POINT{rectOnto.left + (rectOnto.right - rectOnto.left) / 4, m_nHeaderY});
    }
    // A click on the header of a column where it is shown now, the measured
    // columns being shown in the order of pszOrder ("cab": the third one
    // first); its selected cells.
    RECT SelectShownColumn(const char* pszOrder, char chColumn)
    {
        int x = m_nListLeft;
        for (const char* p = pszOrder; *p != chColumn; p++)
            x += EdgeWidth(*p - 'a');
        return SelectColumnAt(x + EdgeWidth(chColumn - 'a') / 2);
    }
    // Edit, Insert column or Delete column, chosen with the keyboard.
    void InsertColumnFromMenu() { ASSERT_TRUE(m_editor.ChooseMenuItem('E', 'I')); }
    void DeleteColumnFromMenu() { ASSERT_TRUE(m_editor.ChooseMenuItem('E', 'D')); }

    // The divider between a column and the next one: the next one's edge.
    POINT DividerAfter(int nColumn) const { return POINT{m_edges[nColumn + 1], m_nHeaderY}; }

    // A double click on a divider of the current column, done once fitted()
    // holds. Its two presses join whenever the program handles them: the
    // system tells a double click by the times the presses were made at.
    void DoubleClickDivider(POINT point, const std::function<bool()>& fitted)
    {
        SinglePressAt(point);
        DoubleClickClient(m_hGrid, point);
        NotePress(point);
        EXPECT_TRUE(WaitUntil(fitted, 20000)) << "no fit at " << point.x;
        EXPECT_TRUE(WaitUntil([&] { return !Captured(); }));
    }

    POINT m_lastPress{-100, -100};
    DWORD m_dwLastPress = 0;
    int m_nHeaderY = 0;
    int m_nListLeft = 0;
    std::vector<RECT> m_columns;
    std::vector<int> m_edges;
    std::vector<DWORD> m_opened;
    int m_nClientWidth = 0;
};

} // namespace editortest
