// The scopes that put device contexts and variables back: on a normal end
// and when an exception leaves the scope.
#include "framework/GdiScopes.h"
#include "support/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
// One way a scope under test can end: name labels failure messages and bThrow asks RunScope to
// leave by an exception.
struct ScopeEnd
{
    const char* name;
    bool bThrow;
};
// Each test loops over both entries, so every restore check runs once after a normal end and once
// after an exception.
const ScopeEnd kEnds[] = {{"normal end", false}, {"exception", true}};

// Runs body (which makes the scopes under test), then ends it normally or
// by an exception as end says; the exception is caught outside the body.
void RunScope(const ScopeEnd& end, const std::function<void()>& body)
{
    // Only std::runtime_error is caught here, so the exception thrown below or inside body ends
    // the run quietly, and the caller's checks then see the context after the scopes are gone.
    try
    {
        body();
        // Thrown once body has returned; the handler below takes it so the caller's loop goes on
        // to its checks.
        if (end.bThrow)
            throw std::runtime_error("leaving the scope");
    }
    catch (const std::runtime_error&)
    {
    }
}

// The handle of the pen now selected into the context; the tests compare it by identity with the
// handles they selected or saved.
HGDIOBJ CurrentPen(HDC hDC)
{
    return ::GetCurrentObject(hDC, OBJ_PEN);
}

// The clipping region of a context as its box; an empty box when it has
// none (the whole surface paints).
CRect ClipRegionBox(HDC hDC)
{
    // GetClipRgn copies into a region that must already exist, so a zero-size one is made first.
    // It returns 1 only when a clip is set; on 0 (no clip) or -1 (error) rect stays the all-zero
    // default, which the tests use as "no clip".
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    CRect rect;
    if (::GetClipRgn(hDC, rgn) == 1)
        rgn.GetRgnBox(rect);
    return rect;
}

void SelectClipRect(HDC hDC, const CRect& rect)
{
    // SelectClipRgn uses a copy of the region, so this local region can be destroyed on return
    // while the clip stays on the context.
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    ::SelectClipRgn(hDC, rgn);
}
} // namespace

// The scope must put back the pen it replaced on construction, not the one it held last: after red
// and then blue, the end restores hOriginal.
TEST(GdiScopes, SelectObjectPutsBackTheFirstReplacedObject)
{
    CMemoryCanvas canvas(8, 8);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    // Taken once before the loop; the second pass starts from it only if the first pass put it
    // back.
    const HGDIOBJ hOriginal = CurrentPen(canvas.dc.m_hDC);
    ASSERT_NE(nullptr, hOriginal);
    for (const ScopeEnd& end : kEnds)
    {
        RunScope(end,
                 [&]
                 {
                     CSelectObjectScope pen(canvas.dc.m_hDC, red.m_hObject);
                     EXPECT_EQ(red.m_hObject, CurrentPen(canvas.dc.m_hDC));
                     // A second Select through the same scope replaces red with blue, but the
                     // original pen is still the one the end puts back.
                     pen.Select(blue.m_hObject);
                     EXPECT_EQ(blue.m_hObject, CurrentPen(canvas.dc.m_hDC));
                 });
        EXPECT_EQ(hOriginal, CurrentPen(canvas.dc.m_hDC)) << end.name;
    }

    // A NULL object selects nothing, and the end leaves alone what the code
    // inside selected by hand.
    {
        // Made with nullptr the scope selects nothing and, as the check after the block shows,
        // does not put back hOriginal over the red pen selected by hand.
        CSelectObjectScope pen(canvas.dc.m_hDC, nullptr);
        EXPECT_EQ(hOriginal, CurrentPen(canvas.dc.m_hDC));
        ::SelectObject(canvas.dc.m_hDC, red.m_hObject);
    }
    EXPECT_EQ(red.m_hObject, CurrentPen(canvas.dc.m_hDC));
    ::SelectObject(canvas.dc.m_hDC, hOriginal);
}

// CDC form of the scope, on a CDC whose attribute context differs from its output context.
TEST(GdiScopes, SelectObjectOnACDCRestoresBothOfItsContexts)
{
    // A preview answers questions from another context than it draws on:
    // both must get their object back.
    CMemoryCanvas output(8, 8);
    CMemoryCanvas attributes(8, 8);
    // After this the CDC holds two distinct handles, so a scope that touched only one of them
    // would fail one of the checks below.
    output.dc.SetAttribDC(attributes.dc.m_hDC);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    const HGDIOBJ hOutputPen = CurrentPen(output.dc.m_hDC);
    const HGDIOBJ hAttributePen = CurrentPen(attributes.dc.m_hDC);
    for (const ScopeEnd& end : kEnds)
    {
        RunScope(end,
                 [&]
                 {
                     // Built from the CDC and CPen objects rather than raw handles, the scope
                     // selects the pen into both contexts.
                     CSelectObjectScope pen(&output.dc, &red);
                     EXPECT_EQ(red.m_hObject, CurrentPen(output.dc.m_hDC));
                     EXPECT_EQ(red.m_hObject, CurrentPen(attributes.dc.m_hDC));
                 });
        EXPECT_EQ(hOutputPen, CurrentPen(output.dc.m_hDC)) << end.name;
        EXPECT_EQ(hAttributePen, CurrentPen(attributes.dc.m_hDC)) << end.name;
    }
    // Points the attribute context back at the output context, so output.dc no longer holds the
    // handle of attributes, which as a later local is destroyed first.
    output.dc.SetAttribDC(output.dc.m_hDC);
}

TEST(GdiScopes, AttributesAreSetForTheScopeAndPutBack)
{
    CMemoryCanvas canvas(8, 8);
    CDC& dc = canvas.dc;
    // Start values that differ from the ones the scopes set, so a missing restore shows in the
    // checks after RunScope.
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(OPAQUE);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (const ScopeEnd& end : kEnds)
    {
        RunScope(end,
                 [&]
                 {
                     CTextColorScope color(&dc, RGB(200, 100, 50));
                     CBkModeScope mode(&dc, TRANSPARENT);
                     CTextAlignScope align(&dc, TA_RIGHT | TA_BOTTOM);
                     EXPECT_EQ(RGB(200, 100, 50), dc.GetTextColor());
                     EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
                     // GetTextAlign returns UINT, so the expected flags are cast to match the
                     // comparison's type.
                     EXPECT_EQ(static_cast<UINT>(TA_RIGHT | TA_BOTTOM), dc.GetTextAlign());
                 });
        EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor()) << end.name;
        EXPECT_EQ(OPAQUE, dc.GetBkMode()) << end.name;
        EXPECT_EQ(static_cast<UINT>(TA_LEFT | TA_TOP), dc.GetTextAlign()) << end.name;
    }

    // "No colour" sets nothing and puts nothing back over what the code
    // inside chose.
    {
        // CLR_INVALID asks for no change: the colour stays RGB(1, 2, 3), and the end leaves RGB(9,
        // 9, 9) set inside.
        CTextColorScope color(&dc, CLR_INVALID);
        EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
        dc.SetTextColor(RGB(9, 9, 9));
    }
    EXPECT_EQ(RGB(9, 9, 9), dc.GetTextColor());

    // Made without a value, a scope keeps the present one for code that
    // changes the attribute freely inside.
    for (const ScopeEnd& end : kEnds)
    {
        RunScope(end,
                 [&]
                 {
                     // Without a value the scopes change nothing but record the present colour and
                     // mode, so the free changes made inside are undone at the end.
                     CTextColorScope color(&dc);
                     CBkModeScope mode(&dc);
                     dc.SetTextColor(RGB(0, 255, 0));
                     dc.SetBkMode(TRANSPARENT);
                 });
        // RGB(9, 9, 9) is the colour left by the CLR_INVALID block above, which is what these
        // scopes found on construction.
        EXPECT_EQ(RGB(9, 9, 9), dc.GetTextColor()) << end.name;
        EXPECT_EQ(OPAQUE, dc.GetBkMode()) << end.name;
    }
}

TEST(GdiScopes, ValueScopesRestoreInReverseOrder)
{
    BOOL bFlag = FALSE;
    CString strMode = L"idle";
    for (const ScopeEnd& end : kEnds)
    {
        RunScope(end,
                 [&]
                 {
                     // CValueScope assigns the new value on construction and puts back the old one
                     // when destroyed.
                     CValueScope<BOOL> flag(bFlag, TRUE);
                     CValueScope<CString> outer(strMode, CString(L"filling"));
                     EXPECT_TRUE(bFlag);
                     {
                         // The inner scope saves "filling" and restores it; the outer one,
                         // destroyed after it, then restores "idle", so both ends must run in
                         // reverse order of construction.
                         CValueScope<CString> inner(strMode, CString(L"nested"));
                         EXPECT_EQ(CString(L"nested"), strMode);
                     }
                     EXPECT_EQ(CString(L"filling"), strMode);
                 });
        EXPECT_FALSE(bFlag) << end.name;
        EXPECT_EQ(CString(L"idle"), strMode) << end.name;
    }
}

TEST(GdiScopes, GetDCGivesTheWindowsContextAndReleasesIt)
{
    const HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hWnd);
    // Both areas of the same window must give a context that maps back to it.
    for (const CGetDCScope::Area area : {CGetDCScope::ClientArea, CGetDCScope::WholeWindow})
    {
        HDC hDC = nullptr;
        {
            CGetDCScope dc(hWnd, area);
            // The scope converts to HDC; the handle is kept past the scope only to check
            // afterwards that it was released.
            hDC = dc;
            ASSERT_NE(nullptr, hDC);
            EXPECT_EQ(hWnd, ::WindowFromDC(hDC));
        }
        // Released: the context belongs to no window any more.
        EXPECT_EQ(nullptr, ::WindowFromDC(hDC));
    }
    {
        // A null window gives a context for the screen; its vertical resolution must be positive.
        CGetDCScope screen(nullptr);
        EXPECT_GT(::GetDeviceCaps(screen, LOGPIXELSY), 0);
    }
    ::DestroyWindow(hWnd);
}

TEST(GdiScopes, ClipRegionScopesPutBackTheClipTheyFound)
{
    // The context starts without a clip, or clipped to a part of it; a scope
    // narrows it, a nested one lifts all clipping, and each end puts back
    // what was there.
    const CRect none;
    const CRect outer(2, 3, 30, 20);
    const CRect inner(5, 6, 9, 12);
    CMemoryCanvas canvas(40, 30);
    CDC& dc = canvas.dc;
    // First pass starts without a clip, the second with outer selected, so each end is checked
    // against both kinds of starting state.
    for (const CRect& start : {none, outer})
    {
        if (start.IsRectEmpty())
            ::SelectClipRgn(dc.m_hDC, nullptr);
        else
            SelectClipRect(dc.m_hDC, start);
        for (const ScopeEnd& end : kEnds)
        {
            RunScope(end,
                     [&]
                     {
                         CClipRegionScope clip(&dc, inner);
                         EXPECT_EQ(inner, ClipRegionBox(dc.m_hDC));
                         {
                             // Made without a rectangle, the scope only records the clip it finds
                             // (inner) and leaves it in force until Select or ClipTo is called.
                             CClipRegionScope unclipped(&dc);
                             EXPECT_EQ(inner, ClipRegionBox(dc.m_hDC)) << "no clip until told";
                             unclipped.Select(nullptr);
                             EXPECT_EQ(none, ClipRegionBox(dc.m_hDC));
                             // ClipTo replaces the clip rather than narrowing it: inner (5,6,9,12)
                             // intersected with outer (2,3,30,20) would stay inner, yet the box
                             // becomes outer.
                             unclipped.ClipTo(outer);
                             EXPECT_EQ(outer, ClipRegionBox(dc.m_hDC));
                         }
                         // The nested scope's end put back inner, the clip it found, not the state
                         // before the outer scope.
                         EXPECT_EQ(inner, ClipRegionBox(dc.m_hDC));
                         // Thrown inside the body so the clip scope above is destroyed by
                         // unwinding.
                         if (end.bThrow)
                             throw std::runtime_error("leaving the scope");
                     });
            // With start none the end must remove clipping altogether, not leave inner in place.
            EXPECT_EQ(start, ClipRegionBox(dc.m_hDC)) << end.name;
        }
    }

    // A scope that never clipped leaves alone what the code inside chose.
    ::SelectClipRgn(dc.m_hDC, nullptr);
    {
        // This scope never clipped, so its end leaves the clip selected by hand below.
        CClipRegionScope clip(&dc);
        SelectClipRect(dc.m_hDC, inner);
    }
    EXPECT_EQ(inner, ClipRegionBox(dc.m_hDC));
    ::SelectClipRgn(dc.m_hDC, nullptr);
}

TEST(GdiScopes, ClipRegionScopeOnACDCClipsAndRestoresBothOfItsContexts)
{
    CMemoryCanvas output(40, 30);
    CMemoryCanvas attributes(40, 30);
    output.dc.SetAttribDC(attributes.dc.m_hDC);
    const CRect start(1, 1, 35, 25);
    // Both contexts start with the same clip, so one expected box serves both after the scope
    // ends.
    SelectClipRect(output.dc.m_hDC, start);
    SelectClipRect(attributes.dc.m_hDC, start);
    const CRect rect(4, 4, 10, 10);
    for (const ScopeEnd& end : kEnds)
    {
        RunScope(end,
                 [&]
                 {
                     // Given the CDC, the scope clips the output and the attribute context to rect
                     // and restores each.
                     CClipRegionScope clip(&output.dc, rect);
                     EXPECT_EQ(rect, ClipRegionBox(output.dc.m_hDC));
                     EXPECT_EQ(rect, ClipRegionBox(attributes.dc.m_hDC));
                     if (end.bThrow)
                         throw std::runtime_error("leaving the scope");
                 });
        EXPECT_EQ(start, ClipRegionBox(output.dc.m_hDC)) << end.name;
        EXPECT_EQ(start, ClipRegionBox(attributes.dc.m_hDC)) << end.name;
    }
    output.dc.SetAttribDC(output.dc.m_hDC);
}

TEST(GdiScopes, SaveDCScopeRestoresTheWholeState)
{
    CMemoryCanvas canvas(40, 30);
    const HDC hDC = canvas.dc.m_hDC;
    ::SetTextColor(hDC, RGB(1, 2, 3));
    // Saved before red is selected inside the body; the outer scope's end must bring this pen
    // back.
    const HGDIOBJ hPen = CurrentPen(hDC);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    for (const ScopeEnd& end : kEnds)
    {
        RunScope(end,
                 [&]
                 {
                     // CSaveDCScope saves the whole context state; clip, text colour and pen
                     // changed after it are all undone at its end.
                     CSaveDCScope saved(hDC);
                     ::IntersectClipRect(hDC, 3, 4, 20, 15);
                     ::SetTextColor(hDC, RGB(200, 100, 50));
                     ::SelectObject(hDC, red.m_hObject);
                     {
                         // Nested scopes unwind one level each.
                         CSaveDCScope nested(hDC);
                         ::IntersectClipRect(hDC, 5, 5, 8, 8);
                         // Nested 5,5,8,8 lies inside 3,4,20,15, so intersecting gives exactly
                         // 5,5,8,8.
                         EXPECT_EQ(CRect(5, 5, 8, 8), ClipRegionBox(hDC));
                     }
                     // The nested end returned only one level, to the outer clip, not to the state
                     // before the outer scope.
                     EXPECT_EQ(CRect(3, 4, 20, 15), ClipRegionBox(hDC));
                     if (end.bThrow)
                         throw std::runtime_error("leaving the scope");
                 });
        // The context started without a clip, so after the outer end the box is empty again.
        EXPECT_EQ(CRect(), ClipRegionBox(hDC)) << end.name;
        EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(hDC)) << end.name;
        EXPECT_EQ(hPen, CurrentPen(hDC)) << end.name;
    }
}
