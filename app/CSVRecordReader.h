// CSV records out of a text file. A record is one line, unless the line ends
// inside a quoted field: then the next line belongs to that field too, joined
// with the line break it had in the file (CR LF, LF or CR), for as long as
// the field stays open.
//
// A quote that never closes would swallow the rest of the file. So when the
// end of the file comes while a field is still open, the record is just the
// line on which it began, and every line after it is handed out by itself.
// The reader remembers the first such line, so that the user can be told.
#pragma once

#include "app/TextFile.h"

#include <vector>

class CCSVRecordReader
{
public:
    CCSVRecordReader(CTextFileRead& file, TCHAR chDelimiter);
    CCSVRecordReader(const CCSVRecordReader&) = delete;
    CCSVRecordReader& operator=(const CCSVRecordReader&) = delete;

    // TRUE with the next record in strRecord; FALSE, with strRecord
    // untouched, at the end of the file.
    BOOL ReadRecord(CString& strRecord);

    // The number (from 1) of the first line read so far whose quoted field
    // never closes; 0 when there is none.
    int GetFirstUnclosedQuoteLine() const { return m_nFirstUnclosedLine; }

private:
    CTextFileRead& m_file;
    TCHAR m_chDelimiter;
    CString m_strLeft;              // the lines read ahead, as one text
    std::vector<int> m_lineStarts;  // where each line starts in m_strLeft,
    std::vector<int> m_lineLengths; // and how long it is
    size_t m_nNextLine;             // the next of them to hand out
    int m_nLinesRead;               // lines read from the file so far
    int m_nFirstUnclosedLine;
};
