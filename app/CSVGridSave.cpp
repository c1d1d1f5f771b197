// Writing the rows of a grid as CSV records, safely through a temporary file.
#include "app/CSVGridSave.h"

#include "app/CSVFieldCodec.h"
#include "app/CSVFileError.h"
#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <vector>

namespace
{
// The attributes of a replaced file that its successor gets.
const DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writes one field: the text through the quoting of the codec.
class CFieldWriter
{
public:
    explicit CFieldWriter(CTextFileWrite& file) : m_file(file) {}

    void Write(const WCHAR* pch, int nLength)
    {
        m_strField.SetString(pch, nLength);
        QuoteCSVField(m_strField);
        m_file.Write(m_strField);
    }

    void Write(const VARIANT& value)
    {
        if (value.vt == VT_BSTR)
        {
            Write(value.bstrVal != nullptr ? value.bstrVal : L"", static_cast<int>(::SysStringLen(value.bstrVal)));
            return;
        }
        if (value.vt == VT_EMPTY || value.vt == VT_NULL)
            return;
        // Any other value in its text form; a value without one fails the save.
        const CString strText(value);
        Write(strText.GetString(), strText.GetLength());
    }

    void Separate() { m_file.Write(L",", 1); }
    void EndRecord() { m_file.Write(L"\r\n", 2); }

private:
    CTextFileWrite& m_file;
    CString m_strField;
};

CString GetFolderOf(LPCTSTR lpszPath, CString& strFullPath)
{
    WCHAR szFull[MAX_PATH * 4];
    LPWSTR pszName = nullptr;
    const DWORD n = ::GetFullPathNameW(lpszPath, MAX_PATH * 4, szFull, &pszName);
    if (n == 0 || n >= MAX_PATH * 4)
    {
        strFullPath = lpszPath;
        return CString();
    }
    strFullPath = szFull;
    if (pszName == nullptr)
        return CString();
    return CString(szFull, static_cast<int>(pszName - szFull));
}

// Puts the written temporary file in the target's place and removes it.
// FALSE with the Win32 error in dwError when that cannot be done: the target
// is then as it was and the temporary file is gone, unless the target was
// lost on the way; then the temporary file holds the data and stays, and
// strKept receives its name.
BOOL ReplaceTarget(LPCTSTR lpszTarget, LPCTSTR lpszTemp, DWORD& dwError, CString& strKept)
{
    const DWORD dwAttributes = ::GetFileAttributesW(lpszTarget);
    // ReplaceFile keeps the target's times and security; the attributes are
    // given back below, since not every system keeps them.
    BOOL bDone = dwAttributes != INVALID_FILE_ATTRIBUTES &&
                 ::ReplaceFileW(lpszTarget, lpszTemp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!bDone && dwAttributes != INVALID_FILE_ATTRIBUTES)
        dwError = ::GetLastError();
    // No target yet, or one that ReplaceFile could not handle: move the
    // file over it.
    if (!bDone)
        bDone = ::MoveFileExW(lpszTemp, lpszTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (bDone)
    {
        if (dwAttributes != INVALID_FILE_ATTRIBUTES)
            ::SetFileAttributesW(lpszTarget, dwAttributes & kKeptAttributes);
        return TRUE;
    }
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || dwError == 0)
        dwError = ::GetLastError();
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && ::GetFileAttributesW(lpszTarget) == INVALID_FILE_ATTRIBUTES)
        strKept = lpszTemp;
    else
        ::DeleteFileW(lpszTemp);
    return FALSE;
}
} // namespace

void WriteCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, CTextFileWrite& file)
{
    CVDRGridColumnsInfo& columns = grid.m_Columns;
    std::vector<int> order(static_cast<size_t>(columns.GetColumnCount()) + 1);
    const int nColumns = columns.GetVisibleColumnsInOrder(columns.GetColumnCount(), order.data());
    CFieldWriter writer(file);

    if (bHeaderRecord && nColumns > 0)
    {
        for (int i = 0; i < nColumns; ++i)
        {
            if (i > 0)
                writer.Separate();
            const CString strName = grid.GetColumnName(order[i]);
            writer.Write(strName.GetString(), strName.GetLength());
        }
        writer.EndRecord();
    }
    if (nColumns <= 0)
        return;

    const int nRows = grid.GetRowCount();
    for (int r = 0; r < nRows; ++r)
    {
        CVDRGridRow* pRow = grid.GetRow(r);
        if (pRow == nullptr || pRow->IsGroup())
            continue;
        for (int i = 0; i < nColumns; ++i)
        {
            if (i > 0)
                writer.Separate();
            if (CVDRGridItem* pItem = pRow->GetItem(order[i]))
                writer.Write(pItem->GetValue());
        }
        writer.EndRecord();
    }
}

int SaveCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, LPCTSTR lpszPath, int nEncoding, CString& strError)
{
    CString strTarget;
    const CString strFolder = GetFolderOf(lpszPath, strTarget);
    const DWORD dwAttributes = ::GetFileAttributesW(strTarget);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES &&
        (dwAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    {
        strError = GetCSVFileErrorText(ERROR_ACCESS_DENIED, strTarget);
        return CSVSaveFailed;
    }

    WCHAR szTemp[MAX_PATH * 4];
    if (strFolder.IsEmpty() || !::GetTempFileNameW(strFolder, L"tvx", 0, szTemp))
    {
        const DWORD dwError = strFolder.IsEmpty() ? ERROR_BAD_PATHNAME : ::GetLastError();
        strError = GetCSVFileErrorText(dwError, strTarget);
        return CSVSaveFailed;
    }

    BOOL bInexact = FALSE;
    try
    {
        CTextFileWrite file(szTemp, nEncoding);
        if (!file.IsOpen())
            CFileException::ThrowOsError(file.GetOpenError() != 0 ? file.GetOpenError() : ERROR_OPEN_FAILED, szTemp);
        WriteCSVGrid(grid, bHeaderRecord, file);
        file.Close();
        bInexact = nEncoding == CTextFileBase::EncodingAnsi && file.IsDefaultCharUsed();
    }
    catch (CException* e)
    {
        strError = GetCSVFileErrorText(e);
        e->Delete();
        ::DeleteFileW(szTemp);
        return CSVSaveFailed;
    }

    DWORD dwError = 0;
    CString strKept;
    if (!ReplaceTarget(strTarget, szTemp, dwError, strKept))
    {
        strError = GetCSVFileErrorText(dwError, strTarget);
        if (!strKept.IsEmpty())
            strError += L"\nThe data was saved as " + strKept + L".";
        return CSVSaveFailed;
    }
    return bInexact ? CSVSaveInexact : CSVSaveDone;
}
