// Loading and saving CSV files in the view: the file readers and writers do
// the work; the view keeps the encoding for saving and tells the user of a
// failure.
#include "app/TarvixCSVView.h"
#include "app/TarvixCSVDoc.h"
#include "app/CSVGridLoad.h"
#include "app/CSVGridSave.h"

BOOL CTarvixCSVView::LoadCSV(LPCWSTR lpszPathName)
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return FALSE;
    CWaitCursor wait;
    m_strFileError.Empty();
    DeleteRowArrays();
    pGrid->m_bFirstRowHeader = FALSE;
    int nEncoding = m_nEncoding;
    if (!ReadCSVFile(*pGrid, m_arrColumnNames, lpszPathName, nEncoding, m_strFileError)) {
        CString strMessage;
        strMessage.Format(L"The file \"%s\" could not be opened.\n%s", lpszPathName, m_strFileError.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_nEncoding = nEncoding;
    FillCSVGrid(*pGrid, m_arrColumnNames);
    return TRUE;
}

BOOL CTarvixCSVView::SaveCSV(LPCWSTR lpszPathName)
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return FALSE;
    CWaitCursor wait;
    m_strFileError.Empty();
    const int nResult = SaveCSVGrid(*pGrid, pGrid->m_bFirstRowHeader, lpszPathName, m_nEncoding, m_strFileError);
    if (nResult == CSVSaveFailed) {
        CString strMessage;
        strMessage.Format(L"The file \"%s\" could not be saved.\n%s", lpszPathName, m_strFileError.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (nResult == CSVSaveInexact) {
        // The file is written, but not every character survived: the
        // document stays modified so that nothing looks safely saved.
        CString strMessage;
        strMessage.Format(L"The file \"%s\" was saved in the ANSI code page, which cannot hold some of its "
                          L"characters; they were replaced.",
                          lpszPathName);
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}
