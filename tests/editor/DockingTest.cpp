// Docking the toolbar: dragged by its gripper to each side of the frame,
// laid out along that side, and kept there across a restart.
#include <gtest/gtest.h>

#include "EditorFrame.h"

#include <commctrl.h>
#include "EditorProcess.h"
#include "support/Input.h"
#include "support/MessageBoxes.h"

using namespace editortest;

namespace
{

// Maps both corners of the window's screen rectangle into hParent's client coordinates, so the
// result compares directly with the frame's GetClientRect values.
CRect WindowRectIn(HWND hWnd, HWND hParent)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Presses the mouse on the bar's gripper (at its leading edge), moves it to
// ptTarget (client coordinates of the frame) and lets it go. The move waits
// until the bar has taken the press (it captures the mouse), which matters
// when the bar belongs to another process.
void DragByGripper(HWND hBar, HWND hFrame, CPoint ptTarget)
{
    CRect rcBar;
    ::GetWindowRect(hBar, &rcBar);
    // A bar taller than wide is docked left or right with its gripper at the top. For example, a
    // bar 30 wide and 400 high is pressed at its horizontal centre, 4 pixels below its top; a wide
    // bar is pressed 4 pixels in from its left edge.
    const bool bVertical = rcBar.Height() > rcBar.Width();
    const CPoint ptGripper =
        bVertical ? CPoint(rcBar.CenterPoint().x, rcBar.top + 4) : CPoint(rcBar.left + 4, rcBar.CenterPoint().y);
    MouseMoveTo(ptGripper);
    MouseDown(0);
    // This is an EXPECT, not an ASSERT, so the function still moves and releases the button when
    // the press was not taken, and no button stays down.
    EXPECT_TRUE(WaitUntil([&] { return CaptureOf(hBar) == hBar; })) << "the bar did not take the press";
    ::ClientToScreen(hFrame, &ptTarget);
    MouseMoveTo(ptTarget);
    MouseUp(0);
    // The Docking frame lives in this process, so the drop and the layout after it are handled
    // only while this thread pumps; the checks read the layout right after this call.
    PumpUntilIdle();
}

class Docking : public EditorFrame
{
protected:
    // Opening with a null path creates a new empty document, and with it the frame and view that
    // Frame() returns. The frame is brought to the foreground so the real mouse input of the drags
    // reaches it.
    void SetUp() override
    {
        EditorFrame::SetUp();
        CMessageBoxCapture boxes;
        ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
        Frame()->SetForegroundWindow();
        PumpUntilIdle();
    }
};

TEST_F(Docking, DraggedByItsGripperTheToolbarDocksOnEverySide)
{
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    const HWND hFrame = pFrame->GetSafeHwnd();
    const HWND hTool = pFrame->m_wndToolBar.GetSafeHwnd();
    const HWND hStatus = pFrame->m_wndStatusBar.GetSafeHwnd();
    const HWND hView = pFrame->GetActiveView()->GetSafeHwnd();
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    const CPoint ptCenter = rcClient.CenterPoint();

    struct Case
    {
        const char* name;
        CPoint ptTarget;
        DWORD dwSide;
    };
    // Each target is 5 pixels inside one edge of the client area, on its midline. Each case drags
    // from the side the previous case left, and the list ends at the top, where the bar starts.
    const Case cases[] = {
        {"left", CPoint(rcClient.left + 5, ptCenter.y), CBRS_ALIGN_LEFT},
        {"right", CPoint(rcClient.right - 5, ptCenter.y), CBRS_ALIGN_RIGHT},
        {"bottom", CPoint(ptCenter.x, rcClient.bottom - 5), CBRS_ALIGN_BOTTOM},
        {"top", CPoint(ptCenter.x, rcClient.top + 5), CBRS_ALIGN_TOP},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DragByGripper(hTool, hFrame, c.ptTarget);
        EXPECT_EQ(pFrame->m_wndToolBar.GetDockSide(), c.dwSide);
        const CRect rcTool = WindowRectIn(hTool, hFrame);
        const CRect rcStatus = WindowRectIn(hStatus, hFrame);
        // All three rectangles are read in frame client coordinates, so their edges compare with
        // rcClient and with each other.
        const CRect rcView = WindowRectIn(hView, hFrame);
        // The status bar keeps the whole bottom edge; the view fills the rest.
        EXPECT_EQ(rcStatus.left, rcClient.left);
        EXPECT_EQ(rcStatus.right, rcClient.right);
        EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
        // The first two buttons: side by side, or one under the other.
        RECT rcFirst = {}, rcSecond = {};
        ::SendMessageW(hTool, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcFirst));
        ::SendMessageW(hTool, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcSecond));
        // Left and right share the vertical checks. The default branch covers top and bottom.
        switch (c.dwSide)
        {
        case CBRS_ALIGN_LEFT:
        case CBRS_ALIGN_RIGHT:
            // A side bar runs from the client top down to the status bar, and the view takes the
            // strip beside it. Its buttons are stacked: the second starts at or below the first's
            // bottom, at the same left.
            EXPECT_GT(rcTool.Height(), rcTool.Width());
            EXPECT_EQ(rcTool.top, rcClient.top);
            EXPECT_EQ(rcTool.bottom, rcStatus.top);
            EXPECT_EQ(rcView.top, rcClient.top);
            EXPECT_EQ(rcView.bottom, rcStatus.top);
            if (c.dwSide == CBRS_ALIGN_LEFT)
            {
                EXPECT_EQ(rcTool.left, rcClient.left);
                EXPECT_EQ(rcView.left, rcTool.right);
                EXPECT_EQ(rcView.right, rcClient.right);
            }
            else
            {
                EXPECT_EQ(rcTool.right, rcClient.right);
                EXPECT_EQ(rcView.right, rcTool.left);
                EXPECT_EQ(rcView.left, rcClient.left);
            }
            EXPECT_GE(rcSecond.top, rcFirst.bottom);
            EXPECT_EQ(rcSecond.left, rcFirst.left);
            break;
        default:
            // A top or bottom bar spans the full client width. At the bottom it sits between the
            // view and the status bar; at the top it sits above the view. Its buttons are in a
            // row.
            EXPECT_GT(rcTool.Width(), rcTool.Height());
            EXPECT_EQ(rcTool.left, rcClient.left);
            EXPECT_EQ(rcTool.right, rcClient.right);
            EXPECT_EQ(rcView.left, rcClient.left);
            EXPECT_EQ(rcView.right, rcClient.right);
            if (c.dwSide == CBRS_ALIGN_BOTTOM)
            {
                EXPECT_EQ(rcTool.bottom, rcStatus.top);
                EXPECT_EQ(rcView.bottom, rcTool.top);
                EXPECT_EQ(rcView.top, rcClient.top);
            }
            else
            {
                EXPECT_EQ(rcTool.top, rcClient.top);
                EXPECT_EQ(rcView.top, rcTool.bottom);
                EXPECT_EQ(rcView.bottom, rcStatus.top);
            }
            EXPECT_GE(rcSecond.left, rcFirst.right);
            EXPECT_EQ(rcSecond.top, rcFirst.top);
            break;
        }
    }
}

TEST_F(Docking, ReleasedOutsideTheFrameTheToolbarStaysWhereItIs)
{
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    CRect rcWindow;
    pFrame->GetWindowRect(&rcWindow);
    // This point is 20 pixels beyond the frame window's outer right edge, converted to client
    // coordinates because DragByGripper expects them. Dropped there, the bar stays docked at the
    // top.
    CPoint ptOutside(rcWindow.right + 20, rcWindow.top + 100);
    pFrame->ScreenToClient(&ptOutside);
    DragByGripper(pFrame->m_wndToolBar.GetSafeHwnd(), pFrame->GetSafeHwnd(), ptOutside);
    EXPECT_EQ(pFrame->m_wndToolBar.GetDockSide(), static_cast<DWORD>(CBRS_ALIGN_TOP));
}

// The stored profile is cleared before and after, so the first start finds no docking state and
// later tests do not inherit the right-docked bar.
class DockingRestart : public testing::Test
{
protected:
    void SetUp() override { ResetProfile(); }
    void TearDown() override { ResetProfile(); }
};

TEST_F(DockingRestart, TheToolbarDockedRightStaysThereAfterARestart)
{
    {
        // The inner scope ends this EditorProcess, closing its handles, before the second one
        // starts.
        EditorProcess editor;
        ASSERT_TRUE(editor.Start());
        ASSERT_TRUE(editor.Activate());
        const HWND hFrame = editor.MainWindow();
        CRect rcClient;
        ::GetClientRect(hFrame, &rcClient);
        // The bar is found by its control ID among the frame's children in the other process. The
        // target is 5 pixels inside the right edge.
        DragByGripper(::GetDlgItem(hFrame, AFX_IDW_TOOLBAR), hFrame,
                      CPoint(rcClient.right - 5, rcClient.CenterPoint().y));
        const HWND hTool = ::GetDlgItem(hFrame, AFX_IDW_TOOLBAR);
        // The bar belongs to another process, so its new layout is waited for rather than pumped.
        // The result is unchecked because the EXPECTs below report a failure.
        WaitUntil([&] { return WindowRectIn(hTool, hFrame).right == rcClient.right; });
        const CRect rcTool = WindowRectIn(hTool, hFrame);
        EXPECT_EQ(rcTool.right, rcClient.right);
        EXPECT_GT(rcTool.Height(), rcTool.Width());
        // Close gives -1 if the program is still running after the timeout. The ASSERT makes sure
        // the second start follows only a first process that ended with code 0.
        ASSERT_EQ(editor.Close(), 0);
    }
    EditorProcess editor;
    ASSERT_TRUE(editor.Start());
    const HWND hFrame = editor.MainWindow();
    CRect rcClient;
    ::GetClientRect(hFrame, &rcClient);
    const CRect rcTool = WindowRectIn(::GetDlgItem(hFrame, AFX_IDW_TOOLBAR), hFrame);
    EXPECT_EQ(rcTool.right, rcClient.right);
    // The bar's left edge lies inside the client area, so the bar is a narrow strip on the right
    // and does not span the whole width.
    EXPECT_GT(rcTool.left, rcClient.left);
    EXPECT_EQ(rcTool.top, rcClient.top);
    EXPECT_GT(rcTool.Height(), rcTool.Width());
    EXPECT_EQ(editor.Close(), 0);
}

} // namespace
