// Writing text files: UTF-16 units encoded straight into a 1024-byte buffer
// that goes to the file whenever it is full and on Close.
#include "app/TextFile.h"

#include "framework/Exceptions.h"

#include <string.h>
#include <wchar.h>
#include <memory>

CTextFileWrite::CTextFileWrite(LPCTSTR lpszFileName, int nEncoding) : m_dwOpenError(0)
{
    m_pFile = new CFile;
    m_bOwnsFile = true;
    m_pFile->Open(lpszFileName, CFile::modeCreate | CFile::modeWrite);
    m_dwOpenError = ::GetLastError();
    m_nEncoding = nEncoding;
    m_nBufferIndex = -1;
    m_nBufferCount = 0;
    WriteBOM();
}

CTextFileWrite::~CTextFileWrite()
{
    // The file is complete once the object is gone; a write that fails here
    // has nobody left to tell, and must not escape the destructor.
    try
    {
        Close();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
}

void CTextFileWrite::Close()
{
    if (m_pFile != nullptr && IsOpen())
    {
        try
        {
            FlushBuffer();
        }
        catch (CException*)
        {
            ReleaseFile(true);
            throw;
        }
    }
    m_nBufferIndex = -1;
    ReleaseFile(false);
}

void CTextFileWrite::FlushBuffer()
{
    const int nCount = m_nBufferIndex + 1;
    // Whatever the write does, these bytes are not offered to it twice.
    m_nBufferIndex = -1;
    if (nCount == 0)
        return;
    if (!IsOpen())
        CFileException::ThrowOsError(ERROR_INVALID_HANDLE);
    m_pFile->Write(m_buffer, static_cast<UINT>(nCount));
}

void CTextFileWrite::WriteBOM()
{
    if (!IsOpen())
        return;
    switch (m_nEncoding)
    {
    case EncodingUtf16BE:
    case EncodingUtf16LE:
        WriteChar(0xFEFF);
        break;
    case EncodingUtf8:
    {
        static const BYTE bom[] = {0xEF, 0xBB, 0xBF};
        WriteBytes(bom, 3);
        break;
    }
    default:
        break;
    }
}

void CTextFileWrite::WriteBytes(const BYTE* p, int nCount)
{
    // A block larger than the buffer goes to the file at once, after what
    // the buffer holds: one write instead of one for every buffer's worth.
    if (nCount > BufferSize)
    {
        FlushBuffer();
        if (!IsOpen())
            CFileException::ThrowOsError(ERROR_INVALID_HANDLE);
        m_pFile->Write(p, static_cast<UINT>(nCount));
        return;
    }
    while (nCount > 0)
    {
        if (m_nBufferIndex == BufferSize - 1)
            FlushBuffer();
        const int nRoom = BufferSize - 1 - m_nBufferIndex;
        const int n = nCount < nRoom ? nCount : nRoom;
        memcpy(m_buffer + m_nBufferIndex + 1, p, static_cast<size_t>(n));
        m_nBufferIndex += n;
        p += n;
        nCount -= n;
    }
}

void CTextFileWrite::WriteChar(WCHAR ch)
{
    switch (m_nEncoding)
    {
    case EncodingUtf16BE:
        WriteByte(static_cast<BYTE>(ch >> 8));
        WriteByte(static_cast<BYTE>(ch & 0xFF));
        break;
    case EncodingUtf16LE:
        WriteByte(static_cast<BYTE>(ch & 0xFF));
        WriteByte(static_cast<BYTE>(ch >> 8));
        break;
    default:
        WriteUtf8(&ch, &ch + 1);
        break;
    }
}

void CTextFileWrite::Write(LPCTSTR lpszText)
{
    if (lpszText != nullptr)
        Write(lpszText, static_cast<int>(wcslen(lpszText)));
}

void CTextFileWrite::Write(const CString& strText)
{
    Write(strText.GetString(), strText.GetLength());
}

void CTextFileWrite::Write(LPCTSTR pch, int nLength)
{
    if (pch == nullptr || nLength <= 0)
        return;
    switch (m_nEncoding)
    {
    case EncodingAnsi:
        WriteAnsi(pch, nLength);
        break;
    case EncodingUtf16BE:
        for (int i = 0; i < nLength; ++i)
            WriteChar(pch[i]);
        break;
    case EncodingUtf16LE:
        // The program's own strings are UTF-16 little-endian already.
        WriteBytes(reinterpret_cast<const BYTE*>(pch), nLength * static_cast<int>(sizeof(WCHAR)));
        break;
    default:
        WriteUtf8(pch, pch + nLength);
        break;
    }
}

// UTF-8: a surrogate pair becomes one four-byte sequence; a surrogate without
// its partner keeps the three-byte form, so any text can be written and read
// back.
void CTextFileWrite::WriteUtf8(const WCHAR* p, const WCHAR* pEnd)
{
    while (p < pEnd)
    {
        if (m_nBufferIndex == BufferSize - 1)
            FlushBuffer();
        // The plain ASCII run that fits into the buffer.
        BYTE* pOut = m_buffer + m_nBufferIndex + 1;
        const WCHAR* pRunEnd = p + (BufferSize - 1 - m_nBufferIndex);
        if (pRunEnd > pEnd)
            pRunEnd = pEnd;
        while (p < pRunEnd && *p < 0x80)
            *pOut++ = static_cast<BYTE>(*p++);
        m_nBufferIndex = static_cast<int>(pOut - m_buffer) - 1;
        if (p == pRunEnd)
            continue;

        BYTE seq[4];
        int n;
        const unsigned u = *p++;
        if (u < 0x800)
        {
            seq[0] = static_cast<BYTE>(0xC0 | (u >> 6));
            seq[1] = static_cast<BYTE>(0x80 | (u & 0x3F));
            n = 2;
        }
        else if (u >= 0xD800 && u < 0xDC00 && p < pEnd && *p >= 0xDC00 && *p < 0xE000)
        {
            const unsigned cp = 0x10000 + ((u - 0xD800) << 10) + (*p++ - 0xDC00u);
            seq[0] = static_cast<BYTE>(0xF0 | (cp >> 18));
            seq[1] = static_cast<BYTE>(0x80 | ((cp >> 12) & 0x3F));
            seq[2] = static_cast<BYTE>(0x80 | ((cp >> 6) & 0x3F));
            seq[3] = static_cast<BYTE>(0x80 | (cp & 0x3F));
            n = 4;
        }
        else
        {
            seq[0] = static_cast<BYTE>(0xE0 | (u >> 12));
            seq[1] = static_cast<BYTE>(0x80 | ((u >> 6) & 0x3F));
            seq[2] = static_cast<BYTE>(0x80 | (u & 0x3F));
            n = 3;
        }
        for (int i = 0; i < n; ++i)
            WriteByte(seq[i]);
    }
}

// ANSI: the whole text through the code page. UTF-7 and UTF-8 code pages take
// neither a default character nor the flag that reports its use, so those are
// passed only to the others; whether anything was lost is then found by
// converting the bytes back. A failing conversion writes nothing.
void CTextFileWrite::WriteAnsi(const WCHAR* p, int nLength)
{
    const UINT nCodePage = GetAnsiCodePage();
    const bool bTakesDefault = nCodePage != CP_UTF7 && nCodePage != CP_UTF8;
    LPCSTR pDefault = bTakesDefault && m_chDefault != 0 ? &m_chDefault : nullptr;
    BOOL bUsedDefault = FALSE;
    LPBOOL pUsedDefault = bTakesDefault ? &bUsedDefault : nullptr;

    const int nBytes = ::WideCharToMultiByte(nCodePage, 0, p, nLength, nullptr, 0, pDefault, pUsedDefault);
    if (nBytes <= 0)
        return;
    char stackBytes[512];
    std::unique_ptr<char[]> heapBytes;
    char* pBytes = stackBytes;
    if (nBytes > static_cast<int>(sizeof stackBytes))
    {
        heapBytes.reset(new char[static_cast<size_t>(nBytes)]);
        pBytes = heapBytes.get();
    }
    if (::WideCharToMultiByte(nCodePage, 0, p, nLength, pBytes, nBytes, pDefault, pUsedDefault) != nBytes)
        return;

    if (bUsedDefault)
        m_bDefaultCharUsed = true;
    if (!m_bDefaultCharUsed)
    {
        bool bAscii = true;
        for (int i = 0; i < nLength && bAscii; ++i)
            bAscii = p[i] < 0x80;
        if (!bAscii)
        {
            const int nBack = ::MultiByteToWideChar(nCodePage, 0, pBytes, nBytes, nullptr, 0);
            std::unique_ptr<WCHAR[]> back(new WCHAR[static_cast<size_t>(nBack > 0 ? nBack : 1)]);
            if (nBack != nLength || ::MultiByteToWideChar(nCodePage, 0, pBytes, nBytes, back.get(), nBack) != nBack ||
                wmemcmp(back.get(), p, static_cast<size_t>(nLength)) != 0)
                m_bDefaultCharUsed = true;
        }
    }
    WriteBytes(reinterpret_cast<const BYTE*>(pBytes), nBytes);
}

CAnsiFitCounter::CAnsiFitCounter() : m_nCodePage(::GetACP()), m_nCount(0), m_pKnown(new BYTE[0x10000]()) {}

void CAnsiFitCounter::Add(const WCHAR* pch, int nLength)
{
    for (int i = 0; i < nLength; ++i)
    {
        const WCHAR ch = pch[i];
        if (ch < 0x80)
            continue;
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < nLength && pch[i + 1] >= 0xDC00 && pch[i + 1] < 0xE000)
        {
            if (!Fits(pch + i, 2))
                ++m_nCount;
            ++i;
            continue;
        }
        BYTE& known = m_pKnown[ch];
        if (known == 0)
            known = Fits(&ch, 1) ? 1 : 2;
        if (known == 2)
            ++m_nCount;
    }
}

// Best-fit mappings (U+0100 to "A") and the default character both change the
// character, so the test is the round trip, as the writer's is.
bool CAnsiFitCounter::Fits(const WCHAR* pch, int nLength) const
{
    char bytes[16];
    const int nBytes = ::WideCharToMultiByte(m_nCodePage, 0, pch, nLength, bytes, sizeof bytes, nullptr, nullptr);
    if (nBytes <= 0)
        return false;
    WCHAR back[8];
    const int nBack = ::MultiByteToWideChar(m_nCodePage, 0, bytes, nBytes, back, 8);
    return nBack == nLength && wmemcmp(back, pch, static_cast<size_t>(nLength)) == 0;
}
