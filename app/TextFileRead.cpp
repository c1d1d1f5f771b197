// Reading text files: the file comes in 1024 bytes at a time and each line is
// decoded straight out of that buffer; runs of plain characters are copied in
// a tight loop, everything else takes the careful path.
#include "app/TextFile.h"

#include "framework/Exceptions.h"

#include <stdlib.h>
#include <string.h>

namespace
{
const WCHAR kReplacement = 0xFFFD;

// Half of what an int holds: a line's length in characters, and its size in
// bytes, stay within int and size_t on a 32-bit system.
size_t g_nMaxLineLength = 0x3FFFFFFF;

// The element count that a line buffer of nAlloc elements grows to so that
// it holds nNeeded: at least doubled, never past the line limit, which no
// line may pass (a longer one is treated as running out of memory).
size_t GrownLineSize(size_t nAlloc, size_t nNeeded)
{
    const size_t nMax = g_nMaxLineLength;
    if (nNeeded > nMax)
        AfxThrowMemoryException();
    size_t n = nAlloc < 256 ? 256 : nAlloc;
    while (n < nNeeded)
        n = n > nMax / 2 ? nMax : n * 2;
    return n;
}

template <class T>
void GrowLineBuffer(T*& p, size_t& nAlloc, size_t nNeeded)
{
    const size_t n = GrownLineSize(nAlloc, nNeeded);
    auto* pNew = static_cast<T*>(realloc(p, n * sizeof(T)));
    if (pNew == nullptr)
        AfxThrowMemoryException();
    p = pNew;
    nAlloc = n;
}
} // namespace

size_t CTextFileRead::SetMaxLineLength(size_t nMax)
{
    const size_t nOld = g_nMaxLineLength;
    g_nMaxLineLength = nMax;
    return nOld;
}

size_t CTextFileRead::GetMaxLineLength()
{
    return g_nMaxLineLength;
}

CTextFileRead::CTextFileRead(LPCTSTR lpszFileName)
    : m_bDataEnd(false), m_bPushBack(false), m_chPushBack(0), m_nLineEnd(LineEndNone), m_pLine(nullptr),
      m_nLineLength(0), m_nLineAlloc(0), m_pAnsi(nullptr), m_nAnsiAlloc(0), m_bMaybeUtf8(false),
      m_bRestartNeeded(false), m_nReplacedBytes(0)
{
    m_pFile = new CFile;
    m_bOwnsFile = true;
    const BOOL bOpen = m_pFile->Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite);
    m_bEndOfFile = !bOpen;
    m_bDataEnd = !bOpen;
    m_nBufferIndex = 0;
    m_nBufferCount = 0;
    if (bOpen)
        DetectEncoding();
}

CTextFileRead::~CTextFileRead()
{
    free(m_pLine);
    free(m_pAnsi);
}

LPCTSTR CTextFileRead::GetLineEndText(int nLineEnd)
{
    switch (nLineEnd)
    {
    case LineEndCRLF:
        return L"\r\n";
    case LineEndLF:
        return L"\n";
    case LineEndCR:
        return L"\r";
    default:
        return L"";
    }
}

// The next bytes of the file into the (used up) buffer; false, for good, once
// the file has no more.
bool CTextFileRead::Refill()
{
    m_nBufferIndex = 0;
    m_nBufferCount = 0;
    if (m_bDataEnd || m_pFile == nullptr)
    {
        m_bDataEnd = true;
        return false;
    }
    m_nBufferCount = static_cast<int>(m_pFile->Read(m_buffer, BufferSize));
    if (m_nBufferCount <= 0)
    {
        m_nBufferCount = 0;
        m_bDataEnd = true;
        return false;
    }
    return true;
}

// The mark's bytes are consumed; without a mark the file is ANSI and is read
// from its first byte.
void CTextFileRead::DetectEncoding()
{
    // The first bytes, three of them where the file has that many.
    while (m_nBufferCount < 3 && !m_bDataEnd)
    {
        const UINT n = m_pFile->Read(m_buffer + m_nBufferCount, static_cast<UINT>(BufferSize - m_nBufferCount));
        if (n == 0)
            m_bDataEnd = true;
        m_nBufferCount += static_cast<int>(n);
    }
    const BYTE* b = m_buffer;
    m_nEncoding = EncodingAnsi;
    m_nBufferIndex = 0;
    if (m_nBufferCount >= 2 && b[0] == 0xFF && b[1] == 0xFE)
    {
        m_nEncoding = EncodingUtf16LE;
        m_nBufferIndex = 2;
    }
    else if (m_nBufferCount >= 2 && b[0] == 0xFE && b[1] == 0xFF)
    {
        m_nEncoding = EncodingUtf16BE;
        m_nBufferIndex = 2;
    }
    else if (m_nBufferCount >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    {
        m_nEncoding = EncodingUtf8;
        m_nBufferIndex = 3;
    }
    else
    {
        // Decided line by line as the file is read (ReadAnsiLine).
        m_bMaybeUtf8 = true;
    }
}

void CTextFileRead::RestartAsAnsi()
{
    if (m_pFile == nullptr || !IsOpen())
        return;
    m_pFile->SeekToBegin();
    ResetReading();
    m_nEncoding = EncodingAnsi;
    m_bMaybeUtf8 = false;
}

void CTextFileRead::ResetReading()
{
    m_nBufferIndex = 0;
    m_nBufferCount = 0;
    m_bDataEnd = false;
    m_bEndOfFile = false;
    m_bPushBack = false;
    m_bRestartNeeded = false;
    m_nReplacedBytes = 0;
    m_nLineEnd = LineEndNone;
    m_nLineLength = 0;
}

BOOL CTextFileRead::ReadLine(CString& rLine)
{
    // After Close there is nothing more to read either.
    if (m_bEndOfFile || m_pFile == nullptr)
        return FALSE;
    m_nLineLength = 0;
    int nLineEnd;
    switch (m_nEncoding)
    {
    case EncodingUtf8:
        nLineEnd = ReadUtf8Line();
        break;
    case EncodingUtf16BE:
    case EncodingUtf16LE:
        nLineEnd = ReadUtf16Line();
        break;
    default:
        nLineEnd = ReadAnsiLine();
        break;
    }
    // The file was not UTF-8 after all: nothing more comes until the caller
    // starts again.
    if (m_bRestartNeeded)
    {
        m_bEndOfFile = true;
        return FALSE;
    }
    // A line that the end of the file ended is the last one.
    if (nLineEnd == LineEndNone)
        m_bEndOfFile = true;
    m_nLineEnd = nLineEnd;
    rLine.SetString(m_pLine != nullptr ? m_pLine : L"", m_nLineLength);
    return TRUE;
}

void CTextFileRead::GrowLine(int nMore)
{
    GrowLineBuffer(m_pLine, m_nLineAlloc, static_cast<size_t>(m_nLineLength) + static_cast<size_t>(nMore));
}

// A line of a byte encoding ended at the CR or LF b, already consumed: a CR
// takes an LF right behind it along.
int CTextFileRead::EndByteLine(BYTE b)
{
    if (b == '\n')
        return LineEndLF;
    if (HaveByte() && m_buffer[m_nBufferIndex] == '\n')
    {
        ++m_nBufferIndex;
        return LineEndCRLF;
    }
    return LineEndCR;
}

int CTextFileRead::ReadUtf8Line()
{
    for (;;)
    {
        if (!HaveByte())
            return LineEndNone;
        // Room for every byte left in the buffer as one unit, and a pair more.
        ReserveLine(m_nBufferCount - m_nBufferIndex + 2);
        const BYTE* p = m_buffer + m_nBufferIndex;
        const BYTE* const pEnd = m_buffer + m_nBufferCount;
        WCHAR* pOut = m_pLine + m_nLineLength;
        // Plain ASCII from 0x0E up: neither CR nor LF nor the start of a sequence.
        while (p < pEnd && static_cast<unsigned>(*p - 0x0E) < 0x72u)
            *pOut++ = *p++;
        m_nLineLength = static_cast<int>(pOut - m_pLine);
        m_nBufferIndex = static_cast<int>(p - m_buffer);
        if (p == pEnd)
            continue;
        const BYTE b = *p;
        if (b == '\r' || b == '\n')
        {
            ++m_nBufferIndex;
            return EndByteLine(b);
        }
        if (b < 0x80)
        {
            m_pLine[m_nLineLength++] = b;
            ++m_nBufferIndex;
            continue;
        }
        ReadUtf8Sequence();
    }
}

// One sequence from the lead byte at the index. A lead byte takes only
// continuation bytes: where one is missing, the bytes so far give one U+FFFD
// and the byte that broke the sequence starts the next character. Overlong
// forms and values past U+10FFFF give U+FFFD; four bytes give a surrogate
// pair; three-byte surrogates (as older files hold) read as they stand.
void CTextFileRead::ReadUtf8Sequence()
{
    const BYTE b = m_buffer[m_nBufferIndex++];
    int nNeed;
    unsigned cp;
    unsigned cpMin;
    if (b < 0xC0 || b >= 0xF8)
    {
        m_pLine[m_nLineLength++] = kReplacement;
        ++m_nReplacedBytes;
        return;
    }
    if (b < 0xE0)
    {
        nNeed = 1;
        cp = b & 0x1Fu;
        cpMin = 0x80;
    }
    else if (b < 0xF0)
    {
        nNeed = 2;
        cp = b & 0x0Fu;
        cpMin = 0x800;
    }
    else
    {
        nNeed = 3;
        cp = b & 0x07u;
        cpMin = 0x10000;
    }
    const int nSequence = nNeed + 1;
    for (; nNeed > 0; --nNeed)
    {
        if (!HaveByte() || (m_buffer[m_nBufferIndex] & 0xC0) != 0x80)
        {
            ReserveLine(1);
            m_pLine[m_nLineLength++] = kReplacement;
            m_nReplacedBytes += static_cast<size_t>(nSequence - nNeed);
            return;
        }
        cp = (cp << 6) | (m_buffer[m_nBufferIndex++] & 0x3Fu);
    }
    ReserveLine(2);
    if (cp < cpMin || cp > 0x10FFFF)
    {
        m_pLine[m_nLineLength++] = kReplacement;
        m_nReplacedBytes += static_cast<size_t>(nSequence);
    }
    else if (cp >= 0x10000)
    {
        cp -= 0x10000;
        m_pLine[m_nLineLength++] = static_cast<WCHAR>(0xD800 + (cp >> 10));
        m_pLine[m_nLineLength++] = static_cast<WCHAR>(0xDC00 + (cp & 0x3FF));
    }
    else
    {
        m_pLine[m_nLineLength++] = static_cast<WCHAR>(cp);
    }
}

// One unit from two bytes wherever they lie; false at the end of the file,
// where an odd last byte is dropped.
bool CTextFileRead::ReadUtf16Unit(WCHAR& ch)
{
    if (m_bPushBack)
    {
        m_bPushBack = false;
        ch = m_chPushBack;
        return true;
    }
    if (!HaveByte())
        return false;
    const BYTE b0 = m_buffer[m_nBufferIndex++];
    if (!HaveByte())
    {
        // The odd last byte of the file: half a unit, dropped.
        ++m_nReplacedBytes;
        return false;
    }
    const BYTE b1 = m_buffer[m_nBufferIndex++];
    ch = m_nEncoding == EncodingUtf16BE ? static_cast<WCHAR>((b0 << 8) | b1) : static_cast<WCHAR>((b1 << 8) | b0);
    return true;
}

int CTextFileRead::ReadUtf16Line()
{
    const bool bBigEndian = m_nEncoding == EncodingUtf16BE;
    for (;;)
    {
        WCHAR ch = 0;
        bool bHaveUnit = false;
        if (!m_bPushBack)
        {
            const int nUnits = (m_nBufferCount - m_nBufferIndex) / 2;
            ReserveLine(nUnits + 1);
            const BYTE* p = m_buffer + m_nBufferIndex;
            const BYTE* const pEnd = p + 2 * nUnits;
            WCHAR* pOut = m_pLine + m_nLineLength;
            while (p < pEnd)
            {
                ch = bBigEndian ? static_cast<WCHAR>((p[0] << 8) | p[1]) : static_cast<WCHAR>((p[1] << 8) | p[0]);
                p += 2;
                if (ch == '\r' || ch == '\n')
                {
                    bHaveUnit = true;
                    break;
                }
                *pOut++ = ch;
            }
            m_nLineLength = static_cast<int>(pOut - m_pLine);
            m_nBufferIndex = static_cast<int>(p - m_buffer);
        }
        // A unit split by the refill, the one pushed back, or the end.
        if (!bHaveUnit && !ReadUtf16Unit(ch))
            return LineEndNone;
        if (ch == '\n')
            return LineEndLF;
        if (ch == '\r')
        {
            WCHAR next;
            if (ReadUtf16Unit(next))
            {
                if (next == '\n')
                    return LineEndCRLF;
                m_bPushBack = true;
                m_chPushBack = next;
            }
            return LineEndCR;
        }
        ReserveLine(1);
        m_pLine[m_nLineLength++] = ch;
    }
}

// ANSI: the bytes of the line up to CR or LF, then through the code page
// (line ends are never part of a multi-byte character). A file without a
// mark is read this way while it may be UTF-8: a line with bytes past ASCII
// decides, and once one was UTF-8 a later one that is not means starting
// again.
int CTextFileRead::ReadAnsiLine()
{
    int nBytes = 0;
    int nLineEnd = LineEndNone;
    BYTE bAll = 0; // every byte of the line ORed: 0x80 set past ASCII
    while (HaveByte())
    {
        const BYTE* p = m_buffer + m_nBufferIndex;
        const BYTE* const pEnd = m_buffer + m_nBufferCount;
        while (p < pEnd && *p != '\r' && *p != '\n')
            bAll |= *p++;
        const int nRun = static_cast<int>(p - (m_buffer + m_nBufferIndex));
        if (static_cast<size_t>(nBytes) + static_cast<size_t>(nRun) > m_nAnsiAlloc)
            GrowLineBuffer(m_pAnsi, m_nAnsiAlloc, static_cast<size_t>(nBytes) + static_cast<size_t>(nRun));
        memcpy(m_pAnsi + nBytes, m_buffer + m_nBufferIndex, static_cast<size_t>(nRun));
        nBytes += nRun;
        m_nBufferIndex += nRun;
        if (p < pEnd)
        {
            ++m_nBufferIndex;
            nLineEnd = EndByteLine(*p);
            break;
        }
    }
    if (m_nEncoding == EncodingUtf8NoMark || (m_bMaybeUtf8 && (bAll & 0x80) != 0))
    {
        if (Utf8ToWide(m_pAnsi, nBytes))
        {
            m_nEncoding = EncodingUtf8NoMark;
            return nLineEnd;
        }
        if (m_nEncoding == EncodingUtf8NoMark)
            m_bRestartNeeded = true;
        // All lines so far were plain ASCII: nothing to undo.
        m_bMaybeUtf8 = false;
    }
    AnsiToWide(m_pAnsi, nBytes);
    return nLineEnd;
}

// A conversion that fails gives an empty line.
void CTextFileRead::AnsiToWide(const char* p, int nLength)
{
    m_nLineLength = 0;
    if (nLength == 0)
        return;
    const UINT nCodePage = GetAnsiCodePage();
    const int nUnits = ::MultiByteToWideChar(nCodePage, 0, p, nLength, nullptr, 0);
    if (nUnits <= 0)
        return;
    ReserveLine(nUnits);
    if (::MultiByteToWideChar(nCodePage, 0, p, nLength, m_pLine, nUnits) == nUnits)
        m_nLineLength = nUnits;
}

// Strict UTF-8 into the line: false, with the line undefined, for bytes that
// the standard rules out (overlong forms, surrogates, values past U+10FFFF,
// sequences cut short), so that whatever is accepted is written back the
// same. Four-byte sequences give surrogate pairs, which the writer turns
// back into the same four bytes.
bool CTextFileRead::Utf8ToWide(const char* p, int nLength)
{
    m_nLineLength = 0;
    ReserveLine(nLength + 1);
    const BYTE* s = reinterpret_cast<const BYTE*>(p);
    const BYTE* const pEnd = s + nLength;
    WCHAR* pOut = m_pLine;
    while (s < pEnd)
    {
        const unsigned b = *s++;
        if (b < 0x80)
        {
            *pOut++ = static_cast<WCHAR>(b);
            continue;
        }
        // The range of the first continuation byte rules out overlong forms,
        // surrogates and values past U+10FFFF.
        int nMore;
        unsigned lo = 0x80;
        unsigned hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
            nMore = 1;
        else if (b >= 0xE0 && b <= 0xEF)
        {
            nMore = 2;
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        }
        else if (b >= 0xF0 && b <= 0xF4)
        {
            nMore = 3;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return false;
        if (pEnd - s < nMore || *s < lo || *s > hi)
            return false;
        unsigned cp = b & (0x3Fu >> nMore);
        for (int i = 0; i < nMore; ++i)
        {
            const unsigned c = *s++;
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            *pOut++ = static_cast<WCHAR>(0xD800 + (cp >> 10));
            *pOut++ = static_cast<WCHAR>(0xDC00 + (cp & 0x3FF));
        }
        else
            *pOut++ = static_cast<WCHAR>(cp);
    }
    m_nLineLength = static_cast<int>(pOut - m_pLine);
    return true;
}
