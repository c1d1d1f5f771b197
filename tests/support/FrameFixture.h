// A fixture with a real top-level frame: made at a fixed place and size,
// the thread's main window, the foreground window, the loop pumped until
// idle. Derive from it and override CreateFrameObject to test another
// frame class.
#pragma once

#include <gtest/gtest.h>

#include "framework/FrameWnd.h"
#include "support/Input.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

class FrameFixture : public ::testing::Test
{
public:
    static constexpr int kLeft = 40;
    static constexpr int kTop = 40;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

protected:
    void SetUp() override;
    void TearDown() override;

    // The frame object, made on the heap (it deletes itself when its window
    // is destroyed).
    virtual CFrameWnd* CreateFrameObject() { return new CFrameWnd; }
    // Creates the window of the frame object; the default is a plain
    // overlapped frame titled "Test frame".
    virtual BOOL CreateFrameWindow(CFrameWnd* pFrame);

    CFrameWnd* m_pFrame = nullptr;
    HWND m_hWndFrame = nullptr;
};
