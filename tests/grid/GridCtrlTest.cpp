// The grid control's object: defaults, initialisation on both creation
// paths, look settings, colours, notifications to the owner and cleanup.
#include "GridTestWindow.h"

#include "grid/VDRGridColumnChooser.h"
#include "grid/VDRGridRow.h"
#include "grid/VDRHeaderItemDragWnd.h"
#include "kit/KitGridColors.h"
#include "support/ForcedStateGrid.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Counts InitControl calls, and the layout passes that start while m_bRebuildRows is set, then
// forwards to CVDRGridCtrl so the grid behaves as usual.
class CountingGrid : public CForcedStateGrid
{
public:
    // Tests expect this to be 1 after Create or SubclassWindow and still 1 after DestroyWindow, so
    // initialisation runs on exactly one path.
    int m_nInitCount = 0;
    int m_nLayoutsRebuilding = 0; // layout passes that found the rows to rebuild
    void InitControl() override
    {
        ++m_nInitCount;
        CVDRGridCtrl::InitControl();
    }
    // The flag is sampled before the base pass runs, so the count reflects the state the pass
    // started with, whatever the base then does to it.
    void RecalcLayout() override
    {
        if (m_bRebuildRows)
            ++m_nLayoutsRebuilding;
        CVDRGridCtrl::RecalcLayout();
    }
};

// A row that counts its destructions, to see who frees rows and how often.
class CountedRow : public CVDRGridRow
{
public:
    // Shared by every CountedRow; each scenario resets it to 0 first, because the counter lives
    // for the whole process.
    static int s_nDeleted;
    ~CountedRow() override { ++s_nDeleted; }
};
int CountedRow::s_nDeleted = 0;

// Two columns and a range over the cells (0, 0) to (1, 1), made as a paste
// selects its block.
void SelectTwoByTwo(CVDRGridCtrl& grid)
{
    grid.GetColumnsInfo().InsertColumn(0, L"A", 100);
    grid.GetColumnsInfo().InsertColumn(1, L"B", 100);
    // GSEL_CLICK with GSEL_NEW starts a fresh selection at (0, 0), and the GSEL_EXTEND call
    // stretches it to (1, 1), leaving a single range. Cleanup must later empty that range.
    grid.SelectCells(CVDRGridItemRef(0, 0), GSEL_NEW | GSEL_CLICK, FALSE);
    grid.SelectCells(CVDRGridItemRef(1, 1), GSEL_NEW | GSEL_EXTEND, FALSE);
    // A failed ASSERT here returns only from this helper, not from the calling test, which then
    // runs on.
    ASSERT_EQ(1, grid.GetSelectionRanges().GetCount());
}

// Floating windows of the grid that count their deletions.
class CountedChooser : public CVDRGridColumnChooser
{
public:
    using CVDRGridColumnChooser::CVDRGridColumnChooser;
    static int s_nDeleted;
    ~CountedChooser() override { ++s_nDeleted; }
};
int CountedChooser::s_nDeleted = 0;

class CountedDragWnd : public CVDRHeaderItemDragWnd
{
public:
    static int s_nDeleted;
    ~CountedDragWnd() override { ++s_nDeleted; }
};
int CountedDragWnd::s_nDeleted = 0;

class CountedDropWnd : public CVDRHeaderItemDropWnd
{
public:
    static int s_nDeleted;
    ~CountedDropWnd() override { ++s_nDeleted; }
};
int CountedDropWnd::s_nDeleted = 0;

// The three counters are static and add up across scenarios, so each scenario zeroes them before
// it counts.
void ResetFloatingCounts()
{
    CountedChooser::s_nDeleted = 0;
    CountedDragWnd::s_nDeleted = 0;
    CountedDropWnd::s_nDeleted = 0;
}

BOOL CreatePopup(CWnd& wnd, CWnd* pOwner)
{
    // Each popup gets a freshly registered class, no control id and a 30 by 30 rectangle. With a
    // null owner it is top-level and ownerless, so only the grid's cleanup can destroy it.
    return wnd.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 30, 30), pOwner, 0);
}

COLORREF BrushColor(const CBrush& brush)
{
    // The struct is zero-initialised, so the returned colour stays defined even if GetObjectW
    // fills nothing in.
    LOGBRUSH lb{};
    ::GetObjectW(static_cast<HBRUSH>(brush.GetSafeHandle()), sizeof lb, &lb);
    return lb.lbColor;
}

COLORREF PenColor(const CPen& pen)
{
    // The pen's colour is read back the same way, through a zero-initialised LOGPEN.
    LOGPEN lp{};
    ::GetObjectW(static_cast<HPEN>(pen.GetSafeHandle()), sizeof lp, &lp);
    return lp.lopnColor;
}

const COLORREF kNone = static_cast<COLORREF>(-1);
} // namespace

// A control built without a window must already report these values, because other code may query
// it before Create or SubclassWindow runs.
TEST(GridCtrl, NewControlHasTheDocumentedDefaults)
{
    CVDRGridCtrl grid;
    EXPECT_TRUE(grid.IsHeaderShown());
    EXPECT_EQ(0xFFFFFFFFu, grid.GetHeaderFlags());
    EXPECT_FALSE(grid.IsRowHeaderShown());
    EXPECT_EQ(0, grid.GetRowHeaderWidth());
    EXPECT_FALSE(grid.AreRowNumbersShown());
    EXPECT_FALSE(grid.IsSortedColumnHighlighted());
    EXPECT_TRUE(grid.IsSelectionFrameShown());
    EXPECT_TRUE(grid.CanEdit());
    EXPECT_TRUE(grid.IsEditOnClick());
    EXPECT_TRUE(grid.IsEditAllowed());
    EXPECT_TRUE(grid.IsRowRebuildPending());
    EXPECT_FALSE(grid.IsRowMarkerShown());
    // On a fresh control, -1 is the value for the first visible row, the tree column and the drag
    // column.
    EXPECT_EQ(-1, grid.GetFirstVisibleRow());
    EXPECT_EQ(-1, grid.GetTreeColumn());
    EXPECT_EQ(-1, grid.GetDragColumn());
    EXPECT_EQ(10, grid.GetRowBlockSize());
    EXPECT_STREQ(L"True", grid.GetTrueText());
    EXPECT_STREQ(L"False", grid.GetFalseText());
    EXPECT_EQ(L',', grid.GetListDelimiter());
    EXPECT_TRUE(grid.GetSelection().GetCurrent().IsNull());
    EXPECT_TRUE(grid.GetSelection().GetAnchor().IsNull());
    // The live row cache and the print state's cache start with the same page size and page limit.
    EXPECT_EQ(150, grid.GetRowCache().m_nPageSize);
    EXPECT_EQ(5, grid.GetRowCache().m_nMaxPages);
    EXPECT_EQ(150, grid.GetPrintState().m_Cache.m_nPageSize);
    EXPECT_EQ(5, grid.GetPrintState().m_Cache.m_nMaxPages);
    EXPECT_FALSE(grid.IsSorted());
    // No owner grid is set until a window exists; the creation and subclassing tests below expect
    // it to become the grid itself.
    EXPECT_EQ(nullptr, grid.GetColumnsInfo().GetOwnerGrid());

    // Colour scheme: every colour -1, every gradient angle 90.
    const DWORD* words = reinterpret_cast<const DWORD*>(&grid.GetColorScheme());
    // Reading the scheme as raw DWORDs assumes it is 46 consecutive 32-bit words with no padding.
    for (int i = 0; i < 46; ++i)
    {
        // Words 0 to 2 and 43 to 45 are plain colours. From word 3 the words come in eight groups
        // of five, and the fourth word of each group is an angle. For example, i = 6 gives (6 - 3)
        // % 5 = 3, so it expects 90, while i = 7 gives 4, so it expects all ones. The angles are
        // words 6, 11, 16, 21, 26, 31, 36 and 41.
        const bool angle = i >= 3 && i < 43 && (i - 3) % 5 == 3;
        EXPECT_EQ(angle ? 90u : 0xFFFFFFFFu, words[i]) << "word " << i;
    }
}

TEST(GridCtrl, CreateInitialisesOnceWithScrollBarsTooltipAndFonts)
{
    GridHostWindow host;
    CountingGrid grid;
    // Control id 1234 is passed so the scroll bars' own ids can be told apart from it.
    ASSERT_TRUE(CreateGridIn(grid, host, 1234));
    EXPECT_EQ(1, grid.m_nInitCount);
    EXPECT_EQ(&grid, grid.GetColumnsInfo().GetOwnerGrid());
    // Under a plain host window the control uses window colours; the dialog test below expects the
    // opposite.
    EXPECT_TRUE(grid.UsesWindowColors());

    struct Bar
    {
        const CKitScrollBar& bar;
        int id;
        DWORD style;
    } bars[] = {{grid.GetVertScrollBar(), 2, 0x50000001}, {grid.GetHorzScrollBar(), 3, 0x50000000}};
    for (const Bar& b : bars)
    {
        HWND hwnd = b.bar.GetSafeHwnd();
        ASSERT_NE(nullptr, hwnd) << "bar " << b.id;
        EXPECT_EQ(grid.GetSafeHwnd(), ::GetParent(hwnd));
        EXPECT_EQ(b.id, ::GetDlgCtrlID(hwnd));
        const DWORD style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
        // The mask keeps only the child, visible and vertical bits and the listed high bits, so
        // other style bits the control adds do not affect the comparison.
        EXPECT_EQ(b.style, style & (WS_CHILD | WS_VISIBLE | SBS_VERT | 0x50000000)) << "bar " << b.id;
    }
    EXPECT_NE(nullptr, grid.GetToolTip().GetSafeHwnd());

    LOGFONTW lfBold{};
    ASSERT_NE(nullptr, grid.GetBoldFont().GetSafeHandle());
    ::GetObjectW(static_cast<HFONT>(grid.GetBoldFont().GetSafeHandle()), sizeof lfBold, &lfBold);
    LOGFONTW lfGui{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lfGui, &lfGui);
    // The bold font copies the stock GUI font's face and height, and changes only the weight, to
    // 700.
    EXPECT_EQ(700, lfBold.lfWeight);
    EXPECT_STREQ(lfGui.lfFaceName, lfBold.lfFaceName);
    EXPECT_EQ(lfGui.lfHeight, lfBold.lfHeight);

    grid.DestroyWindow();
    // Destroying the window releases the bold font, and it does not initialise the control a
    // second time.
    EXPECT_EQ(nullptr, grid.GetBoldFont().GetSafeHandle());
    EXPECT_EQ(1, grid.m_nInitCount);
}

TEST(GridCtrl, SelectGridFontHoldsTheWindowFontForItsScope)
{
    GridHostWindow host;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont fontBefore;
    CFont fontSet;
    ASSERT_TRUE(fontBefore.CreatePointFont(90, L"Courier New"));
    ASSERT_TRUE(fontSet.CreatePointFont(140, L"Arial"));
    const HGDIOBJ hBefore = fontBefore.GetSafeHandle();
    // A known font is selected first, so the restore can be checked against a handle that differs
    // from the DC's default.
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBefore);
    auto current = [&] { return ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT); };

    // The first pass clears the window font with a null WM_SETFONT, so the grid must fall back to
    // DEFAULT_GUI_FONT. The second pass expects the font that was set.
    for (const HGDIOBJ hWindowFont : {static_cast<HGDIOBJ>(nullptr), fontSet.GetSafeHandle()})
    {
        grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hWindowFont), FALSE);
        const HGDIOBJ hExpected = hWindowFont != nullptr ? hWindowFont : ::GetStockObject(DEFAULT_GUI_FONT);
        {
            // The inner braces end the scope object's lifetime, and the next check sees the font
            // it restored. The CDC and HDC overloads are both checked.
            const CSelectObjectScope font = grid.SelectGridFont(&dc);
            EXPECT_EQ(hExpected, current());
        }
        EXPECT_EQ(hBefore, current());
        {
            const CSelectObjectScope font = grid.SelectGridFont(dc.GetSafeHdc());
            EXPECT_EQ(hExpected, current());
        }
        EXPECT_EQ(hBefore, current());
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
}

TEST(GridCtrl, InADialogTheControlUsesDialogColours)
{
    // An empty modeless dialog from a template in memory.
    struct alignas(4)
    {
        DLGTEMPLATE dlg;
        WORD menu, windowClass, title;
    } tmpl{};
    tmpl.dlg.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
    tmpl.dlg.cx = 200;
    tmpl.dlg.cy = 150;
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&tmpl.dlg, nullptr));

    CVDRGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &dialog, 1));
    // Under a dialog parent the control does not use window colours.
    EXPECT_FALSE(grid.UsesWindowColors());
    grid.DestroyWindow();
    dialog.DestroyWindow();
}

TEST(GridCtrl, SubclassedWindowIsInitialisedOnceBySubclassing)
{
    GridHostWindow host;
    // An ordinary STATIC window is made first and then taken over. This checks that subclassing
    // alone gives the scroll bars and the owner grid that Create gives.
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host.Handle(),
                                  reinterpret_cast<HMENU>(77), ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hwnd);
    CountingGrid grid;
    ASSERT_TRUE(grid.SubclassWindow(hwnd));
    EXPECT_EQ(1, grid.m_nInitCount);
    EXPECT_NE(nullptr, grid.GetVertScrollBar().GetSafeHwnd());
    EXPECT_NE(nullptr, grid.GetHorzScrollBar().GetSafeHwnd());
    EXPECT_EQ(&grid, grid.GetColumnsInfo().GetOwnerGrid());
    grid.DestroyWindow();
    EXPECT_EQ(1, grid.m_nInitCount);
}

TEST(GridCtrl, ShowHeaderLeavesOnlyTheMoveFlag)
{
    GridHostWindow host;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    grid.SetHeaderShown(FALSE);
    // ShowHeader with no arguments turns the all-ones default flags into 1, and with those flags
    // column 0 cannot be hidden.
    grid.ShowHeader();
    EXPECT_TRUE(grid.IsHeaderShown());
    EXPECT_EQ(1u, grid.GetHeaderFlags());
    EXPECT_FALSE(grid.CanHideColumn(0));

    // Showing the row header with flags 5 and width 45 switches on the row marker. Switching on
    // row numbers afterwards turns the marker off, because the two share the row header.
    grid.ShowRowHeader(TRUE, 5, 45);
    EXPECT_TRUE(grid.IsRowHeaderShown());
    EXPECT_EQ(5u, grid.GetRowHeaderFlags());
    EXPECT_EQ(45, grid.GetRowHeaderWidth());
    EXPECT_TRUE(grid.IsRowMarkerShown());
    grid.ShowRowNumbers(TRUE);
    EXPECT_FALSE(grid.IsRowMarkerShown());
    grid.HighlightSortedColumn(TRUE);
    EXPECT_TRUE(grid.IsSortedColumnHighlighted());
}

TEST(GridCtrl, DefaultSchemeMakesNoBrushesAndPensOfTheKitLineColour)
{
    GridHostWindow host;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    // With a default scheme, where every colour is all ones, no brushes are made, but both line
    // pens exist in the kit's grid-line colour.
    EXPECT_EQ(nullptr, grid.GetBackgroundBrush().GetSafeHandle());
    EXPECT_EQ(nullptr, grid.GetGroupRowBrush().GetSafeHandle());
    EXPECT_EQ(nullptr, grid.GetSelectionBrush().GetSafeHandle());
    ASSERT_NE(nullptr, grid.GetHorzLinePen().GetSafeHandle());
    ASSERT_NE(nullptr, grid.GetVertLinePen().GetSafeHandle());
    EXPECT_EQ(KitGetGridLineColor(), PenColor(grid.GetHorzLinePen()));
    EXPECT_EQ(KitGetGridLineColor(), PenColor(grid.GetVertLinePen()));
}

TEST(GridCtrl, SetColorSchemeCopiesEveryWordAndMakesBrushesAndPens)
{
    GridHostWindow host;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, host));

    CVDRGridColorScheme scheme;
    scheme.m_clrBackground = RGB(1, 2, 3);
    scheme.m_GroupRow.m_clrBackground = RGB(10, 20, 30);
    scheme.m_Selection.m_clrBackground = RGB(40, 50, 60);
    scheme.m_Header.m_nGradientAngle = 45;
    scheme.m_IndentArea.m_clrBorder = RGB(7, 8, 9);
    scheme.m_clrHorzLine = RGB(70, 80, 90);
    scheme.m_clrVertLine = RGB(100, 110, 120);
    // A spare word that holds no real colour is set too, so the memcmp below proves the whole
    // struct is copied, not just the colours in use.
    scheme.m_clrSpare2 = 5;
    grid.SetColorScheme(scheme);

    EXPECT_EQ(0, std::memcmp(&scheme, &grid.GetColorScheme(), sizeof scheme));
    EXPECT_EQ(RGB(1, 2, 3), BrushColor(grid.GetBackgroundBrush()));
    EXPECT_EQ(RGB(10, 20, 30), BrushColor(grid.GetGroupRowBrush()));
    EXPECT_EQ(RGB(40, 50, 60), BrushColor(grid.GetSelectionBrush()));
    EXPECT_EQ(RGB(70, 80, 90), PenColor(grid.GetHorzLinePen()));
    EXPECT_EQ(RGB(100, 110, 120), PenColor(grid.GetVertLinePen()));

    // Back to the defaults: the brushes go, the pens take the kit's colour.
    grid.SetColorScheme(CVDRGridColorScheme());
    EXPECT_EQ(nullptr, grid.GetBackgroundBrush().GetSafeHandle());
    EXPECT_EQ(nullptr, grid.GetSelectionBrush().GetSafeHandle());
    EXPECT_EQ(KitGetGridLineColor(), PenColor(grid.GetHorzLinePen()));
}

TEST(GridCtrl, ItemChangedGoesToTheParentWithTheControlIdAndRecord)
{
    GridHostWindow host;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, host, 4321));
    // The host's reply value is what NotifyItemChanged must return, so 77 shows that the parent's
    // result is passed back.
    host.m_lResult = 77;

    // A made-up address that the test only compares: the record must carry the pointer exactly as
    // given.
    auto* pItem = reinterpret_cast<CVDRGridItem*>(0x1234);
    EXPECT_EQ(77, grid.NotifyItemChanged(pItem, 3, 5));

    const auto received = host.Received(VDRM_GRID_ITEM_CHANGED);
    ASSERT_EQ(1u, received.size());
    // wParam carries the control id 4321, and the reserved field of the change record must be
    // zero.
    EXPECT_EQ(4321u, received[0].wParam);
    EXPECT_EQ(pItem, received[0].change.pItem);
    EXPECT_EQ(3, received[0].change.nRow);
    EXPECT_EQ(5, received[0].change.nColumn);
    EXPECT_EQ(0u, received[0].change.dwReserved);
}

TEST(GridCtrl, NotificationsGoToTheOwnerRatherThanTheParent)
{
    GridHostWindow parent;
    GridHostWindow owner;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, parent, 9));
    parent.m_messages.clear(); // the first layout's clearing of the selection
    // Setting an owner redirects every notification away from the parent that created the grid.
    grid.SetOwner(owner.Wnd());
    owner.m_lResult = 5;

    EXPECT_EQ(5, grid.NotifyItemChanged(nullptr, -1, 2));
    // The column chooser's hide notice carries zero in both wParam and lParam.
    grid.OnHideColumnChooser();
    // A selection change arrives as WM_NOTIFY, unlike the private VDRM_ messages.
    grid.NotifySelectionChanged(CVDRGridRange(0, 0, 1, 1), TRUE);

    EXPECT_TRUE(parent.m_messages.empty());
    ASSERT_EQ(1u, owner.Received(VDRM_GRID_ITEM_CHANGED).size());
    EXPECT_EQ(9u, owner.Received(VDRM_GRID_ITEM_CHANGED)[0].wParam);
    EXPECT_EQ(-1, owner.Received(VDRM_GRID_ITEM_CHANGED)[0].change.nRow);
    ASSERT_EQ(1u, owner.Received(VDRM_GRID_ON_HIDE_COLUMNCHOOSER).size());
    EXPECT_EQ(0u, owner.Received(VDRM_GRID_ON_HIDE_COLUMNCHOOSER)[0].wParam);
    EXPECT_EQ(0, owner.Received(VDRM_GRID_ON_HIDE_COLUMNCHOOSER)[0].lParam);
    EXPECT_EQ(1u, owner.Received(WM_NOTIFY).size());
}

TEST(GridCtrl, NothingIsSentWithoutAWindowOrATarget)
{
    CVDRGridCtrl grid;
    // Without a window, the notifications that return a value return 0, and the others do nothing.
    EXPECT_EQ(0, grid.NotifyItemChanged(nullptr, 0, 0));
    EXPECT_EQ(0, grid.NotifySelectionChanging(CVDRGridRange(0, 0, 0, 0), TRUE));
    grid.NotifySelectionChanged(CVDRGridRange(0, 0, 0, 0), TRUE);
    grid.OnHideColumnChooser();

    // An owner whose window is gone is no target either.
    GridHostWindow parent;
    ASSERT_TRUE(CreateGridIn(grid, parent));
    parent.m_messages.clear(); // the first layout's clearing of the selection
    {
        GridHostWindow owner;
        grid.SetOwner(owner.Wnd());
    }
    EXPECT_EQ(0, grid.NotifyItemChanged(nullptr, 0, 0));
    EXPECT_EQ(0, grid.NotifySelectionChanging(CVDRGridRange(0, 0, 0, 0), TRUE));
    // With a dead owner the notifications return 0, and they do not fall back to the parent
    // either.
    EXPECT_TRUE(parent.m_messages.empty());
}

TEST(GridCtrl, SelectionNotificationsCarryTheRangeCornersAsStored)
{
    GridHostWindow host;
    CVDRGridCtrl grid;
    ASSERT_TRUE(CreateGridIn(grid, host, 55));
    host.m_lResult = 3;

    // A range dragged upwards: its first corner lies below its last one.
    const CVDRGridRange range(4, 9, 2, 5);
    EXPECT_EQ(3, grid.NotifySelectionChanging(range, TRUE));
    grid.NotifySelectionChanged(range, FALSE);

    const auto received = host.Received(WM_NOTIFY);
    ASSERT_EQ(2u, received.size());
    // Changing and changed use two different notify codes, and both carry the control id 55 in
    // wParam and in the header.
    const UINT codes[] = {static_cast<UINT>(-100), static_cast<UINT>(-101)};
    const BOOL selects[] = {TRUE, FALSE};
    for (int i = 0; i < 2; ++i)
    {
        const CVDRGridSelChangeNotify& n = received[i].selection;
        EXPECT_EQ(55u, received[i].wParam);
        EXPECT_EQ(grid.GetSafeHwnd(), n.hdr.hwndFrom);
        EXPECT_EQ(55u, n.hdr.idFrom);
        EXPECT_EQ(codes[i], n.hdr.code);
        EXPECT_EQ(CVDRGridItemRef(9, 4), n.idFirst);
        EXPECT_EQ(CVDRGridItemRef(5, 2), n.idLast);
        EXPECT_EQ(selects[i], n.bSelect);
    }
}

TEST(GridCtrl, AnswersDialogCodesTimerAndStyleChanges)
{
    GridHostWindow host;
    CountingGrid grid;
    ASSERT_TRUE(CreateGridIn(grid, host));
    EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS), grid.SendMessage(WM_GETDLGCODE, 0, 0));
    EXPECT_EQ(0x81, DLGC_WANTARROWS | DLGC_WANTCHARS);

    grid.ForcePendingClick(CPoint(5, 6), TRUE);
    // The long period keeps the timer from firing on its own; the WM_TIMER sent below is what must
    // clear the pending click, its point and the row-header flag.
    grid.SetTimer(1, 100000, nullptr);
    grid.SendMessage(WM_TIMER, 1, 0);
    EXPECT_FALSE(grid.IsClickPending());
    EXPECT_EQ(CPoint(0, 0), grid.GetClickPoint());
    EXPECT_FALSE(grid.IsClickInRowHeader());

    // A style change rebuilds the rows in a new layout pass.
    grid.MarkRowsRebuilt();
    grid.m_nLayoutsRebuilding = 0;
    // SWP_FRAMECHANGED makes the style change reach the control, which is then expected to run
    // exactly one layout pass that rebuilds rows.
    grid.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    EXPECT_EQ(1, grid.m_nLayoutsRebuilding);

    // With no per-column override (-1), the minimum width of column 0 equals the value row height.
    EXPECT_EQ(grid.GetValueRowHeight(), grid.GetMinColumnWidth(0));
    EXPECT_EQ(-1, grid.GetColumnWidthOverride(0));
}

TEST(GridCtrl, RowsAreFreedOnceWhetherOrNotTheControlHadAWindow)
{
    CountedRow::s_nDeleted = 0;
    {
        // With no window ever made, the destructor alone frees both rows, even with a selection
        // range present.
        CVDRGridCtrl grid; // never gets a window
        grid.AddRow(new CountedRow, FALSE);
        grid.AddRow(new CountedRow, FALSE);
        SelectTwoByTwo(grid);
    }
    EXPECT_EQ(2, CountedRow::s_nDeleted);

    CountedRow::s_nDeleted = 0;
    {
        GridHostWindow host;
        CVDRGridCtrl grid;
        ASSERT_TRUE(CreateGridIn(grid, host));
        grid.AddRow(new CountedRow, TRUE);
        SelectTwoByTwo(grid);
        // DestroyWindow frees the one row, empties storage and selection, and leaves GetRow(0)
        // null. The count stays at 1 after the destructor, so the row is not freed a second time.
        grid.DestroyWindow();
        EXPECT_EQ(1, CountedRow::s_nDeleted);
        EXPECT_TRUE(grid.GetStorageRows().IsEmpty());
        EXPECT_TRUE(grid.GetSelectionRanges().IsEmpty());
        EXPECT_EQ(nullptr, grid.GetRow(0));
    }
    EXPECT_EQ(1, CountedRow::s_nDeleted);

    // Deleted with its window still there: the window goes first, through
    // the control's own destruction handling.
    CountedRow::s_nDeleted = 0;
    {
        GridHostWindow host;
        auto* pGrid = new CVDRGridCtrl;
        ASSERT_TRUE(CreateGridIn(*pGrid, host));
        const HWND hwnd = pGrid->GetSafeHwnd();
        pGrid->AddRow(new CountedRow, TRUE);
        // Deleting the object while its window exists must destroy the window and free the row
        // once.
        delete pGrid;
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(1, CountedRow::s_nDeleted);
    }
}

TEST(GridCtrl, AutomaticGroupRowsAreFreedWithTheControl)
{
    CountedRow::s_nDeleted = 0;
    {
        CForcedStateGrid grid;
        auto* pValue = new CountedRow;
        auto* pGroup = new CountedRow;
        auto* pOldGroup = new CountedRow;
        // An automatic group row that holds the value row as a sub-row, plus a separate old group:
        // all three must be freed exactly once, with none missed and none freed twice.
        pGroup->SetGroup(TRUE);
        pGroup->SetFlags(VDRGRID_ROW_AUTO_GROUP);
        pGroup->AddSubRow(pValue);
        grid.AdoptRows(pValue, pGroup, pOldGroup);
    }
    EXPECT_EQ(3, CountedRow::s_nDeleted);
}

TEST(GridCtrl, FloatingWindowsAreDestroyedOrDeletedWithTheControl)
{
    // Objects that never got a window are deleted.
    ResetFloatingCounts();
    {
        // This grid never gets a window, so the adopted objects have no windows to destroy and
        // must be deleted directly.
        CForcedStateGrid grid;
        auto* pChooser = new CountedChooser(grid.GetColumnsInfo());
        pChooser->m_pOwnerGrid = &grid;
        grid.AdoptFloatingWindows(pChooser, new CountedDragWnd, new CountedDropWnd);
    }
    EXPECT_EQ(1, CountedChooser::s_nDeleted);
    EXPECT_EQ(1, CountedDragWnd::s_nDeleted);
    EXPECT_EQ(1, CountedDropWnd::s_nDeleted);

    // Windows are destroyed, and their objects go with them, once.
    ResetFloatingCounts();
    {
        GridHostWindow host;
        auto* pGrid = new CForcedStateGrid;
        ASSERT_TRUE(CreateGridIn(*pGrid, host));
        auto* pChooser = new CountedChooser(pGrid->GetColumnsInfo());
        pChooser->m_pOwnerGrid = pGrid;
        ASSERT_TRUE(pChooser->Create(pGrid, CRect(0, 0, 100, 100), pGrid));
        auto* pDrag = new CountedDragWnd;
        // The drag and drop popups have no owner, so nothing but the grid's destructor can destroy
        // their windows.
        ASSERT_TRUE(CreatePopup(*pDrag, nullptr));
        auto* pDrop = new CountedDropWnd;
        ASSERT_TRUE(CreatePopup(*pDrop, nullptr));
        pGrid->AdoptFloatingWindows(pChooser, pDrag, pDrop);
        // The handles are taken before the delete, because the objects are gone afterwards.
        const HWND windows[] = {pChooser->GetSafeHwnd(), pDrag->GetSafeHwnd(), pDrop->GetSafeHwnd()};
        delete pGrid;
        for (HWND hwnd : windows)
            EXPECT_FALSE(::IsWindow(hwnd));
    }
    EXPECT_EQ(1, CountedChooser::s_nDeleted);
    EXPECT_EQ(1, CountedDragWnd::s_nDeleted);
    EXPECT_EQ(1, CountedDropWnd::s_nDeleted);

    // The chooser's owner is the grid's top-level window. When that goes
    // first, the chooser goes with it and clears the grid's pointer, so the
    // grid's destructor finds nothing left to destroy.
    ResetFloatingCounts();
    {
        CForcedStateGrid grid;
        {
            GridHostWindow host;
            ASSERT_TRUE(CreateGridIn(grid, host));
            auto* pChooser = new CountedChooser(grid.GetColumnsInfo());
            pChooser->m_pOwnerGrid = &grid;
            ASSERT_TRUE(pChooser->Create(&grid, CRect(0, 0, 100, 100), &grid));
            grid.AdoptFloatingWindows(pChooser, nullptr, nullptr);
            grid.DestroyWindow();
            EXPECT_EQ(0, CountedChooser::s_nDeleted); // the grid's window is no owner of it
        }
        // Leaving the host's scope destroys the top-level window, and the chooser goes with it.
        EXPECT_EQ(1, CountedChooser::s_nDeleted);
        // The chooser cleared the grid's pointer as it went, so the grid's destructor finds
        // nothing left to destroy.
        EXPECT_EQ(nullptr, grid.GetColumnChooser());
    }
    EXPECT_EQ(1, CountedChooser::s_nDeleted);
}
