// Opening a CSV file in the view: the file's records become the grid's rows
// while it is read, the columns follow, and their widths fit the texts.
#include "app/TarvixCSVView.h"

#include "app/CSVGridLoad.h"

BOOL CTarvixCSVView::LoadCSV(LPCWSTR lpszPathName)
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return FALSE;
    CWaitCursor wait;
    m_strFileError.Empty();
    DeleteRowArrays();
    ResetGrid();
    // A file named on the command line is read before the view's first
    // initial update: without the row header and the header in place the
    // columns would be sized for a wider list than the one shown. Every
    // later file finds the look there already.
    ApplyGridLook();

    // The encoding changes only with a file that was read.
    int nEncoding = m_nEncoding;
    if (!ReadCSVFile(*pGrid, m_arrColumnNames, lpszPathName, nEncoding, m_strFileError))
    {
        CString strMessage;
        strMessage.Format(L"The file \"%s\" could not be read.\n%s", lpszPathName, m_strFileError.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_nEncoding = nEncoding;
    FillGrid();
    pGrid->AutoSizeColumns();
    return TRUE;
}

void CTarvixCSVView::FillGrid()
{
    if (CTarvixGridCtrl* pGrid = GetGrid())
        FillCSVGrid(*pGrid, m_arrColumnNames);
}

void CTarvixCSVView::OnAutoSizeColumns()
{
    if (CTarvixGridCtrl* pGrid = GetGrid())
        pGrid->AutoSizeColumns();
}
