// Splitting, unquoting and quoting CSV fields.
#include "app/CSVFieldCodec.h"

#include <stdint.h>
#include <string.h>
#include <wctype.h>
#include <utility>

namespace
{
using namespace CSVCharPairs;

const WCHAR kQuote = L'"';

// The first ch in s[nFrom, nTo), or -1.
[[gnu::always_inline]] inline int FindChar(const WCHAR* s, int nFrom, int nTo, WCHAR ch)
{
    const uint32_t pair = PairOf(ch);
    int i = nFrom;
    for (; i < nTo - 1; i += 2)
    {
        if (PairHolds(LoadPair(s + i), pair))
            return s[i] == ch ? i : i + 1;
    }
    return i < nTo && s[i] == ch ? i : -1;
}

// Copies nCount characters from s to d, front to back, two at a time: d may
// lie before s in the same buffer.
[[gnu::always_inline]] inline void MoveChars(WCHAR* d, const WCHAR* s, int nCount)
{
    int i = 0;
    for (; i < nCount - 1; i += 2)
    {
        const uint32_t w = LoadPair(s + i);
        memcpy(d + i, &w, sizeof(w));
    }
    if (i < nCount)
        d[i] = s[i];
}

// Results of MatchQuotedField besides the start of the following field.
const int kQuoteOpen = -1; // no closing quote yet
const int kQuoteFollowedByText = -2;

// A field that begins with the quote at p ends at its matching closing quote
// (doubled quotes skipped) when the delimiter or the end of s follows that
// quote. Then returns the start of the following field (n + 1 when none
// follows) and sets nEnd to the end of the field's raw text. The search
// starts at nSearchFrom, up to which the field holds only doubled quotes.
int MatchQuotedField(const WCHAR* s, int n, WCHAR chDelimiter, int nSearchFrom, int& nEnd)
{
    int k = nSearchFrom;
    for (;;)
    {
        k = FindChar(s, k, n, kQuote);
        if (k < 0)
            return kQuoteOpen;
        if (k + 1 < n && s[k + 1] == kQuote)
        {
            k += 2;
            continue;
        }
        if (k + 1 == n)
        {
            nEnd = n;
            return n + 1;
        }
        if (s[k + 1] != chDelimiter)
            return kQuoteFollowedByText;
        nEnd = k + 1;
        return k + 2;
    }
}

// The lenient rules for the field at p < n: it runs to the first delimiter,
// unless it is an opening quote with no other quote before that delimiter;
// then it runs through the next quote wherever that is, and text after that
// quote starts the next field.
int LenientField(const WCHAR* s, int n, WCHAR chDelimiter, int p, int& nEnd)
{
    const int e = FindChar(s, p, n, chDelimiter);
    if (e < 0)
    {
        nEnd = n;
        return n + 1;
    }
    if (s[p] == kQuote && FindChar(s, p + 1, e, kQuote) < 0)
    {
        const int q = FindChar(s, e + 1, n, kQuote);
        if (q < 0)
        {
            nEnd = n;
            return n + 1;
        }
        nEnd = q + 1;
        if (q + 1 == n)
            return n + 1;
        return s[q + 1] == chDelimiter ? q + 2 : q + 1;
    }
    nEnd = e;
    return e + 1;
}

// The field that begins at p: returns the start of the following field,
// n + 1 when none follows; nEnd receives the end of the field's raw text.
int ScanField(const WCHAR* s, int n, WCHAR chDelimiter, int p, int& nEnd)
{
    if (p >= n)
    {
        nEnd = n;
        return n + 1;
    }
    if (s[p] == kQuote)
    {
        const int nNext = MatchQuotedField(s, n, chDelimiter, p + 1, nEnd);
        if (nNext >= 0)
            return nNext;
    }
    return LenientField(s, n, chDelimiter, p, nEnd);
}

// Copies the field s[p, p + nLength) into strField.
void CopyField(const WCHAR* s, int p, int nLength, CString& strField)
{
    MoveChars(strField.GetBuffer(nLength), s + p, nLength);
    strField.ReleaseBuffer(nLength);
}

} // namespace

void GetNextCSVFieldExact(const CString& strLine, TCHAR chDelimiter, int& nIndex, CString& strField)
{
    if (&strField == &strLine)
    {
        CString strCopy(strLine);
        GetNextCSVFieldExact(strCopy, chDelimiter, nIndex, strField);
        return;
    }
    const int n = strLine.GetLength();
    const int p = nIndex < 0 ? 0 : nIndex;
    if (p > n)
    {
        nIndex = n + 1;
        strField.Empty();
        return;
    }
    const WCHAR* s = strLine.GetString();
    int nEnd;
    nIndex = ScanField(s, n, chDelimiter, p, nEnd);
    CopyField(s, p, nEnd - p, strField);
}

CString GetNextCSVField(const CString& strLine, TCHAR chDelimiter, int& nIndex)
{
    CString strField;
    GetNextCSVField(strLine, chDelimiter, nIndex, strField);
    return strField;
}

void UnquoteCSVFieldWithQuotes(CString& strField)
{
    const int n = strField.GetLength();
    if (n == 0 || strField.GetString()[0] != kQuote)
        return;
    WCHAR* s = strField.GetBuffer();
    // The enclosing quotes go when the field ends with one too (a field of
    // one quote becomes empty); an opening quote without a closing one stays.
    int nFrom = 0;
    int nTo = n;
    if (s[n - 1] == kQuote)
    {
        nFrom = 1;
        nTo = n > 1 ? n - 1 : 1;
    }
    // Moves the text forward, two characters at a time between quotes; the
    // second quote of a doubled pair is dropped.
    const uint32_t quotes = PairOf(kQuote);
    int w = 0;
    int i = nFrom;
    for (;;)
    {
        for (; i < nTo - 1; i += 2, w += 2)
        {
            const uint32_t x = LoadPair(s + i);
            if (PairHolds(x, quotes))
                break;
            memcpy(s + w, &x, sizeof(x));
        }
        if (i >= nTo)
            break;
        const WCHAR c = s[i++];
        s[w++] = c;
        if (c == kQuote && i < nTo && s[i] == kQuote)
            ++i;
    }
    strField.ReleaseBuffer(w);
}

void QuoteCSVField(CString& strText)
{
    const int n = strText.GetLength();
    if (n == 0)
        return;
    const WCHAR* s = strText.GetString();
    bool bNeedQuotes = iswspace(s[0]) || iswspace(s[n - 1]);
    int nQuotes = 0;
    for (int i = 0; i < n; ++i)
    {
        const WCHAR c = s[i];
        if (c == kQuote)
            ++nQuotes;
        else if (c == L',' || c == L'\r' || c == L'\n')
            bNeedQuotes = true;
    }
    if (!bNeedQuotes && nQuotes == 0)
        return;
    const int nLength = n + nQuotes + 2;
    CString strQuoted;
    WCHAR* d = strQuoted.GetBuffer(nLength);
    *d++ = kQuote;
    for (int i = 0; i < n; ++i)
    {
        if (s[i] == kQuote)
            *d++ = kQuote;
        *d++ = s[i];
    }
    *d = kQuote;
    strQuoted.ReleaseBuffer(nLength);
    strText = std::move(strQuoted);
}

BOOL IsCSVRecordOpen(const CString& strRecord, TCHAR chDelimiter, CSVRecordScan& scan)
{
    const int n = strRecord.GetLength();
    const WCHAR* s = strRecord.GetString();
    int p = scan.nFieldStart < 0 ? 0 : scan.nFieldStart;
    // Only a field that begins with a quote can stay open.
    if (p >= n || FindChar(s, p, n, kQuote) < 0)
        return FALSE;
    int nSearchFrom = scan.nScanned > p ? scan.nScanned : p + 1;
    while (p < n)
    {
        int nEnd;
        int nNext = -1;
        if (s[p] == kQuote)
        {
            nNext = MatchQuotedField(s, n, chDelimiter, nSearchFrom, nEnd);
            if (nNext == kQuoteOpen)
            {
                scan.nFieldStart = p;
                scan.nScanned = n;
                return TRUE;
            }
        }
        p = nNext >= 0 ? nNext : LenientField(s, n, chDelimiter, p, nEnd);
        nSearchFrom = p + 1;
    }
    return FALSE;
}

BOOL IsCSVRecordOpen(const CString& strRecord, TCHAR chDelimiter)
{
    CSVRecordScan scan;
    return IsCSVRecordOpen(strRecord, chDelimiter, scan);
}
