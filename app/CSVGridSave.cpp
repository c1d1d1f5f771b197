// Writing the rows of a grid as CSV records, safely through a copy beside the file.
#include "app/CSVGridSave.h"

#include "app/CSVFieldCodec.h"
#include "app/CSVFileError.h"
#include "app/SaveCopy.h"
#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <vector>

namespace
{
// Writes one field: the text through the quoting of the codec. Given a
// counter in place of a file, it only counts what ANSI cannot hold (quotes
// and separators are ASCII), so that a save can ask before it writes.
class CFieldWriter
{
public:
    explicit CFieldWriter(CTextFileWrite* pFile, CAnsiFitCounter* pCounter = nullptr)
        : m_pFile(pFile), m_pCounter(pCounter)
    {
    }

    void Write(const WCHAR* pch, int nLength)
    {
        if (m_pCounter != nullptr)
        {
            m_pCounter->Add(pch, nLength);
            return;
        }
        m_strField.SetString(pch, nLength);
        QuoteCSVField(m_strField);
        m_pFile->Write(m_strField);
    }

    // A cell: a text as it stands, read in place; nothing for an empty cell.
    void Write(const CVDRGridItem& item)
    {
        switch (item.GetType())
        {
        case VT_BSTR:
        {
            const std::wstring_view text = item.GetTextValue();
            Write(text.empty() ? L"" : text.data(), static_cast<int>(text.size()));
            break;
        }
        case VT_EMPTY:
        case VT_NULL:
            break;
        default:
        {
            // Any other value in its text form; a value without one fails the save.
            const CVDRGridValue value = item.GetValue();
            const CString strText(value.Get());
            Write(strText.GetString(), strText.GetLength());
            break;
        }
        }
    }

    void Separate()
    {
        if (m_pFile != nullptr)
            m_pFile->Write(L",", 1);
    }
    void EndRecord()
    {
        if (m_pFile != nullptr)
            m_pFile->Write(L"\r\n", 2);
    }

private:
    CTextFileWrite* m_pFile;
    CAnsiFitCounter* m_pCounter;
    CString m_strField;
};

// Hands the records of a save to the writer, field by field.
void WriteCSVRecords(CVDRGridCtrl& grid, BOOL bHeaderRecord, CFieldWriter& writer)
{
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    std::vector<int> order(static_cast<size_t>(columns.GetColumnCount()) + 1);
    const int nColumns = columns.GetVisibleColumnsInOrder(columns.GetColumnCount(), order.data());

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
                writer.Write(*pItem);
        }
        writer.EndRecord();
    }
}
} // namespace

void WriteCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, CTextFileWrite& file)
{
    CFieldWriter writer(&file);
    WriteCSVRecords(grid, bHeaderRecord, writer);
}

size_t CountCharsOutsideAnsi(CVDRGridCtrl& grid, BOOL bHeaderRecord)
{
    CAnsiFitCounter counter;
    CFieldWriter writer(nullptr, &counter);
    WriteCSVRecords(grid, bHeaderRecord, writer);
    return counter.GetCount();
}

int SaveCSVGrid(CVDRGridCtrl& grid, BOOL bHeaderRecord, LPCTSTR lpszPath, int nEncoding, CString& strError)
{
    const DWORD dwAttributes = ::GetFileAttributesW(lpszPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES &&
        (dwAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    {
        strError = GetCSVFileErrorText(ERROR_ACCESS_DENIED, lpszPath);
        return CSVSaveFailed;
    }

    CSaveCopy copy;
    DWORD dwError = 0;
    if (!copy.Create(lpszPath, dwError))
    {
        strError = GetCSVFileErrorText(dwError, lpszPath);
        return CSVSaveFailed;
    }

    BOOL bInexact = FALSE;
    try
    {
        CTextFileWrite file(copy.GetPath(), nEncoding);
        if (!file.IsOpen())
            CFileException::ThrowOsError(file.GetOpenError() != 0 ? file.GetOpenError() : ERROR_OPEN_FAILED,
                                         copy.GetPath());
        WriteCSVGrid(grid, bHeaderRecord, file);
        file.Close();
        bInexact = nEncoding == CTextFileBase::EncodingAnsi && file.IsDefaultCharUsed();
    }
    catch (CException* e)
    {
        strError = GetCSVFileErrorText(e);
        e->Delete();
        return CSVSaveFailed;
    }

    if (!copy.Commit(dwError))
    {
        strError = GetCSVFileErrorText(dwError, lpszPath);
        if (copy.IsKept())
            strError += L"\nThe data was saved as " + copy.GetPath() + L".";
        return CSVSaveFailed;
    }
    return bInexact ? CSVSaveInexact : CSVSaveDone;
}
