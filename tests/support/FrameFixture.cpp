// The fixture's top-level frame: made, shown in the foreground and pumped until idle.
#include "support/FrameFixture.h"

#include "framework/WinApp.h"

BOOL FrameFixture::CreateFrameWindow(CFrameWnd* pFrame)
{
    return pFrame->Create(nullptr, L"Test frame", WS_OVERLAPPEDWINDOW,
                          CRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight));
}

void FrameFixture::SetUp()
{
    m_pFrame = CreateFrameObject();
    ASSERT_TRUE(CreateFrameWindow(m_pFrame));
    m_hWndFrame = m_pFrame->m_hWnd;
    AfxGetThread()->m_pMainWnd = m_pFrame;
    m_pFrame->ShowWindow(SW_SHOWNORMAL);
    m_pFrame->UpdateWindow();
    m_pFrame->SetForegroundWindow();
    PumpUntilIdle();
}

void FrameFixture::TearDown()
{
    // Not the main window any more: destroying it must not end the loop.
    if (AfxGetThread()->m_pMainWnd == m_pFrame)
        AfxGetThread()->m_pMainWnd = nullptr;
    // A test may have destroyed the frame (and so deleted it) already.
    if (m_hWndFrame != nullptr && ::IsWindow(m_hWndFrame))
        ::DestroyWindow(m_hWndFrame); // deletes the object
    m_pFrame = nullptr;
    m_hWndFrame = nullptr;
    if (::GetCapture() != nullptr)
        ::ReleaseCapture();
    PumpUntilIdle();
}
