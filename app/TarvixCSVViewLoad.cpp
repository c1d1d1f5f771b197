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

    // The encoding changes only with a file that was read.
    int nEncoding = m_nEncoding;
    CSVReadNotes notes;
    BOOL bRead = FALSE;
    {
        // Emptying, the look, the rows, the columns and their widths each
        // ask for a layout pass and a paint; on a file of a million rows each
        // pass costs. Held, the grid is laid out once before the widths are
        // measured (they are measured on the rows in view) and once with
        // them, and painted once, when the scope ends.
        CVDRGridUpdateScope hold(*pGrid);
        ResetGrid();
        // A file named on the command line is read before the view's first
        // initial update: without the row header and the header in place the
        // columns would be sized for a wider list than the one shown. Every
        // later file finds the look there already.
        ApplyGridLook();
        bRead = ReadCSVFile(*pGrid, m_arrColumnNames, lpszPathName, nEncoding, m_strFileError, &notes);
        if (bRead)
        {
            m_nEncoding = nEncoding;
            FillGrid();
            pGrid->RecalcHeldLayout();
            pGrid->AutoSizeColumns();
        }
        hold.End();
    }
    if (!bRead)
    {
        CString strMessage;
        strMessage.Format(L"The file \"%s\" could not be read.\n%s", lpszPathName, m_strFileError.GetString());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (notes.nReplacedBytes > 0)
        WarnOfReplacedBytes(lpszPathName, notes.nReplacedBytes);
    if (notes.nFirstUnclosedQuoteLine > 0)
        WarnOfUnclosedQuote(lpszPathName, notes.nFirstUnclosedQuoteLine);
    return TRUE;
}

// Bytes that reading could not take as they stand are written back as what
// was shown in their place: the user hears of it before a save, not after.
void CTarvixCSVView::WarnOfReplacedBytes(LPCWSTR lpszPathName, size_t nBytes)
{
    const unsigned long nCount = static_cast<unsigned long>(nBytes);
    const bool bOne = nCount == 1;
    CString strMessage;
    if (m_nEncoding == CTextFileBase::EncodingUtf16BE || m_nEncoding == CTextFileBase::EncodingUtf16LE)
        strMessage.Format(L"The file \"%s\" ends in half a UTF-16 character: %lu byte that was left out.\n"
                          L"Saving the file will leave it out.",
                          lpszPathName, nCount);
    else
        strMessage.Format(L"%lu %s of the file \"%s\" %s not valid UTF-8 and %s shown as the replacement "
                          L"character \uFFFD.\nSaving the file will write the replacement character in %s place.",
                          nCount, bOne ? L"byte" : L"bytes", lpszPathName, bOne ? L"is" : L"are", bOne ? L"is" : L"are",
                          bOne ? L"its" : L"their");
    AfxMessageBox(strMessage, MB_OK | MB_ICONWARNING);
}

// The fields after such a quote may have moved into one cell, and a save
// writes them there: the user hears of it before a save, once for the file.
void CTarvixCSVView::WarnOfUnclosedQuote(LPCWSTR lpszPathName, int nLine)
{
    CString strMessage;
    strMessage.Format(L"Line %d of the file \"%s\" opens a quoted field that is never closed, so the quote and "
                      L"the text after it on that line were read as cell text.\n"
                      L"Saving the file will write them as they are shown.",
                      nLine, lpszPathName);
    AfxMessageBox(strMessage, MB_OK | MB_ICONWARNING);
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
