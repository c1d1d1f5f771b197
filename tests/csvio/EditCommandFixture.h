// The editor's frame for tests of its editing commands: commands sent as the
// menu sends them, their enable and check states, and a current column or
// row set the way a click leaves it.
#pragma once

#include "CSVDocumentFixture.h"

class EditCommandTest : public CSVDocumentTest
{
protected:
    void Command(UINT nID) { m_pApp->m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    BOOL IsEnabled(UINT nID) { return AfxIsCommandEnabled(m_pApp->m_pMainWnd, nID); }
    int CheckOf(UINT nID)
    {
        CTestCmdUI state;
        state.m_nID = nID;
        state.DoUpdate(View(), FALSE);
        return state.m_nCheck;
    }
    void OpenText(const char* pszBytes)
    {
        const std::wstring path = m_folder.Path(L"data.csv");
        WriteFileBytes(path, pszBytes);
        ASSERT_TRUE(Open(path));
    }
    // What a header click leaves: the whole column current.
    void MakeColumnCurrent(int nColumn) { SelectAlone(CVDRGridItemRef(-1, nColumn)); }
    // What a click on a row leaves: the row current.
    void MakeRowCurrent(int nRow) { SelectAlone(CVDRGridItemRef(nRow, -1)); }
    // A cell, a row or a column current and selected alone, as the editor
    // selects them.
    void SelectAlone(CVDRGridItemRef id)
    {
        Grid().SelectCells(CVDRGridItemRef(-1, -1), 0, FALSE);
        Grid().SelectCells(id, GSEL_NEW | GSEL_STEP, TRUE);
    }
    std::vector<CString> FirstColumn()
    {
        std::vector<CString> texts;
        for (const std::vector<CString>& row : GetGridTexts(Grid()))
            texts.push_back(row.front());
        return texts;
    }
};
