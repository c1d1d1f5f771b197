// Reading CSV records into the rows of a grid.
#include "app/CSVGridLoad.h"

#include "app/CSVFieldCodec.h"
#include "app/CSVFileError.h"
#include "app/CSVRecordReader.h"
#include "app/TarvixGridCtrl.h"
#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <wchar.h>

#include <memory>

namespace
{
const WCHAR kDelimiter = L',';
const WCHAR kQuote = L'"';
const int kNewColumnWidth = 100;
} // namespace

CCSVGridLoader::CCSVGridLoader(CVDRGridCtrl& grid, CStringArray& arrColumnNames)
    : m_grid(grid), m_arrColumnNames(arrColumnNames)
{
    m_fields.reserve(64);
    m_fieldEnds.reserve(64);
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
    m_fields.clear();
    const int nLength = strRecord.GetLength();
    const WCHAR* s = strRecord.GetString();
    if (nLength == 0)
        m_fields.emplace_back();
    else if (wmemchr(s, kQuote, static_cast<size_t>(nLength)) == nullptr)
    {
        // Without a quote the fields are simply the texts between the
        // delimiters, as the codec would split them: read in place.
        int nStart = 0;
        for (int i = 0; i <= nLength; ++i)
        {
            if (i == nLength || s[i] == kDelimiter)
            {
                m_fields.emplace_back(s + nStart, static_cast<size_t>(i - nStart));
                nStart = i + 1;
            }
        }
    }
    else
    {
        // Unquoted fields are gathered one after another, and seen once all
        // are in (the text may move while it grows).
        m_fieldText.clear();
        m_fieldEnds.clear();
        // The index runs past the end once the last field is taken.
        for (int i = 0; i <= nLength;)
        {
            GetNextCSVField(strRecord, kDelimiter, i, m_strField);
            UnquoteCSVField(m_strField);
            m_fieldText.append(m_strField.GetString(), static_cast<size_t>(m_strField.GetLength()));
            m_fieldEnds.push_back(m_fieldText.size());
        }
        size_t nStart = 0;
        for (const size_t nEnd : m_fieldEnds)
        {
            m_fields.emplace_back(m_fieldText.data() + nStart, nEnd - nStart);
            nStart = nEnd;
        }
    }
    AddRow();
}

void CCSVGridLoader::AddRow()
{
    const int nFields = static_cast<int>(m_fields.size());
    while (m_arrColumnNames.GetSize() < nFields)
        m_arrColumnNames.Add(DefaultColumnName(static_cast<int>(m_arrColumnNames.GetSize())));
    const int nColumns = static_cast<int>(m_arrColumnNames.GetSize());
    std::unique_ptr<CVDRGridRow> pRow(m_grid.CreateRow(nColumns));
    for (int j = 0; j < nColumns; ++j)
    {
        if (CVDRGridItem* pItem = pRow->GetItem(j))
            pItem->SetText(j < nFields ? m_fields[static_cast<size_t>(j)] : std::wstring_view(), FALSE);
    }
    m_grid.AddRow(pRow.release(), FALSE);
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
    const int nAll = grid.GetColumnsInfo().GetColumnCount();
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
            pItem.release()->SetText({}, FALSE); // the row owns it now
        }
    }

    if (!lstRows.IsEmpty())
    {
        grid.RequestRowRebuild();
        grid.RecalcLayout();
    }
}
