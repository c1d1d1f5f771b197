// Joining the lines of a CSV record that runs over several lines.
#include "app/CSVRecordReader.h"

#include "app/CSVFieldCodec.h"

CCSVRecordReader::CCSVRecordReader(CTextFileRead& file, TCHAR chDelimiter)
    : m_file(file), m_chDelimiter(chDelimiter), m_nNextLine(0), m_nLinesRead(0), m_nFirstUnclosedLine(0)
{
}

BOOL CCSVRecordReader::ReadRecord(CString& strRecord)
{
    // The lines read ahead of an unclosed quote, one by one.
    if (m_nNextLine < m_lineStarts.size())
    {
        strRecord = m_strLeft.Mid(m_lineStarts[m_nNextLine], m_lineLengths[m_nNextLine]);
        if (++m_nNextLine == m_lineStarts.size())
        {
            m_strLeft.Empty();
            m_lineStarts.clear();
            m_lineLengths.clear();
            m_nNextLine = 0;
        }
        return TRUE;
    }

    // The caller's string takes the line, so that its buffer is reused.
    if (!m_file.ReadLine(strRecord))
        return FALSE;
    const int nFirstLine = ++m_nLinesRead;
    CSVRecordScan scan;
    if (!IsCSVRecordOpen(strRecord, m_chDelimiter, scan))
        return TRUE;

    const int nFirstLength = strRecord.GetLength();
    CString strLine;
    std::vector<int> starts;
    std::vector<int> lengths;
    for (;;)
    {
        const int nLineEnd = m_file.GetLineEnd();
        if (nLineEnd == CTextFileRead::LineEndNone || !m_file.ReadLine(strLine))
            break;
        ++m_nLinesRead;
        strRecord += CTextFileRead::GetLineEndText(nLineEnd);
        starts.push_back(strRecord.GetLength());
        lengths.push_back(strLine.GetLength());
        strRecord += strLine;
        if (!IsCSVRecordOpen(strRecord, m_chDelimiter, scan))
            return TRUE;
    }

    // The end of the file with the field still open: this line alone, and
    // the rest line by line.
    if (m_nFirstUnclosedLine == 0)
        m_nFirstUnclosedLine = nFirstLine;
    m_strLeft = strRecord;
    strRecord = m_strLeft.Left(nFirstLength);
    m_lineStarts.swap(starts);
    m_lineLengths.swap(lengths);
    m_nNextLine = 0;
    return TRUE;
}
