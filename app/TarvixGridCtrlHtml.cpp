// CTarvixGridCtrl: exporting the grid as an HTML page, through a copy beside
// the file that gives the page to the file only once it is complete.
#include "app/TarvixGridCtrl.h"

#include "app/SaveCopy.h"
#include "app/HTMLExport.h"
#include "app/TextFile.h"
#include "framework/FileDialog.h"

namespace
{
// A page that could not take its name; strKept names the copy that holds it
// when the file was changed on the way.
void ReportOpenError(DWORD dwError, const CString& strKept = CString())
{
    CString strMessage;
    strMessage.Format(L"Could not open file (error %d)", static_cast<int>(dwError));
    if (!strKept.IsEmpty())
        strMessage += L"\nThe page was saved as " + strKept + L".";
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

void CTarvixGridCtrl::PromptExportHTML()
{
    if (GetRowCount() == 0)
        return;
    CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"HTML Files (*.html)|*.html||",
                    AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    CString strPath = dlg.GetPathName();
    EnsureHTMLExtension(strPath);
    ExportHTML(strPath);
}

BOOL CTarvixGridCtrl::ExportHTML(LPCTSTR lpszPath)
{
    {
        // A name that cannot be written (a read-only file, a folder, a file
        // another program holds, a path that is not there) fails now, with
        // the error its opening gives, before any of the page is written.
        CFile probe;
        CFileException e;
        if (!probe.Open(lpszPath, CFile::modeWrite | CFile::shareDenyNone, &e) && e.m_lOsError != ERROR_FILE_NOT_FOUND)
        {
            ReportOpenError(static_cast<DWORD>(e.m_lOsError));
            return FALSE;
        }
    }

    // The page goes into a copy beside the file first, which gives it to the
    // file only once it is complete.
    CSaveCopy copy;
    DWORD dwError = 0;
    if (!copy.Create(lpszPath, dwError))
    {
        ReportOpenError(dwError);
        return FALSE;
    }
    try
    {
        CTextFileWrite file(copy.GetPath(), CTextFileBase::EncodingUtf16LE);
        if (!file.IsOpen())
        {
            ReportOpenError(file.GetOpenError() != 0 ? file.GetOpenError() : ERROR_OPEN_FAILED);
            return FALSE;
        }
        WriteHTMLPage(*this, file);
        file.Close();
    }
    catch (CException* e)
    {
        WCHAR szError[260] = {};
        e->GetErrorMessage(szError, 260);
        e->Delete();
        AfxMessageBox(szError, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!copy.Commit(dwError))
    {
        // To the user, a file that cannot take the page is a file that
        // cannot be opened for writing.
        ReportOpenError(dwError, copy.IsKept() ? copy.GetPath() : CString());
        return FALSE;
    }
    return TRUE;
}
