// Saving the grid of the view as a CSV file in the encoding it was read in.
#include "app/TarvixCSVView.h"

#include "app/CSVGridSave.h"

BOOL CTarvixCSVView::SaveCSV(LPCWSTR lpszPathName)
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return FALSE;
    CWaitCursor wait;
    m_strFileError.Empty();
    // What is being typed into a cell belongs to the file.
    pGrid->EndEditItem(TRUE);

    const int nResult = SaveCSVGrid(*pGrid, pGrid->m_bFirstRowHeader, lpszPathName, m_nEncoding, m_strFileError);
    CString strMessage;
    switch (nResult)
    {
    case CSVSaveDone:
        return TRUE;
    case CSVSaveInexact:
        // The file stays as written; the document keeps its changes, since
        // the file does not hold all of them.
        strMessage.Format(L"The file \"%s\" was saved in the ANSI code page, which cannot hold some of its "
                          L"characters: they were replaced by similar or default characters.\n"
                          L"The document is still marked as changed.",
                          lpszPathName);
        AfxMessageBox(strMessage, MB_OK | MB_ICONWARNING);
        return FALSE;
    default:
        strMessage.Format(L"The file \"%s\" was not saved.\n%s", lpszPathName, m_strFileError.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
}
