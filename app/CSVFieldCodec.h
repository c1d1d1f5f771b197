// The CSV syntax of the editor: one delimiter, the double quote as the only
// quote character, doubled quotes inside a quoted field, no trimming.
//
//   GetNextCSVField  splits a line (or a record joined from several lines)
//                    into its raw fields, quotes included;
//   UnquoteCSVField  turns a raw field into the cell text;
//   QuoteCSVField    turns a cell text into the field that is written.
//
// A field that begins with a double quote ends at its matching closing quote
// (doubled quotes skipped) when a delimiter or the end of the text follows
// that quote, so whatever QuoteCSVField writes comes back unchanged. Fields
// that do not close that way keep the editor's older, lenient rules.
//
// In a field that does not begin with a double quote every quote is an
// ordinary character, doubled or not, as other CSV readers and spreadsheets
// take it: only a field that begins with a quote has quotes taken off.
//
// A quoted text may hold line breaks, so a record can run over several lines:
// IsCSVRecordOpen tells whether the text read so far ends inside a quoted
// field, so that the reader joins the next line to it.
#pragma once

#include "app/CSVCharPairs.h"
#include "framework/Strings.h"

// The raw text of the field that begins at nIndex in strLine. nIndex moves to
// the start of the following field, or past the end of the line
// (GetLength() + 1) when no field follows. Call it from index 0 for as long as
// the index is not past the end; an empty line is not split.
CString GetNextCSVField(const CString& strLine, TCHAR chDelimiter, int& nIndex);
// The same into strField, whose buffer is reused when it is not shared: a
// caller that turns each field into something else at once (a cell value)
// splits a line without a heap allocation per field. Inline: a field that
// does not begin with a quote and fits the buffer costs no call.
inline void GetNextCSVField(const CString& strLine, TCHAR chDelimiter, int& nIndex, CString& strField);
// GetNextCSVField for any field, the buffer of strField made to fit it.
void GetNextCSVFieldExact(const CString& strLine, TCHAR chDelimiter, int& nIndex, CString& strField);

// UnquoteCSVField for a field that begins with a double quote; any other
// field is left as it is.
void UnquoteCSVFieldWithQuotes(CString& strField);

// Rewrites a raw field in place into the cell text. A field that begins with
// a double quote loses it and its last character when that is a quote too,
// then every doubled quote in it becomes one. A field that does not begin
// with a quote is the cell text as it stands. Inline, as most fields do not
// begin with a quote and a look at the first character is all they cost
// (that of an empty string is its terminating NUL).
inline void UnquoteCSVField(CString& strField)
{
    if (strField.GetString()[0] == L'"')
        UnquoteCSVFieldWithQuotes(strField);
}

// Rewrites a cell text in place into the field to write: a text holding a
// comma, CR, LF or double quote, or with white space at either end, has its
// quotes doubled and is enclosed in double quotes; any other is kept.
void QuoteCSVField(CString& strText);

// How far the check of a record that may run over several lines has come.
// Start each record with a fresh state and pass the same one for every line
// joined to it, so that each character is looked at once.
struct CSVRecordScan
{
    int nFieldStart = 0; // a field start, up to which the record is settled
    int nScanned = 0;    // inside an open quoted field: how far it was searched
};

// TRUE when strRecord ends inside a quoted field whose closing quote has not
// come yet: the line break that follows belongs to that field.
BOOL IsCSVRecordOpen(const CString& strRecord, TCHAR chDelimiter, CSVRecordScan& scan);
BOOL IsCSVRecordOpen(const CString& strRecord, TCHAR chDelimiter);

inline void GetNextCSVField(const CString& strLine, TCHAR chDelimiter, int& nIndex, CString& strField)
{
    using namespace CSVCharPairs;
    const WCHAR* s = strLine.GetString();
    const int n = strLine.GetLength();
    const int p = nIndex;
    if (p >= 0 && p < n && s[p] != L'"' && &strField != &strLine)
    {
        // The text up to the next delimiter, copied while it is looked for,
        // as far as the buffer has room.
        WCHAR* d = strField.GetBuffer(0);
        const int nRoom = strField.GetAllocLength();
        const int nStop = n - p <= nRoom ? n : p + nRoom;
        const uint32_t delimiters = PairOf(chDelimiter);
        int i = p;
        for (; i < nStop - 1; i += 2)
        {
            const uint32_t w = LoadPair(s + i);
            if (PairHolds(w, delimiters))
                break;
            memcpy(d + (i - p), &w, sizeof(w));
        }
        if (i < nStop)
        {
            // The pair at i holds the delimiter, or i is the last character
            // there is room for: take the character unless it is the delimiter.
            const WCHAR c = s[i];
            d[i - p] = c;
            i += c != chDelimiter;
        }
        if (i < nStop || i == n)
        {
            strField.ReleaseBuffer(i - p);
            nIndex = i + 1;
            return;
        }
    }
    GetNextCSVFieldExact(strLine, chDelimiter, nIndex, strField);
}
