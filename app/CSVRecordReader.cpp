// Joining the lines of a CSV record that runs over several lines.
#include "app/CSVRecordReader.h"

#include "app/CSVFieldCodec.h"

CCSVRecordReader::CCSVRecordReader(CTextFileRead& file, TCHAR chDelimiter)
    : m_file(file), m_chDelimiter(chDelimiter), m_nNextLine(0)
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

    CString strLine;
    if (!m_file.ReadLine(strLine))
        return FALSE;
    CSVRecordScan scan;
    if (!IsCSVRecordOpen(strLine, m_chDelimiter, scan))
    {
        strRecord = strLine;
        return TRUE;
    }

    CString strJoined = strLine;
    const int nFirstLength = strLine.GetLength();
    std::vector<int> starts;
    std::vector<int> lengths;
    for (;;)
    {
        const int nLineEnd = m_file.GetLineEnd();
        if (nLineEnd == CTextFileRead::LineEndNone || !m_file.ReadLine(strLine))
            break;
        strJoined += CTextFileRead::GetLineEndText(nLineEnd);
        starts.push_back(strJoined.GetLength());
        lengths.push_back(strLine.GetLength());
        strJoined += strLine;
        if (!IsCSVRecordOpen(strJoined, m_chDelimiter, scan))
        {
            strRecord = strJoined;
            return TRUE;
        }
    }

    // The end of the file with the field still open: this line alone, and
    // the rest line by line.
    strRecord = strJoined.Left(nFirstLength);
    m_strLeft = strJoined;
    m_lineStarts.swap(starts);
    m_lineLengths.swap(lengths);
    m_nNextLine = 0;
    return TRUE;
}
