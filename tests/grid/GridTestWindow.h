// A plain top-level window that hosts a grid in the grid tests and records
// what the grid sends it: the registered grid messages and WM_NOTIFY; and
// the clicks of buttons a test puts beside the grid.
#pragma once

#include "grid/VDRGridCtrl.h"

#include <vector>

struct RecordedMessage
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    // Copies of what lParam pointed at during the call.
    CVDRGridItemChangeInfo change{};
    CVDRGridSelChangeNotify selection{};
    LPARAM lParam;
};

class GridHostWindow
{
public:
    GridHostWindow();
    ~GridHostWindow();

    HWND Handle() const { return m_hwnd; }
    CWnd* Wnd() const { return CWnd::FromHandle(m_hwnd); }

    // What the window answers to VDRM_GRID_ITEM_CHANGED and WM_NOTIFY.
    LRESULT m_lResult = 0;
    std::vector<RecordedMessage> m_messages;

    // Messages of one kind received so far.
    std::vector<RecordedMessage> Received(UINT message) const;

    // A push button of this window just right of the grid, and the clicks
    // it has told so far.
    HWND AddButtonBeside(const CWnd& grid, int nId);
    size_t ClicksOf(int nId) const;

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd = nullptr;
};

// A white bitmap of cx x cy pixels in a memory device context.
class MemoryCanvas
{
public:
    MemoryCanvas(int cx, int cy);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_hdc, x, y); }

private:
    HDC m_hdc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    CDC m_dc;
};

// Creates pGrid as a visible child of the host with control id nId.
BOOL CreateGridIn(CVDRGridCtrl& grid, GridHostWindow& host, UINT nId = 1000, DWORD dwStyle = 0);
