// Reading CSV records into the rows of a grid.
#include "app/CSVGridLoad.h"

#include "app/CSVFieldCodec.h"
#include "app/CSVFileError.h"
#include "app/CSVRecordReader.h"
#include "app/TarvixGridCtrl.h"
#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <string.h>
#include <wchar.h>

#include <algorithm>

namespace
{
const WCHAR kDelimiter = L',';
const WCHAR kQuote = L'"';
const int kNewColumnWidth = 100;

// Characters taken by the byte length in front of a BSTR's text.
const size_t kLengthChars = sizeof(DWORD) / sizeof(WCHAR);
} // namespace

CCSVGridLoader::CCSVGridLoader(CVDRGridCtrl& grid, CStringArray& arrColumnNames)
    : m_grid(grid), m_arrColumnNames(arrColumnNames)
{
    m_fieldStarts.reserve(64);
}

void CCSVGridLoader::ReadFile(CTextFileRead& file)
{
    CCSVRecordReader reader(file, kDelimiter);
    CString strRecord;
    // Empty records wait until the next record shows that they are not the
    // empty line after the final line end.
    int nEmptyWaiting = 0;
    while (reader.ReadRecord(strRecord))
    {
        if (strRecord.IsEmpty())
        {
            ++nEmptyWaiting;
            continue;
        }
        for (; nEmptyWaiting > 0; --nEmptyWaiting)
            AddRecord(CString());
        AddRecord(strRecord);
    }
    for (; nEmptyWaiting > 1; --nEmptyWaiting)
        AddRecord(CString());
    m_nFirstUnclosedQuoteLine = reader.GetFirstUnclosedQuoteLine();
}

void CCSVGridLoader::AddRecord(const CString& strRecord)
{
    m_nFieldText = 0;
    m_fieldStarts.clear();
    const int nLength = strRecord.GetLength();
    const WCHAR* s = strRecord.GetString();
    if (nLength == 0)
        AppendField(nullptr, 0);
    else if (wmemchr(s, kQuote, static_cast<size_t>(nLength)) == nullptr)
    {
        // Without a quote the fields are simply the texts between the
        // delimiters, as the codec would split them.
        int nStart = 0;
        for (int i = 0; i <= nLength; ++i)
        {
            if (i == nLength || s[i] == kDelimiter)
            {
                AppendField(s + nStart, i - nStart);
                nStart = i + 1;
            }
        }
    }
    else
    {
        // The index runs past the end once the last field is taken.
        for (int i = 0; i <= nLength;)
        {
            GetNextCSVField(strRecord, kDelimiter, i, m_strField);
            UnquoteCSVField(m_strField);
            AppendField(m_strField.GetString(), m_strField.GetLength());
        }
    }
    AddRow();
}

void CCSVGridLoader::AppendField(const WCHAR* pch, int nLength)
{
    // Each field starts on a DWORD boundary of the buffer.
    const size_t nAt = m_nFieldText;
    const size_t nChars = kLengthChars + static_cast<size_t>(nLength) + 1;
    const size_t nNeeded = nAt + nChars + (nChars & 1);
    if (nNeeded > m_nFieldTextAlloc)
    {
        const size_t nAlloc = std::max(nNeeded, m_nFieldTextAlloc * 2);
        std::unique_ptr<WCHAR[]> pGrown(new WCHAR[nAlloc]);
        if (nAt > 0)
            memcpy(pGrown.get(), m_pFieldText.get(), nAt * sizeof(WCHAR));
        m_pFieldText = std::move(pGrown);
        m_nFieldTextAlloc = nAlloc;
    }
    WCHAR* p = m_pFieldText.get() + nAt;
    const DWORD dwBytes = static_cast<DWORD>(nLength) * sizeof(WCHAR);
    memcpy(p, &dwBytes, sizeof(dwBytes));
    p += kLengthChars;
    for (int i = 0; i < nLength; ++i)
        p[i] = pch[i];
    p[nLength] = 0;
    m_nFieldText = nNeeded;
    m_fieldStarts.push_back(nAt + kLengthChars);
}

void CCSVGridLoader::AddRow()
{
    const int nFields = static_cast<int>(m_fieldStarts.size());
    while (m_arrColumnNames.GetSize() < nFields)
        m_arrColumnNames.Add(DefaultColumnName(static_cast<int>(m_arrColumnNames.GetSize())));
    const int nColumns = static_cast<int>(m_arrColumnNames.GetSize());
    std::unique_ptr<CVDRGridRow> pRow(m_grid.CreateRow(nColumns));
    const WCHAR* pText = m_pFieldText.get();
    for (int j = 0; j < nColumns; ++j)
    {
        CVDRGridItem* pItem = pRow->GetItem(j);
        if (pItem == nullptr)
            continue;
        SetNewCellText(pItem, j < nFields ? pText + m_fieldStarts[j] : nullptr);
    }
    m_grid.AddRow(pRow.release(), FALSE);
}

void SetNewCellText(CVDRGridItem* pItem, const WCHAR* pch)
{
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_BSTR;
    // The cell copies the text (by the BSTR's own length) into a string of
    // its own; the caller's buffer is not handed over.
    value.bstrVal = const_cast<BSTR>(pch);
    pItem->SetValue(value, FALSE);
}

BOOL ReadCSVFile(CVDRGridCtrl& grid, CStringArray& arrColumnNames, LPCTSTR lpszPath, int& nEncoding, CString& strError,
                 CSVReadNotes* pNotes)
{
    arrColumnNames.RemoveAll();
    ClearCSVGrid(grid);
    try
    {
        CTextFileRead file(lpszPath);
        if (!file.IsOpen())
        {
            // The text file tells no cause: ask the system once more.
            CFile probe;
            CFileException error;
            if (!probe.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite, &error))
                strError = GetCSVFileErrorText(error);
            else
                strError = GetCSVFileErrorText(ERROR_OPEN_FAILED, lpszPath);
            return FALSE;
        }
        CCSVGridLoader loader(grid, arrColumnNames);
        loader.ReadFile(file);
        int nUnclosedLine = loader.GetFirstUnclosedQuoteLine();
        // A file without a mark that looked like UTF-8 up to a line that is
        // not: what was read is undone, and the file read again as ANSI.
        if (file.IsRestartNeeded())
        {
            arrColumnNames.RemoveAll();
            ClearCSVGrid(grid);
            file.RestartAsAnsi();
            CCSVGridLoader again(grid, arrColumnNames);
            again.ReadFile(file);
            nUnclosedLine = again.GetFirstUnclosedQuoteLine();
        }
        nEncoding = file.GetEncoding();
        if (pNotes != nullptr)
        {
            pNotes->nReplacedBytes = file.GetReplacedByteCount();
            pNotes->nFirstUnclosedQuoteLine = nUnclosedLine;
        }
    }
    catch (CException* e)
    {
        strError = GetCSVFileErrorText(e);
        e->Delete();
        arrColumnNames.RemoveAll();
        ClearCSVGrid(grid);
        return FALSE;
    }
    return TRUE;
}

void ClearCSVGrid(CVDRGridCtrl& grid)
{
    grid.RemoveAllRows();
    grid.RemoveAllColumns();
}

void FillCSVGrid(CVDRGridCtrl& grid, const CStringArray& arrColumnNames)
{
    grid.AppendColumnRecords(arrColumnNames, kNewColumnWidth);

    // Rows made before a longer record came lack the later columns.
    const int nAll = grid.m_Columns.GetColumnCount();
    const CList<CVDRGridRow*, CVDRGridRow*>& lstRows = grid.GetStorageRows();
    for (POSITION pos = lstRows.GetHeadPosition(); pos != nullptr;)
    {
        CVDRGridRow* pRow = lstRows.GetNext(pos);
        if (pRow == nullptr || pRow->GetItemCount() >= nAll || pRow->IsGroup())
            continue;
        for (int j = pRow->GetItemCount(); j < nAll; ++j)
        {
            std::unique_ptr<CVDRGridItem> pItem(pRow->CreateItem(pRow->GetId(), j));
            if (pItem == nullptr)
                break;
            pRow->AddItem(pItem.get());
            SetNewCellText(pItem.release(), nullptr); // the row owns it now
        }
    }

    if (!lstRows.IsEmpty())
    {
        grid.RequestRowRebuild();
        grid.RecalcLayout();
    }
}
