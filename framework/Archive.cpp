// CArchive: buffered reading and writing of integers, counts, strings and raw bytes.
#include "framework/Archive.h"

#include <string.h>

// The buffer is at least 128 bytes. A buffer from the caller is used as given, must hold nBufSize
// bytes and outlive the archive; otherwise the archive allocates one and deletes it.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode)
{
    if (!pFile)
        AfxThrowInvalidArgException();
    if (nBufSize < 128)
        nBufSize = 128;
    m_nBufSize = static_cast<UINT>(nBufSize);
    m_bUserBuf = lpBuf != nullptr;
    m_lpBuf = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    // A storing archive flushes when destroyed unless bNoFlushOnDelete is set. Exceptions from
    // Close are deleted here so that none leaves the destructor.
    if (m_pFile && IsStoring() && !(m_nMode & bNoFlushOnDelete))
    {
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
    // After Close m_pFile is already null; Abort resets the buffer positions in either case.
    Abort();
    if (!m_bUserBuf)
        delete[] m_lpBuf;
}

// bStoring names the direction the caller needs; a closed archive, with no file, throws for both.
void CArchive::CheckMode(bool bStoring) const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (bStoring && IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (!bStoring && IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::FillBuffer()
{
    // A buffer length of 0 afterwards means end of file.
    m_nBufLen = m_pFile->Read(m_lpBuf, m_nBufSize);
    m_nBufPos = 0;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckMode(false);
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax)
    {
        if (m_nBufPos == m_nBufLen)
        {
            const UINT nLeft = nMax - nDone;
            // With the buffer empty, a request at least the buffer's size skips it: with a
            // 4096-byte buffer, reading 10,000 bytes goes straight into the caller's memory.
            if (nLeft >= m_nBufSize)
            { // a large block straight from the file
                const UINT n = m_pFile->Read(out + nDone, nLeft);
                nDone += n;
                // A zero-byte read means end of file; Read then returns a short count rather than
                // throwing.
                if (n == 0)
                    break;
                continue;
            }
            FillBuffer();
            if (m_nBufLen == 0)
                break;
        }
        UINT n = m_nBufLen - m_nBufPos;
        if (n > nMax - nDone)
            n = nMax - nDone;
        memcpy(out + nDone, m_lpBuf + m_nBufPos, n);
        m_nBufPos += n;
        nDone += n;
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckMode(true);
    if (nMax == 0)
        return;
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    // A block that fits the space left is only copied. Otherwise the buffer is flushed, a block of
    // at least the buffer's size goes straight to the file, and a smaller one starts a fresh
    // buffer: with 128 bytes, 100 used and 50 to write, 100 are flushed and 50 are buffered.
    if (nMax <= m_nBufSize - m_nBufPos)
    {
        memcpy(m_lpBuf + m_nBufPos, in, nMax);
        m_nBufPos += nMax;
        return;
    }
    Flush();
    if (nMax >= m_nBufSize)
    {
        m_pFile->Write(in, nMax);
        return;
    }
    memcpy(m_lpBuf, in, nMax);
    m_nBufPos = nMax;
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring())
    {
        if (m_nBufPos > 0)
        {
            const UINT n = m_nBufPos;
            // The position is reset before Write, so if Write throws, the same bytes are not
            // written a second time by a later Close.
            m_nBufPos = 0;
            m_pFile->Write(m_lpBuf, n);
        }
    }
    else if (m_nBufPos != m_nBufLen)
    {
        // Give back what was read ahead, so the file stands where the
        // archive does.
        m_pFile->Seek(-static_cast<LONGLONG>(m_nBufLen - m_nBufPos), CFile::current);
        // With 128 bytes read ahead and 40 used, the seek goes back 88 bytes.
        m_nBufPos = m_nBufLen = 0;
    }
}

void CArchive::Close()
{
    Flush();
    // After Close every Read or Write throws through CheckMode.
    m_pFile = nullptr;
}

void CArchive::Abort() noexcept
{
    m_pFile = nullptr;
    m_nBufPos = m_nBufLen = 0;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // Counts below 0xFFFF take one WORD. 0xFFFF and above are written as the WORD 0xFFFF followed
    // by a DWORD, so 70,000 takes 6 bytes.
    if (dwCount < 0xFFFF)
    {
        *this << static_cast<WORD>(dwCount);
    }
    else
    {
        *this << static_cast<WORD>(0xFFFF);
        *this << static_cast<DWORD>(dwCount);
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

ULONGLONG CArchive::GetRemainingBytes() const
{
    CheckMode(false);
    const ULONGLONG nLength = m_pFile->GetLength();
    const ULONGLONG nPosition = m_pFile->GetPosition();
    // The unread buffered bytes plus what lies after the file's position; the test keeps the sum
    // from wrapping when the position is past the end.
    return (m_nBufLen - m_nBufPos) + (nLength > nPosition ? nLength - nPosition : 0);
}

void CArchive::CheckCount(ULONGLONG nCount, UINT nMinElementBytes)
{
    if (nCount == 0)
        return;
    const ULONGLONG nRemaining = GetRemainingBytes();
    if (nMinElementBytes == 0)
        nMinElementBytes = 1;
    // Dividing rather than multiplying keeps huge counts from overflowing: 1,000 bytes left at 2
    // bytes per element allow at most 500.
    if (nCount > nRemaining / nMinElementBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::StoreString(const CString& str)
{
    const ULONGLONG n = static_cast<ULONGLONG>(str.GetLength());
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE); // UTF-16 follows
    // Lengths below 255 take one byte, lengths up to 0xFFFD take 0xFF and a WORD, and longer ones
    // take 0xFF, 0xFFFF and a DWORD: 300 characters give the marker, 0xFF and the WORD 300.
    if (n < 0xFF)
    {
        *this << static_cast<BYTE>(n);
    }
    else
    {
        *this << static_cast<BYTE>(0xFF);
        if (n < 0xFFFE)
        {
            *this << static_cast<WORD>(n);
        }
        else
        {
            *this << static_cast<WORD>(0xFFFF);
            *this << static_cast<DWORD>(n);
        }
    }
    // Write counts bytes, two for each wchar_t.
    Write(str.GetString(), static_cast<UINT>(n * sizeof(wchar_t)));
}

ULONGLONG CArchive::ReadStringLength(bool& bUnicode)
{
    bUnicode = false;
    // The loop lets a single Unicode marker come before the length; a second one throws badIndex.
    for (int marker = 0;; ++marker)
    {
        BYTE by;
        *this >> by;
        if (by < 0xFF)
            return by;
        WORD w;
        *this >> w;
        if (w == 0xFFFE)
        {
            if (marker > 0) // one marker only
                AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
            bUnicode = true;
            continue;
        }
        if (w < 0xFFFE)
            return w;
        DWORD dw;
        *this >> dw;
        // A DWORD of 0xFFFFFFFF is the escape to a 64-bit length.
        if (dw < 0xFFFFFFFF)
            return dw;
        ULONGLONG n;
        *this >> n;
        return n;
    }
}

void CArchive::LoadStringData(CString& str)
{
    bool bUnicode;
    const ULONGLONG n = ReadStringLength(bUnicode);
    const UINT nCharBytes = bUnicode ? 2 : 1;
    // The length is checked against the bytes left before any allocation, so a bad length in a
    // damaged file throws endOfFile instead of allocating.
    CheckCount(n, nCharBytes);
    // Capping at 0x3FFFFFFF characters keeps nBytes within a UINT even at two bytes per character.
    if (n > 0x3FFFFFFF)
        AfxThrowMemoryException();
    const int nLength = static_cast<int>(n);
    const UINT nBytes = static_cast<UINT>(nLength) * nCharBytes;
    if (bUnicode)
    {
        CString result;
        wchar_t* p = result.GetBuffer(nLength);
        if (Read(p, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        result.ReleaseBuffer(nLength);
        str = static_cast<CString&&>(result);
    }
    else
    {
        CString bytes; // a scratch buffer for the code-page text
        // nLength bytes fit in (nLength + 1) / 2 wchar_t: 5 bytes need 3.
        char* p = reinterpret_cast<char*>(bytes.GetBuffer((nLength + 1) / 2));
        if (Read(p, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        // The string is built from the nLength bytes just read.
        str = CString(p, nLength);
    }
}
