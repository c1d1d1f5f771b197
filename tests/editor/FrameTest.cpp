// The main frame, document and view in this process: bars, layout, view.
#include <gtest/gtest.h>

#include "app/MainFrm.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "res/resource.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

namespace {

class EditorFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pApp = new CWinApp(L"TarvixCSV Frame Test");
        m_pApp->SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
        m_pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarvixCSVDoc), RUNTIME_CLASS(CMainFrame),
                                             RUNTIME_CLASS(CTarvixCSVView));
        m_pApp->AddDocTemplate(m_pTemplate);
    }
    void TearDown() override
    {
        if (m_pApp->m_pMainWnd != nullptr && m_pApp->m_pMainWnd->GetSafeHwnd() != nullptr) {
            CWnd* pMain = m_pApp->m_pMainWnd;
            m_pApp->m_pMainWnd = nullptr;
            pMain->DestroyWindow();
        }
        PumpUntilIdle();
        delete m_pApp;
    }
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_pApp->m_pMainWnd); }

    CWinApp* m_pApp = nullptr;
    CSingleDocTemplate* m_pTemplate = nullptr;
};

TEST_F(EditorFrame, NewDocumentShowsBarsAndTheGridView)
{
    CMessageBoxCapture boxes;
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    for (const auto& b : boxes.Boxes())
        ADD_FAILURE() << "message box: " << std::string(b.text.begin(), b.text.end());
    ASSERT_NE(pDoc, nullptr);
    PumpUntilIdle();
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    CTarvixCSVView* pView = dynamic_cast<CTarvixCSVView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->GetGrid(), nullptr);
    EXPECT_EQ(pView->GetGrid()->GetDlgCtrlID(), 1);

    // Toolbar at the top, status bar at the bottom, the view between them.
    CRect rcClient, rcTool, rcStatus, rcView;
    pFrame->GetClientRect(&rcClient);
    pFrame->m_wndToolBar.GetWindowRect(&rcTool);
    pFrame->m_wndStatusBar.GetWindowRect(&rcStatus);
    pView->GetWindowRect(&rcView);
    pFrame->ScreenToClient(&rcTool);
    pFrame->ScreenToClient(&rcStatus);
    pFrame->ScreenToClient(&rcView);
    EXPECT_EQ(rcTool.top, 0);
    EXPECT_EQ(rcView.top, rcTool.bottom);
    EXPECT_EQ(rcView.bottom, rcStatus.top);
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(0), CString(L"Ready"));
    EXPECT_EQ(pFrame->m_wndToolBar.GetBarName(), CString(L"Standard"));
}

} // namespace
