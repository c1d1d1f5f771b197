// The editor's document, view and grid in a real main frame, made the way
// the application makes them, for tests that open and save through them.
#pragma once

#include "CSVTestFiles.h"

#include "app/MainFrm.h"
#include "app/TarvixCSVDoc.h"
#include "app/TarvixCSVView.h"
#include "grid/VDRGridRow.h"
#include "res/resource.h"
#include "support/MessageBoxes.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

class CSVDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pApp = new CWinApp(L"TarvixCSV Document Test");
        m_pApp->SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
        m_pTemplate =
            new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarvixCSVDoc), RUNTIME_CLASS(CMainFrame), ViewClass());
        m_pApp->AddDocTemplate(m_pTemplate);
        CMessageBoxCapture boxes;
        m_pDoc = m_pTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(nullptr, m_pDoc);
        ASSERT_EQ(0u, boxes.Count());
        PumpUntilIdle();
    }
    void TearDown() override
    {
        if (m_pApp->m_pMainWnd != nullptr && m_pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
        {
            CWnd* pMain = m_pApp->m_pMainWnd;
            m_pApp->m_pMainWnd = nullptr;
            m_pDoc->SetModifiedFlag(FALSE);
            pMain->DestroyWindow();
        }
        PumpUntilIdle();
        delete m_pApp;
    }
    // The view the template makes: the editor's, or one derived from it.
    virtual CRuntimeClass* ViewClass() const { return RUNTIME_CLASS(CTarvixCSVView); }
    CTarvixCSVView* View() const
    {
        POSITION pos = m_pDoc->GetFirstViewPosition();
        return pos != nullptr ? static_cast<CTarvixCSVView*>(m_pDoc->GetNextView(pos)) : nullptr;
    }
    CTarvixGridCtrl& Grid() const { return *View()->GetGrid(); }
    // Gives a cell a new text, as an edit would.
    void SetCellText(int nRow, int nColumn, const wchar_t* pszText)
    {
        VARIANT value;
        ::VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = ::SysAllocString(pszText);
        Grid().GetRow(nRow)->GetItem(nColumn)->SetValue(value, FALSE);
        ::VariantClear(&value);
    }
    // Opens the file through the template, as File Open does.
    BOOL Open(const std::wstring& path)
    {
        const BOOL bOpened = m_pTemplate->OpenDocumentFile(path.c_str()) != nullptr;
        PumpUntilIdle();
        return bOpened;
    }

    CScratchFolder m_folder;
    CWinApp* m_pApp = nullptr;
    CSingleDocTemplate* m_pTemplate = nullptr;
    CDocument* m_pDoc = nullptr;
};
