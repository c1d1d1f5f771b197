// The top-level window that hosts a grid in the grid tests and records its messages.
#include "GridTestWindow.h"

namespace
{
// The window class name registered for every host window in the process.
const wchar_t kHostClass[] = L"TarvixGridTestHost";

// The static flag limits registration to the first call; later hosts reuse the class with that
// first window procedure. The flag is set whatever RegisterClassW returns.
void RegisterHostClass(WNDPROC proc)
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_WINDOW + 1 is the Win32 form for using a system color as the class background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kHostClass;
    ::RegisterClassW(&wc);
    registered = true;
}
} // namespace

// Passes this as the creation parameter, which WndProc stores at WM_NCCREATE so later messages
// reach this object.
GridHostWindow::GridHostWindow()
{
    RegisterHostClass(&GridHostWindow::WndProc);
    m_hwnd = ::CreateWindowExW(0, kHostClass, L"grid host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                               640, 480, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
}

// The window may already be gone, for example destroyed with its parent, so IsWindow guards
// against destroying it twice.
GridHostWindow::~GridHostWindow()
{
    if (m_hwnd != nullptr && ::IsWindow(m_hwnd))
        ::DestroyWindow(m_hwnd);
}

// Returns copies of the recorded messages of one kind, in the order they arrived.
std::vector<RecordedMessage> GridHostWindow::Received(UINT message) const
{
    std::vector<RecordedMessage> result;
    for (const RecordedMessage& m : m_messages)
    {
        if (m.message == message)
            result.push_back(m);
    }
    return result;
}

// Places a 100×30 push button 10 pixels right of the grid's top edge. The grid's screen corner is
// converted to host client coordinates, and nId is passed as the menu handle so it comes back as
// the control id in WM_COMMAND.
HWND GridHostWindow::AddButtonBeside(const CWnd& grid, int nId)
{
    CRect rect;
    ::GetWindowRect(grid.GetSafeHwnd(), &rect);
    POINT pt{rect.right + 10, rect.top};
    ::ScreenToClient(m_hwnd, &pt);
    return ::CreateWindowExW(0, L"BUTTON", L"Beside", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, pt.x, pt.y, 100, 30,
                             m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
}

// Counts by the control id in the low word. Only BN_CLICKED commands are recorded, so every
// counted message is a click.
size_t GridHostWindow::ClicksOf(int nId) const
{
    size_t nClicks = 0;
    for (const RecordedMessage& m : Received(WM_COMMAND))
        nClicks += LOWORD(m.wParam) == nId ? 1 : 0;
    return nClicks;
}

// Records the grid's notifications, WM_NOTIFY and button clicks, and returns m_lResult for them
// instead of default handling. Structures behind lParam are copied, since the pointer is good only
// while the message is being handled.
LRESULT CALLBACK GridHostWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Messages that arrive before WM_NCCREATE find no pointer stored and go straight to
    // DefWindowProcW.
    auto* self = reinterpret_cast<GridHostWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr)
    {
        if (message == VDRM_GRID_ITEM_CHANGED || message == VDRM_GRID_SEL_CHANGED ||
            message == VDRM_GRID_ITEM_DBLCLICK || message == VDRM_GRID_ON_HIDE_COLUMNCHOOSER || message == WM_NOTIFY ||
            (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED))
        {
            // change and selection start empty and are filled only when a non-null lParam points
            // at the matching structure.
            RecordedMessage m{hwnd, message, wParam, {}, {}, lParam};
            if (message == VDRM_GRID_ITEM_CHANGED && lParam != 0)
                m.change = *reinterpret_cast<const CVDRGridItemChangeInfo*>(lParam);
            if (message == WM_NOTIFY && lParam != 0)
                m.selection = *reinterpret_cast<const CVDRGridSelChangeNotify*>(lParam);
            self->m_messages.push_back(m);
            return self->m_lResult;
        }
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// Creates the grid as a visible 400×300 child at (10, 10) in the host's client area, adding the
// caller's styles.
BOOL CreateGridIn(CVDRGridCtrl& grid, GridHostWindow& host, UINT nId, DWORD dwStyle)
{
    return grid.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 410, 310), host.Wnd(), nId);
}

// A memory DC compatible with the screen, with a cx×cy bitmap filled white and attached to m_dc so
// drawing through the CDC lands in the bitmap.
MemoryCanvas::MemoryCanvas(int cx, int cy)
{
    HDC screen = ::GetDC(nullptr);
    m_hdc = ::CreateCompatibleDC(screen);
    m_bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
    ::ReleaseDC(nullptr, screen);
    // The DC's original bitmap is kept so it can be selected back before the bitmap is deleted.
    m_old = ::SelectObject(m_hdc, m_bitmap);
    RECT rc{0, 0, cx, cy};
    ::FillRect(m_hdc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    m_dc.Attach(m_hdc);
}

// Detaches first so the CDC doesn't delete the DC itself. The old bitmap is selected back because
// a bitmap still selected into a DC can't be deleted.
MemoryCanvas::~MemoryCanvas()
{
    m_dc.Detach();
    ::SelectObject(m_hdc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_hdc);
}
