// The editor's template, main frame, document and view in this process;
// the frame is closed again after each test.
#pragma once

#include <gtest/gtest.h>

#include "app/MainFrm.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "res/resource.h"
#include "support/Pump.h"

class EditorFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        // An application object in the test process lets the MFC frame, document and view be built
        // in-process, without the program's executable.
        m_pApp = new CWinApp(L"TarvixCSV Frame Test");
        m_pApp->SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
        m_pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarvixCSVDoc), RUNTIME_CLASS(CMainFrame),
                                             RUNTIME_CLASS(CTarvixCSVView));
        m_pApp->AddDocTemplate(m_pTemplate);
    }
    void TearDown() override
    {
        if (m_pApp->m_pMainWnd != nullptr && m_pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
        {
            // m_pMainWnd is cleared before DestroyWindow, so MFC does not treat the destroyed
            // window as the thread's main window and post a quit message.
            CWnd* pMain = m_pApp->m_pMainWnd;
            m_pApp->m_pMainWnd = nullptr;
            pMain->DestroyWindow();
        }
        // Pumping lets the messages of the destruction be handled before the application object is
        // deleted.
        PumpUntilIdle();
        delete m_pApp;
    }
    // This is null until a document has been opened through the template.
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_pApp->m_pMainWnd); }

    CWinApp* m_pApp = nullptr;
    CSingleDocTemplate* m_pTemplate = nullptr;
};
