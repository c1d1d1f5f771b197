// Saving the grid of the view as a CSV file in the encoding it was read in.
#include "app/TarvixCSVView.h"

#include "app/AnsiSaveDlg.h"
#include "app/CSVGridSave.h"

BOOL CTarvixCSVView::SaveCSV(LPCWSTR lpszPathName)
{
    CTarvixGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return FALSE;
    // What is being typed into a cell belongs to the file.
    pGrid->EndEditItem(TRUE);

    // Characters that ANSI cannot hold are the user's choice, before any
    // byte is written.
    int nEncoding = m_nEncoding;
    if (nEncoding == CTextFileBase::EncodingAnsi)
    {
        size_t nMissing;
        {
            CWaitCursor wait;
            nMissing = CountCharsOutsideAnsi(*pGrid, pGrid->m_bFirstRowHeader);
        }
        if (nMissing > 0)
        {
            CAnsiSaveDlg dlg(lpszPathName, nMissing);
            switch (dlg.DoModal())
            {
            case IDC_SAVE_UTF8:
                nEncoding = CTextFileBase::EncodingUtf8;
                break;
            case IDC_SAVE_ANYWAY:
                break;
            default:
                return FALSE;
            }
        }
    }

    CWaitCursor wait;
    m_strFileError.Empty();
    const int nResult = SaveCSVGrid(*pGrid, pGrid->m_bFirstRowHeader, lpszPathName, nEncoding, m_strFileError);
    if (nResult == CSVSaveFailed)
    {
        CString strMessage;
        strMessage.Format(L"The file \"%s\" was not saved.\n%s", lpszPathName, m_strFileError.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The file is now in this encoding, and later saves keep it.
    m_nEncoding = nEncoding;
    return TRUE;
}
