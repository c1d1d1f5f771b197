// Message maps: dispatch with the class library's signatures, registered
// messages, inheritance of handlers, creation messages reaching the object,
// reflection to child controls, and the exception boundary.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Framework.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

namespace
{

// Read when a message arrives, set long after the map was built.
UINT g_nTestRegisteredMsg = 0;

class CProbeWnd : public CWnd
{
public:
    // Holds entries in arrival order: the first is "create:<title>" and, after destruction, the
    // last is "ncdestroy".
    std::vector<std::wstring> m_log;
    BOOL m_bHadWindowInCreate = FALSE;
    BOOL m_bNcCreateSeen = FALSE;
    // The value OnCreate returns once the base handler succeeds; -1 makes creation fail.
    int m_nCreateResult = 0;
    CPoint m_ptLastDown;
    UINT m_nLastFlags = 0;
    // These stay -1 until a WM_SIZE arrives.
    int m_cx = -1, m_cy = -1;
    UINT m_nLastChar = 0, m_nLastRep = 0;
    WPARAM m_wRegistered = 0;

    BOOL CreateChild(CWnd* pParent, UINT nID)
    {
        return Create(nullptr, L"probe", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), pParent, nID);
    }
    BOOL CreatePopup()
    {
        // A hidden 120x80 top-level window with no parent; most tests use it so that no input or
        // painting from the desktop interferes.
        return CreateEx(0, AfxRegisterWndClass(0), L"probe", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr);
    }

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        m_bNcCreateSeen = TRUE;
        // The base handler must run; returning FALSE from WM_NCCREATE would abort the creation.
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // This is true only if the handle was attached to the object before WM_CREATE was
        // dispatched, that is, while CreateEx was still running.
        m_bHadWindowInCreate = m_hWnd != nullptr && ::IsWindow(m_hWnd);
        // lpszName can be null, so an empty title is logged in that case.
        m_log.push_back(L"create:" + std::wstring(lpcs->lpszName != nullptr ? lpcs->lpszName : L""));
        // A failure from the base handler is passed on first; otherwise m_nCreateResult decides.
        if (CWnd::OnCreate(lpcs) == -1)
            return -1;
        return m_nCreateResult;
    }
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        m_cx = cx;
        m_cy = cy;
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_nLastFlags = nFlags;
        m_ptLastDown = point;
        m_log.push_back(L"lbuttondown");
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT)
    {
        m_nLastChar = nChar;
        m_nLastRep = nRepCnt;
    }
    afx_msg LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam)
    {
        m_log.push_back(L"user");
        // The tests send 5 and 7 and expect 12 back, which shows that both parameters arrived
        // unchanged.
        return static_cast<LRESULT>(wParam + lParam);
    }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        m_wRegistered = wParam;
        return 77;
    }
    afx_msg void OnNcDestroy()
    {
        m_log.push_back(L"ncdestroy");
        // The entry is logged before the base call, which detaches the window; the test expects
        // m_hWnd to be null right after DestroyWindow.
        CWnd::OnNcDestroy();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
ON_WM_NCCREATE()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_APP + 1, OnUserMessage)
ON_REGISTERED_MESSAGE(g_nTestRegisteredMsg, OnRegistered)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// Inherits every handler; adds one and overrides WM_SIZE.
class CDerivedProbeWnd : public CProbeWnd
{
public:
    // Counts calls that reach the derived handler, which proves its WM_SIZE entry takes precedence
    // over the base one.
    int m_nDerivedSizes = 0;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        m_nDerivedSizes++;
        // The base handler is chained so that m_cx and m_cy are still updated.
        CProbeWnd::OnSize(nType, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

// Only WM_SIZE is listed here; every other message must be found by walking on to CProbeWnd's map.
BEGIN_MESSAGE_MAP(CDerivedProbeWnd, CProbeWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

class CThrowingWnd : public CWnd
{
public:
    // Set before CreateEx so that WM_CREATE throws during creation.
    BOOL m_bThrowInCreate = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (m_bThrowInCreate)
            AfxThrowMemoryException();
        return CWnd::OnCreate(lpcs);
    }
    // Each handler throws a different kind of exception: a library exception, a standard
    // exception, and one thrown from paint. The tests expect each to be reported once and the
    // message answered with 0.
    afx_msg LRESULT OnThrowLibrary(WPARAM, LPARAM) { AfxThrowInvalidArgException(); }
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("boom"); }
    // It throws before any paint DC exists, so the handler itself never validates the update
    // region; the paint test checks that the message does not repeat forever.
    afx_msg void OnPaint() { AfxThrowNotSupportedException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_APP + 2, OnThrowLibrary)
ON_MESSAGE(WM_APP + 3, OnThrowStd)
ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST(MessageMap, CreationMessagesReachTheObjectBeforeCreateReturns)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    EXPECT_TRUE(wnd.m_bNcCreateSeen);
    EXPECT_TRUE(wnd.m_bHadWindowInCreate);
    ASSERT_FALSE(wnd.m_log.empty());
    EXPECT_EQ(L"create:probe", wnd.m_log.front());
    // The object is in the permanent handle map.
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    wnd.DestroyWindow();
    // After destruction the handle is detached, and WM_NCDESTROY was the last message logged.
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(L"ncdestroy", wnd.m_log.back());
}

TEST(MessageMap, CreateFailsWhenOnCreateRefuses)
{
    CProbeWnd wnd;
    wnd.m_nCreateResult = -1;
    // OnCreate returns -1, so the window creation fails and no handle is left attached.
    EXPECT_FALSE(wnd.CreatePopup());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(MessageMap, HandlersGetTheUnpackedArguments)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    // The low word of the lParam is 0xFFFB; the handler must read it as the signed -5 to get
    // CPoint(-5, 17).
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 17));
    EXPECT_EQ(static_cast<UINT>(MK_LBUTTON | MK_SHIFT), wnd.m_nLastFlags);
    EXPECT_EQ(CPoint(-5, 17), wnd.m_ptLastDown);
    // The low word of the lParam (3) is the repeat count; the rest goes to the flags parameter,
    // which the handler ignores.
    wnd.SendMessage(WM_KEYDOWN, VK_F2, MAKELPARAM(3, 0x3C));
    EXPECT_EQ(static_cast<UINT>(VK_F2), wnd.m_nLastChar);
    EXPECT_EQ(3u, wnd.m_nLastRep);
    // WM_SIZE reports the client size, so the values are checked against GetClientRect rather than
    // against 150x90.
    wnd.SetWindowPos(nullptr, 0, 0, 150, 90, SWP_NOZORDER | SWP_NOMOVE);
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), wnd.m_cx);
    EXPECT_EQ(rc.Height(), wnd.m_cy);
    EXPECT_EQ(12, wnd.SendMessage(WM_APP + 1, 5, 7));
}

TEST(MessageMap, RegisteredMessageIsReadWhenItArrives)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    // The map was built before the message was registered.
    g_nTestRegisteredMsg = ::RegisterWindowMessageW(L"TarvixTestRegisteredMessage");
    // Registered messages are numbered from 0xC000 upward, above all the fixed message ranges.
    ASSERT_GE(g_nTestRegisteredMsg, 0xC000u);
    EXPECT_EQ(77, wnd.SendMessage(g_nTestRegisteredMsg, 42, 0));
    EXPECT_EQ(42u, wnd.m_wRegistered);
    // Another registered message is not taken for it.
    const UINT nOther = ::RegisterWindowMessageW(L"TarvixTestOtherMessage");
    // No entry matches nOther, so default processing returns 0 and m_wRegistered keeps 42.
    EXPECT_EQ(0, wnd.SendMessage(nOther, 1, 0));
    EXPECT_EQ(42u, wnd.m_wRegistered);
}

TEST(MessageMap, DerivedMapOverridesAndInherits)
{
    CDerivedProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    // Creation may already have sent WM_SIZE, so only the increase caused by the resize is
    // checked.
    const int nSizes = wnd.m_nDerivedSizes;
    wnd.SetWindowPos(nullptr, 0, 0, 170, 95, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_GT(wnd.m_nDerivedSizes, nSizes);
    EXPECT_GT(wnd.m_cx, 0);                           // the base handler ran through the derived one
    EXPECT_EQ(12, wnd.SendMessage(WM_APP + 1, 5, 7)); // inherited entry
}

TEST(MessageMap, ExceptionInHandlerIsReportedAndAnsweredWithZero)
{
    // boxes counts the reports made when a handler throws; each thrown exception is expected to
    // add one.
    CMessageBoxCapture boxes;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"thrower", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 2, 1, 2));
    EXPECT_EQ(1u, boxes.Count());
    // A standard exception is caught at the same boundary as a library one, with a second report.
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 3, 1, 2));
    EXPECT_EQ(2u, boxes.Count());
    // The window still works afterwards.
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    // A third throw gives a third report: an earlier exception does not stop the handler from
    // being called.
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 2, 1, 2));
    EXPECT_EQ(3u, boxes.Count());
}

TEST(MessageMap, ExceptionInPaintDoesNotRepeatForever)
{
    CMessageBoxCapture boxes;
    CThrowingWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), L"thrower", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    wnd.Invalidate();
    PumpUntilIdle();
    // One report for one invalid area: the paint was settled.
    EXPECT_GE(boxes.Count(), 1u);
    const size_t nAfterFirst = boxes.Count();
    PumpUntilIdle();
    EXPECT_EQ(nAfterFirst, boxes.Count());
}

TEST(MessageMap, ExceptionInOnCreateFailsTheCreation)
{
    CMessageBoxCapture boxes;
    CThrowingWnd wnd;
    wnd.m_bThrowInCreate = TRUE;
    // The exception from WM_CREATE is expected to make CreateEx return FALSE, with one report and
    // no handle attached.
    EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"thrower", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(1u, boxes.Count());
}

// --- reflection

namespace
{

// An edit control that handles its own notifications through reflection. The flags let each test
// choose whether the parent also sees them.
class CReflectingEdit : public CEdit
{
public:
    int m_nChanges = 0;
    int m_nKillFocus = 0;
    BOOL m_bPassKillFocus = TRUE; // the _EX handler lets the parent see it too
    HBRUSH m_hbr = nullptr;
    // 0xFFFF means CtlColor has not been called yet.
    UINT m_nCtlColorType = 0xFFFF;

protected:
    afx_msg void OnChange() { m_nChanges++; }
    afx_msg BOOL OnKillFocusEx()
    {
        m_nKillFocus++;
        // In the _EX form, TRUE stops the notification and FALSE lets the parent's handler run as
        // well. Passing the notification on therefore means returning FALSE.
        return !m_bPassKillFocus;
    }
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        m_nCtlColorType = nCtlColor;
        // m_hbr is null by default; the colour test sets it to a real brush.
        return m_hbr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocusEx)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CNotifier : public CWnd
{
public:
    int m_nReflected = 0;

protected:
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        m_nReflected++;
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifier, CWnd)
ON_NOTIFY_REFLECT(NM_CLICK, OnReflectedNotify)
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    std::vector<std::wstring> m_log;
    HBRUSH m_hbrOwn = nullptr;
    HBRUSH m_hbrFromBase = nullptr;

protected:
    // The ids 1 and 2 in the map match the ids the fixture gives the edit and the notifier.
    afx_msg void OnEditChange() { m_log.push_back(L"parent:change"); }
    afx_msg void OnEditKillFocus() { m_log.push_back(L"parent:killfocus"); }
    afx_msg void OnNotifyClick(NMHDR*, LRESULT* pResult)
    {
        m_log.push_back(L"parent:click");
        *pResult = 9;
    }
    afx_msg void OnNotifyDblClick(NMHDR*, LRESULT* pResult)
    {
        m_log.push_back(L"parent:dblclk");
        *pResult = 11;
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // The base handler offers the message to the control first. Its result is kept so the test
        // can see that the control's brush came through, and m_hbrOwn can then replace it.
        m_hbrFromBase = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        return m_hbrOwn != nullptr ? m_hbrOwn : m_hbrFromBase;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_EN_CHANGE(1, OnEditChange)
ON_EN_KILLFOCUS(1, OnEditKillFocus)
ON_NOTIFY(NM_CLICK, 2, OnNotifyClick)
ON_NOTIFY(NM_DBLCLK, 2, OnNotifyDblClick)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 30), &m_parent, 1));
        // The notifier has no WS_VISIBLE; it only needs a handle and id 2 so that notifications
        // can be reflected to it.
        ASSERT_TRUE(m_notifier.Create(nullptr, nullptr, WS_CHILD, CRect(0, 40, 10, 50), &m_parent, 2));
    }
    LRESULT SendNotify(UINT code)
    {
        // The header is filled in as if the notifier had sent it (sender handle, id 2, code).
        // SendMessage is synchronous, so the stack address is still valid while the parent handles
        // it.
        NMHDR hdr{m_notifier.m_hWnd, 2, code};
        return m_parent.SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&hdr));
    }
    CParentWnd m_parent;
    CReflectingEdit m_edit;
    CNotifier m_notifier;
};

} // namespace

TEST_F(ReflectionTest, ControlHandlesItsOwnNotificationAndParentNeverSeesIt)
{
    // The edit sends EN_CHANGE to its parent, which reflects it back to the edit. The plain
    // (non-_EX) reflect entry consumes it, so the parent's ON_EN_CHANGE never runs.
    m_edit.SetWindowText(L"abc"); // EN_CHANGE
    EXPECT_EQ(1, m_edit.m_nChanges);
    EXPECT_TRUE(m_parent.m_log.empty());
}

TEST_F(ReflectionTest, ExHandlerDecidesWhetherParentSeesIt)
{
    // The low word is the control id 1 and the high word is the notification code. The lParam
    // carries the edit's handle, which is how the reflection finds the control.
    const WPARAM wParam = MAKEWPARAM(1, EN_KILLFOCUS);
    m_edit.m_bPassKillFocus = TRUE;
    m_parent.SendMessage(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_edit.m_hWnd));
    EXPECT_EQ(1, m_edit.m_nKillFocus);
    ASSERT_EQ(1u, m_parent.m_log.size());
    EXPECT_EQ(L"parent:killfocus", m_parent.m_log[0]);

    // The handler now returns TRUE, so the parent's log stays at one entry.
    m_edit.m_bPassKillFocus = FALSE;
    m_parent.SendMessage(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_edit.m_hWnd));
    EXPECT_EQ(2, m_edit.m_nKillFocus);
    EXPECT_EQ(1u, m_parent.m_log.size());
}

TEST_F(ReflectionTest, NotifyGoesToControlFirstThenToParentHandler)
{
    EXPECT_EQ(5, SendNotify(NM_CLICK)); // reflected: the control answers
    EXPECT_EQ(1, m_notifier.m_nReflected);
    EXPECT_TRUE(m_parent.m_log.empty());
    // CNotifier reflects only NM_CLICK, so NM_DBLCLK falls through to the parent's ON_NOTIFY,
    // which answers 11.
    EXPECT_EQ(11, SendNotify(NM_DBLCLK)); // not reflected: the parent's ON_NOTIFY
    ASSERT_EQ(1u, m_parent.m_log.size());
    EXPECT_EQ(L"parent:dblclk", m_parent.m_log[0]);
}

TEST_F(ReflectionTest, ColourMessageIsOfferedToTheControlFirst)
{
    CBrush brush(RGB(1, 2, 3));
    m_edit.m_hbr = brush;
    CClientDC dc(&m_edit);
    // For WM_CTLCOLOREDIT, the wParam carries the DC and the lParam the edit's handle.
    const LRESULT lr = m_parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC),
                                            reinterpret_cast<LPARAM>(m_edit.m_hWnd));
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_EDIT), m_edit.m_nCtlColorType);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush.m_hObject), m_parent.m_hbrFromBase);
    // m_hbrOwn is still null here, so the parent passes on the control's brush.
    EXPECT_EQ(reinterpret_cast<LRESULT>(brush.m_hObject), lr);

    // The parent's own answer replaces the control's.
    CBrush own(RGB(4, 5, 6));
    m_parent.m_hbrOwn = own;
    const LRESULT lr2 = m_parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC),
                                             reinterpret_cast<LPARAM>(m_edit.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(own.m_hObject), lr2);
}

// --- owner-draw controls get their messages during creation

namespace
{

class CMeasuredListBox : public CListBox
{
public:
    int m_nMeasured = 0;
    int m_nDrawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT lpmis) override
    {
        m_nMeasured++;
        // A fixed owner-draw list box asks for its item height once during creation. The request
        // goes to the parent, so 23 shows up in GetItemHeight only if it is routed to this object.
        lpmis->itemHeight = 23;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { m_nDrawn++; }
};

} // namespace

TEST(OwnerDraw, ListBoxMeasuresDuringCreateAndDraws)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 10, 10, 200, 200, nullptr,
                                nullptr));
    CMeasuredListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 150, 150), &parent, 7));
    EXPECT_GE(list.m_nMeasured, 1);
    EXPECT_EQ(23, list.GetItemHeight(0));
    // Adding an item and repainting is expected to call DrawItem at least once.
    list.AddString(L"one");
    list.UpdateWindow();
    PumpUntilIdle();
    EXPECT_GE(list.m_nDrawn, 1);
}

// --- the handle map

TEST(HandleMap, TemporaryWrapperForForeignWindowAndPermanentForOurs)
{
    // A plain Win32 window with no CWnd object, so it has no permanent map entry.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    // FromHandle makes a temporary wrapper and returns the same one on a second call. pTemp must
    // not be used after DeleteTempMap.
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd));
    CString text;
    pTemp->GetWindowText(text);
    EXPECT_STREQ(L"foreign", text);
    CWnd::DeleteTempMap();

    CWnd wnd;
    // Subclassing enters wnd in the permanent map for this handle. UnsubclassWindow removes it and
    // returns the handle, so the window must then be destroyed with the raw API.
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandle(hWnd));
    EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    ::DestroyWindow(hWnd);
}

TEST(HandleMap, WrappersWithoutWindowDoNothing)
{
    // This wrapper has no handle, so each call is expected to do nothing and return zero or null.
    CWnd wnd;
    EXPECT_FALSE(wnd.RedrawWindow());
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(0u, wnd.SetTimer(1, 10));
    EXPECT_EQ(nullptr, wnd.GetParent());
    EXPECT_EQ(0, wnd.GetDlgCtrlID());
    EXPECT_EQ(0, wnd.SendMessage(WM_USER));
    EXPECT_EQ(nullptr, wnd.SetCapture());
    CRect rc(1, 2, 3, 4);
    // GetClientRect is expected to overwrite the (1, 2, 3, 4) input with an empty rectangle.
    wnd.GetClientRect(&rc);
    EXPECT_TRUE(rc.IsRectEmpty());
    const CWnd* pNull = nullptr;
    EXPECT_EQ(nullptr, pNull->GetSafeHwnd());
}

TEST(HandleMap, OwnerFallsBackToParent)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &parent, 3));
    // No owner has been set, so GetOwner is expected to return the parent.
    EXPECT_EQ(&parent, child.GetOwner());
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // SetOwner changes the owner only; GetParent and the control id are unaffected.
    child.SetOwner(&other);
    EXPECT_EQ(&other, child.GetOwner());
    EXPECT_EQ(&parent, child.GetParent());
    EXPECT_EQ(3, child.GetDlgCtrlID());
}

namespace
{

// A window that deletes itself once its handle is gone. The destructor reports its run through
// m_pDeleted, which must outlive the object.
class CSelfDeletingWnd : public CWnd
{
public:
    explicit CSelfDeletingWnd(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~CSelfDeletingWnd() override { *m_pDeleted = true; }

protected:
    // After this line the object no longer exists, so nothing may touch it once the window is
    // destroyed.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_pDeleted;
};

} // namespace

TEST(HandleMap, PopupDeletesItselfAfterItsWindowIsGone)
{
    bool bDeleted = false;
    auto* pWnd = new CSelfDeletingWnd(&bDeleted);
    ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0), L"popup", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The handle is copied before DestroyWindow because pWnd is deleted during that call.
    HWND hWnd = pWnd->m_hWnd;
    ::DestroyWindow(hWnd);
    // The deletion happened inside DestroyWindow, with no message pumping.
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}
