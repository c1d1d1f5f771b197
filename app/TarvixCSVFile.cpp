// Loading and saving CSV files in the view. The readers and writers of the
// file formats come in their own work; until then a file opens as an empty
// grid and saving refuses, so no file is ever overwritten with nothing.
#include "app/TarvixCSVView.h"
#include "app/TarvixCSVDoc.h"

BOOL CTarvixCSVView::LoadCSV(LPCWSTR lpszPathName)
{
    m_strFileError.Empty();
    DeleteRowArrays();
    m_arrColumnNames.RemoveAll();
    ResetGrid();
    (void)lpszPathName;
    return TRUE;
}

BOOL CTarvixCSVView::SaveCSV(LPCWSTR lpszPathName)
{
    m_strFileError = L"Saving CSV files is not available in this version.";
    CString strMessage;
    strMessage.Format(L"The file \"%s\" was not saved.\n%s", lpszPathName, m_strFileError.GetString());
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
