// Splitting, unquoting and quoting CSV fields.
#include "app/CSVFieldCodec.h"

#include <wctype.h>
#include <utility>

namespace
{
const WCHAR kQuote = L'"';

int FindChar(const WCHAR* s, int nFrom, int nTo, WCHAR ch)
{
    for (int i = nFrom; i < nTo; ++i)
    {
        if (s[i] == ch)
            return i;
    }
    return -1;
}

// The field that begins at p in the n characters of s. Returns the start of
// the following field, n + 1 when none follows; nEnd receives the end of the
// field's raw text. bOpen tells that the field begins with a quote whose
// closing quote is not in s; the search for it starts at nSearchFrom, past
// which the caller knows the field holds only doubled quotes.
int ScanField(const WCHAR* s, int n, WCHAR chDelimiter, int p, int nSearchFrom, int& nEnd, bool& bOpen)
{
    bOpen = false;
    if (p >= n)
    {
        nEnd = n;
        return n + 1;
    }
    if (s[p] == kQuote)
    {
        // The matching closing quote, doubled quotes skipped.
        int k = nSearchFrom;
        for (;;)
        {
            k = FindChar(s, k, n, kQuote);
            if (k < 0)
            {
                bOpen = true;
                break;
            }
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
            if (s[k + 1] == chDelimiter)
            {
                nEnd = k + 1;
                return k + 2;
            }
            break;  // text follows the closing quote: the lenient rules below
        }
    }

    // The lenient rules: the field runs to the first delimiter, unless it is
    // an opening quote with no other quote before that delimiter; then it
    // runs through the next quote wherever that is.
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
}  // namespace

void GetNextCSVField(const CString& strLine, TCHAR chDelimiter, int& nIndex, CString& strField)
{
    if (&strField == &strLine)
    {
        CString strCopy(strLine);
        GetNextCSVField(strCopy, chDelimiter, nIndex, strField);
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
    bool bOpen;
    nIndex = ScanField(s, n, chDelimiter, p, p + 1, nEnd, bOpen);
    const int nLength = nEnd - p;
    // Fields are short: a plain loop beats a call to copy them. An empty
    // field keeps the buffer too.
    WCHAR* d = strField.GetBuffer(nLength);
    for (int i = 0; i < nLength; ++i)
        d[i] = s[p + i];
    strField.ReleaseBuffer(nLength);
}

CString GetNextCSVField(const CString& strLine, TCHAR chDelimiter, int& nIndex)
{
    CString strField;
    GetNextCSVField(strLine, chDelimiter, nIndex, strField);
    return strField;
}

void UnquoteCSVField(CString& strField)
{
    const int n = strField.GetLength();
    if (FindChar(strField.GetString(), 0, n, kQuote) < 0)
        return;
    WCHAR* s = strField.GetBuffer();
    int nFrom = 0;
    int nTo = n;
    if (s[0] == kQuote && s[n - 1] == kQuote)
    {
        nFrom = 1;
        nTo = n > 1 ? n - 1 : 1;
    }
    int w = 0;
    for (int i = nFrom; i < nTo; ++w)
    {
        s[w] = s[i];
        i += (s[i] == kQuote && i + 1 < nTo && s[i + 1] == kQuote) ? 2 : 1;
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
        bool bOpen;
        const int nNext = ScanField(s, n, chDelimiter, p, nSearchFrom, nEnd, bOpen);
        if (bOpen)
        {
            scan.nFieldStart = p;
            scan.nScanned = n;
            return TRUE;
        }
        p = nNext;
        nSearchFrom = p + 1;
    }
    return FALSE;
}

BOOL IsCSVRecordOpen(const CString& strRecord, TCHAR chDelimiter)
{
    CSVRecordScan scan;
    return IsCSVRecordOpen(strRecord, chDelimiter, scan);
}
