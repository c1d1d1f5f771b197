// Buffered text files in four encodings over CFile.
//
// CTextFileRead opens a file, recognises its encoding from the byte-order
// mark and hands it out line by line as wide strings, without the line ends;
// CTextFileWrite creates a file, writes the mark of the chosen encoding and
// encodes wide strings into it, adding no line ends of its own.
//
// The encoding numbers are stored by the CSV view and handed back for saving,
// so they must not change: 0 ANSI (the system code page, no mark), 1 UTF-16
// big-endian (FE FF), 2 UTF-16 little-endian (FF FE), 3 UTF-8 (EF BB BF),
// 4 UTF-8 without a mark.
//
// A file without a mark is ANSI unless all of its bytes are UTF-8 and at
// least one of them starts a multi-byte sequence: then it is UTF-8 without a
// mark, and is written back the same way byte for byte.
//
// Both classes live on the stack of the function that uses them; a file is
// complete on disk once its object is destroyed, and destruction raises
// nothing. Read and write errors of the file reach the caller as the
// CFileException that CFile raises.
#pragma once

#include "framework/Strings.h"
#include "framework/Files.h"

#include <memory>

class CTextFileBase
{
public:
    enum TextEncoding
    {
        EncodingAnsi = 0,
        EncodingUtf16BE = 1,
        EncodingUtf16LE = 2,
        EncodingUtf8 = 3,
        // Any value past the four above writes UTF-8 without a mark; this one
        // is what reading reports for such a file.
        EncodingUtf8NoMark = 4
    };

    // Bytes that one CFile::Read or CFile::Write moves.
    enum
    {
        BufferSize = 1024
    };

    CTextFileBase();
    ~CTextFileBase();
    CTextFileBase(const CTextFileBase&) = delete;
    CTextFileBase& operator=(const CTextFileBase&) = delete;

    BOOL IsOpen() const;
    // For a read file the detected encoding; EncodingAnsi when the open failed.
    // A file without a mark reports EncodingUtf8NoMark from the first line
    // that shows it is UTF-8 on, so its encoding is final only once ReadLine
    // has reported the end.
    int GetEncoding() const { return m_nEncoding; }
    // TRUE once some character written in ANSI had no exact counterpart in the
    // code page (it became the default character or a look-alike).
    BOOL IsDefaultCharUsed() const { return m_bDefaultCharUsed; }

    // Closes and deletes the file.
    virtual void Close();

protected:
    // The code page the ANSI conversions use (CP_ACP resolved).
    UINT GetAnsiCodePage() const;
    // Closes (or, with bAbort, abandons without raising) and deletes the file.
    void ReleaseFile(bool bAbort);

    int m_nEncoding;
    CFile* m_pFile;
    bool m_bOwnsFile;
    bool m_bEndOfFile;
    BYTE m_buffer[BufferSize];
    // Reading: the next byte to hand out. Writing: the last byte stored (-1: none).
    int m_nBufferIndex;
    // Reading: how many bytes the last CFile::Read delivered.
    int m_nBufferCount;
    char m_chDefault; // 0: the code page's own default character
    bool m_bDefaultCharUsed;
    UINT m_nCodePage; // 0 (CP_ACP): the system ANSI code page
};

class CTextFileWrite : public CTextFileBase
{
public:
    // Creates (or truncates) the file, not shared while open. A failure raises
    // nothing: IsOpen is FALSE and GetOpenError tells why. Any encoding number
    // other than 0 to 3 writes UTF-8 without a mark.
    CTextFileWrite(LPCTSTR lpszFileName, int nEncoding);
    ~CTextFileWrite();

    DWORD GetOpenError() const { return m_dwOpenError; }

    // Appends the text up to its terminating NUL.
    void Write(LPCTSTR lpszText);
    // Appends the whole string, NUL characters included.
    void Write(const CString& strText);
    void Write(LPCTSTR pch, int nLength);

    // Writes out the buffer, then closes and deletes the file. When the write
    // fails the file is abandoned, the buffer dropped, and the CFileException
    // passed on.
    void Close() override;

private:
    void WriteBOM();
    void WriteByte(BYTE b)
    {
        if (m_nBufferIndex == BufferSize - 1)
            FlushBuffer();
        m_buffer[++m_nBufferIndex] = b;
    }
    void WriteBytes(const BYTE* p, int nCount);
    void WriteChar(WCHAR ch);
    void WriteUtf8(const WCHAR* p, const WCHAR* pEnd);
    void WriteAnsi(const WCHAR* p, int nLength);
    void FlushBuffer();

    DWORD m_dwOpenError;
};

class CTextFileRead : public CTextFileBase
{
public:
    // How the line that ReadLine returned last was ended in the file.
    enum LineEnd
    {
        LineEndNone = 0, // the end of the file
        LineEndCRLF = 1,
        LineEndLF = 2,
        LineEndCR = 3
    };

    // Opens the file for reading, others may read it meanwhile but not write
    // it, and detects its encoding. A failure raises nothing: IsOpen is FALSE
    // and ReadLine reports the end at once.
    explicit CTextFileRead(LPCTSTR lpszFileName);
    ~CTextFileRead();

    // TRUE with the next line, without its line end, in rLine; FALSE, with
    // rLine untouched, once the end of the file has been reached. CR, LF and
    // CR LF each end a line; a file that ends with a line end yields one more,
    // empty line. NUL characters are part of the line.
    BOOL ReadLine(CString& rLine);
    // The line end of the line ReadLine returned last.
    int GetLineEnd() const { return m_nLineEnd; }
    // The characters of a line end ("\r\n", "\n", "\r" or "").
    static LPCTSTR GetLineEndText(int nLineEnd);

    // TRUE when a file without a mark that was being read as UTF-8 turns out
    // to hold bytes that are not UTF-8: ReadLine has then reported the end,
    // and the lines it gave were decoded wrongly. RestartAsAnsi reads the
    // file again from its first byte in the ANSI code page.
    BOOL IsRestartNeeded() const { return m_bRestartNeeded; }
    void RestartAsAnsi();

    // Bytes of the file read so far that a save in the same encoding cannot
    // give back: malformed UTF-8 read as U+FFFD, the odd last byte of UTF-16.
    size_t GetReplacedByteCount() const { return m_nReplacedBytes; }

    // The longest line, in characters (and, for ANSI, in bytes), that reading
    // builds; a longer one raises the memory exception, as running out of
    // memory on the way would. Returns the previous limit.
    static size_t SetMaxLineLength(size_t nMax);
    static size_t GetMaxLineLength();

private:
    void DetectEncoding();
    bool Refill();
    bool HaveByte() { return m_nBufferIndex < m_nBufferCount || Refill(); }
    int ReadUtf8Line();
    void ReadUtf8Sequence();
    int ReadUtf16Line();
    bool ReadUtf16Unit(WCHAR& ch);
    int ReadAnsiLine();
    int EndByteLine(BYTE b);
    void AnsiToWide(const char* p, int nLength);
    bool Utf8ToWide(const char* p, int nLength);
    void ReserveLine(int nMore)
    {
        if (static_cast<size_t>(m_nLineLength) + static_cast<size_t>(nMore) > m_nLineAlloc)
            GrowLine(nMore);
    }
    void GrowLine(int nMore);
    void ResetReading();

    bool m_bDataEnd;  // CFile::Read has delivered nothing: no more bytes
    bool m_bPushBack; // UTF-16: a unit read after a CR waits in m_chPushBack
    WCHAR m_chPushBack;
    int m_nLineEnd;
    WCHAR* m_pLine; // the line being built
    int m_nLineLength;
    size_t m_nLineAlloc;
    char* m_pAnsi; // ANSI: the bytes of the line being built
    size_t m_nAnsiAlloc;
    // No mark: every line so far was UTF-8 (EncodingAnsi while they were all
    // plain ASCII, EncodingUtf8NoMark after the first multi-byte sequence).
    bool m_bMaybeUtf8;
    bool m_bRestartNeeded;
    size_t m_nReplacedBytes;
};

// Counts the characters of texts that the system ANSI code page cannot hold:
// those that do not come back unchanged from a conversion to the code page
// and back (a surrogate pair counts as one character). What each character
// of the Basic Multilingual Plane gives is remembered, so counting a whole
// grid costs little more than reading it.
class CAnsiFitCounter
{
public:
    CAnsiFitCounter();
    CAnsiFitCounter(const CAnsiFitCounter&) = delete;
    CAnsiFitCounter& operator=(const CAnsiFitCounter&) = delete;

    // Adds the characters of the text that do not fit to the count.
    void Add(const WCHAR* pch, int nLength);
    size_t GetCount() const { return m_nCount; }

private:
    bool Fits(const WCHAR* pch, int nLength) const;

    UINT m_nCodePage;
    size_t m_nCount;
    // For each unit: 0 not known yet, 1 fits, 2 does not.
    std::unique_ptr<BYTE[]> m_pKnown;
};
