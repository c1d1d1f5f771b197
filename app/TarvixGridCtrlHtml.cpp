// CTarvixGridCtrl: exporting the grid as an HTML page, through a temporary
// file that takes the chosen name only once the page is complete.
#include "app/TarvixGridCtrl.h"

#include "app/CSVGridSave.h"
#include "app/HTMLExport.h"
#include "app/TextFile.h"
#include "framework/FileDialog.h"

namespace
{
// A page that could not take its name; strKept names the temporary file
// that holds it when the old file was lost on the way.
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
    CString strTarget;
    const CString strFolder = GetFolderOf(lpszPath, strTarget);
    {
        // A name that cannot be written (a read-only file, a folder, a file
        // another program holds, a path that is not there) fails now, with
        // the error its opening gives, before any of the page is written.
        CFile probe;
        CFileException e;
        if (!probe.Open(strTarget, CFile::modeWrite | CFile::shareDenyNone, &e) && e.m_lOsError != ERROR_FILE_NOT_FOUND)
        {
            ReportOpenError(static_cast<DWORD>(e.m_lOsError));
            return FALSE;
        }
    }
    WCHAR szTemp[MAX_PATH * 4];
    if (strFolder.IsEmpty() || !::GetTempFileNameW(strFolder, L"tvx", 0, szTemp))
    {
        ReportOpenError(strFolder.IsEmpty() ? ERROR_BAD_PATHNAME : ::GetLastError());
        return FALSE;
    }

    DWORD dwOpenError = 0;
    CString strWriteError;
    try
    {
        CTextFileWrite file(szTemp, CTextFileBase::EncodingUtf16LE);
        if (file.IsOpen())
        {
            WriteHTMLPage(*this, file);
            file.Close();
        }
        else
            dwOpenError = file.GetOpenError() != 0 ? file.GetOpenError() : ERROR_OPEN_FAILED;
    }
    catch (CException* e)
    {
        WCHAR szError[260] = {};
        e->GetErrorMessage(szError, 260);
        strWriteError = szError;
        e->Delete();
    }
    if (dwOpenError != 0 || !strWriteError.IsEmpty())
    {
        // The file object is gone, and with it the handle: the part written
        // goes too.
        ::DeleteFileW(szTemp);
        if (dwOpenError != 0)
            ReportOpenError(dwOpenError);
        else
            AfxMessageBox(strWriteError, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    DWORD dwError = 0;
    CString strKept;
    if (!ReplaceTarget(strTarget, szTemp, dwError, strKept))
    {
        // To the user, a target that cannot be replaced is a file that
        // cannot be opened for writing.
        ReportOpenError(dwError, strKept);
        return FALSE;
    }
    return TRUE;
}
